// Every kind of picture the program reads that other programs write, crossed
// with every variant the test can have them write: ImageMagick writes each kind
// in each of its variants (colour, alpha, grey, palettes, one bit, 16 bits, runs,
// LZW, zip, interlaced, turned) and the variants of one kind it has (BMP bit
// fields, TGA origins, CMYK ...); Pillow writes each kind in each of its modes.
// Beside them, the forms no program here writes, made by hand: Photoshop's
// documents with transparency (the merged image laid over white) and without a
// merged image, RLE8 rows stored top row first, BMP files of the forms other
// programs write (an OS/2 2.x header of 16 bytes, planes other than 1, a JPEG or
// PNG inside, runs of 24-bit pixels, alpha bit fields) and an icon whose picture
// is cut short. Each file, loaded as a picture is, either shows as the reference
// decoder shows it (every channel within 2 levels, laid over black and over
// white) or is refused once naming what of it is not read: never accepted and
// shown otherwise, never refused in general words, and nothing of the movie
// library's own words on standard error.
#include "core/loadrefusal.h"
#include "formats/alphamode.h"
#include "formats/loadimage.h"
#include "raster/rgbablock.h"
#include "raster/rgbablockptr.h"

#include "tests/app/saidfixture.h"
#include "tests/app/shippedtexts.h"
#include "tests/support/photoshopmerged.h"
#include "tests/support/referencedecoder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace nOtherFiles {

using namespace nReference;

using OwnedBlock = RGBABlockPtr;

constexpr int kW = 13, kH = 7;

// A kind: its name, ImageMagick's coder, the extension.
struct cKind {
    char const* name;
    char const* coder;
    char const* ext;
};
constexpr cKind kKinds[] = {{"BMP", "BMP", "bmp"},   {"TGA", "TGA", "tga"},  {"PSD", "PSD", "psd"},
                            {"PNG", "PNG", "png"},   {"JPEG", "JPEG", "jpg"}, {"GIF", "GIF", "gif"},
                            {"TIFF", "TIFF", "tif"}, {"PCX", "PCX", "pcx"},  {"Sun", "SUN", "ras"},
                            {"PNM", "PNM", "ppm"}};

// ImageMagick's variants of every kind.
struct cVariant {
    char const* name;
    char const* options;
};
constexpr cVariant kVariants[] = {
    {"colour", "-alpha off -type TrueColor"},
    {"alpha", "-alpha on -type TrueColorAlpha"},
    {"grey", "-alpha off -colorspace Gray -type Grayscale"},
    {"grey and alpha", "-colorspace Gray -type GrayscaleAlpha"},
    {"palette", "-alpha off -colors 40 -type Palette"},
    {"12 colours", "-alpha off -colors 12 -type Palette"},
    {"palette and alpha", "-colors 40 -type PaletteAlpha"},
    {"one bit", "-alpha off -monochrome"},
    {"16 bits", "-alpha off -depth 16"},
    {"16 bits and alpha", "-alpha on -depth 16"},
    {"runs", "-alpha off -compress RLE"},
    {"LZW", "-alpha off -compress LZW"},
    {"zip", "-alpha off -compress Zip"},
    {"interlaced", "-alpha off -interlace Plane"},
    {"turned", "-alpha off -orient BottomRight"},
};

