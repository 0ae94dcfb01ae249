/*
 * Writes an image as C source text: a size header followed by alpha values, grey values, full
 * pixels or palette indices, the last two packed on request. The text is built completely in one
 * string by the form that the kind selects, and only then goes to the file. The interactive entry
 * asks for the path and reports a failure; the one below it just answers whether the file was
 * written.
 */
#include "app/formatdata.h"

#include "app/myfilereq.h"
#include "colour/quantize.h"
#include "core/savebreak.h"
#include "core/mbstring.h"
#include "core/safesave.h"
#include "core/warnfile.h"
#include "core/wstring.h"
#include "formats/bytepack.h"
#include "formats/deeppack.h"
#include "projectfile/filebrowser.h"
#include "raster/rgbablock.h"

#include <cstdarg>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

[[gnu::format(printf, 2, 3)]] void Put(std::string& out, char const* format, ...)
{
    char buffer[128];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // vsnprintf answers the full length even when it had to cut the text, so the count is held to
    // the 127 characters that are really in the buffer.
    if (n > 0)
        out.append(buffer, std::size_t(n) < sizeof buffer ? std::size_t(n) : sizeof buffer - 1);
}

// A value list closed by "};": the first value alone on its line, then a line
// break after every value whose number is a multiple of 16.
template <typename T>
void ValueList(std::string& out, T const* values, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        // The last value also closes the list, so the count must be at least 1.
        if (i + 1 == count) {
            Put(out, "%d};\n", int(values[i]));
            break;
        }
        Put(out, "%d, ", int(values[i]));
        if (i % 16 == 0)
            out += "\n\t";
    }
}

void TenPerLine(std::string& out, std::size_t i)
{
    // Called before a value is written: the breaks come ahead of values 0, 10, 20 and so on.
    if (i % 10 == 0)
        out += "\n      ";
}

void AlphaForm(std::string& out, RGBABlock const* image, std::size_t n)
{
    Put(out, "/* %d,%d */\n", image->width, image->height);
    Put(out, "static unsigned char alpha[%d*%d]={\n\t", image->width, image->height);
    // The last value is written apart because it takes the closing brace instead of a comma. This
    // needs n to be at least 1, which WriteFormatData checks; the grey form relies on it too.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        TenPerLine(out, i);
        Put(out, "%3d,", int(nPixel::Alpha(image->pixels[i])));
    }
    Put(out, "0x%02x};\n\n", nPixel::Alpha(image->pixels[n - 1]));
}

void GreyForm(std::string& out, RGBABlock const* image, std::size_t n)
{
    Put(out, "/* %d,%d\n */\n", image->width, image->height);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        TenPerLine(out, i);
        // Blue stands for the grey level, so red and green are ignored. The values form a bare
        // list with no array declaration around them.
        Put(out, "0x%02x,", nPixel::Blue(image->pixels[i]));
    }
    Put(out, "0x%02x", nPixel::Blue(image->pixels[n - 1]));
}

bool PixelForm(std::string& out, RGBABlock const* image, std::size_t n, int runLengths)
{
    Put(out, "/* %d,%d\n */\n", image->width, image->height);
    if (!runLengths) {
        for (std::size_t i = 0; i < n; ++i) {
            const Pixel p = image->pixels[i];
            if (i + 1 < n)
                TenPerLine(out, i);
            Put(out, "Pixel(0x%02x,0x%02x,0x%02x,0x%02x)", nPixel::Red(p), nPixel::Green(p), nPixel::Blue(p),
                nPixel::Alpha(p));
            if (i + 1 < n)
                out += ',';
        }
        return true;
    }
    std::vector<signed char> packed;
    try {
        // DeepPack is not told how large its buffer is, so the room has to be reserved for the
        // bound beforehand; the size it returns is what gets written.
        packed.resize(std::size_t(DeepPackBound(int(n))));
    } catch (std::bad_alloc const&) {
        return false;
    }
    const int size = DeepPack(image->pixels, packed.data(), int(n));
    Put(out, "#define\tPBRED\t%d\n", 1);
    Put(out, "#define\tPBGREEN\t%d\n", 2);
    Put(out, "#define\tPBBLUE\t%d\n", 3);
    Put(out, "#define\tPBALPHA\t%d\n", 0);
    Put(out, "#define  RLESIZE %d\n", size);
    Put(out, "static unsigned char RLEBlock32[%d]={\n\t", size);
    ValueList(out, reinterpret_cast<unsigned char const*>(packed.data()), std::size_t(size));
    return true;
}

