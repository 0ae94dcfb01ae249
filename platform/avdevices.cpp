/*
 * Registers libavdevice's devices at most once: the first call does the work under a once flag,
 * and later calls, from any thread, get its stored result, so a failure is not retried.
 */
#include "platform/avdevices.h"

#include "platform/avlibrary.h"

extern "C" {
#include <libavdevice/version_major.h>
}

#include <dlfcn.h>

#include <mutex>

bool RegisterAvDevices()
{
    static std::once_flag once;
    static bool registered = false;
    std::call_once(once, [] {
        void* library = OpenAvLibrary("libavdevice", LIBAVDEVICE_VERSION_MAJOR);
        auto* registerAll = library ? reinterpret_cast<void (*)()>(dlsym(library, "avdevice_register_all")) : nullptr;
        if (!registerAll)
            return;
        registerAll();
        registered = true;
    });
    return registered;
}
