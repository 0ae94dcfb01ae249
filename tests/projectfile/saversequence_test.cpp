// Savers of one image a file given sequences: numbered names, palettes shared
// or not, failures; the palettes themselves and the sound reader.
#include "projectfile/audioreader.h"
#include "projectfile/saverlist.h"
#include "projectfile/saverpalette.h"
#include "projectfile/savers.h"

#include "colour/quantize.h"
#include "core/mbstring.h"
#include "formats/bmp.h"
#include "formats/formatshooks.h"
#include "formats/pcx.h"
#include "formats/pngfile.h"
#include "formats/tga.h"
#include "platform/soundsequence.h"
#include "project/moviesequence.h"
#include "raster/rgbablock.h"

#include "tests/core/tempfolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Records what it is asked to write instead of writing it.
class RecordingSaver : public tSaverKind<cFileFormatSaverStill, RecordingSaver> {
public:
    // Belongs to the class, not to one saver, so a change made by a test would last into the next
    // if TearDown did not put it back.
    static cSaverMode sgMode;
    static cAuid const sgID;
    static char const* const kExtension;

    using cFileFormatSaverStill::Save;
    // The way taken by true colour images. The name is noted before the result is decided, so a
    // write that fails is recorded too.
    bool Save(RGBABlock const* image, double) override
    {
        names.push_back(Path());
        return names.size() != failAt;
    }
    // The way taken by indexed images. Colours and indices are copied, one byte a pixel, so the
    // tests can compare frames after the whole run.
    bool Save(cPalette const* p) override
    {
        names.push_back(Path());
        palettes.emplace_back(p->Colours(), p->Colours() + p->Count());
        indices.emplace_back(p->Indices(), p->Indices() + std::size_t(p->Width()) * std::size_t(p->Height()));
        return names.size() != failAt;
    }

    std::vector<std::string> names;
    std::vector<std::vector<Pixel>> palettes;
    std::vector<std::vector<unsigned char>> indices;
    // Compared with the number of names after the new one is added, so 0 never matches and no
    // write fails.
    std::size_t failAt = 0; // 1-based write that fails
};

// The 8 is the palette size the indexed tests count on: entries 0 to 7, the last one reserved for
// transparency.
cSaverMode RecordingSaver::sgMode(15, cSaverMode::RGB, cSaverMode::ImagePalette, false, 8, 3,
                                  cSaverMode::Premultiplied, -1);
cAuid const RecordingSaver::sgID("0e6f1d2a-0000-4000-8000-00000000a001", "RecordingSaver");
char const* const RecordingSaver::kExtension = ".rec";

// Frame i: the left half one colour, the right half another, both varying with i;
// frame 1 has a transparent pixel.
int ReadColours(MovieSequence* s, int n, RGBABlock* block)
{
    // mUser points to the number of the frame that must fail; -1 matches none.
    if (n >= s->mFrameCount || n == *static_cast<int*>(s->mUser))
        return 0;
    for (int y = 0; y < block->height; ++y)
        for (int x = 0; x < block->width; ++x)
            block->pixels[y * block->width + x] =
                x < block->width / 2 ? nPixel::Make(255, unsigned(40 * n), 200, 10) : nPixel::Make(255, 10, unsigned(30 * n), 250);
    // Alpha 4 with all channels at 4 is white in premultiplied form, almost clear: over a white
    // page it gives 4 + 251 = 255.
    if (n == 1)
        block->pixels[0] = nPixel::Make(4, 4, 4, 4);
    return 1;
}

// mUser points into the object itself, so a copy would still look at the original's mFail. The
// tests therefore build each sequence in place and pass its address.
struct Sequence : MovieSequence {
    explicit Sequence(int frames, int failRead = -1)
    {
        mWidth = 4;
        mHeight = 2;
        mFrameCount = frames;
        mFrameRate = 25;
        mFail = failRead;
        mUser = &mFail;
        mRead = [](MovieSequence* s, int n, RGBABlock* b) { return cFrameRead::Of(ReadColours(s, n, b) != 0); };
    }
    int mFail;
};

