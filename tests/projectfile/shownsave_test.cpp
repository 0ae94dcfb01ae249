// Files that keep no alpha, or one bit of it, hold what the canvas shows: a
// soft grey stroke saved in each such format, through the image save and
// through the savers of the export, reads back (with our readers, and with
// ImageMagick where it is installed) as the stroke over the background.
#include "projectfile/saveblock.h"
#include "projectfile/savers.h"

#include "colour/quantize.h"
#include "formats/alphamode.h"
#include "formats/filemode.h"
#include "formats/formatshooks.h"
#include "formats/gif.h"
#include "formats/loadimage.h"
#include "formats/pifile.h"
#include "formats/savesettings.h"
#include "playback/colourcube.h"
#include "playback/fli.h"
#include "playback/pifile.h"
#include "project/moviesequence.h"
#include "raster/rgbablockptr.h"

#include "quantizehooks.h"
#include "tests/core/tempfolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kStrokeWidth = 96, kStrokeHeight = 24;
constexpr unsigned kStrokeGrey = 170;

// A soft horizontal stroke of light grey, premultiplied, transparent around it:
// its alpha falls from 255 on the middle row to 0 ten rows away.
RGBABlockPtr SoftStroke()
{
    RGBABlockPtr b(AllocBlock(kStrokeWidth, kStrokeHeight));
    for (int y = 0; y < kStrokeHeight; ++y) {
        int const d = std::abs(y - 12);
        unsigned const a = d >= 10 ? 0u : unsigned(255 * (10 - d) / 10);
        unsigned const c = (kStrokeGrey * a + 127) / 255;
        for (int x = 0; x < kStrokeWidth; ++x)
            b->pixels[std::size_t(y) * kStrokeWidth + std::size_t(x)] = nPixel::Make(a, c, c, c);
    }
    return b;
}

// A pixel as it shows over opaque white.
int ShownOverWhite(Pixel p, int channel)
{
    unsigned const c = channel == 0 ? nPixel::Red(p) : channel == 1 ? nPixel::Green(p) : nPixel::Blue(p);
    return int(c + 255 - nPixel::Alpha(p));
}

// The largest difference of the picture from the stroke, both over white.
int ShownWorstDifference(RGBABlock const* picture, RGBABlock const* stroke)
{
    int worst = 0;
    for (std::size_t i = 0; i < std::size_t(kStrokeWidth) * kStrokeHeight; ++i)
        for (int c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(ShownOverWhite(picture->pixels[i], c) - ShownOverWhite(stroke->pixels[i], c)));
    return worst;
}

// The file read back by our own reader of its kind; null when it cannot be read.
RGBABlockPtr ShownReadBack(std::string const& path)
{
    RGBABlockPtr block(AllocBlock(kStrokeWidth, kStrokeHeight));
    bool read = false;
    std::string const ext = path.substr(path.rfind('.'));
    if (ext == ".gif") {
        cLoadRefusal opened;
        void* movie = GifOpenMovie(path.c_str(), &opened);
        read = movie && !GifReadFrame(movie, 0, block.get());
        if (movie)
            GifCloseMovie(movie);
    } else if (ext == ".flc") {
        void* movie = FliOpenMovie(path.c_str());
        read = movie && FliMovieGetFrame(movie, 0, block.get());
        if (movie)
            FliCloseMovie(movie);
    } else {
        read = GereLoad2(path.c_str(), block.get(), 0) == 0;
    }
    return read ? std::move(block) : nullptr;
}

// The file flattened over white by ImageMagick as red, green, blue bytes; empty
// when it is not installed or cannot read the file.
std::string ReadByImageMagick(std::string const& path)
{
    static std::string const tool = [] {
        for (char const* name : {"convert-im6.q16", "convert"})
            if (std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0)
                return std::string(name);
        return std::string();
    }();
    if (tool.empty())
        return {};
    std::string const command = tool + " '" + path + "[0]' -background white -flatten -depth 8 rgb:- 2>/dev/null";
    std::string out;
    if (FILE* f = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            out.append(buffer, n);
        ::pclose(f);
    }
    return out;
}

int ShownWorstDifference(std::string const& rgb, RGBABlock const* stroke)
{
    int worst = 0;
    for (std::size_t i = 0; i < std::size_t(kStrokeWidth) * kStrokeHeight; ++i)
        for (int c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(int(std::uint8_t(rgb[3 * i + std::size_t(c)])) -
                                             ShownOverWhite(stroke->pixels[i], c)));
    return worst;
}