// ImageMagick's variants of one kind; narrow: the widths of its channels below 5
// bits (red, green, blue, alpha), which ImageMagick's reader widens by a shift.
struct cOwnVariant {
    char const* kind;
    char const* name;
    char const* options;
    char const* coder;
    int narrow[4] = {};
    char const* ext = nullptr; // of a kind none of the others is (null: the kind's)
};
cOwnVariant const kOwnVariants[] = {
    {"BMP", "5-6-5", "-alpha off -define bmp:subtype=RGB565", "BMP"},
    {"BMP", "5-5-5", "-alpha off -define bmp:subtype=RGB555", "BMP"},
    {"BMP", "4-4-4-4", "-define bmp:subtype=ARGB4444", "BMP", {4, 4, 4, 4}},
    {"BMP", "1-5-5-5", "-define bmp:subtype=ARGB1555", "BMP", {0, 0, 0, 1}},
    {"BMP", "OS/2", "-alpha off", "BMP2"},
    {"BMP", "version 3", "-alpha off", "BMP3"},
    {"BMP", "version 3, 12 colours", "-alpha off -colors 12 -type Palette", "BMP3"},
    {"TGA", "top left", "-orient TopLeft", "TGA"},
    {"TGA", "top right, runs", "-orient TopRight -compress RLE", "TGA"},
    {"TGA", "bottom left, runs", "-orient BottomLeft -compress RLE", "TGA"},
    {"PSD", "CMYK", "-alpha off -colorspace CMYK", "PSD"},
    {"JPEG", "CMYK", "-alpha off -colorspace CMYK", "JPEG"},
    {"JPEG", "4:4:4", "-alpha off -sampling-factor 1x1 -quality 95", "JPEG"},
    {"TIFF", "JPEG", "-alpha off -compress JPEG", "TIFF"},
    {"TIFF", "CCITT group 4", "-alpha off -monochrome -compress Group4", "TIFF"},
    {"TIFF", "CMYK", "-alpha off -colorspace CMYK", "TIFF"},
    {"TIFF", "associated alpha", "-alpha on -define tiff:alpha=associated", "TIFF"},
    {"TIFF", "mirrored", "-alpha off -orient TopRight", "TIFF"},
    {"TIFF", "upside down", "-alpha off -orient BottomLeft", "TIFF"},
    {"TIFF", "turned a quarter", "-alpha off -orient LeftTop", "TIFF"},
    {"TIFF", "planes and alpha", "-alpha on -interlace Plane", "TIFF"},
    {"PNG", "4 bits of palette", "-alpha off -colors 12 -define png:bit-depth=4", "PNG8"},
    {"BMP", "RLE8", "-alpha off -colors 40 -compress RLE", "BMP3"},
    {"PCX", "uncompressed", "-alpha off -compress None", "PCX"},
    {"TIFF", "YCbCr", "-alpha off -colorspace YCbCr", "TIFF"},
    {"TIFF", "JPEG of YCbCr", "-alpha off -colorspace YCbCr -compress JPEG", "TIFF"},
    {"PNM", "arbitrary map (P7)", "-alpha on", "PAM"},
    {"PNM", "text", "-alpha off -compress None", "PNM"},
    {"ICO", "icon", "", "ICO", {}, "ico"},
    {"ICO", "icon of one bit", "-alpha off -monochrome", "ICO", {}, "ico"},
};

std::string Le16(unsigned v)
{
    return {char(v & 0xff), char((v >> 8) & 0xff)};
}
std::string Le32(std::uint32_t v)
{
    return Le16(v & 0xffff) + Le16(v >> 16);
}

// A BMP file of an info header of headerSize bytes (its first 40 at most given:
// width, height, planes, bits, compression), then the bytes given.
std::string Bmp(std::uint32_t headerSize, int w, int h, unsigned planes, unsigned bits, std::uint32_t compression,
                std::string const& data)
{
    std::string info = Le32(headerSize) + Le32(std::uint32_t(w)) + Le32(std::uint32_t(h)) + Le16(planes) + Le16(bits)
                       + Le32(compression) + Le32(std::uint32_t(data.size())) + Le32(2835) + Le32(2835) + Le32(0)
                       + Le32(0);
    info.resize(headerSize, '\0');
    std::uint32_t const at = 14 + headerSize;
    return "BM" + Le32(at + std::uint32_t(data.size())) + Le32(0) + Le32(at) + info + data;
}

// The forms made by hand: each its kind, its name and its bytes, from the source
// picture (straight RGBA of kW x kH) and ImageMagick's files by their variant.
struct cHandMade {
    char const* kind;
    char const* name;
    char const* ext;
    std::function<std::string(std::string const& rgba,
                              std::function<std::string(char const* kind, char const* variant)> const& im)>
        bytes;
};

