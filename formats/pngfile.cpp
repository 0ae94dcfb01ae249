#include "formats/pngfile.h"

#include "core/loadrefusal.h"

#include <png.h>
#include <zlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <atomic>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "core/localstring.h"
#include "core/openregular.h"
#include "core/safesave.h"
#include "core/savebreak.h"
#include "core/warn.h"
#include "formats/intern/declaredsize.h"
#include "formats/intern/readwarnings.h"
#include "formats/map8bits.h"
#include "formats/rowsparallel.h"
#include "formats/savesettings.h"
#include "raster/blocklimits.h"
#include "raster/rgbablock.h"
#include "raster/rgbablockptr.h"

namespace {

// The path of the PNG operation in progress on this thread, named by the messages.
thread_local char const* sgPngName = nullptr;

struct cPngName {
    explicit cPngName(char const* path) { sgPngName = path; }
    ~cPngName() { sgPngName = nullptr; }
};

void ShowPngMessage(char const* head, char const* message)
{
    char text[4096];
    if (sgPngName)
        std::snprintf(text, sizeof text, "%s%s\nFile : %s", head, message ? message : "", sgPngName);
    else
        std::snprintf(text, sizeof text, "%s%s", head, message ? message : "");
    HWarn(text);
}

[[noreturn]] void user_error_fn(png_structp png, png_const_charp message)
{
    ShowPngMessage("PNG ERROR :\n", message);
    png_longjmp(png, 1);
}

void user_warning_fn(png_structp, png_const_charp message)
{
    ShowPngMessage("PNG WARNING :\n", message);
}

// The words of an error of the library, naming the file read.
std::string PngErrorWords(char const* message)
{
    std::string words = std::string("PNG ERROR :\n") + (message ? message : "");
    if (sgPngName)
        words += std::string("\nFile : ") + sgPngName;
    return words;
}

// Testing a file's header says nothing: its faults are said when it is read.
[[noreturn]] void quiet_error_fn(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void quiet_warning_fn(png_structp, png_const_charp) {}

// A PNG row holds at least one bit a pixel and a filter byte, and the rows are one
// deflate stream: a file shorter than that packs cannot hold the image its header
// declares.
bool FileCanHold(std::FILE* file, png_uint_32 width, png_uint_32 height)
{
    struct stat st;
    if (::fstat(fileno(file), &st) != 0)
        return false;
    std::uint64_t const leastRaw = Units(height, 1 + (std::uint64_t(width) + 7) / 8);
    return DeclaredSizeHeld(std::uint64_t(st.st_size), LeastBytes(leastRaw, nPacking::kDeflate));
}

struct cFile {
    std::FILE* f;
    explicit cFile(char const* path, char const* mode) : f(FOpenRegularFile(path, mode)) {}
    ~cFile()
    {
        if (f)
            std::fclose(f);
    }
};

bool HasSignature(std::FILE* file)
{
    png_byte sig[8];
    return std::fread(sig, 1, 8, file) == 8 && png_sig_cmp(sig, 0, 8) == 0;
}

// What the reader needs of its caller: the rows to fill, made once the size is known.
struct cReadJob {
    RGBABlock* block = nullptr;
    // The image where its rows do not fit the block's, a block of its own (taken
    // through the block budget); left unwritten: its memory is taken as rows are decoded.
    RGBABlockPtr whole;
    std::vector<png_bytep> rows;
    int width = 0, height = 0;
    bool alpha = false;
    bool direct = false;
    // Turns file row y into the block's pixels; set by the caller, run by the
    // reader for images that are not interlaced (converted is then set).
    void (*convertRow)(cReadJob& job, int y) = nullptr;
    eAlphaMode mode = NoPreMultiply;
    bool identity = false;
    bool converted = false;

    // Why the rows were not read (the library's error among them).
    cLoadRefusal refusal;

    // False, the refusal kept, when memory refuses the rows or the image's own block.
    bool Prepare(int w, int h)
    {
        width = w;
        height = h;
        direct = w == block->width && h <= block->height;
        try {
            rows.resize(std::size_t(h));
        } catch (std::bad_alloc const&) {
            refusal = MemoryRefusal(std::uint64_t(h) * sizeof(png_bytep));
            return false;
        }
        if (!direct) {
            whole.reset(AllocBlockFast(w, h));
            if (!whole) {
                refusal = MemoryRefusal(BlockBytes(w, h), w, h);
                return false;
            }
        }
        Pixel* base = direct ? block->pixels : whole->pixels;
        for (int y = 0; y < h; ++y)
            rows[std::size_t(y)] = reinterpret_cast<png_bytep>(base + std::size_t(y) * std::size_t(w));
        return true;
    }
};

// A read's error keeps the library's words as the job's refusal.
[[noreturn]] void read_error_fn(png_structp png, png_const_charp message)
{
    static_cast<cReadJob*>(png_get_error_ptr(png))->refusal = RefuseInWords(PngErrorWords(message));
    png_longjmp(png, 1);
}

// A read's warning is kept for the load to say (cReadWarnings).
void read_warning_fn(png_structp, png_const_charp message)
{
    cReadWarnings::Keep("PNG", message);
}

// Reads the whole image as alpha, red, green, blue bytes; 1, or 0 with the job's
// refusal set.
int ReadRows(std::FILE* file, cReadJob& job)
{
    job.refusal = RefuseDamaged();
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job, read_error_fn, read_warning_fn);
    if (!png)
        return 0;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return 0;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return 0;
    }
    png_init_io(png, file);
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    png_uint_32 const w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    int const depth = png_get_bit_depth(png, info), type = png_get_color_type(png, info);
    // Sizes beyond the largest page or beyond what the file can hold fail before
    // anything is allocated; the memory of what is allocated is asked as it is
    // (the block read into is counted already). Each failure says why, once.
    int const sw = int(std::min<png_uint_32>(w, INT_MAX)), sh = int(std::min<png_uint_32>(h, INT_MAX));
    eSizeRefusal const side = BlockSizeRefusal(sw, sh, 0);
    if (side != eSizeRefusal::kNone || !FileCanHold(file, w, h)) {
        job.refusal = side != eSizeRefusal::kNone ? OutsideSizeRefusal(side, sw, sh) : RefuseBeyondFile();
        png_destroy_read_struct(&png, &info, nullptr);
        return 0;
    }
    bool const trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (type == PNG_COLOR_TYPE_PALETTE || (type == PNG_COLOR_TYPE_GRAY && depth < 8) || trns)
        png_set_expand(png);
    if (depth == 16)
        png_set_strip_16(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    // Rows come as red, green, blue, alpha (opaque images get an opaque filler);
    // the caller turns them into pixels in its own parallel pass.
    job.alpha = trns || (type & PNG_COLOR_MASK_ALPHA) != 0;
    if (!job.alpha)
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != std::size_t(w) * 4) {
        png_destroy_read_struct(&png, &info, nullptr);
        return 0;
    }
    if (!job.Prepare(int(w), int(h))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return 0;
    }
    if (png_get_interlace_type(png, info) == PNG_INTERLACE_NONE && job.convertRow) {
        // Each row turned into pixels while it is still in the cache.
        for (int y = 0; y < job.height; ++y) {
            png_read_row(png, job.rows[std::size_t(y)], nullptr);
            job.convertRow(job, y);
        }
        job.converted = true;
    } else {
        png_read_image(png, job.rows.data());
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    job.refusal = {};
    return 1;
}

void WriteData(png_structp png, png_bytep data, png_size_t length)
{
    auto* save = static_cast<cSafeSave*>(png_get_io_ptr(png));
    if (save->Write(data, length))
        return;
    // The save has told why it failed (or that it stopped on the user break).
    if (save->Told())
        png_longjmp(png, 1);
    png_error(png, "Write error");
}

void FlushData(png_structp) {}

struct cWriteJob {
    int width = 0, height = 0;
    int colourType = PNG_COLOR_TYPE_RGB;
    int interlace = 0;
    Pixel const* pixels = nullptr;        // colour types 2 and 6: rows of Pixel
    unsigned char const* indices = nullptr; // colour type 3
    Pixel const* palette = nullptr;
    int count = 0;
    // Pixels turned into the file's alpha form first (convert set).
    bool convert = false;
    eAlphaMode mode = PreMultiply;
    RGBABlockPtr converted; // a block of the image's size
    std::vector<png_bytep> rows;
};

// The pixels in the file's alpha form, rows over the processors; false (the
// save stopped) when the user break comes first.
bool Convert(cSafeSave& save, cWriteJob& job)
{
    std::size_t const w = std::size_t(job.width);
    job.converted.reset(AllocBlockFast(job.width, job.height));
    if (!job.converted) {
        WarnMemoryRefused(BlockBytes(job.width, job.height), job.width, job.height);
        return false;
    }
    std::atomic<bool> stopped{false};
    ForEachRowSlice(job.height, [&](int first, int last) {
        for (int y = first; y <= last; ++y) {
            if (stopped.load(std::memory_order_relaxed) || SaveBreakPending()) {
                stopped = true;
                return;
            }
            std::size_t const at = std::size_t(y) * w;
            AlphaChannelModeToFile(job.pixels + at, job.converted->pixels + at, job.width, job.mode);
        }
    });
    job.pixels = job.converted->pixels;
    // Polled again here, so that a stop fails the save.
    return save.Continue() && !stopped;
}

int WriteRows(cSafeSave& save, cWriteJob& job)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, user_error_fn, user_warning_fn);
    if (!png)
        return 0;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return 0;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return 0;
    }
    png_set_write_fn(png, &save, WriteData, FlushData);
    png_set_IHDR(png, info, png_uint_32(job.width), png_uint_32(job.height), 8, job.colourType,
                 job.interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, -1);
    if (job.colourType != PNG_COLOR_TYPE_PALETTE) {
        // True colour rows through one filter, Paeth's, packed as runs: a few
        // times quicker than trying every filter on every row at the default
        // packing, files within a few percent of theirs (smaller for flat
        // drawings), and the same pixels read back.
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_PAETH);
        png_set_compression_strategy(png, Z_RLE);
    }
    png_color colours[256];
    if (job.colourType == PNG_COLOR_TYPE_PALETTE) {
        for (int i = 0; i < job.count; ++i) {
            Pixel const p = job.palette[i];
            colours[i].red = png_byte(nPixel::Red(p));
            colours[i].green = png_byte(nPixel::Green(p));
            colours[i].blue = png_byte(nPixel::Blue(p));
        }
        png_set_PLTE(png, info, colours, job.count);
    }
    png_write_info(png, info);
    if (job.colourType == PNG_COLOR_TYPE_RGB_ALPHA)
        png_set_swap_alpha(png);
    else if (job.colourType == PNG_COLOR_TYPE_RGB)
        png_set_filler(png, 0, PNG_FILLER_BEFORE);
    // The rows one by one (each pass of an interlaced image), the user break
    // polled a row: the coder writes only as its buffer fills.
    int const passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < job.height; ++y) {
            if (!save.Continue())
                png_longjmp(png, 1);
            png_write_row(png, job.rows[std::size_t(y)]);
        }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return 1;
}

