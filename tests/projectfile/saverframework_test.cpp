// Savers: the factory and the menu list, the options kept in the configuration,
// the image preparation and the writers' alpha mode.
#include "projectfile/filepattern.h"
#include "projectfile/saverlist.h"
#include "projectfile/saverqt.h"
#include "projectfile/savers.h"

#include "core/mbstring.h"
#include "formats/alphamode.h"
#include "formats/loadimage.h"
#include "formats/savesettings.h"
#include "formats/formatshooks.h"
#include "playback/fli.h"
#include "playback/pifile.h"
#include "platform/platformhooks.h"
#include "raster/rgbablock.h"
#include "quantizehooks.h"
#include "tests/core/tempfolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <vector>
#include <string>

namespace {

// Checks the savers against a configuration held in memory. The fixture installs platform hooks
// that read and write this map, so options a saver stores can be inspected, altered and loaded
// again without touching real preferences. The tests then go from the factory and the list to the
// options, the preparation of pixels, files written and read back, and the preview. Options belong
// to a kind of saver, not to one saver, so a test that changes them has to put them back. The map
// is global because the hooks capture nothing.
std::map<std::string, std::string> gPrefs;

// Joins section and key with a slash, the form in which the tests spell the entries they expect or
// plant, such as the id followed by "/Mode".
std::string Key(cWString const& section, cWString const& key)
{
    return std::string(cMBString(section).Chars()) + "/" + cMBString(key).Chars();
}

// Gives each test an empty configuration, but the savers' static options live on between tests.
// TearDown resets the mode of JPG and BMP only; a test that changes another kind, or more than the
// mode, restores it itself.
class SaverFramework : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Emptied before the hooks go in, so no saver can load what an earlier test stored.
        gPrefs.clear();
        cPlatformHooks h;
        // Answers with the stored value, or the caller's default when the key is absent, and
        // returns the length of what landed in the buffer. A value too long is cut: with a size of
        // 4, "12345" gives "123" and 3. The size must be at least 1.
        h.loadPrefString = [](cWString const& s, cWString const& k, char* b, cWString const& def, int size) {
            auto it = gPrefs.find(Key(s, k));
            std::string const v = it != gPrefs.end() ? it->second : std::string(cMBString(def).Chars());
            std::strncpy(b, v.c_str(), std::size_t(size) - 1);
            // strncpy writes no terminator when the value fills the space, and strlen below relies
            // on one.
            b[size - 1] = 0;
            return int(std::strlen(b));
        };
        // A second save of a key replaces the first, so the map holds just the latest value of
        // each.
        h.savePrefString = [](cWString const& s, cWString const& k, cWString const& v) {
            gPrefs[Key(s, k)] = cMBString(v).Chars();
            return 1;
        };
        SetPlatformHooks(h);
    }
    void TearDown() override
    {
        // Options return to their first values for the next test.
        cSaverJPG::sgMode.Mode(cSaverMode::RGB);
        cSaverBMP::sgMode.Mode(cSaverMode::RGB);
        // Takes the lambdas out again, so code that runs after the test no longer reads or writes
        // the map.
        SetPlatformHooks(cPlatformHooks{});
    }
};

// Converts to UTF-8, the encoding the tests use when they set a name, so the two can be compared
// as plain strings.
std::string NameOf(cFileFormatSaver const& saver)
{
    return cMBString(saver.FileName(), cWString::eUTF8).Chars();
}

// As a function template it yields plain function pointers of one type, which lets a table of
// cases name a different saver class in each row.
template <class T> bool Is(cFileFormatSaver* s)
{
    return dynamic_cast<T*>(s) != nullptr;
}

