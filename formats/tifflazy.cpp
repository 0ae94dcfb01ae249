// The functions of libtiff the program calls, opening the library on first use and
// calling through: linked, it and the codecs it links load at every start of the program,
// which reads no TIFF file until asked. Without the library a TIFF file cannot be opened.
#include <tiffio.h>

#include <dlfcn.h>

#include <cstdarg>
#include <mutex>

namespace {

// Handlers set before the library is open, given to it when it opens.
struct cHandlers {
    std::mutex lock;
    bool opened = false;
    bool errorSet = false, warningSet = false;
    TIFFErrorHandler error = nullptr, warning = nullptr;
};

cHandlers& Handlers()
{
    static cHandlers handlers;
    return handlers;
}

void* Open()
{
    // Never closed: the codecs' libraries stay loaded with it.
    static void* const library = [] {
        void* const opened = dlopen(VELMORA_TIFF_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (opened) {
            cHandlers& h = Handlers();
            std::lock_guard<std::mutex> guard(h.lock);
            using tSet = TIFFErrorHandler (*)(TIFFErrorHandler);
            if (h.errorSet)
                if (auto set = reinterpret_cast<tSet>(dlsym(opened, "TIFFSetErrorHandler")))
                    set(h.error);
            if (h.warningSet)
                if (auto set = reinterpret_cast<tSet>(dlsym(opened, "TIFFSetWarningHandler")))
                    set(h.warning);
            h.opened = true;
        }
        return opened;
    }();
    return library;
}

template <typename F>
F Find(char const* name)
{
    void* const library = Open();
    return library ? reinterpret_cast<F>(dlsym(library, name)) : nullptr;
}

// Sets a handler: kept until the library opens, then given to it. The previous handler
// answered before then is the one set here before (null at first).
TIFFErrorHandler SetHandler(TIFFErrorHandler handler, bool error)
{
    cHandlers& h = Handlers();
    {
        std::lock_guard<std::mutex> guard(h.lock);
        if (!h.opened) {
            TIFFErrorHandler& slot = error ? h.error : h.warning;
            TIFFErrorHandler const previous = slot;
            slot = handler;
            (error ? h.errorSet : h.warningSet) = true;
            return previous;
        }
    }
    using tSet = TIFFErrorHandler (*)(TIFFErrorHandler);
    static auto const setError = Find<tSet>("TIFFSetErrorHandler");
    static auto const setWarning = Find<tSet>("TIFFSetWarningHandler");
    tSet const set = error ? setError : setWarning;
    return set ? set(handler) : nullptr;
}

} // namespace

// The library's function of the same name as the one being defined, looked up once;
// `otherwise` when it cannot be had.
#define VM_TIFF_CALL(name, otherwise, ...)                       \
    static auto const call = Find<decltype(&::name)>(#name);     \
    if (!call)                                                   \
        return otherwise;                                        \
    return call(__VA_ARGS__)

// The variadic field calls, through their va_list forms.
#define VM_TIFF_FIELD(vname, tif, tag)                           \
    static auto const call = Find<decltype(&::vname)>(#vname);   \
    if (!call)                                                   \
        return 0;                                                \
    va_list ap;                                                  \
    va_start(ap, tag);                                           \
    int const result = call(tif, tag, ap);                       \
    va_end(ap);                                                  \
    return result

extern "C" {

TIFF* TIFFOpen(const char* name, const char* mode)
{
    VM_TIFF_CALL(TIFFOpen, nullptr, name, mode);
}
TIFF* TIFFFdOpen(int fd, const char* name, const char* mode)
{
    VM_TIFF_CALL(TIFFFdOpen, nullptr, fd, name, mode);
}
TIFF* TIFFClientOpen(const char* name, const char* mode, thandle_t handle, TIFFReadWriteProc read,
                     TIFFReadWriteProc write, TIFFSeekProc seek, TIFFCloseProc close, TIFFSizeProc size,
                     TIFFMapFileProc map, TIFFUnmapFileProc unmap)
{
    VM_TIFF_CALL(TIFFClientOpen, nullptr, name, mode, handle, read, write, seek, close, size, map, unmap);
}
void TIFFClose(TIFF* tif)
{
    static auto const call = Find<decltype(&::TIFFClose)>("TIFFClose");
    if (call)
        call(tif);
}
int TIFFSetField(TIFF* tif, uint32_t tag, ...)
{
    VM_TIFF_FIELD(TIFFVSetField, tif, tag);
}
int TIFFGetField(TIFF* tif, uint32_t tag, ...)
{
    VM_TIFF_FIELD(TIFFVGetField, tif, tag);
}
int TIFFGetFieldDefaulted(TIFF* tif, uint32_t tag, ...)
{
    VM_TIFF_FIELD(TIFFVGetFieldDefaulted, tif, tag);
}
int TIFFReadDirectory(TIFF* tif)
{
    VM_TIFF_CALL(TIFFReadDirectory, 0, tif);
}
int TIFFWriteDirectory(TIFF* tif)
{
    VM_TIFF_CALL(TIFFWriteDirectory, 0, tif);
}
int TIFFFlush(TIFF* tif)
{
    VM_TIFF_CALL(TIFFFlush, 0, tif);
}
tdir_t TIFFCurrentDirectory(TIFF* tif)
{
    VM_TIFF_CALL(TIFFCurrentDirectory, 0, tif);
}
int TIFFSetDirectory(TIFF* tif, tdir_t directory)
{
    VM_TIFF_CALL(TIFFSetDirectory, 0, tif, directory);
}
int TIFFIsTiled(TIFF* tif)
{
    VM_TIFF_CALL(TIFFIsTiled, 0, tif);
}
uint32_t TIFFComputeStrip(TIFF* tif, uint32_t row, uint16_t sample)
{
    VM_TIFF_CALL(TIFFComputeStrip, 0, tif, row, sample);
}
uint32_t TIFFNumberOfStrips(TIFF* tif)
{
    VM_TIFF_CALL(TIFFNumberOfStrips, 0, tif);
}
uint32_t TIFFComputeTile(TIFF* tif, uint32_t x, uint32_t y, uint32_t z, uint16_t sample)
{
    VM_TIFF_CALL(TIFFComputeTile, 0, tif, x, y, z, sample);
}
uint32_t TIFFNumberOfTiles(TIFF* tif)
{
    VM_TIFF_CALL(TIFFNumberOfTiles, 0, tif);
}
tmsize_t TIFFStripSize(TIFF* tif)
{
    VM_TIFF_CALL(TIFFStripSize, 0, tif);
}
tmsize_t TIFFTileSize(TIFF* tif)
{
    VM_TIFF_CALL(TIFFTileSize, 0, tif);
}
tmsize_t TIFFScanlineSize(TIFF* tif)
{
    VM_TIFF_CALL(TIFFScanlineSize, 0, tif);
}
tmsize_t TIFFReadEncodedStrip(TIFF* tif, uint32_t strip, void* buf, tmsize_t size)
{
    VM_TIFF_CALL(TIFFReadEncodedStrip, -1, tif, strip, buf, size);
}
tmsize_t TIFFReadEncodedTile(TIFF* tif, uint32_t tile, void* buf, tmsize_t size)
{
    VM_TIFF_CALL(TIFFReadEncodedTile, -1, tif, tile, buf, size);
}
tmsize_t TIFFWriteEncodedStrip(TIFF* tif, uint32_t strip, void* data, tmsize_t cc)
{
    VM_TIFF_CALL(TIFFWriteEncodedStrip, -1, tif, strip, data, cc);
}
tmsize_t TIFFWriteRawStrip(TIFF* tif, uint32_t strip, void* data, tmsize_t cc)
{
    VM_TIFF_CALL(TIFFWriteRawStrip, -1, tif, strip, data, cc);
}
tmsize_t TIFFWriteEncodedTile(TIFF* tif, uint32_t tile, void* data, tmsize_t cc)
{
    VM_TIFF_CALL(TIFFWriteEncodedTile, -1, tif, tile, data, cc);
}
uint64_t TIFFGetStrileOffset(TIFF* tif, uint32_t strile)
{
    VM_TIFF_CALL(TIFFGetStrileOffset, 0, tif, strile);
}
uint64_t TIFFGetStrileByteCount(TIFF* tif, uint32_t strile)
{
    VM_TIFF_CALL(TIFFGetStrileByteCount, 0, tif, strile);
}
TIFFErrorHandler TIFFSetErrorHandler(TIFFErrorHandler handler)
{
    return SetHandler(handler, true);
}
TIFFErrorHandler TIFFSetWarningHandler(TIFFErrorHandler handler)
{
    return SetHandler(handler, false);
}

} // extern "C"