int Write(char const* path, cWriteJob& job)
{
    try {
        job.rows.resize(std::size_t(job.height));
    } catch (std::bad_alloc const&) {
        return 0;
    }
    // The new file is made first: the user break stops the conversion too.
    cSafeSave save(65536, cSafeSave::kStopsOnBreak);
    if (!save.Create(path))
        return 0;
    if (job.convert && !Convert(save, job))
        return 0;
    for (int y = 0; y < job.height; ++y) {
        std::size_t const at = std::size_t(y) * std::size_t(job.width);
        job.rows[std::size_t(y)] = job.colourType == PNG_COLOR_TYPE_PALETTE
                                       ? const_cast<png_bytep>(job.indices + at)
                                       : const_cast<png_bytep>(reinterpret_cast<png_const_bytep>(job.pixels + at));
    }
    if (!WriteRows(save, job))
        return 0;
    if (!save.Commit()) {
        if (!save.Told())
            HWarn(GetLocalString(2365));
        return 0;
    }
    return 1;
}

bool Writable(RGBABlock const* block)
{
    return block && block->pixels && block->width > 0 && block->height > 0;
}

// A true-colour PNG: RGB of the bytes as stored, or RGBA converted with mode
// (PreMultiply keeps the bytes as stored).
int WriteTrueColour(char const* path, RGBABlock const* block, int interlace, bool alpha, eAlphaMode mode)
{
    if (!path || !*path || !Writable(block))
        return 0;
    cWriteJob job;
    job.width = block->width;
    job.height = block->height;
    job.interlace = interlace;
    job.colourType = alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
    job.pixels = block->pixels;
    job.convert = alpha && mode != PreMultiply && mode != Guess;
    job.mode = mode;
    return Write(path, job);
}