std::vector<cHandMade> HandMade()
{
    using nPhotoshopMerged::Document;
    using nPhotoshopMerged::eMerged;
    std::string const rows24(std::size_t(kH) * ((3 * kW + 3) / 4 * 4), '\x7f');
    return {
        {"PSD", "transparency over white (Photoshop's)", "psd",
         [](std::string const& rgba, auto const&) { return Document(kW, kH, rgba, eMerged::kOverWhite); }},
        {"PSD", "no merged image", "psd",
         [](std::string const& rgba, auto const&) { return Document(kW, kH, rgba, eMerged::kLeftOut); }},
        {"BMP", "RLE8 top row first", "bmp",
         [](std::string const&, auto const& im) {
             std::string b = im("BMP", "RLE8");
             return b.size() > 54 && b[30] == 1 ? b.replace(22, 4, Le32(std::uint32_t(-kH))) : std::string();
         }},
        {"BMP", "OS/2 2.x header of 16 bytes", "bmp",
         [rows24](std::string const&, auto const&) { return Bmp(16, kW, kH, 1, 24, 0, rows24); }},
        {"BMP", "5 planes", "bmp", [rows24](std::string const&, auto const&) { return Bmp(40, kW, kH, 5, 24, 0, rows24); }},
        {"BMP", "a JPEG inside", "bmp",
         [](std::string const&, auto const& im) { return Bmp(40, kW, kH, 1, 0, 4, im("JPEG", "4:4:4")); }},
        {"BMP", "a PNG inside", "bmp",
         [](std::string const&, auto const& im) { return Bmp(40, kW, kH, 1, 0, 5, im("PNG", "colour")); }},
        {"BMP", "OS/2 runs of 24 bits", "bmp",
         [](std::string const&, auto const&) {
             std::string runs;
             for (int y = 0; y < kH; ++y)
                 runs += std::string(1, char(kW)) + "\x10\x20\x30" + std::string(2, '\0');
             return Bmp(64, kW, kH, 1, 24, 4, runs + std::string("\0\x01", 2));
         }},
        {"BMP", "alpha bit fields", "bmp",
         [](std::string const& rgba, auto const&) {
             std::string rows = Le32(0xff0000) + Le32(0xff00) + Le32(0xff) + Le32(0xff000000);
             for (int y = kH - 1; y >= 0; --y)
                 for (int x = 0; x < kW; ++x) {
                     char const* p = rgba.data() + 4 * (y * kW + x);
                     rows += std::string{p[2], p[1], p[0], p[3]};
                 }
             return Bmp(40, kW, kH, 1, 32, 6, rows);
         }},
        {"ICO", "picture cut short", "ico",
         [](std::string const&, auto const&) {
             std::string const bmp = Bmp(40, 16, 32, 1, 32, 0, std::string(16, '\x80')).substr(14);
             return Le16(0) + Le16(1) + Le16(1) + std::string("\x10\x10\0\0", 4) + Le16(1) + Le16(32)
                    + Le32(std::uint32_t(bmp.size())) + Le32(22) + bmp;
         }},
    };
}