class SaverSequence : public ::testing::Test {
protected:
    // The mode and the hooks are shared by the whole program; without this reset, a palette or
    // quantizer set by one test would serve the next.
    void TearDown() override
    {
        RecordingSaver::sgMode = cSaverMode(15, cSaverMode::RGB, cSaverMode::ImagePalette, false, 8, 3,
                                            cSaverMode::Premultiplied, -1);
        SetFormatsHooks(cFormatsHooks{});
    }
    TempFolder dir;
};

std::string Name(cFileFormatSaver const& s)
{
    return cMBString(s.FileName(), cWString::eUTF8).Chars();
}

TEST_F(SaverSequence, NamesAreNumberedOnlyForSeveralFrames)
{
    // The percent signs check that a name is taken literally and not as a format. With several
    // frames the number in the name counts up from its own value: 50 gives 51, and 0001 gives 0002
    // in four digits. With one frame the name is untouched.
    struct Case {
        char const* name;
        int frames;
        std::vector<std::string> files;
    } const cases[] = {
        {"50%.png", 1, {"50%.png"}},
        {"50%.png", 2, {"50%.png", "51%.png"}},
        {"%n%s_0001.png", 1, {"%n%s_0001.png"}},
        {"%n%s_0001.png", 3, {"%n%s_0001.png", "%n%s_0002.png", "%n%s_0003.png"}},
    };
    for (auto const& c : cases) {
        TempFolder here;
        cSaverPNG saver;
        saver.FileName(cWString((here / c.name).c_str(), cWString::eUTF8));
        Sequence seq(c.frames);
        EXPECT_TRUE(saver.Save(&seq)) << c.name;
        EXPECT_EQ(Name(saver), here / c.name);
        std::set<std::string> found;
        for (auto const& e : std::filesystem::directory_iterator(here.Path()))
            found.insert(e.path().filename().string());
        // The exact set is compared, so a file left under an unexpected name fails as well.
        EXPECT_EQ(found, std::set<std::string>(c.files.begin(), c.files.end())) << c.name;
        RGBABlock back(4, 2, true);
        EXPECT_EQ(ReadPng((here / c.files.back()).c_str(), &back, NoAlpha), cLoadRefusal()) << c.name;
        // Pixel 3 ends the first row and lies in the right half, whose green is 30 times the frame
        // number. For three frames the last file must show 60, which proves that it holds frame 2
        // and not an earlier one.
        EXPECT_EQ(back.pixels[3], nPixel::Make(255, 10, unsigned(30 * (c.frames - 1)), 250)) << c.name;
    }
}

TEST_F(SaverSequence, NoFrameWritesNothingAndAFailureStopsTheRun)
{
    RecordingSaver saver;
    saver.FileName(cWString((dir / "shot_0001.x").c_str(), cWString::eUTF8));
    Sequence none(0);
    // For a saver of stills an empty sequence is a success with nothing to do; the movie savers
    // further down refuse it.
    EXPECT_TRUE(saver.Save(&none));
    EXPECT_TRUE(saver.names.empty());

    // Reading fails at frame 2, so frames 0 and 1 are already written as 0001 and 0002, and frame
    // 3 is not tried. The name must still return to the first one after the failure.
    Sequence broken(4, 2);
    EXPECT_FALSE(saver.Save(&broken));
    EXPECT_EQ(saver.names, (std::vector<std::string>{dir / "shot_0001.rec", dir / "shot_0002.rec"}));
    EXPECT_EQ(Name(saver), dir / "shot_0001.rec");

    saver.names.clear();
    // Here the reads succeed and the first write fails; a single recorded name shows that the run
    // ended there.
    saver.failAt = 1;
    Sequence fine(3);
    EXPECT_FALSE(saver.Save(&fine));
    EXPECT_EQ(saver.names.size(), 1u);
}

