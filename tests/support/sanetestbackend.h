// sane-backends' test device keeps a few blocks when a scan ends early or the
// library is left, and sane_exit unloads it. Kept loaded, LeakSanitizer can
// name it (scripts/lsan.supp). Call before the first scan of a test.
#pragma once

#include <dlfcn.h>
#include <unistd.h>

inline void KeepSaneTestBackendLoaded()
{
    for (char const* path : {"/usr/lib/x86_64-linux-gnu/sane/libsane-test.so.1", "/usr/lib64/sane/libsane-test.so.1",
                             "/usr/lib/sane/libsane-test.so.1"})
        if (access(path, R_OK) == 0 && dlopen(path, RTLD_NOW | RTLD_NODELETE))
            return;
}
