// sane-backends' test device keeps a few blocks when a scan ends early or the
// library is left, and sane_exit unloads it. Kept loaded, LeakSanitizer can
// name it (scripts/lsan.supp). Call before the first scan of a test.
#pragma once

#include <dlfcn.h>
#include <unistd.h>

#include <string>

// A backend of sane-backends by its name ("test", "magicolor"), kept loaded.
inline void KeepSaneBackendLoaded(char const* name)
{
    for (char const* folder : {"/usr/lib/x86_64-linux-gnu/sane", "/usr/lib64/sane", "/usr/lib/sane"}) {
        std::string const path = std::string(folder) + "/libsane-" + name + ".so.1";
        if (access(path.c_str(), R_OK) == 0 && dlopen(path.c_str(), RTLD_NOW | RTLD_NODELETE))
            return;
    }
}

inline void KeepSaneTestBackendLoaded()
{
    KeepSaneBackendLoaded("test");
}