TEST_F(SaverSequence, PaletteStrategiesOfTheIndexedMode)
{
    // Static, so that the hook's lambda can use it without a capture and it outlives the call that
    // installs it.
    static Pixel user[256] = {};
    for (int i = 0; i < 256; ++i)
        user[i] = nPixel::Make(255, unsigned(i), 0, unsigned(255 - i));
    cFormatsHooks hooks;
    hooks.getCurrentPalettePtr = [] { return static_cast<Pixel const*>(user); };
    SetFormatsHooks(hooks);

    RecordingSaver saver;
    saver.Mode().Mode(cSaverMode::Indexed);
    saver.FileName(cWString((dir / "f0001.x").c_str(), cWString::eUTF8));
    Sequence seq(3);
    // One saver serves all four strategies, so the records are emptied first; otherwise the count
    // of three and the indices below would refer to an earlier run.
    auto run = [&](cSaverMode::eSaverModePalette mode) {
        saver.names.clear();
        saver.palettes.clear();
        saver.indices.clear();
        saver.Mode().ModePalette(mode);
        EXPECT_TRUE(saver.Save(&seq));
        EXPECT_EQ(saver.palettes.size(), 3u);
    };

    // One palette is computed for the whole sequence, so the three frames must carry identical
    // tables.
    run(cSaverMode::SequencePalette);
    EXPECT_EQ(saver.palettes[0], saver.palettes[1]);
    EXPECT_EQ(saver.palettes[1], saver.palettes[2]);
    // Frame 1's clear pixel is shown over the white page, as the canvas shows
    // it: a white entry, not the reserved last one, which files without alpha
    // would show black.
    EXPECT_NE(saver.indices[1][0], 7);
    // The index is looked up in the frame's own palette. The bound is 224 rather than 255 because
    // a computed palette need not hold exact white.
    Pixel const shown = saver.palettes[1][saver.indices[1][0]];
    EXPECT_GE(nPixel::Red(shown), 224u);
    EXPECT_GE(nPixel::Green(shown), 224u);
    EXPECT_GE(nPixel::Blue(shown), 224u);
    // An opaque pixel must not land on the reserved entry either.
    EXPECT_NE(saver.indices[0][0], 7);

    run(cSaverMode::ImagePalette);
    // Frames 0 and 2 differ in red on the left (0 and 80) and in green on the right (0 and 60), so
    // palettes made for each image cannot be equal.
    EXPECT_NE(saver.palettes[0], saver.palettes[2]);

    run(cSaverMode::CurrentPalette);
    // The current palette has 256 colours, but the mode asks for 8, so its first 8 are taken
    // unchanged.
    for (auto const& p : saver.palettes)
        EXPECT_EQ(p, std::vector<Pixel>(user, user + 8));

    run(cSaverMode::GreyRamp);
    ASSERT_EQ(saver.palettes[0].size(), 8u);
    // The ramp reaches both ends whatever its size: entry 0 is black and the last is full white.
    EXPECT_EQ(saver.palettes[0].front(), nPixel::Make(255, 0, 0, 0));
    EXPECT_EQ(saver.palettes[0].back(), nPixel::Make(255, 255, 255, 255));
}

TEST(SaverPalette, CountGreyRampAndTransparency)
{
    // The count is held within 2 to 256: 1 is raised to 2 and 300 is lowered to 256.
    EXPECT_EQ(cPalette(4, 4, false, 1, -1, nullptr, false).Count(), 2);
    EXPECT_EQ(cPalette(4, 4, false, 300, -1, nullptr, false).Count(), 256);

    cPalette two(1, 1, false, 2, -1, nullptr, true);
    EXPECT_EQ(two.Colours()[0], nPixel::Make(255, 0, 0, 0));
    EXPECT_EQ(two.Colours()[1], nPixel::Make(255, 255, 255, 255));
    cPalette all(1, 1, false, 256, -1, nullptr, true);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(all.Colours()[i], nPixel::Make(255, unsigned(i), unsigned(i), unsigned(i)));

    RGBABlock image(2, 1, true);
    // These two pixels sit on either side of the limit: alpha 4 counts as transparent and takes
    // the reserved index 15, alpha 5 counts as opaque and is matched by colour.
    image.pixels[0] = nPixel::Make(4, 4, 4, 4);
    image.pixels[1] = nPixel::Make(5, 5, 5, 5);
    cPalette grey(&image, false, 16, 15, nullptr, true);
    ASSERT_TRUE(grey.Valid());
    EXPECT_EQ(grey.Indices()[0], 15);
    EXPECT_EQ(grey.Indices()[1], 0); // (5, 5, 5) is nearest black
}