TEST_F(SaverFramework, NumbersGiveTheirSaverAndExtension)
{
    // Numbers with no saver of their own, here 0, 6, 10 and -3, give the same cSaverDeep as 1001
    // and not a null. The last column says whether the saver derives from cFileFormatSaverStill,
    // which the movie formats and Deep do not.
    struct Case {
        int number;
        bool (*is)(cFileFormatSaver*);
        char const* ext;
        bool still;
    } const cases[] = {
        {2, Is<cSaverILBM>, ".iff", true},      {3, Is<cSaverTGA>, ".tga", true},
        {4, Is<cSaver6RN>, ".6rn", true},       {5, Is<cSaverJPG>, ".jpg", true},
        {7, Is<cSaverSUN>, ".ras", true},       {8, Is<cSaverBMP>, ".bmp", true},
        {9, Is<cSaverPCX>, ".pcx", true},       {11, Is<cSaverPNG>, ".png", true},
        {12, Is<cSaverPS>, ".psd", true},       {15, Is<cSaverTIFF>, ".tif", true},
        {1002, Is<cSaverFLI>, ".flc", false},   {1003, Is<cSaverGif>, ".gif", false},
        {1009, Is<cSaverQT>, ".mov", false},    {1001, Is<cSaverDeep>, ".dip", false},
        {0, Is<cSaverDeep>, ".dip", false},     {6, Is<cSaverDeep>, ".dip", false},
        {10, Is<cSaverDeep>, ".dip", false},    {-3, Is<cSaverDeep>, ".dip", false},
    };
    for (auto const& c : cases) {
        std::unique_ptr<cFileFormatSaver> saver(NewFileSaver(c.number));
        ASSERT_TRUE(saver) << c.number;
        EXPECT_TRUE(c.is(saver.get())) << c.number;
        EXPECT_EQ(dynamic_cast<cFileFormatSaverStill*>(saver.get()) != nullptr, c.still) << c.number;
        // Only the last extension is replaced: for 11, "take.final.old" becomes "take.final.png".
        saver->FileName(cWString("/work/shots.v2/take.final.old", cWString::eUTF8));
        EXPECT_EQ(NameOf(*saver), std::string("/work/shots.v2/take.final") + c.ext) << c.number;
        // A name without an extension gets one appended. The dot in the folder "shots.v2" must not
        // be taken for the start of an extension, or the path would be cut there.
        saver->FileName(cWString("/work/shots.v2/take", cWString::eUTF8));
        EXPECT_EQ(NameOf(*saver), std::string("/work/shots.v2/take") + c.ext) << c.number;
    }
}

TEST_F(SaverFramework, ListHoldsTheFormatsInMenuOrderMoviesThirdWhenTheyCanBeWritten)
{
    struct Entry {
        char const* name;
        int id;
    };
    // The order matters as much as the content, since entries are compared by index. Number 4 has
    // a saver in the factory but no entry here.
    std::vector<Entry> expected = {{"DEEP", 1001}, {"GIF", 1003}, {"FLC", 1002},       {"TGA", 3},  {"JPG", 5},
                                   {"ILBM", 2},    {"SUNRASTER", 7}, {"BMP", 8},       {"PCX", 9},  {"PNG", 11},
                                   {"TIFF", 15},   {"PSD", 12}};
    // Index 2 puts it after GIF and before FLC, making 13 entries out of 12. Where it is not
    // available the list has to be complete without it.
    if (cSaverQT::Available())
        expected.insert(expected.begin() + 2, Entry{"QUICKTIME", 1009});
    cSaverInfoList const& list = FileSaverList();
    int const n = int(expected.size());
    ASSERT_EQ(list.Count(), n);
    // Both calls must return the same object, so references and entry pointers taken from the list
    // stay comparable.
    EXPECT_EQ(&list, &FileSaverList());
    for (int i = 0; i < n; ++i) {
        EXPECT_STREQ(list[i]->MBName(), expected[std::size_t(i)].name);
        EXPECT_EQ(list[i]->ID(), expected[std::size_t(i)].id);
        std::unique_ptr<cFileFormatSaver> saver(list[i]->NewSaver());
        // cSaverDeep is also what the factory gives for an unknown number, so finding one at an
        // entry other than 1001 would reveal an entry that lost its own saver.
        EXPECT_EQ(dynamic_cast<cSaverDeep*>(saver.get()) != nullptr, expected[std::size_t(i)].id == 1001) << i;
        EXPECT_EQ(dynamic_cast<cSaverQT*>(saver.get()) != nullptr, expected[std::size_t(i)].id == 1009) << i;
    }
    // The index just past the end gives null, so a caller may probe it without checking Count
    // first.
    EXPECT_EQ(list[n], nullptr);
}