// Red, green, blue, alpha bytes to pixels (alpha, red, green, blue), then
// from the file with the mode; opaque pixels of straight colour stay as they are.
void FromFileRow(Pixel const* src, Pixel* out, int count, eAlphaMode mode, bool identity)
{
    bool const straight = mode == NoPreMultiply && !identity;
    for (int i = 0; i < count; ++i) {
        std::uint32_t v;
        std::memcpy(&v, src + i, 4);
        Pixel p = Pixel(v >> 24) | Pixel(v << 8);
        unsigned const a = v >> 24;
        if (straight && a != 255)
            p = nPixel::Make(a, div255(nPixel::Red(p) * a), div255(nPixel::Green(p) * a), div255(nPixel::Blue(p) * a));
        out[i] = p;
    }
    if (!identity && mode != NoPreMultiply)
        AlphaChannelModeFromFile(out, out, count, mode);
}

} // namespace

int check_png(char const* path, int* width, int* height, int* depth)
{
    cPngName name(path);
    cFile file(path, "rb");
    if (!file.f || !HasSignature(file.f))
        return 0;
    if (!width && !height && !depth)
        return 1;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, quiet_error_fn, quiet_warning_fn);
    if (!png)
        return 0;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return 0;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return 0;
    }
    png_init_io(png, file.f);
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    png_uint_32 const w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    int const bits = png_get_bit_depth(png, info), type = png_get_color_type(png, info);
    png_destroy_read_struct(&png, &info, nullptr);
    // What the file's length can hold for the size is the declared-picture check's
    // to say (formats/declaredpicture.h).
    if (w > INT_MAX || h > INT_MAX)
        return 0;
    int const channels = (type == PNG_COLOR_TYPE_PALETTE ? 1 : 3) + ((type & PNG_COLOR_MASK_ALPHA) ? 1 : 0);
    if (width)
        *width = int(w);
    if (height)
        *height = int(h);
    if (depth)
        *depth = bits * channels;
    return 1;
}