TEST(SaverPalette, DitheringKeepsTheMeanOfAFlatArea)
{
    RGBABlock image(16, 16, true);
    image.Fill(nPixel::Make(255, 128, 128, 128));
    // With two entries, index 0 is black and 1 is white, so adding up the indices counts the white
    // pixels.
    cPalette plain(&image, false, 2, -1, nullptr, true);
    cPalette dithered(&image, true, 2, -1, nullptr, true);
    int plainWhite = 0, ditheredWhite = 0;
    for (int i = 0; i < 256; ++i) {
        plainWhite += plain.Indices()[i];
        ditheredWhite += dithered.Indices()[i];
    }
    // Without dithering each pixel of a flat area gets the same nearest entry, so the count is all
    // or nothing.
    EXPECT_TRUE(plainWhite == 0 || plainWhite == 256);
    // Grey 128 is about half of 255, so about half of the 256 pixels should be white; 8 either way
    // is allowed for the pattern's edges.
    EXPECT_NEAR(ditheredWhite, 128, 8);
}

// A sound without a file. Two channels of 16 bits make 4 bytes a sample frame, and each of those
// bytes holds the low 8 bits of the frame's number, so a byte tells where it was read from.
class FakeSound : public cAISoundSequence {
public:
    FakeSound() : cAISoundSequence("fake.wav")
    {
        channels = 2;
        rate = 44100;
        bits = 16;
    }
    int ReadSample(int first, int count, unsigned char* out) override
    {
        for (int i = 0; i < count * 4; ++i)
            out[i] = static_cast<unsigned char>(first + i / 4);
        return count;
    }
    using cAISoundSequence::ReadSample;
};

TEST(AudioReader, BufferGrowsOnlyWhenAskedForMore)
{
    FakeSound sound;
    cAudioReader reader(&sound);
    unsigned char const* a = reader.DataSample(10, 1764);
    ASSERT_NE(a, nullptr);
    // 1764 sample frames of 4 bytes need 7056 bytes. Reading starts at 10, so byte 0 holds 10 and
    // byte 4, the next sample frame, holds 11.
    EXPECT_EQ(reader.Capacity(), 1764 * 4);
    EXPECT_EQ(a[0], 10);
    EXPECT_EQ(a[4], 11);
    // A smaller request reuses the same buffer, so what an earlier call returned is overwritten;
    // the values of a are checked before this call for that reason.
    EXPECT_EQ(reader.DataSample(0, 100), a);
    EXPECT_EQ(reader.Capacity(), 1764 * 4);
    ASSERT_NE(reader.DataSample(0, 2000), nullptr);
    // 2000 sample frames need 2000 * 4 = 8000 bytes, more than the 7056 held, so the buffer grows
    // to just that size.
    EXPECT_EQ(reader.Capacity(), 8000);
    // Nothing to read, or more bytes than can be held: no buffer, no crash.
    EXPECT_EQ(reader.DataSample(0, 0), nullptr);
    // 2^30 sample frames of 4 bytes make 2^32 bytes, past the range of an int, so the size must be
    // checked before it is multiplied out.
    EXPECT_EQ(reader.DataSample(0, 1 << 30), nullptr);
}