// A format is spelt one way wherever the lists name it: the Format list of the
// export panel and the file kinds of the file browser.
TEST_F(SaverFramework, EveryFormatIsNamedOneWayInTheFormatLists)
{
    std::map<std::string, std::string> spelling; // by the name in capitals
    // Files each name under its capitals and compares it with the first spelling seen. If "PNG"
    // came first, a later "Png" finds the key "PNG" and fails.
    auto check = [&](std::string const& name) {
        std::string key = name;
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which a plain char may hold for bytes above 127.
        for (char& c : key)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        // emplace leaves an existing entry alone, so the iterator leads to the first spelling
        // whether or not this name was added.
        auto const [it, added] = spelling.emplace(key, name);
        EXPECT_EQ(it->second, name) << "one format, two names: " << key;
    };
    cSaverInfoList const& savers = FileSaverList();
    for (int i = 0; i < savers.Count(); ++i)
        check(savers[i]->MBName());
    // DefaultPatterns hands over an array that the caller must delete, hence the unique_ptr.
    std::unique_ptr<cArray<cFileBrowserPattern>> patterns(cFileBrowserPattern::DefaultPatterns());
    for (int i = 0; i < patterns->Count(); ++i)
        check(cMBString((*patterns)[i].name, cWString::eUTF8).Chars());
    // Guards against a pass on empty lists, where no name would have been compared.
    EXPECT_EQ(spelling.count("DEEP"), 1u);
}

TEST_F(SaverFramework, ModeChangesOnlyToAnAvailableMode)
{
    // The first argument is a mask of the modes allowed. RGBA is 4 and the mask here is 1, so the
    // request is ignored without an error and the mode stays Indexed. Below, 10 is 8 + 2 and
    // AlphaChannel is 8, so that change is taken.
    cSaverMode gif(1, cSaverMode::Indexed, cSaverMode::SequencePalette, true, 16, 0, cSaverMode::Premultiplied, -1);
    gif.Mode(cSaverMode::RGBA);
    EXPECT_EQ(gif.Mode(), cSaverMode::Indexed);
    cSaverMode jpg(10, cSaverMode::RGB, cSaverMode::ImagePalette, true, 256, 0, cSaverMode::Premultiplied, 80);
    jpg.Mode(cSaverMode::AlphaChannel);
    EXPECT_EQ(jpg.Mode(), cSaverMode::AlphaChannel);
}