// What was written to standard error while one lives.
class cStandardError {
public:
    explicit cStandardError(std::string path) : mPath(std::move(path))
    {
        std::fflush(stderr);
        mSaved = ::dup(2);
        int const file = ::open(mPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(file, 2);
        ::close(file);
    }
    ~cStandardError() { Restore(); }
    std::string Written()
    {
        Restore();
        return ReadAll(mPath);
    }

private:
    void Restore()
    {
        if (mSaved < 0)
            return;
        std::fflush(stderr);
        ::dup2(mSaved, 2);
        ::close(mSaved);
        mSaved = -1;
    }
    std::string mPath;
    int mSaved = -1;
};

// Pillow's kinds, each saved from each mode with each set of options.
char const* const kPilKinds[] = {"bmp", "tga", "png", "jpg", "gif", "tif", "pcx", "ppm"};
char const* const kPilModes[] = {"1", "L", "LA", "P", "RGB", "RGBA", "I;16", "CMYK"};
struct cPilOptions {
    char const* ext;
    char const* name;
    char const* options; // keyword arguments of save
};
cPilOptions const kPilOptions[] = {
    {"tga", "runs", "compression='tga_rle'"},
    {"tga", "top first", "orientation=1"},
    {"tif", "LZW", "compression='tiff_lzw'"},
    {"tif", "deflate", "compression='tiff_adobe_deflate'"},
    {"tif", "PackBits", "compression='packbits'"},
    {"jpg", "progressive", "progressive=True"},
    {"jpg", "4:4:4", "subsampling=0, quality=95"},
};

// One file of the cross: what wrote it, and how it came out.
struct cPair {
    std::string kind, variant, path;
    int narrow[4] = {};
    bool pil = false;  // written by Pillow (else ImageMagick, or by hand)
    bool hand = false; // made by hand
    cPicture reference;
    std::string outcome; // "match", a refusal's reason, or what went wrong
};

// The source picture as Pillow images of each mode, saved as each kind with each
// set of options; what Pillow refuses to write is not made. Lists the files made.
std::string PilScript(std::string const& folder)
{
    std::string modes, kinds, options;
    for (char const* m : kPilModes)
        modes += std::string("'") + m + "', ";
    for (char const* k : kPilKinds)
        kinds += std::string("('") + k + "', '', {}), ";
    for (cPilOptions const& o : kPilOptions)
        kinds += std::string("('") + o.ext + "', '" + o.name + "', dict(" + o.options + ")), ";
    return "import sys\n"
           "from PIL import Image\n"
           "folder = '" + folder + "'\n"
           "src = Image.frombytes('RGBA', (" + std::to_string(kW) + ", " + std::to_string(kH) + "), open(folder + "
           "'/src.rgba', 'rb').read())\n"
           "def mode(m):\n"
           "    if m == 'P':\n"
           "        return src.convert('RGB').quantize(40)\n"
           "    if m == 'I;16':\n"
           "        return src.convert('L').convert('I').point(lambda v: v * 257).convert('I;16')\n"
           "    return src.convert(m)\n"
           "n = 0\n"
           "for m in [" + modes + "]:\n"
           "    for ext, name, options in [" + kinds + "]:\n"
           "        n += 1\n"
           "        path = '%s/pil%d.%s' % (folder, n, ext)\n"
           "        try:\n"
           "            mode(m).save(path, **options)\n"
           "        except Exception:\n"
           "            continue\n"
           "        print('%s|%s %s|%s' % (ext, m, name, path))\n";
}

class OtherFiles : public SaidTest {
protected:
    OtherFiles() : SaidTest(cHeard::kWarnings) {}
    void SetUp() override
    {
        SaidTest::SetUp();
        // Files are read under the load mode a user has at first.
        mOldMode = SetAlphaLoadMode(Guess);
    }
    void TearDown() override
    {
        SetAlphaLoadMode(mOldMode);
        SaidTest::TearDown();
    }
    // The pair's file loaded as a picture is: its outcome.
    std::string Load(cPair const& pair)
    {
        Said().clear();
        cLoadRefusal refusal;
        OwnedBlock block(LoadOutsideBlock(pair.path.c_str(), &refusal));
        if (!block) {
            if (Said().size() != 1)
                return "refused, saying " + std::to_string(Said().size()) + " things";
            if (!refusal || Said()[0] != LoadRefusalText(refusal, pair.path.c_str()))
                return "refused, saying what is no reason: " + Said()[0];
            return std::string("refused: ") + LoadRefusalName(refusal.why)
                   + (refusal.detail == eRefusalDetail::kNone ? " in general words" : "");
        }
        if (!Said().empty())
            return "accepted, saying " + Said()[0];
        if (!pair.reference)
            return "accepted, no reference";
        std::string first;
        int const wrong = Differing(block->pixels, block->width, block->height, pair.reference, 2, &first);
        return wrong == 0 ? "match" : "accepted and different: " + std::to_string(wrong) + " pixels, " + first;
    }