cLoadRefusal ReadPng(char const* path, RGBABlock* block, eAlphaMode mode)
{
    if (!block || !block->pixels)
        return RefuseDamaged();
    cPngName name(path);
    cFile file(path, "rb");
    if (!file.f)
        return RefuseNotAFile(errno);
    if (!HasSignature(file.f))
        return RefuseUnknownKind();
    cReadJob job;
    job.block = block;
    // PNG holds straight colour: that is what a guess reads.
    job.mode = FileAlphaMode(mode, Guess, NoPreMultiply);
    job.convertRow = [](cReadJob& j, int y) {
        if (y >= j.block->height)
            return;
        j.identity = !j.alpha && (j.mode == PreMultiply || j.mode == NoPreMultiply || j.mode == NoAlpha);
        Pixel* out = j.block->pixels + std::size_t(y) * std::size_t(j.block->width);
        Pixel const* src = j.direct ? out : j.whole->pixels + std::size_t(y) * std::size_t(j.width);
        FromFileRow(src, out, std::min(j.width, j.block->width), j.mode, j.identity);
    };
    if (!ReadRows(file.f, job))
        return job.refusal;
    if (!job.converted)
        ForEachRowSlice(std::min(job.height, block->height), [&job](int first, int last) {
            for (int y = first; y <= last; ++y)
                job.convertRow(job, y);
        });
    return {};
}

int write_png32(char const* path, RGBABlock const* block, int interlace, int withAlpha, eAlphaMode mode)
{
    cPngName name(path);
    return WriteTrueColour(path, block, interlace, withAlpha != 0, mode);
}

int write_png8(char const* path, unsigned char const* indices, int width, int height, Pixel const* palette, int count,
               int interlace)
{
    if (!path || !*path || !indices || !palette || width < 1 || height < 1)
        return 0;
    cWriteJob job;
    job.width = width;
    job.height = height;
    job.interlace = interlace;
    job.colourType = PNG_COLOR_TYPE_PALETTE;
    job.indices = indices;
    job.palette = palette;
    job.count = count < 1 || count > 256 ? 256 : count;
    return Write(path, job);
}

int write_png(char const* path, RGBABlock const* block, int interlace, eAlphaMode mode)
{
    cPngName name(path);
    if (PNGPalMode == 4)
        return WriteTrueColour(path, block, interlace, false, mode);
    if (PNGPalMode == 5)
        return WriteTrueColour(path, block, interlace, true, mode);
    if (!path || !*path || !Writable(block))
        return 0;
    Pixel* palette = nullptr;
    unsigned char* indices =
        FaitMap8bits(block, &palette, PNGNumColor - 1, nullptr, PNGNumColor, PNGPalMode, PNGDitherMode);
    int result = 0;
    if (indices && palette)
        result = write_png8(path, indices, block->width, block->height, palette, PNGNumColor, interlace);
    else
        (void)SaveStoppedBeforeItsFile(path); // stopped or short of memory, it fails
    std::free(indices);
    std::free(palette);
    return result;
}

int SavePNG8(char const* path, unsigned char const* indices, int width, int height, Pixel const* palette, int count)
{
    cPngName name(path);
    return write_png8(path, indices, width, height, palette, count, 0);
}

int SavePNG24(char const* path, RGBABlock const* block)
{
    cPngName name(path);
    return WriteTrueColour(path, block, 0, false, PreMultiply);
}

int SavePNG32(char const* path, RGBABlock const* block)
{
    cPngName name(path);
    return WriteTrueColour(path, block, 0, true, NoPreMultiply);
}
