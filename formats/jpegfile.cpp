#include "formats/jpegfile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>

#include <sys/stat.h>

#include "core/limits.h"
#include "core/localstring.h"
#include "core/openregular.h"
#include "core/safesave.h"
#include "core/warnfile.h"
#include "core/warn.h"
#include "formats/intern/declaredsize.h"
#include "formats/intern/storedink.h"
#include "raster/blocklimits.h"
#include "raster/rgbablock.h"

namespace {

struct cJpegError {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

[[noreturn]] void my_error_exit(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<cJpegError*>(info->err)->jump, 1);
}

void my_progress(j_common_ptr) {}

// Positions the file at the JPEG data: byte 128 after an "FSPA" header, else 0.
bool SkipWrapper(std::FILE* file)
{
    char head[4];
    bool const wrapped = std::fread(head, 1, 4, file) == 4 && std::memcmp(head, "FSPA", 4) == 0;
    return std::fseek(file, wrapped ? 128 : 0, SEEK_SET) == 0;
}

bool ExtendedRgbOutput(J_COLOR_SPACE space)
{
    return space == JCS_GRAYSCALE || space == JCS_YCbCr || space == JCS_RGB;
}

// Destination writing beside the target through cSafeSave.
struct cSafeDest {
    jpeg_destination_mgr pub;
    cSafeSave* save;
    JOCTET buffer[65536];
};

void DestInit(j_compress_ptr cinfo)
{
    auto* d = reinterpret_cast<cSafeDest*>(cinfo->dest);
    d->pub.next_output_byte = d->buffer;
    d->pub.free_in_buffer = sizeof d->buffer;
}

boolean DestEmpty(j_compress_ptr cinfo)
{
    auto* d = reinterpret_cast<cSafeDest*>(cinfo->dest);
    if (!d->save->Write(d->buffer, sizeof d->buffer))
        ERREXIT(cinfo, JERR_FILE_WRITE);
    d->pub.next_output_byte = d->buffer;
    d->pub.free_in_buffer = sizeof d->buffer;
    return TRUE;
}

void DestTerm(j_compress_ptr cinfo)
{
    auto* d = reinterpret_cast<cSafeDest*>(cinfo->dest);
    std::size_t const n = sizeof d->buffer - d->pub.free_in_buffer;
    if (n && !d->save->Write(d->buffer, n))
        ERREXIT(cinfo, JERR_FILE_WRITE);
}

// The CMYK samples as stored (inverted, as Adobe writes them) to opaque RGB.
void CmykRow(JSAMPLE const* in, Pixel* out, int count)
{
    for (int x = 0; x < count; ++x, in += 4)
        out[x] = nPixel::Make(255, StoredInkToColour(in[0], in[3]), StoredInkToColour(in[1], in[3]),
                              StoredInkToColour(in[2], in[3]));
}

// Whether the file can hold the image its frame header declares, libjpeg filling
// whatever a short file lacks. Huffman-coded data takes at least one code of a bit for
// every block of the components of the first scan (the DC code), and two when the scan
// is sequential (the end-of-block code besides); a progressive file must begin with a
// DC scan. Arithmetic coding has no such bound: its rows are decoded one at a time into
// the block, and libjpeg's own memory is held to the cap set below.
// What a decode found (a value the jumps of libjpeg's errors pass over freely).
enum class eDecoded { kRead, kDamaged, kBeyondFile };

eDecoded DataCanHold(jpeg_decompress_struct const& cinfo, std::FILE* file)
{
    if (cinfo.arith_code)
        return eDecoded::kRead;
    if (cinfo.progressive_mode && cinfo.Ss != 0)
        return eDecoded::kDamaged;
    std::uint64_t blocks = 0;
    for (int i = 0; i < cinfo.comps_in_scan && i < MAX_COMPS_IN_SCAN; ++i)
        if (jpeg_component_info const* c = cinfo.cur_comp_info[i])
            blocks += std::uint64_t(c->width_in_blocks) * std::uint64_t(c->height_in_blocks);
    struct stat st;
    std::uint64_t const length = ::fstat(fileno(file), &st) == 0 ? std::uint64_t(st.st_size) : 0;
    return DeclaredSizeHeld(length, LeastBytes(blocks, cPacking{8, cinfo.progressive_mode ? 1u : 2u}))
               ? eDecoded::kRead
               : eDecoded::kBeyondFile;
}

eDecoded Decode(std::FILE* file, RGBABlock* block)
{
    jpeg_decompress_struct cinfo;
    cJpegError err;
    jpeg_progress_mgr progress{};
    progress.progress_monitor = my_progress;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = my_error_exit;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return eDecoded::kDamaged;
    }
    jpeg_create_decompress(&cinfo);
    cinfo.progress = &progress;
    jpeg_stdio_src(&cinfo, file);
    jpeg_read_header(&cinfo, TRUE);
    if (eDecoded const held = DataCanHold(cinfo, file); held != eDecoded::kRead) {
        jpeg_destroy_decompress(&cinfo);
        return held;
    }
    // libjpeg holds a progressive image's coefficients whole (at most 8 bytes a pixel)
    // before the first row, and a damaged header can declare an image far larger than
    // its data. Its memory is held to what an image of the declared size needs when the
    // program could hold such an image, else to a few times what the block takes; past
    // that the file is refused.
    std::uint64_t limit = std::max<std::uint64_t>(64u << 20, 12 * std::uint64_t(block->width) * block->height);
    if (cinfo.image_width <= unsigned(nLimits::kPageSide) && cinfo.image_height <= unsigned(nLimits::kPageSide) &&
        BlockSizeAllowed(int(cinfo.image_width), int(cinfo.image_height)))
        limit = std::max<std::uint64_t>(limit, 8 * std::uint64_t(cinfo.image_width) * cinfo.image_height + (64u << 20));
    cinfo.mem->max_memory_to_use = long(std::min<std::uint64_t>(limit, LONG_MAX));
    bool const direct = ExtendedRgbOutput(cinfo.jpeg_color_space);
    if (direct)
        cinfo.out_color_space = JCS_EXT_ARGB;
    jpeg_start_decompress(&cinfo);
    int const width = int(cinfo.output_width);
    int const cols = width < block->width ? width : block->width;
    bool const cmyk = cinfo.out_color_space == JCS_CMYK && cinfo.output_components == 4;
    // Rows wider than the block, and rows to convert, pass through one row of samples.
    JSAMPARRAY row = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                JDIMENSION(width) * cinfo.output_components, 1);
    // Rows below the block are not decoded: a damaged header can declare tens of
    // thousands of rows that libjpeg would fill one by one.
    int const rows = std::min<long long>(cinfo.output_height, block->height);
    while (int(cinfo.output_scanline) < rows) {
        int const y = int(cinfo.output_scanline);
        Pixel* out = block->pixels + std::size_t(y) * std::size_t(block->width);
        if (direct && width <= block->width) {
            JSAMPROW target = reinterpret_cast<JSAMPROW>(out);
            jpeg_read_scanlines(&cinfo, &target, 1);
            continue;
        }
        jpeg_read_scanlines(&cinfo, row, 1);
        if (direct)
            std::memcpy(out, row[0], std::size_t(cols) * 4);
        else if (cmyk)
            CmykRow(row[0], out, cols);
    }
    // Finishing checks the file's end; a read stopped early is only let go.
    if (cinfo.output_scanline >= cinfo.output_height)
        jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return eDecoded::kRead;
}