TEST_F(SaverSequence, AlphaOnlyIsAGreyPictureOfTheAlpha)
{
    RGBABlock image(4, 2, true);
    // The colours are all zero and only alpha varies, so anything seen in the files can come from
    // alpha alone.
    for (int i = 0; i < 8; ++i)
        image.pixels[i] = nPixel::Make(unsigned(i * 30), 0, 0, 0);
    struct Case {
        int number;
        char const* file;
        // Gives the bits a pixel found in the file, or -1 when it cannot be read. The probes
        // signal success differently: zero or more for BMP, 1 for PNG and 0 for TGA, which also
        // counts in bytes, hence the factor 8.
        int (*depth)(char const*);
        int expected;
    } const cases[] = {
        {8, "a.bmp", [](char const* p) { int w, h, d = 0; return testBMP(p, &w, &h, &d) >= 0 ? d : -1; }, 24},
        {9, "a.pcx",
         [](char const* p) {
             // Bits a plane times the planes.
             std::ifstream in(p, std::ios::binary);
             std::string h(128, '\0');
             in.read(h.data(), 128);
             return in ? int(std::uint8_t(h[3])) * int(std::uint8_t(h[65])) : -1;
         },
         24},
        {11, "a.png", [](char const* p) { int w, h, d = 0; return check_png(p, &w, &h, &d) == 1 ? d : -1; }, 24},
        {3, "a.tga", [](char const* p) { int w, h, b = 0; return TestTGA(p, &w, &h, &b) == 0 ? 8 * b : -1; }, 8},
    };
    for (auto const& c : cases) {
        std::unique_ptr<cFileFormatSaver> saver(NewFileSaver(c.number));
        saver->Mode().Mode(cSaverMode::AlphaChannel);
        saver->FileName(cWString((dir / c.file).c_str(), cWString::eUTF8));
        EXPECT_TRUE(saver->Save(&image, 1.0)) << c.file;
        EXPECT_EQ(c.depth((dir / c.file).c_str()), c.expected) << c.file;
        // Puts the mode back before the saver goes, as a mode kept by the kind of saver would
        // outlast this one.
        saver->Mode().Mode(cSaverMode::RGB);
    }
    RGBABlock back(4, 2, true);
    ASSERT_EQ(ReadPng((dir / "a.png").c_str(), &back, NoAlpha), cLoadRefusal());
    // Pixel 5 had alpha 5 * 30 = 150, which is now its grey, and the picture itself is opaque.
    EXPECT_EQ(back.pixels[5], nPixel::Make(255, 150, 150, 150));
}

} // namespace

namespace {

// Connects the format writers to the real quantizer, which the GIF test needs to get palettes and
// indices. TearDown takes the hooks away again.
void InstallPaletteHooks()
{
    cFormatsHooks hooks;
    hooks.getQuantize = GetQuantize;
    hooks.getQuantizePalette = [](RGBABlock const* image, int n) {
        // Room for 256 entries whatever n is, zeroed so that those not computed have a defined
        // value. Nothing here keeps the pointer, so releasing it falls to the caller.
        auto* palette = static_cast<Pixel*>(std::calloc(256, sizeof(Pixel)));
        nPaletteMap::DoQuantizePalette(image, n, palette);
        return palette;
    };
    hooks.fastFloyd = [](RGBABlock const* image, int n, Pixel const* palette, int dither) {
        // One index byte a pixel, filled by the mapping and handed to the caller to release. The
        // sizes are widened before the product so that it is not computed in int.
        auto* indices = static_cast<unsigned char*>(std::malloc(std::size_t(image->width) * std::size_t(image->height)));
        nPaletteMap::DoFloyd(image, indices, n, palette, dither != 0);
        return indices;
    };
    hooks.newColourGather = NewColourGather;
    hooks.freeColourGather = FreeColourGather;
    hooks.gatherColours = GatherColours;
    hooks.gatheredColourCount = GatheredColourCount;
    hooks.gatheredPalette = GatheredPalette;
    SetFormatsHooks(hooks);
}

// Runs a shell command and returns what it prints to standard output; if the command cannot be
// started, the result is empty and the caller's comparison fails.
std::string Output(std::string const& cmd)
{
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, p))
            out += buffer;
        pclose(p);
    }
    return out;
}