TEST_F(SaverFramework, OptionsSaveAsSixKeysAndLoadBack)
{
    cAuid const id("32e17c9e-bc40-11d7-812f-00105aafaaab", "test");
    // Every option differs from those of the second object below, so each value read back must
    // have come from the configuration.
    cSaverMode a(10, cSaverMode::AlphaChannel, cSaverMode::GreyRamp, false, 17, 0, cSaverMode::Threshold, 42);
    a.Save(id);
    std::string const section = "32e17c9e-bc40-11d7-812f-00105aafaaab/";
    std::map<std::string, std::string> const written = {
        {section + "Mode", "8"},    {section + "compression", "42"}, {section + "dither", "0"},
        {section + "Alpha", "4"},   {section + "PaletteCount", "17"}, {section + "Palette", "4"}};
    // Comparing the whole map also catches a seventh key, or one written under another section.
    // Enumerations are stored as their numbers and dither as 0 or 1.
    EXPECT_EQ(gPrefs, written);

    cSaverMode b(10, cSaverMode::RGB, cSaverMode::ImagePalette, true, 256, 0, cSaverMode::Premultiplied, 80);
    b.Load(id);
    EXPECT_EQ(b.Mode(), cSaverMode::AlphaChannel);
    EXPECT_EQ(b.Compression(), 42);
    EXPECT_FALSE(b.Dither());
    EXPECT_EQ(b.ModeAlpha(), cSaverMode::Threshold);
    EXPECT_EQ(b.PaletteCount(), 17);
    EXPECT_EQ(b.ModePalette(), cSaverMode::GreyRamp);
    // The mask is not among the six keys; it stays as the object was built.
    EXPECT_EQ(b.ModesAvailable(), 10);

    // Stored values are taken as read: a mode outside the mask, dither by its first character.
    gPrefs[section + "Mode"] = "4";
    // Only the first character counts: "10" turns dither on, while "01" further down turns it off
    // although its number is 1.
    gPrefs[section + "dither"] = "10";
    // Text that is no number gives 0, and does not leave the 42 loaded before.
    gPrefs[section + "compression"] = "high";
    b.Load(id);
    // Mode 4 is outside the mask 10. Load stores it all the same, unlike the setter, which would
    // have refused it.
    EXPECT_EQ(b.Mode(), cSaverMode::RGBA);
    EXPECT_TRUE(b.Dither());
    EXPECT_EQ(b.Compression(), 0);
    gPrefs[section + "dither"] = "01";
    b.Load(id);
    EXPECT_FALSE(b.Dither());
}

TEST_F(SaverFramework, OptionsOfAKindOutliveItsSavers)
{
    {
        // The inner scope destroys this saver before the static options are overwritten, so RGBA
        // has to be in the configuration by then for the next saver to find it.
        std::unique_ptr<cFileFormatSaver> first(NewFileSaver(8));
        first->Mode().Mode(cSaverMode::RGBA);
    }
    cSaverBMP::sgMode.Mode(cSaverMode::Indexed); // as after a restart: only the configuration remembers
    std::unique_ptr<cFileFormatSaver> next(NewFileSaver(8));
    EXPECT_EQ(next->Mode().Mode(), cSaverMode::RGBA);
    // Mode() refers to the static options themselves, so a change made through one BMP saver is
    // seen by the others.
    EXPECT_EQ(&next->Mode(), &cSaverBMP::sgMode);
}