// A sequence of frames that all show the stroke.
struct cStrokeSequence : MovieSequence {
    explicit cStrokeSequence(int frames)
    {
        mWidth = kStrokeWidth;
        mHeight = kStrokeHeight;
        mFrameCount = frames;
        mFrameRate = 25;
        mRead = [](MovieSequence* s, int n, RGBABlock* block) {
            if (n >= s->mFrameCount)
                return cFrameRead::Failed();
            RGBABlockPtr const stroke = SoftStroke();
            std::copy_n(stroke->pixels, std::size_t(kStrokeWidth) * kStrokeHeight, block->pixels);
            return cFrameRead::Read();
        };
    }
};

// A saver kind's options, restored at the end of a scope.
class cKeptMode {
public:
    explicit cKeptMode(cSaverMode& mode) : mMode(mode), mKept(mode) {}
    ~cKeptMode() { mMode = mKept; }
    cKeptMode(cKeptMode const&) = delete;
    cKeptMode& operator=(cKeptMode const&) = delete;

private:
    cSaverMode& mMode;
    cSaverMode mKept;
};

class ShownSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        cFormatsHooks hooks;
        SetQuantizerHooks(hooks);
        hooks.pifileCheck = [](char const* path, int* width, int* height) {
            EMPIFile_Info_t info;
            int const mode = PIFile_Check(path, &info);
            *width = info.width;
            *height = info.height;
            return mode;
        };
        hooks.pifileLoad = PIFile_Load;
        SetFormatsHooks(hooks);
        mSettings = {BMPPalMode, BMPNumColor, BMPDitherMode, PCXPalMode, PCXNumColor, PCXDitherMode,
                     IlbmPalMode, IlbmNumColor, IlbmDitherMode, PNGPalMode, PNGNumColor, PNGDitherMode,
                     GifPalMode, GifNumColor, GifDitherMode, FliPalMode, FliNumColor, FliDitherMode,
                     gJPegPower, GetFileMode(), int(GetAlphaSaveMode())};
    }
    void TearDown() override
    {
        std::vector<int*> const settings = {&BMPPalMode, &BMPNumColor, &BMPDitherMode, &PCXPalMode, &PCXNumColor,
                                            &PCXDitherMode, &IlbmPalMode, &IlbmNumColor, &IlbmDitherMode,
                                            &PNGPalMode, &PNGNumColor, &PNGDitherMode, &GifPalMode, &GifNumColor,
                                            &GifDitherMode, &FliPalMode, &FliNumColor, &FliDitherMode, &gJPegPower};
        for (std::size_t i = 0; i < settings.size(); ++i)
            *settings[i] = mSettings[i];
        SetFileMode(mSettings[19]);
        SetAlphaSaveMode(eAlphaMode(mSettings[20]));
        SetFormatsHooks(cFormatsHooks());
    }
    std::vector<int> mSettings;
    TempFolder mFolder;
};

} // namespace

TEST_F(ShownSave, ImageSavesWithoutAlphaHoldTheStrokeOverTheBackground)
{
    struct Case {
        char const* name;
        char const* file;
        int mode;
        std::function<void()> settings;
        int tolerance;
    } const cases[] = {
        {"BMP 24", "s.bmp", 8, [] { BMPPalMode = 4; }, 1},
        {"BMP 8", "s.bmp", 8, [] { BMPPalMode = 3, BMPNumColor = 256, BMPDitherMode = 0; }, 3},
        {"PCX 24", "s.pcx", 9, [] { PCXPalMode = 4; }, 1},
        {"PCX 8", "s.pcx", 9, [] { PCXPalMode = 3, PCXNumColor = 256, PCXDitherMode = 0; }, 3},
        {"ILBM 24", "s.iff", 2, [] { IlbmPalMode = 4; }, 1},
        {"ILBM 8", "s.iff", 2, [] { IlbmPalMode = 3, IlbmNumColor = 256, IlbmDitherMode = 0; }, 3},
        {"TGA 24", "s.tga", 3, [] { SetAlphaSaveMode(NoAlpha); }, 1},
        {"Sun 24", "s.ras", 7, [] { SetAlphaSaveMode(NoAlpha); }, 1},
        {"JPEG", "s.jpg", 5, [] { gJPegPower = 95; }, 6},
        {"PSD", "s.psd", 12, [] {}, 1},
        {"PNG 24", "s.png", 11, [] { PNGPalMode = 4; }, 1},
        {"PNG 8", "s.png", 11, [] { PNGPalMode = 3, PNGNumColor = 256, PNGDitherMode = 0; }, 3},
        {"GIF", "s.gif", 1003, [] { GifPalMode = 3, GifNumColor = 256, GifDitherMode = 0; }, 3},
        {"FLC", "s.flc", 1002, [] { FliPalMode = 3, FliNumColor = 256, FliDitherMode = 0; }, 3},
        {"TIFF", "s.tif", 15, [] { SetAlphaSaveMode(NoAlpha); }, 1},
    };
    RGBABlockPtr const stroke = SoftStroke();
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        SetAlphaSaveMode(PreMultiply);
        SetFileMode(c.mode);
        c.settings();
        std::string const path = mFolder / c.file;
        RGBABlockPtr const image(stroke->Duplicate());
        ASSERT_EQ(GereSaveBlock(path.c_str(), image.get()), 0);
        RGBABlockPtr const back = ShownReadBack(path);
        ASSERT_TRUE(back);
        EXPECT_LE(ShownWorstDifference(back.get(), stroke.get()), c.tolerance);
        // Another reader for the palette files and the lossy one.
        bool const outsider = c.tolerance > 1 && c.mode != 1002;
        std::string const outside = outsider ? ReadByImageMagick(path) : std::string();
        if (outside.size() == std::size_t(3) * kStrokeWidth * kStrokeHeight) {
            EXPECT_LE(ShownWorstDifference(outside, stroke.get()), c.tolerance + 1) << "as ImageMagick reads it";
        }
        std::remove(path.c_str());
    }
}

