/*
 * Gives each thread its own pair of zeroed buffers, allocated on its first call, reused by later
 * calls and freed when the thread ends.
 */
#include "tools/commandwords.h"

#include <memory>
#include <new>

cCommandWords ThreadCommandWords()
{
    struct cHeld {
        std::unique_ptr<char[]> first{new (std::nothrow) char[kCommandWordSize]()};
        std::unique_ptr<char[]> second{new (std::nothrow) char[kCommandWordSize]()};
    };
    thread_local cHeld held;
    if (!held.first || !held.second)
        return cCommandWords{nullptr, nullptr};
    return cCommandWords{held.first.get(), held.second.get()};
}