TEST_F(SaverFramework, PrepareImageByModeAndAlphaForm)
{
    // Pixels are given as alpha, red, green, blue, with the colour already multiplied by alpha.
    // Over white, half gains 255 - 128 = 127 in each channel: 64, 32, 16 become 191, 159, 143. The
    // alphas 3 and 4 lie on either side of the threshold.
    Pixel const half = nPixel::Make(128, 64, 32, 16);
    Pixel const faint = nPixel::Make(3, 3, 2, 1);
    Pixel const four = nPixel::Make(4, 4, 3, 2);
    // The modes without alpha show the pixels over the background, as the
    // canvas does: 255 - alpha of it lies behind each.
    Pixel const paper = nPixel::Make(255, 255, 255, 255);
    Pixel const shown[3] = {nPixel::Make(255, 191, 159, 143), nPixel::Make(255, 255, 254, 253),
                            nPixel::Make(255, 255, 254, 253)};
    // Indexed and Grey return false, yet their pixels are still laid over the paper. AlphaChannel
    // copies the alpha into all four channels. Threshold clears the pixel of alpha 3 and makes
    // that of alpha 4 opaque without changing its colour, but has an effect only in RGBA.
    struct Case {
        cSaverMode::eSaverMode mode;
        cSaverMode::eSaverModeAlpha alpha;
        bool result;
        Pixel expected[3];
    } const cases[] = {
        {cSaverMode::RGB, cSaverMode::Premultiplied, true, {shown[0], shown[1], shown[2]}},
        {cSaverMode::AlphaChannel, cSaverMode::Premultiplied, true,
         {nPixel::Make(128, 128, 128, 128), nPixel::Make(3, 3, 3, 3), nPixel::Make(4, 4, 4, 4)}},
        {cSaverMode::RGBA, cSaverMode::Threshold, true, {nPixel::Make(255, 64, 32, 16), 0, nPixel::Make(255, 4, 3, 2)}},
        {cSaverMode::RGBA, cSaverMode::Premultiplied, true, {half, faint, four}},
        {cSaverMode::Indexed, cSaverMode::Threshold, false, {shown[0], shown[1], shown[2]}},
        {cSaverMode::Grey, cSaverMode::Threshold, false, {shown[0], shown[1], shown[2]}},
    };
    for (auto const& c : cases) {
        cSaverMode m(63, c.mode, cSaverMode::ImagePalette, true, 256, 7, c.alpha, -1);
        // PrepareImage changes the block in place, so each case starts from a new one.
        RGBABlock image(3, 1, true);
        image.pixels[0] = half;
        image.pixels[1] = faint;
        image.pixels[2] = four;
        EXPECT_EQ(m.PrepareImage(&image, paper), c.result) << c.mode;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(image.pixels[i], c.expected[i]) << c.mode << " pixel " << i;
    }
    // Straight: the colour divided by the alpha.
    cSaverMode straight(4, cSaverMode::RGBA, cSaverMode::ImagePalette, true, 256, 2, cSaverMode::Straight, -1);
    RGBABlock image(1, 1, true);
    image.pixels[0] = half;
    EXPECT_TRUE(straight.PrepareImage(&image, paper));
    EXPECT_EQ(nPixel::Alpha(image.pixels[0]), 128u);
    // 64 * 255 / 128 is 127.5, so the tolerance of 1 allows rounding either way.
    EXPECT_NEAR(int(nPixel::Red(image.pixels[0])), 128, 1);
    EXPECT_NEAR(int(nPixel::Blue(image.pixels[0])), 32, 1);
    // Over black the colour is the premultiplied one; an opaque pixel keeps its own.
    cSaverMode rgb(63, cSaverMode::RGB, cSaverMode::ImagePalette, true, 256, 7, cSaverMode::Premultiplied, -1);
    RGBABlock two(2, 1, true);
    two.pixels[0] = half;
    two.pixels[1] = nPixel::Make(255, 9, 8, 7);
    // Black paper adds nothing to the colour, so only the alpha changes, from 128 to 255.
    EXPECT_TRUE(rgb.PrepareImage(&two, nPixel::Make(0, 0, 0, 0)));
    EXPECT_EQ(two.pixels[0], nPixel::Make(255, 64, 32, 16));
    EXPECT_EQ(two.pixels[1], nPixel::Make(255, 9, 8, 7));
}

