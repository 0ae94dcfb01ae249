#include "platform/avlibrary.h"

#include <dlfcn.h>

#include <string>

void* OpenAvLibrary(char const* stem, int major)
{
    const std::string name = std::string(stem) + ".so." + std::to_string(major);
    // Never closed: FFmpeg keeps pointers into its libraries in its own tables.
    return dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
}
