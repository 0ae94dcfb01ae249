// Every kind of picture the program reads that other programs write, crossed
// with every variant the test can have them write: ImageMagick writes each kind
// in each of its variants (colour, alpha, grey, palettes, one bit, 16 bits, runs,
// LZW, zip, interlaced, turned) and the variants of one kind it has (BMP bit
// fields, TGA origins, CMYK ...); Pillow writes each kind in each of its modes.
// Each file, loaded as a picture is, either shows as the reference decoder shows
// it (every channel within 2 levels, laid over black and over white) or is
// refused once with a reason of the program's set: never accepted and shown
// otherwise.
#include "core/loadrefusal.h"
#include "formats/alphamode.h"
#include "formats/loadimage.h"
#include "raster/rgbablock.h"
#include "raster/rgbablockptr.h"

#include "tests/app/saidfixture.h"
#include "tests/app/shippedtexts.h"
#include "tests/support/referencedecoder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <map>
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
    bool pil = false;  // written by Pillow (else ImageMagick)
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
            return std::string("refused: ") + LoadRefusalName(refusal.why);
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
    for (cOwnVariant const& v : kOwnVariants)
        for (cKind const& k : kKinds)
            if (std::string(k.name) == v.kind)
                convert(v.name, v.options, {cKind{k.name, v.coder, k.ext}}, v.narrow);
    mFolder.WriteFile("w.py", PilScript(dir));
    std::string written;
    ASSERT_TRUE(Shell(std::string(kPython) + " " + (mFolder / "w.py"), &written));
    int const pilAsked = int(std::size(kPilModes)) * int(std::size(kPilKinds) + std::size(kPilOptions));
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
        if (p.kind == "PSD") {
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
    for (cPair& p : pairs) {
        p.outcome = Load(p);
        bool const refused = p.outcome.rfind("refused: ", 0) == 0;
        ++outcomes[refused ? p.outcome : p.outcome == "match" ? "match" : "wrong"];
        // What other programs wrote is whole: a refusal says what of it is not read.
        if (refused && p.outcome != std::string("refused: ") + LoadRefusalName(eLoadRefusal::kUnknownKind))
            wrong += p.kind + " " + p.variant + " (" + p.path + "): " + p.outcome + ", not true of it\n";
        else if (!refused && p.outcome != "match")
            wrong += p.kind + " " + p.variant + " (" + p.path + "): " + p.outcome + "\n";
        if (refused)
            refusals += p.kind + " " + p.variant + ": " + (Said().empty() ? "" : Said()[0]) + "\n";
    }
    std::string summary = std::to_string(std::size(kKinds)) + " kinds x " + std::to_string(std::size(kVariants))
                          + " variants of ImageMagick (" + std::to_string(matrix) + " pairs), "
                          + std::to_string(asked - matrix) + " of one kind, " + std::to_string(pilAsked)
                          + " of Pillow: " + std::to_string(pairs.size()) + " files made (" + std::to_string(made)
                          + " of ImageMagick):";
    for (auto const& [outcome, count] : outcomes)
        summary += " " + outcome + " " + std::to_string(count) + ";";
    RecordProperty("pairs", summary);
    std::printf("%s\nRefused:\n%s", summary.c_str(), refusals.c_str());
    EXPECT_EQ(wrong, "");
}

} // namespace nOtherFiles