TEST_F(SaverFramework, StillsWithoutAlphaHoldWhatTheCanvasShowsAndWithAlphaStayClear)
{
    TempFolder folder;
    // The FLC saver's palette, as the shell installs the quantiser.
    cFormatsHooks hooks;
    SetQuantizerHooks(hooks);
    SetFormatsHooks(hooks);
    // A destructor resets the hooks even when a failed ASSERT leaves the test early.
    struct cRestore {
        ~cRestore() { SetFormatsHooks(cFormatsHooks{}); }
    } restore;
    // Black ink on a clear page, and a half-covering red stroke.
    RGBABlock page(64, 16, true);
    page.pixels[0] = 0;
    page.pixels[1] = nPixel::Make(255, 0, 0, 0);
    page.pixels[2] = nPixel::Make(128, 128, 0, 0);
    // Half-covering red over white is 128 + 127 = 255 in red and 0 + 127 = 127 in green and blue.
    // The RGBA row expects the page's own pixels instead.
    struct Case {
        int format;
        cSaverMode::eSaverMode mode;
        char const* name;
        Pixel expected[3]; // read back as internal pixels
        int tolerance = 1;
    } const cases[] = {
        // Without a current project the page is white.
        {11, cSaverMode::RGB, "rgb.png",
         {nPixel::Make(255, 255, 255, 255), nPixel::Make(255, 0, 0, 0), nPixel::Make(255, 255, 127, 127)}},
        {8, cSaverMode::RGB, "rgb.bmp",
         {nPixel::Make(255, 255, 255, 255), nPixel::Make(255, 0, 0, 0), nPixel::Make(255, 255, 127, 127)}},
        {15, cSaverMode::RGB, "rgb.tif",
         {nPixel::Make(255, 255, 255, 255), nPixel::Make(255, 0, 0, 0), nPixel::Make(255, 255, 127, 127)}},
        // A movie without transparency too.
        {1002, cSaverMode::Indexed, "indexed.flc",
         {nPixel::Make(255, 255, 255, 255), nPixel::Make(255, 0, 0, 0), nPixel::Make(255, 255, 127, 127)}},
        // With alpha the file keeps the page clear, as before.
        {11, cSaverMode::RGBA, "rgba.png", {0, nPixel::Make(255, 0, 0, 0), nPixel::Make(128, 128, 0, 0)}},
    };
    for (auto const& c : cases) {
        std::unique_ptr<cFileFormatSaver> saver(NewFileSaver(c.format));
        ASSERT_TRUE(saver) << c.name;
        // The options are shared by all savers of the format, so the mode is noted here and put
        // back after the save.
        cSaverMode::eSaverMode const before = saver->Mode().Mode();
        saver->Mode().Mode(c.mode);
        EXPECT_EQ(saver->Background(), nPixel::Make(255, 255, 255, 255));
        saver->FileName(cWString((folder / c.name).c_str(), cWString::eUTF8));
        // The name must be set before Open, and the file is read back only after Close has
        // finished it.
        ASSERT_TRUE(saver->Open()) << c.name;
        ASSERT_TRUE(saver->Save(&page, 1.0)) << c.name;
        ASSERT_TRUE(saver->Close()) << c.name;
        saver->Mode().Mode(before);
        std::string const path = folder / c.name;
        // LoadRGBABlock allocates the block it returns. The TIFF and FLC readers fill one that
        // exists, so it is allocated here at the page's size. Either way it is freed at the end of
        // the loop.
        RGBABlock* back = c.format == 15 || c.format == 1002 ? AllocBlock(64, 16) : LoadRGBABlock(path.c_str());
        ASSERT_NE(back, nullptr) << c.name;
        if (c.format == 15) { // TIFF files are read by their module
            // A default cLoadRefusal stands for no refusal, that is, a file that loaded.
            ASSERT_EQ(PIFile_Load(path.c_str(), back), cLoadRefusal()) << c.name;
        } else if (c.format == 1002) {
            void* movie = FliOpenMovie(path.c_str());
            ASSERT_NE(movie, nullptr) << c.name;
            EXPECT_TRUE(FliMovieGetFrame(movie, 0, back)) << c.name;
            FliCloseMovie(movie);
        }
        for (int i = 0; i < 3; ++i) {
            Pixel const p = back->pixels[i], e = c.expected[i];
            // Alpha must match exactly; only the colours may be off by the tolerance.
            EXPECT_EQ(nPixel::Alpha(p), nPixel::Alpha(e)) << c.name << " pixel " << i;
            EXPECT_NEAR(int(nPixel::Red(p)), int(nPixel::Red(e)), c.tolerance) << c.name << " pixel " << i;
            EXPECT_NEAR(int(nPixel::Green(p)), int(nPixel::Green(e)), c.tolerance) << c.name << " pixel " << i;
            EXPECT_NEAR(int(nPixel::Blue(p)), int(nPixel::Blue(e)), c.tolerance) << c.name << " pixel " << i;
        }
        rgbablock_free(back);
    }
}