    ShippedTexts mTexts;
    eAlphaMode mOldMode = Guess;
};

TEST_F(OtherFiles, EveryKindInEveryVariantShowsAsTheReferenceOrIsRefused)
{
    if (!HasConvert() || !HasPil())
        GTEST_SKIP() << "ImageMagick (/usr/bin/convert) or PIL (python3-pil) is not installed";
    ASSERT_TRUE(mTexts.Loaded());
    std::string const dir = mFolder.Path();
    std::string const pam = SourcePam(kW, kH);
    mFolder.WriteFile("src.pam", pam);
    mFolder.WriteFile("src.rgba", pam.substr(pam.size() - std::size_t(kW * kH * 4)));
    std::string const src = mFolder / "src.pam";
    std::vector<cPair> pairs;
    int made = 0, asked = 0;
    // One run of ImageMagick a variant writes it in each kind given (what it can of
    // the variant in each).
    auto convert = [&](std::string const& variant, std::string const& options, std::vector<cKind> const& kinds,
                       int const (&narrow)[4]) {
        std::string command = std::string(kConvert) + " " + src + " " + options;
        std::vector<cPair> written;
        for (cKind const& k : kinds) {
            cPair pair;
            pair.kind = k.name;
            pair.variant = variant;
            pair.path = dir + "/im" + std::to_string(++asked) + "." + k.ext;
            std::copy(std::begin(narrow), std::end(narrow), pair.narrow);
            command += std::string(" -write ") + k.coder + ":'" + pair.path + "'";
            written.push_back(pair);
        }
        Shell(command + " null:");
        for (cPair const& pair : written)
            if (::access(pair.path.c_str(), F_OK) == 0) {
                ++made;
                pairs.push_back(pair);
            }
    };
    int const none[4] = {};
    std::vector<cKind> const every(std::begin(kKinds), std::end(kKinds));
    for (cVariant const& v : kVariants)
        convert(v.name, v.options, every, none);
    int const matrix = asked;
    for (cOwnVariant const& v : kOwnVariants) {
        if (v.ext)
            convert(v.name, v.options, {cKind{v.kind, v.coder, v.ext}}, v.narrow);
        for (cKind const& k : kKinds)
            if (!v.ext && std::string(k.name) == v.kind)
                convert(v.name, v.options, {cKind{k.name, v.coder, k.ext}}, v.narrow);
    }
    mFolder.WriteFile("w.py", PilScript(dir));
    std::string written;
    ASSERT_TRUE(Shell(std::string(kPython) + " " + (mFolder / "w.py"), &written));
    int const pilAsked = int(std::size(kPilModes)) * int(std::size(kPilKinds) + std::size(kPilOptions));
    // The forms made by hand, from the source picture and ImageMagick's files.
    auto imFile = [&](char const* kind, char const* variant) {
        for (cPair const& p : pairs)
            if (!p.pil && p.kind == kind && p.variant == variant)
                return ReadAll(p.path);
        return std::string();
    };
    int hand = 0;
    for (cHandMade const& h : HandMade()) {
        std::string const bytes = h.bytes(pam.substr(pam.size() - std::size_t(kW * kH * 4)), imFile);
        ASSERT_FALSE(bytes.empty()) << h.kind << " " << h.name;
        cPair pair;
        pair.kind = h.kind;
        pair.variant = std::string("by hand, ") + h.name;
        pair.path = dir + "/hand" + std::to_string(++hand) + "." + h.ext;
        pair.hand = true;
        mFolder.WriteFile("hand" + std::to_string(hand) + "." + h.ext, bytes);
        pairs.push_back(pair);
    }
    for (std::size_t at = 0; at < written.size();) {
        std::size_t const end = written.find('\n', at);
        std::string const line = written.substr(at, end - at);
        at = end == std::string::npos ? written.size() : end + 1;
        std::size_t const a = line.find('|'), b = line.rfind('|');
        if (a == std::string::npos || a == b)
            continue;
        cPair pair;
        pair.kind = line.substr(0, a);
        pair.variant = "Pillow " + line.substr(a + 1, b - a - 1);
        pair.path = line.substr(b + 1);
        pair.pil = true;
        pairs.push_back(pair);
    }
    // The references: Pillow for its files, ImageMagick for its own. Its documents
    // with alpha hold the picture as their one layer too: that layer, read as it
    // writes it, of straight colour (its reader takes a merged image for one laid
    // over white, and gives a grey one holes in its alpha); Pillow's reading where
    // it reads none of a document.
    std::vector<std::string> paths;
    for (cPair const& p : pairs)
        paths.push_back(p.path);
    std::vector<cPicture> const pil = ByPil(paths, dir);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        cPair& p = pairs[i];
        if (p.pil) {
            p.reference = pil[i];
            continue;
        }
        if (p.kind == "PSD" && !p.hand) {
            std::string const straight = "-define psd:alpha-unblend=off";
            p.reference = ByConvert(p.path, dir + "/ref.rgba", straight, 1);
            if (!p.reference)
                p.reference = ByConvert(p.path, dir + "/ref.rgba", straight);
            if (!p.reference)
                p.reference = pil[i];
        } else {
            p.reference = ByConvert(p.path, dir + "/ref.rgba");
        }
        if (!WidenNarrow(p.reference, p.narrow))
            p.reference = cPicture();
    }
    std::map<std::string, int> outcomes;
    std::string wrong, refusals;
    cStandardError errors(dir + "/stderr.txt");
    for (cPair& p : pairs) {
        p.outcome = Load(p);
        bool const refused = p.outcome.rfind("refused: ", 0) == 0;
        ++outcomes[refused ? p.outcome : p.outcome == "match" ? "match" : "wrong"];
        // What other programs wrote is whole: a refusal says what of it is not read.
        if (refused && p.outcome != std::string("refused: ") + LoadRefusalName(eLoadRefusal::kUnknownKind))
            wrong += p.kind + " " + p.variant + " (" + p.path + "): " + p.outcome + ", not naming what of it is not read\n";
        else if (!refused && p.outcome != "match")
            wrong += p.kind + " " + p.variant + " (" + p.path + "): " + p.outcome + "\n";
        if (refused)
            refusals += p.kind + " " + p.variant + ": " + (Said().empty() ? "" : Said()[0]) + "\n";
    }
    // The movie library's lines ("[bmp @ 0x…] not enough data") stay its own.
    std::string const errorLines = errors.Written();
    std::smatch library;
    EXPECT_FALSE(std::regex_search(errorLines, library, std::regex(R"(\[[^\]\n]* @ 0x[0-9a-f]+\])")))
        << "standard error holds the movie library's words: " << library.str();
    std::string summary = std::to_string(std::size(kKinds)) + " kinds x " + std::to_string(std::size(kVariants))
                          + " variants of ImageMagick (" + std::to_string(matrix) + " pairs), "
                          + std::to_string(asked - matrix) + " of one kind, " + std::to_string(pilAsked)
                          + " of Pillow, " + std::to_string(hand) + " by hand: " + std::to_string(pairs.size())
                          + " files made (" + std::to_string(made) + " of ImageMagick):";
    for (auto const& [outcome, count] : outcomes)
        summary += " " + outcome + " " + std::to_string(count) + ";";
    RecordProperty("pairs", summary);
    std::printf("%s\nRefused:\n%s", summary.c_str(), refusals.c_str());
    EXPECT_EQ(wrong, "");
}

} // namespace nOtherFiles