int Encode(int quality, cSafeSave& save, RGBABlock const* block)
{
    jpeg_compress_struct cinfo;
    cJpegError err;
    jpeg_progress_mgr progress{};
    progress.progress_monitor = my_progress;
    cSafeDest dest;
    dest.save = &save;
    dest.pub.init_destination = DestInit;
    dest.pub.empty_output_buffer = DestEmpty;
    dest.pub.term_destination = DestTerm;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = my_error_exit;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        return 0;
    }
    jpeg_create_compress(&cinfo);
    cinfo.progress = &progress;
    cinfo.dest = &dest.pub;
    cinfo.image_width = JDIMENSION(block->width);
    cinfo.image_height = JDIMENSION(block->height);
    // The pixels' bytes are alpha, red, green, blue: the alpha byte is passed over.
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_EXT_ARGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality < 0 ? 0 : quality > 100 ? 100 : quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // The coder writes only as its buffer fills: the user break is polled a row.
        if (!save.Continue()) {
            jpeg_destroy_compress(&cinfo);
            return 0;
        }
        Pixel const* in = block->pixels + std::size_t(cinfo.next_scanline) * std::size_t(block->width);
        JSAMPROW row = const_cast<JSAMPROW>(reinterpret_cast<JSAMPLE const*>(in));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return 1;
}

} // namespace

int TestJPeg(char const* path, int* width, int* height)
{
    if (!path || !*path)
        return -1;
    std::FILE* file = FOpenRegularFile(path, "rb");
    if (!file)
        return -1;
    int result = -1;
    if (SkipWrapper(file)) {
        jpeg_decompress_struct cinfo;
        cJpegError err;
        cinfo.err = jpeg_std_error(&err.pub);
        err.pub.error_exit = my_error_exit;
        // Header damage is not reported here: the file is only not a JPEG.
        err.pub.output_message = [](j_common_ptr) {};
        if (setjmp(err.jump) == 0) {
            jpeg_create_decompress(&cinfo);
            jpeg_stdio_src(&cinfo, file);
            jpeg_read_header(&cinfo, TRUE);
            if (width)
                *width = int(cinfo.image_width);
            if (height)
                *height = int(cinfo.image_height);
            result = 0;
        }
        jpeg_destroy_decompress(&cinfo);
    }
    std::fclose(file);
    return result;
}

cLoadRefusal ReadJpeg(char const* path, RGBABlock* block)
{
    if (!path || !*path || !block || !block->pixels)
        return RefuseDamaged();
    std::FILE* file = FOpenRegularFile(path, "rb");
    if (!file)
        return RefuseNotAFile(errno);
    eDecoded const result = SkipWrapper(file) ? Decode(file, block) : eDecoded::kDamaged;
    std::fclose(file);
    switch (result) {
    case eDecoded::kRead: return {};
    case eDecoded::kBeyondFile: return RefuseBeyondFile();
    case eDecoded::kDamaged: break;
    }
    return RefuseDamaged();
}

int JPegcMain(int quality, char const* path, RGBABlock const* block)
{
    if (!path || !*path || !block || !block->pixels || block->width < 1 || block->height < 1)
        return 0;
    cSafeSave save(65536, cSafeSave::kStopsOnBreak);
    if (!save.Create(path))
        return 0;
    if (Encode(quality, save, block) && save.Commit())
        return 1;
    // The save tells its own failures; the coder's are said here.
    if (!save.Told())
        WarnFile(2385, path);
    return 0;
}