// A PNG file holds straight colour whatever form the page's alpha takes in
// memory: every alpha form the PNG saver offers writes a file that reads back
// as the page, and a stored form it does not offer is not taken.
TEST_F(SaverFramework, EveryAlphaFormOfferedForPngWritesThePage)
{
    TempFolder folder;
    // Covers the cases that dividing by alpha treats differently: half covered, opaque, fully
    // clear, where there is nothing to divide by, and a low alpha whose red equals it.
    RGBABlock page(4, 1, true);
    page.pixels[0] = nPixel::Make(128, 64, 32, 16);
    page.pixels[1] = nPixel::Make(255, 10, 200, 30);
    page.pixels[2] = 0;
    page.pixels[3] = nPixel::Make(40, 40, 20, 0);
    std::unique_ptr<cFileFormatSaver> saver(NewFileSaver(11));
    ASSERT_TRUE(saver);
    cSaverMode::eSaverMode const mode = saver->Mode().Mode();
    cSaverMode::eSaverModeAlpha const alpha = saver->Mode().ModeAlpha();
    saver->Mode().Mode(cSaverMode::RGBA);
    int offered = 0;
    for (cSaverMode::eSaverModeAlpha form : {cSaverMode::Premultiplied, cSaverMode::Straight, cSaverMode::Threshold}) {
        // AlphaAvailable is a mask of the forms offered, tested bit by bit like the modes.
        if (!(saver->Mode().AlphaAvailable() & form))
            continue;
        ++offered;
        saver->Mode().ModeAlpha(form);
        std::string const path = folder / ("a" + std::to_string(form) + ".png");
        saver->FileName(cWString(path.c_str(), cWString::eUTF8));
        ASSERT_TRUE(saver->Open() && saver->Save(&page, 1.0) && saver->Close()) << form;
        RGBABlock* back = LoadRGBABlock(path.c_str());
        ASSERT_NE(back, nullptr) << form;
        // Compares the four 8-bit channels one at a time. A colour divided by alpha for the file
        // and multiplied again on loading may come back off by 1.
        for (int i = 0; i < 4; ++i)
            for (int shift : {0, 8, 16, 24})
                EXPECT_NEAR(int(back->pixels[i] >> shift & 0xff), int(page.pixels[i] >> shift & 0xff), 1)
                    << "form " << form << " pixel " << i;
        rgbablock_free(back);
    }
    // Without this the test would pass when the mask matched no form and nothing was written.
    EXPECT_GE(offered, 1);
    // A stored form that is not offered keeps the saver's own.
    cSaverMode stored = saver->Mode();
    stored.ModeAlpha(cSaverMode::Threshold);
    stored.Save(cSaverPNG::sgID);
    // Starts the load from a form known to be offered, so an unoffered one can only come from the
    // stored value.
    saver->Mode().ModeAlpha(cSaverMode::Premultiplied);
    saver->Mode().Load(cSaverPNG::sgID);
    EXPECT_TRUE(saver->Mode().AlphaAvailable() & saver->Mode().ModeAlpha());
    saver->Mode().Mode(mode);
    saver->Mode().ModeAlpha(alpha);
    // The stored options are rewritten too, so that configuration and shared options agree again.
    saver->Mode().Save(cSaverPNG::sgID);
}