bool PaletteForm(std::string& out, RGBABlock const* image, std::size_t n, int runLengths)
{
    // The colours are changed before the reduction, so the work is done on a copy and the caller's
    // image stays as it was.
    std::unique_ptr<RGBABlock, void (*)(RGBABlock*)> copy(image->Duplicate(), rgbablock_free);
    if (!copy)
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        const Pixel p = copy->pixels[i];
        const unsigned a = nPixel::Alpha(p);
        // Alpha 0 must not reach the division below. These pixels keep their other bytes and only
        // have the low one set to 255.
        if (a == 0 || a == 255) {
            copy->pixels[i] = (p & ~Pixel(0xff)) | 0xff;
            continue;
        }
        // Colours above their alpha (not premultiplied) are held at 255.
        auto straight = [a](unsigned c) { return std::min(255u, c * 255 / a); };
        // Partly transparent colours are divided by their alpha and made opaque: at alpha 128 a
        // component of 64 becomes 127.
        copy->pixels[i] = nPixel::Make(255, straight(nPixel::Red(p)), straight(nPixel::Green(p)),
                                       straight(nPixel::Blue(p)));
    }
    Pixel* palette = nullptr;
    std::unique_ptr<unsigned char, void (*)(void*)> indices(GetQuantize(copy.get(), 255, &palette, 0), std::free);
    // The owner must be made after the call above, which sets palette; made earlier, it would hold
    // null and the palette would leak. It also frees the palette when no indices came back.
    std::unique_ptr<Pixel, void (*)(void*)> paletteOwner(palette, std::free);
    if (palette) {
        out += "static unsigned char palette[256*3]={\n\t";
        for (int k = 0; k < 256; ++k) {
            const Pixel p = palette[k];
            Put(out, k < 255 ? "%d, %d, %d, " : "%d, %d, %d};\n", int(nPixel::Red(p)), int(nPixel::Green(p)),
                int(nPixel::Blue(p)));
            // The break follows entries 0, 8, 16 and so on, so the first colour stands alone on
            // its line.
            if (k < 255 && k % 8 == 0)
                out += "\n\t";
        }
    }
    // No indices (the reduction stopped or found no memory): no file of a palette alone.
    if (!indices)
        return false;
    if (!runLengths) {
        Put(out, "static unsigned char table[%d * %d]={\n\t", image->width, image->height);
        ValueList(out, indices.get(), n);
        return true;
    }
    std::vector<unsigned char> packed;
    try {
        // BytePack gets no buffer size either, so the room is reserved before the call.
        packed.resize(4 * n + 2);
    } catch (std::bad_alloc const&) {
        return false;
    }
    const int size = BytePack(indices.get(), packed.data(), int(n));
    Put(out, "#define  RLESIZE %d\n", size);
    Put(out, "static unsigned char table[%d]={\n\t", size);
    ValueList(out, reinterpret_cast<signed char const*>(packed.data()), std::size_t(size));
    return true;
}

} // namespace

bool WriteFormatData(RGBABlock const* image, int kind, int runLengths, char const* path)
{
    // An empty image is refused here because the forms read pixel n - 1 without a test of their
    // own.
    if (!image || !image->pixels || image->width < 1 || image->height < 1 || !path)
        return false;
    const std::size_t n = std::size_t(image->width) * std::size_t(image->height);
    std::string out;
    try {
        Put(out, "#define IMAGEDATAWIDTH  %d\n#define IMAGEDATAHEIGHT %d\n", image->width, image->height);
        bool made = true;
        // Alpha and grey ignore runLengths, and a kind not named here is written as full pixels.
        if (kind == 512)
            AlphaForm(out, image, n);
        else if (kind == 8)
            GreyForm(out, image, n);
        else if (kind == 256)
            made = PaletteForm(out, image, n, runLengths);
        else
            made = PixelForm(out, image, n, runLengths);
        if (!made)
            return false;
    } catch (std::bad_alloc const&) {
        return false;
    }
    // Nothing is created until the text is complete, so a failed reduction or a lack of memory
    // leaves the target path untouched.
    cSafeSave file;
    if (!file.Create(path) || !file.Write(out.data(), out.size()))
        return false;
    return file.Commit();
}

void formatdata(RGBABlock* image, int kind, int runLengths)
{
    if (!image || !MyFileReqStruct || !MyFileReqStruct->Open(false))
        return;
    const cMBString path(MyFileReqStruct->Path(), cWString::eUTF8);
    // Two outcomes end quietly: the file was written, or SaveStoppedBeforeItsFile accounts for its
    // absence. Anything else is reported with the path.
    if (WriteFormatData(image, kind, runLengths, path.Chars()) || SaveStoppedBeforeItsFile(path.Chars()))
        return;
    WarnFile(2385, cMBString(MyFileReqStruct->Path()).Chars());
}
