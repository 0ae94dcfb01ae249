/* A machine of less memory for a program started with this library preloaded
 * (LD_PRELOAD): the physical pages sysconf reports are VELMORA_TEST_MACHINE_MIB
 * mebibytes' worth where that is set, every other answer the C library's. */
#include <stdlib.h>
#include <unistd.h>

long __sysconf(int name);

long sysconf(int name)
{
    if (name == _SC_PHYS_PAGES) {
        char const* mib = getenv("VELMORA_TEST_MACHINE_MIB");
        long const page = __sysconf(_SC_PAGESIZE);
        if (mib && *mib && page > 0) {
            char* end = NULL;
            unsigned long long const n = strtoull(mib, &end, 10);
            if (*end == '\0' && n > 0 && n < (1ull << 30))
                return (long)(n * (1024ull * 1024ull) / (unsigned long long)page);
        }
    }
    return __sysconf(name);
}