TEST_F(SaverSequence, GifOfOneFrameIsAStillAndOfSeveralAnAnimation)
{
    // The frame delays are read with an outside tool, so the test is skipped where that tool is
    // not installed.
    if (std::system("command -v identify >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no ImageMagick";
    InstallPaletteHooks();
    std::unique_ptr<cFileFormatSaver> saver(NewFileSaver(1003));
    saver->FileName(cWString((dir / "one.x").c_str(), cWString::eUTF8));
    Sequence one(1);
    ASSERT_TRUE(saver->Save(&one));
    // The / binds tighter than the +, so the path is complete before the quotes close around it. A
    // still has no delay, hence a single 0.
    EXPECT_EQ(Output("identify -format '%T;' '" + dir / "one.gif" + "'"), "0;");

    saver->FileName(cWString((dir / "three.x").c_str(), cWString::eUTF8));
    Sequence three(3);
    ASSERT_TRUE(saver->Save(&three));
    // GIF delays are in hundredths of a second: at 25 frames a second each lasts 100 / 25 = 4, and
    // three values show that there are three frames.
    EXPECT_EQ(Output("identify -format '%T;' '" + dir / "three.gif" + "'"), "4;4;4;");
}

TEST_F(SaverSequence, MoviesOfNoFrameAreRefused)
{
    for (int number : {1001, 1002, 1003}) {
        std::unique_ptr<cFileFormatSaver> saver(NewFileSaver(number));
        saver->FileName(cWString((dir / "none").c_str(), cWString::eUTF8));
        Sequence none(0);
        EXPECT_FALSE(saver->Save(&none)) << number;
        // Three frames are announced but the first cannot be read, so there is no picture to start
        // a movie with. Both this and the empty sequence must fail without leaving a file, as
        // checked after the loop.
        Sequence unreadable(3, 0);
        EXPECT_FALSE(saver->Save(&unreadable)) << number;
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

} // namespace

TEST_F(SaverSequence, IndexedTgaCarriesItsPalette)
{
    RGBABlock image(4, 2, true);
    // One colour for each row, so 16 entries are more than enough and any difference read back
    // comes from rounding, not from a shortage of colours.
    for (int i = 0; i < 8; ++i)
        image.pixels[i] = i < 4 ? nPixel::Make(255, 200, 12, 32) : nPixel::Make(255, 0, 88, 248);
    std::unique_ptr<cFileFormatSaver> saver(NewFileSaver(3));
    saver->Mode().Mode(cSaverMode::Indexed);
    saver->Mode().ModePalette(cSaverMode::ImagePalette);
    saver->Mode().PaletteCount(16);
    std::string const path = dir / "i.tga";
    saver->FileName(cWString(path.c_str(), cWString::eUTF8));
    ASSERT_TRUE(saver->Save(&image, 1.0));
    std::ifstream in(path, std::ios::binary);
    std::string header(18, '\0');
    in.read(header.data(), 18);
    EXPECT_EQ(std::uint8_t(header[1]), 1);                                      // colour-mapped
    // The count is stored low byte first, and the shift is applied before the or. The file holds a
    // full table of 256 entries though only 16 were asked for.
    EXPECT_EQ(std::uint8_t(header[5]) | std::uint8_t(header[6]) << 8, 256);    // entries
    EXPECT_EQ(std::uint8_t(header[7]), 32);                                     // bits an entry
    // Bits a pixel: each pixel is one index byte, while the 32 above is the size of a table entry.
    EXPECT_EQ(std::uint8_t(header[16]), 8);
    RGBABlock back(4, 2, true);
    // Reading back turns the indices into colours through the stored table, so a wrong channel
    // order or a shifted entry would show here.
    ASSERT_EQ(ReadTga(path.c_str(), &back), cLoadRefusal());
    // The palette is computed at 6 bits a channel: within 3 of each colour.
    for (int i = 0; i < 8; ++i) {
        Pixel const a = back.pixels[i], b = image.pixels[i];
        // Alpha must match exactly; only the colour channels are allowed to be rounded.
        EXPECT_EQ(nPixel::Alpha(a), nPixel::Alpha(b)) << i;
        EXPECT_NEAR(int(nPixel::Red(a)), int(nPixel::Red(b)), 3) << i;
        EXPECT_NEAR(int(nPixel::Green(a)), int(nPixel::Green(b)), 3) << i;
        EXPECT_NEAR(int(nPixel::Blue(a)), int(nPixel::Blue(b)), 3) << i;
    }
}