TEST_F(ShownSave, ExportedSequencesWithoutAlphaHoldTheStrokeOverTheBackground)
{
    cKeptMode const keepGif(cSaverGif::sgMode), keepBmp(cSaverBMP::sgMode), keepJpg(cSaverJPG::sgMode);
    RGBABlockPtr const stroke = SoftStroke();
    auto check = [&](cFileFormatSaver& saver, char const* file, int frames, int tolerance) {
        cStrokeSequence sequence(frames);
        std::string const path = mFolder / file;
        saver.FileName(cWString(path.c_str(), cWString::eUTF8));
        ASSERT_TRUE(saver.Open() && saver.Save(&sequence) && saver.Close());
        // A sequence of stills is numbered files: the first of them.
        std::string first;
        for (auto const& entry : std::filesystem::directory_iterator(mFolder.Path())) {
            std::string const name = entry.path().filename().string();
            if (name.rfind(std::string(file).substr(0, 1), 0) == 0 && (first.empty() || name < first))
                first = name;
        }
        RGBABlockPtr const back = ShownReadBack(mFolder / first);
        ASSERT_TRUE(back) << first;
        EXPECT_LE(ShownWorstDifference(back.get(), stroke.get()), tolerance);
    };
    // GIF with the Background option off (its default): one image and a movie
    // with one palette for all its frames.
    {
        SCOPED_TRACE("GIF");
        cSaverGif gif;
        gif.Mode().PaletteCount(256);
        gif.Mode().Dither(false);
        check(gif, "g1.gif", 1, 3);
        check(gif, "g2.gif", 2, 3);
    }
    {
        SCOPED_TRACE("GIF, its own settings");
        cSaverGif gif;
        gif.Mode().PaletteCount(16);
        gif.Mode().Dither(true);
        cStrokeSequence sequence(2);
        std::string const path = mFolder / "d.gif";
        gif.FileName(cWString(path.c_str(), cWString::eUTF8));
        ASSERT_TRUE(gif.Open() && gif.Save(&sequence) && gif.Close());
        RGBABlockPtr const back = ShownReadBack(path);
        ASSERT_TRUE(back);
        // Sixteen colours and dithering: near, and never dark at the edges.
        EXPECT_LE(ShownWorstDifference(back.get(), stroke.get()), 40);
    }
    {
        // One palette for the movie, made of the frames.
        SCOPED_TRACE("FLC");
        FliPalMode = 2, FliNumColor = 256, FliDitherMode = 0;
        cSaverFLI fli;
        check(fli, "f.flc", 2, 3);
    }
    {
        SCOPED_TRACE("PSD");
        cSaverPS psd;
        check(psd, "p.psd", 1, 1);
    }
    {
        SCOPED_TRACE("BMP 8");
        cSaverBMP bmp;
        bmp.Mode().Mode(cSaverMode::Indexed);
        bmp.Mode().Dither(false);
        check(bmp, "b.bmp", 2, 3);
    }
    {
        SCOPED_TRACE("JPEG");
        cSaverJPG jpg;
        jpg.Mode().Compression(95);
        check(jpg, "j.jpg", 1, 6);
    }
}