TEST_F(SaverFramework, AlphaSaveModeFollowsTheOptions)
{
    // The alpha form matters in RGBA alone: with Straight set, Indexed still gives Guess, RGB
    // gives NoAlpha and AlphaChannel gives AlphaOnly.
    struct Case {
        cSaverMode::eSaverMode mode;
        cSaverMode::eSaverModeAlpha alpha;
        eAlphaMode expected;
    } const cases[] = {
        {cSaverMode::Indexed, cSaverMode::Straight, Guess},
        {cSaverMode::RGB, cSaverMode::Straight, NoAlpha},
        {cSaverMode::RGBA, cSaverMode::Premultiplied, PreMultiply},
        {cSaverMode::RGBA, cSaverMode::Straight, NoPreMultiply},
        {cSaverMode::RGBA, cSaverMode::Threshold, BinaryAlpha},
        {cSaverMode::AlphaChannel, cSaverMode::Straight, AlphaOnly},
    };
    // The alpha save mode is global state outside the saver, so it is kept here and restored at
    // the end.
    eAlphaMode const before = GetAlphaSaveMode();
    std::unique_ptr<cFileFormatSaver> saver(NewFileSaver(3));
    cSaverMode& mode = saver->Mode();
    for (auto const& c : cases) {
        mode.Mode(c.mode);
        mode.ModeAlpha(c.alpha);
        saver->InitAlphaMode();
        EXPECT_EQ(GetAlphaSaveMode(), c.expected) << c.mode << "/" << c.alpha;
    }
    // The last case left AlphaOnly behind. Grey is checked from Guess and must end there.
    SetAlphaSaveMode(Guess);
    mode.Mode(cSaverMode::Grey);
    saver->InitAlphaMode();
    EXPECT_EQ(GetAlphaSaveMode(), Guess);
    // TearDown does not reset the options of format 3, so the test does it.
    mode.Mode(cSaverMode::RGB);
    mode.ModeAlpha(cSaverMode::Premultiplied);
    SetAlphaSaveMode(before);
}

TEST_F(SaverFramework, PreviewShowsWhatTheOptionsKeep)
{
    std::unique_ptr<cFileFormatSaver> saver(NewFileSaver(3));
    cSaverMode& mode = saver->Mode();
    RGBABlock image(2, 1, true);
    // PreviewImage overwrites its argument, so the pixels are set again before each new mode.
    auto fill = [&] {
        image.pixels[0] = nPixel::Make(128, 64, 32, 16);
        image.pixels[1] = nPixel::Make(2, 2, 2, 2);
    };
    fill();
    mode.Mode(cSaverMode::AlphaChannel);
    saver->PreviewImage(&image);
    EXPECT_EQ(image.pixels[0], nPixel::Make(128, 128, 128, 128));
    fill();
    mode.Mode(cSaverMode::RGBA);
    mode.ModeAlpha(cSaverMode::Straight);
    saver->PreviewImage(&image);
    // The straight preview is made opaque and shows the divided colour, 64 * 255 / 128, about 128.
    EXPECT_EQ(nPixel::Alpha(image.pixels[0]), 255u);
    EXPECT_NEAR(int(nPixel::Red(image.pixels[0])), 128, 1);
    fill();
    mode.Mode(cSaverMode::Indexed);
    mode.ModePalette(cSaverMode::GreyRamp);
    // A grey ramp of two entries is black and white, and with dither off each pixel goes to the
    // nearer one, which makes the result exact.
    mode.PaletteCount(2);
    mode.Dither(false);
    saver->PreviewImage(&image);
    // Over the white page 128, 64, 32, 16 shows as 191, 159, 143: nearer white.
    EXPECT_EQ(image.pixels[0], nPixel::Make(255, 255, 255, 255));
    image.pixels[0] = nPixel::Make(255, 64, 32, 16);
    saver->PreviewImage(&image);
    EXPECT_EQ(image.pixels[0], nPixel::Make(255, 0, 0, 0)); // an opaque 64, 32, 16 is nearer black
    fill();
    mode.Mode(cSaverMode::RGB);
    saver->PreviewImage(&image);
    EXPECT_EQ(image.pixels[0], nPixel::Make(255, 191, 159, 143));
    // Alpha 2 leaves 253 of the white page: 2 + 253 = 255 in each channel.
    EXPECT_EQ(image.pixels[1], nPixel::Make(255, 255, 255, 255));
    // These options also outlive the test, so the alpha form, palette, count and dither are put
    // back; the mode is already RGB from the last check.
    mode.ModeAlpha(cSaverMode::Premultiplied);
    mode.ModePalette(cSaverMode::ImagePalette);
    mode.PaletteCount(256);
    mode.Dither(true);
}

} // namespace
