// The functions of libsane the scanner code calls, opening the library on first use and
// calling through: linked, it loads its backends' libraries at every start of the
// program. Without the library, starting SANE fails as it does without a scanner.
#include <sane/sane.h>

#include <dlfcn.h>

namespace {

void* Sane()
{
    // Never closed: the backends stay loaded for the life of the program.
    static void* const library = dlopen("libsane.so.1", RTLD_NOW | RTLD_LOCAL);
    return library;
}

template <typename F>
F Find(char const* name)
{
    void* const library = Sane();
    return library ? reinterpret_cast<F>(dlsym(library, name)) : nullptr;
}

} // namespace

// The library's function of the same name as the one being defined, looked up once;
// `otherwise` when it cannot be had.
#define VM_SANE_CALL(name, otherwise, ...)                             \
    static auto const call = Find<decltype(&::name)>(#name);           \
    if (!call)                                                         \
        return otherwise;                                              \
    return call(__VA_ARGS__)

extern "C" {

SANE_Status sane_init(SANE_Int* version_code, SANE_Auth_Callback authorize)
{
    VM_SANE_CALL(sane_init, SANE_STATUS_UNSUPPORTED, version_code, authorize);
}
void sane_exit(void)
{
    VM_SANE_CALL(sane_exit, void());
}
SANE_Status sane_get_devices(const SANE_Device*** device_list, SANE_Bool local_only)
{
    VM_SANE_CALL(sane_get_devices, SANE_STATUS_UNSUPPORTED, device_list, local_only);
}
SANE_Status sane_open(SANE_String_Const devicename, SANE_Handle* handle)
{
    VM_SANE_CALL(sane_open, SANE_STATUS_UNSUPPORTED, devicename, handle);
}
void sane_close(SANE_Handle handle)
{
    VM_SANE_CALL(sane_close, void(), handle);
}
const SANE_Option_Descriptor* sane_get_option_descriptor(SANE_Handle handle, SANE_Int option)
{
    VM_SANE_CALL(sane_get_option_descriptor, nullptr, handle, option);
}
SANE_Status sane_control_option(SANE_Handle handle, SANE_Int option, SANE_Action action, void* value, SANE_Int* info)
{
    VM_SANE_CALL(sane_control_option, SANE_STATUS_UNSUPPORTED, handle, option, action, value, info);
}
SANE_Status sane_get_parameters(SANE_Handle handle, SANE_Parameters* params)
{
    VM_SANE_CALL(sane_get_parameters, SANE_STATUS_UNSUPPORTED, handle, params);
}
SANE_Status sane_start(SANE_Handle handle)
{
    VM_SANE_CALL(sane_start, SANE_STATUS_UNSUPPORTED, handle);
}
SANE_Status sane_read(SANE_Handle handle, SANE_Byte* data, SANE_Int max_length, SANE_Int* length)
{
    VM_SANE_CALL(sane_read, SANE_STATUS_UNSUPPORTED, handle, data, max_length, length);
}
void sane_cancel(SANE_Handle handle)
{
    VM_SANE_CALL(sane_cancel, void(), handle);
}

} // extern "C"
