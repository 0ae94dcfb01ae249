/*
 * Checks the colour picker's HSL arithmetic, its palette operations, the palette files and the
 * stored preferences through the global state they work on. HSL, the pens, CurrentColorSel,
 * Current and PalList outlive a test, so Pens, OnePalette and FreeAllPalettes put them into a
 * known state before the calls under test. Rounding and truncation are pinned exactly: several
 * expected colours differ by one or two from the colour that went in. The file tests work in a
 * temporary directory, and the preference tests go through hooks that read and write an in-memory
 * configuration.
 */
#include "colour/colourhsl.h"
#include "colour/colourkeys.h"
#include "colour/colourpicker.h"
#include "colour/mixer.h"
#include "colour/palette.h"
#include "colour/palettefile.h"
#include "colour/pickerhooks.h"
#include "colour/pickerprefs.h"
#include "core/fileconfig.h"
#include "core/mbstring.h"
#include "core/savefailure.h"
#include "tests/core/shippedtexts.h"
#include "tests/support/heard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <vector>

namespace fs = std::filesystem;

namespace {

Pixel Rgb(unsigned r, unsigned g, unsigned b)
{
    return nPixel::Make(255, r, g, b);
}

// Installs default hooks before storing the pens, so a call after UsePrefs would drop the
// preference hooks. The B pen is opaque white unless given, and selection 0 makes the A pen the
// edited one.
void Pens(Pixel a, Pixel b = Rgb(255, 255, 255))
{
    SetPickerHooks(cPickerHooks());
    nPickerHooks::StoreAPen(a);
    nPickerHooks::StoreBPen(b);
    CurrentColorSel = 0;
    sgLockHSL = 0;
}

// The directory name holds only the process id, so two objects alive at once in one process would
// share the directory, and the first one destroyed would delete the other's files. Keep one per
// test.
class cTempDir {
public:
    cTempDir()
    {
        mPath = fs::temp_directory_path() / ("velmora_palette_" + std::to_string(::getpid()));
        fs::create_directories(mPath);
    }
    ~cTempDir()
    {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(mPath, ec);
    }
    // With empty text nothing is created or changed and only the path comes back, which lets a
    // test name a file that the code under test is to write. An empty name gives the directory
    // itself with a trailing separator.
    std::string File(std::string const& name, std::string const& text = {}) const
    {
        std::string const path = (mPath / name).string();
        if (!text.empty())
            std::ofstream(path, std::ios::binary) << text;
        return path;
    }

private:
    fs::path mPath;
};

std::string Read(std::string const& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A fresh list holding one current palette of count cases (case i grey i).
ColorPalette* OnePalette(int count)
{
    FreeAllPalettes();
    ColorPalette* p = NewColorPalette("test");
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function returning
    // void.
    EXPECT_TRUE(p->NumColor.Set(count));
    for (int i = 0; i < count; ++i)
        p->Col[i] = Rgb(unsigned(i), unsigned(i), unsigned(i));
    Current = p;
    return p;
}

} // namespace

// Lightness 128 is just over half of 255, so pure red does not return exactly: its two other
// channels come back as 2 * 128 - 255 = 1.
TEST(PickerHSL, IntegerBridgeRoundTrips)
{
    struct Case {
        Pixel colour;
        int h, s, l;
        Pixel back;
    } const cases[] = {
        {Rgb(0, 0, 255), 239, 255, 128, Rgb(1, 2, 255)},
        {Rgb(255, 0, 0), 0, 255, 128, Rgb(255, 1, 1)},
        {Rgb(255, 255, 255), 0, 0, 255, Rgb(255, 255, 255)},
    };
    for (Case const& c : cases) {
        Pens(c.colour);
        // A grey leaves the stored hue as it finds it, so the white row can only rely on hue 0 if
        // HSL is cleared first.
        HSL = {};
        CalcHSL();
        EXPECT_EQ(HSL.H, c.h);
        EXPECT_EQ(HSL.S, c.s);
        EXPECT_EQ(HSL.L, c.l);
        CalcRGB();
        EXPECT_EQ(nPickerHooks::APen(), c.back);
    }
    // A grey keeps the hue of the colour before it.
    Pens(Rgb(0, 0, 255));
    CalcHSL();
    nPickerHooks::StoreAPen(Rgb(90, 90, 90));
    CalcHSL();
    EXPECT_EQ(HSL.H, 239);
    EXPECT_EQ(HSL.S, 0);
}

TEST(PickerHSL, Nudges)
{
    // Hue wraps below 0 and shows the same red.
    Pens(Rgb(255, 0, 0));
    CalcHSL();
    // The hue is 0 here, so one step down has to land on 359 and not on a negative number.
    Key_SubHue();
    EXPECT_EQ(HSL.H, 359);
    EXPECT_EQ(nPickerHooks::APen(), Rgb(255, 1, 1));
    Key_AddHue();
    EXPECT_EQ(HSL.H, 0);
    // Limits hold.
    Pens(Rgb(0, 0, 0));
    CalcHSL();
    Key_SubLum();
    EXPECT_EQ(HSL.L, 0);
    Pens(Rgb(255, 7, 9));
    // Red is already 255: the step must neither wrap to 0 nor carry into green and blue.
    Key_AddRed();
    EXPECT_EQ(nPickerHooks::APen(), Rgb(255, 7, 9));
    Key_SubGreen();
    Key_AddBlue();
    EXPECT_EQ(nPickerHooks::APen(), Rgb(255, 6, 10));
    // Repeated lightness steps do not drift through the rounded colour.
    Pens(Rgb(10, 200, 90));
    CalcHSL();
    // The starting lightness is about (10 + 200) / 2 = 105, far from both limits, so clamping
    // plays no part in the way up and back.
    sPickerHSL const start = HSL;
    for (int i = 0; i < 5; ++i)
        Key_AddLum();
    for (int i = 0; i < 5; ++i)
        Key_SubLum();
    EXPECT_EQ(HSL.H, start.H);
    EXPECT_EQ(HSL.S, start.S);
    EXPECT_EQ(HSL.L, start.L);
}

TEST(PickerHSL, RgbStepThenHslStepKeepsTheRgbStep)
{
    Pens(Rgb(100, 50, 50));
    CalcHSL();
    // Red goes from 100 to 140 without a CalcHSL call here. If AddLum worked from the HSL values
    // taken before this step, red would fall back to about 101; the bound of 139 leaves one unit
    // for rounding.
    AddRed(40);
    AddLum(1);
    EXPECT_GE(nPixel::Red(nPickerHooks::APen()), 139u);
}

TEST(PickerHSL, RgbStepsGoToAHslStepsToTheEditedPen)
{
    Pens(Rgb(10, 10, 10), Rgb(100, 100, 100));
    // Selection 1 makes B the edited pen. The red step still changes A, from 10 to 11, while the
    // lightness step moves B from 100 to 101 and leaves A alone.
    CurrentColorSel = 1;
    CalcHSL();
    Key_AddRed();
    EXPECT_EQ(nPickerHooks::APen(), Rgb(11, 10, 10));
    EXPECT_EQ(nPickerHooks::BPen(), Rgb(100, 100, 100));
    Key_AddLum();
    EXPECT_EQ(nPickerHooks::APen(), Rgb(11, 10, 10));
    EXPECT_EQ(nPickerHooks::BPen(), Rgb(101, 101, 101));
    // The selection is global, so it is set back for tests that do not call Pens.
    CurrentColorSel = 0;
}

// Rows hold 16 cases, so 20 cases make a full row 0 and a row 1 with only cases 16 to 19.
// Directions -1 and 1 move along a row, -2 and 2 between rows. For example, going up from case 5
// aims at 1 * 16 + 5 = 21, which does not exist, and ends one row back at 5.
TEST(Palette, CaseWalk)
{
    struct Case {
        int from, direction, to;
    } const cases[] = {
        {5, -2, 5},   // no row above, row n / 16 lacks case 21: one row back
        {16, -1, 19}, // column 15 of row 1 is missing: the last case
        {19, 1, 16},  // past the last case: back to the row's start
        {5, 2, 5},    // case 21 is missing: the top row
        {3, 1, 4},
        {20, 7, 20},  // no such direction
    };
    for (Case const& c : cases) {
        ColorPalette* p = OnePalette(20);
        Pens(Rgb(200, 0, 0));
        p->CurrentCase = c.from;
        BaladeColorCase(c.direction);
        int const expected = c.from < 20 ? c.to : c.from;
        EXPECT_EQ(p->CurrentCase, expected) << c.from << " " << c.direction;
        // The unknown direction starts from case 20, one past the last filled case, so there is no
        // colour to compare with the pen.
        if (c.direction == 7 || c.from >= 20)
            continue;
        // The pen began as a red and the cases are greys, so a match proves that the case's colour
        // was loaded, even where the walk ends on the case it started from.
        EXPECT_EQ(nPickerHooks::APen(), p->Col[c.to]);
        EXPECT_EQ(UpdatePalette, 0);
    }
    // No current case: nothing moves.
    ColorPalette* p = OnePalette(20);
    Pens(Rgb(200, 0, 0));
    p->CurrentCase = -1;
    BaladeColorCase(1);
    EXPECT_EQ(p->CurrentCase, -1);
    EXPECT_EQ(nPickerHooks::APen(), Rgb(200, 0, 0));
    EXPECT_EQ(UpdatePalette, 0);
}

// A palette's count of cases changes only within the cases it has room for.
TEST(Palette, TheCountStaysWithinTheCases)
{
    ColorPalette* p = OnePalette(20);
    // The last value is 2^32 + 3, which would turn into an acceptable 3 if it were narrowed to 32
    // bits before the range check.
    for (long long refused : {-1LL, nLimits::kPaletteColours + 1LL, 4294967296LL + 3})
        EXPECT_FALSE(p->NumColor.Set(refused)) << refused;
    EXPECT_EQ(p->NumColor, 20);
    // Both ends of the range are allowed: an empty palette and a completely full one.
    for (int taken : {0, nLimits::kPaletteColours})
        EXPECT_TRUE(p->NumColor.Set(taken)) << taken;
    EXPECT_EQ(p->NumColor, nLimits::kPaletteColours);
}

TEST(Palette, CasesFromScripts)
{
    // 1022 is one short of the count at which adding from scripts stops, so the first call below
    // still finds room and the second does not.
    ColorPalette* p = OnePalette(1022);
    Pens(Rgb(1, 2, 3), Rgb(4, 5, 6));
    // An index past the end adds a single case after the last one, here case 1022, and does not
    // write at 5000. The second argument 1 takes the colour from the B pen.
    SetPaletteColorPicker(5000, 1);
    EXPECT_EQ(p->NumColor, 1023);
    EXPECT_EQ(p->Col[1022], Rgb(4, 5, 6));
    SetPaletteColorPicker(5000, 0);
    EXPECT_EQ(p->NumColor, 1023) << "a full palette takes no more cases";
    // Channels keep their low 8 bits; the answer is the case's colour before.
    EXPECT_EQ(SetPaletteColorPickerWithColor(7, 300, 2, 3), Rgb(7, 7, 7));
    // 300 - 256 = 44.
    EXPECT_EQ(p->Col[7], Rgb(44, 2, 3));
    EXPECT_EQ(p->CurrentCase, 7);
    // A negative index sets nothing, makes case 0 current and answers its colour.
    EXPECT_EQ(SetPaletteColorPickerWithColor(-3, 9, 9, 9), Rgb(0, 0, 0));
    EXPECT_EQ(p->CurrentCase, 0);
    EXPECT_EQ(p->Col[0], Rgb(0, 0, 0));
    // The count is 1023, so the last valid index is 1022; an index equal to the count is refused
    // with pixel value 0.
    EXPECT_EQ(SetColorCase(1023, Rgb(1, 1, 1)), Pixel(0));
    // Long names are cut, never overrun.
    SetPaletteName(p, std::string(700, 'x').c_str());
    // 511 characters are kept, which with the terminator makes 512.
    EXPECT_EQ(std::string(p->Name), std::string(511, 'x'));
}

TEST(Palette, DefaultPalettes)
{
    FreeAllPalettes();
    FillDefaultPaletteGlobal();
    ASSERT_EQ(VLListCompteEntry(&PalList), 5);
    // The cast holds only while the list entry sits at the very start of ColorPalette; the list
    // stores plain entry pointers.
    ASSERT_EQ(Current, reinterpret_cast<ColorPalette*>(PalList.mFirst));
    EXPECT_EQ(Current->NumColor, 256);
    EXPECT_EQ(Current->Col[7], Rgb(255, 255, 0));
    EXPECT_EQ(Current->Col[6 * 16 + 0], Rgb(255, 0xdc, 0xdc));
    EXPECT_EQ(Current->Col[6 * 16 + 9], Rgb(0xbb, 0, 0));
    EXPECT_EQ(Current->Col[8 * 16 + 8], Rgb(0, 240, 0)) << "green row, first shade";
    EXPECT_EQ(Current->Col[14 * 16 + 0], Rgb(255, 255, 255));
    EXPECT_EQ(Current->Col[14 * 16 + 1], Rgb(239, 239, 239));
    EXPECT_EQ(Current->Col[15 * 16 + 15], Rgb(0, 0, 0));
    EXPECT_EQ(RefPalette[3 * 256 + 5], Rgb(0xff, 0xde, 0x7d));
    EXPECT_EQ(RefPalette[1024], Rgb(255, 0, 0));
    auto* grey = reinterpret_cast<ColorPalette*>(PalList.mLast);
    EXPECT_EQ(grey->Col[77], Rgb(77, 77, 77));
    // ASSERT stops at the first entry that is not opaque, so a broken table does not print a
    // failure for each entry.
    for (Pixel p : RefPalette)
        ASSERT_EQ(nPixel::Alpha(p), 255u);
}

TEST(PaletteFile, WritesAndReadsBack)
{
    cTempDir dir;
    OnePalette(0);
    Pixel const colours[3] = {Rgb(2, 0, 255), Rgb(128, 255, 0), Rgb(0, 0, 0)};
    // The colours go in while the count is still 0; the cases have their storage whatever the
    // count, and setting the count afterwards makes them part of the palette.
    std::copy(colours, colours + 3, Current->Col);
    ASSERT_TRUE(Current->NumColor.Set(3));
    std::string const txt = dir.File("shades.txt", "keep");
    ASSERT_EQ(SaveColorPalette(txt.c_str()), 1);
    EXPECT_EQ(Read(txt), "keep") << "the extension is replaced";
    std::string const pal = dir.File("shades.pal");
    EXPECT_EQ(Read(pal), "[Palette]\nRGB=0.007843 0.000000 1.000000\nRGB=0.501961 1.000000 0.000000\n"
                         "RGB=0.000000 0.000000 0.000000\n");
    // Loading adds a palette to the list and makes it current, named after the file without its
    // extension. The saved palette stays, hence two entries below.
    ASSERT_EQ(LoadColorPalette(pal.c_str()), 1);
    EXPECT_STREQ(Current->Name, "shades");
    ASSERT_EQ(Current->NumColor, 3);
    // Channels are truncated on reading: 2 / 255 is written as 0.007843, and 0.007843 * 255 =
    // 1.99997 becomes 1. The 128 survives because 0.501961 * 255 is just above 128.
    EXPECT_EQ(Current->Col[0], Rgb(1, 0, 255));
    EXPECT_EQ(Current->Col[1], Rgb(128, 255, 0));
    EXPECT_EQ(VLListCompteEntry(&PalList), 2);

    // One entry's line, each channel over 255 to six places.
    Pixel const one = nPixel::Make(255, 128, 64, 32);
    std::string const single = dir.File("one.pal");
    ASSERT_EQ(SavePaletteFile(single.c_str(), &one, 1), 1);
    EXPECT_EQ(Read(single), "[Palette]\nRGB=0.501961 0.250980 0.125490\n");

    // A file that cannot be created: 0, and no file appears.
    std::string const blocked = dir.File("plain", "x") + "/inside.pal";
    EXPECT_EQ(SavePaletteFile(blocked.c_str(), colours, 3), 0);
    // No room for the extension: refused, never cut.
    std::string const base = dir.File("");
    // The path is exactly 4093 characters long, so adding ".pal" would make it 4097.
    std::string const longName = base + std::string(4093 - base.size(), 'b');
    EXPECT_EQ(SaveColorPalette(longName.c_str()), 0);
}

// A palette that cannot be saved says once which file and why, whatever stands
// in its way; nothing is left beside the name.
TEST(PaletteFile, ASaveThatCannotBeMadeNamesTheFileAndWhy)
{
    ShippedTexts texts;
    ASSERT_TRUE(texts.Loaded());
    cTempDir dir;
    OnePalette(0);
    Pixel const colours[2] = {Rgb(2, 0, 255), Rgb(128, 255, 0)};
    std::string const fifo = dir.File("pipe.pal");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    std::string const folder = dir.File("folder.pal");
    fs::create_directory(folder);
    std::string const under = dir.File("plain", "x") + "/inside.pal";
    std::string const base = dir.File("");
    std::string const longName = base + std::string(4093 - base.size(), 'b');
    // Each row gives the path the message must name, the errno value for its reason, and the save
    // itself. The save is held as a function so that it runs in the loop, while messages are being
    // recorded. The fourth row passes "pipe" without an extension and must still be reported as
    // pipe.pal.
    struct cCase {
        std::string path;
        int err;
        std::function<int()> save;
    } const cases[] = {
        {fifo, EPERM, [&] { return SavePaletteFile(fifo.c_str(), colours, 2); }},
        {folder, EISDIR, [&] { return SavePaletteFile(folder.c_str(), colours, 2); }},
        {under, ENOTDIR, [&] { return SavePaletteFile(under.c_str(), colours, 2); }},
        {fifo, EPERM, [&] { return SaveColorPalette(dir.File("pipe").c_str()); }},
        {longName, ENAMETOOLONG, [&] { return SaveColorPalette(longName.c_str()); }},
    };
    for (cCase const& c : cases) {
        // A new recorder for each row keeps the messages of one save out of the next comparison.
        cHeard heard(cHeard::kWarnings | cHeard::kNotices);
        int const saved = c.save();
        EXPECT_EQ(saved, 0) << c.path;
        // Comparing the whole list checks the number as well as the text: a second message or none
        // at all fails.
        EXPECT_EQ(heard.Said(), std::vector<std::string>{SaveFailedText(c.path.c_str(), c.err)}) << c.path;
    }
    // The reason is given in wording of its own, not in the system's text for the error.
    EXPECT_EQ(SaveFailedText(fifo.c_str(), EPERM).find(std::strerror(EPERM)), std::string::npos);
    std::size_t entries = 0;
    for (auto const& e : fs::directory_iterator(base)) {
        (void)e;
        ++entries;
    }
    // The three are the fifo, the folder and the plain file made above, so a leftover partial or
    // temporary file would show up here.
    EXPECT_EQ(entries, 3u);
}

TEST(PaletteFile, ReaderForms)
{
    cTempDir dir;
    std::string lines49;
    for (int i = 0; i < 49; ++i)
        lines49 += "; note\n";
    // A count of 0 means the load must fail. The rows show that 8-bit values wrap (300 gives 44),
    // 16-bit values keep their high byte (32768 gives 128), fractions truncate (0.5 gives 127) and
    // missing channels are 0. A line without "=" and lines under another section are skipped. The
    // binary row passes its length, 26, because the text contains zero bytes.
    struct Case {
        char const* name;
        std::string text;
        int count;
        Pixel first;
    } const cases[] = {
        {"a.pal", "[Palette]\nRGB8=300 0 7\n", 1, Rgb(44, 0, 7)},
        {"b.pal", "  [palette]\nRGB16=65535 32768 0\n", 1, Rgb(255, 128, 0)},
        {"c.pal", "[Palette]\nrgb=1 0.5 0\nnot a colour\nRGB 1 1 1\n[Other]\nRGB=1 1 1\n", 1, Rgb(255, 127, 0)},
        {"d.pal", "[Palette]\nRGB8=5\n", 1, Rgb(5, 0, 0)},
        {"e.pal", lines49 + "[Palette]\nRGB8=1 2 3\n", 0, 0},
        {"f.iff", std::string("FORM\0\0\0\x1a" "ILBMCMAP\0\0\0\x06\x50\x00\xf0\x10\x20\x30", 26), 2,
         Rgb(0x55, 0x00, 0xff)},
    };
    for (Case const& c : cases) {
        // Emptying the list first makes sure that the palette checked below comes from this row's
        // file.
        FreeAllPalettes();
        std::string const path = dir.File(c.name, c.text);
        EXPECT_EQ(LoadColorPalette(path.c_str()), c.count ? 1 : 0) << c.name;
        if (!c.count)
            continue;
        ASSERT_TRUE(Current);
        EXPECT_EQ(Current->NumColor, c.count) << c.name;
        EXPECT_EQ(Current->Col[0], c.first) << c.name;
    }
    // More than 1024 colour lines give 1024 cases.
    std::string many = "[Palette]\n";
    for (int i = 0; i < 1100; ++i)
        many += "RGB8=1 2 3\n";
    ASSERT_EQ(LoadColorPalette(dir.File("many.pal", many).c_str()), 1);
    EXPECT_EQ(Current->NumColor, 1024);
}

namespace {

// The configuration the preferences are read from and written to.
cFileConfig sgPrefs;

// The file holds the values, keyed "Section/Key".
void UsePrefs(std::map<std::string, std::string> const& values)
{
    // sgPrefs is shared by the tests, so values from an earlier call would otherwise mix with the
    // new ones.
    sgPrefs.CleanAll();
    for (auto const& [name, value] : values) {
        // The name is split at the first slash, so each name needs one; the rest, spaces included,
        // is the key.
        std::size_t const slash = name.find('/');
        sgPrefs.Set(cWString(name.substr(0, slash).c_str(), cWString::eUTF8),
                    cWString(name.substr(slash + 1).c_str(), cWString::eUTF8),
                    cWString(value.c_str(), cWString::eUTF8));
    }
    cPickerHooks hooks;
    // An absent or empty value gives the default, and snprintf cuts the result to size - 1
    // characters plus the terminator.
    hooks.loadPrefString = [](char const* section, char const* key, char* buffer, char const* def, int size) {
        cMBString const value(sgPrefs.Get(cWString(section, cWString::eUTF8), cWString(key, cWString::eUTF8),
                                          cWString(def, cWString::eUTF8)),
                              cWString::eUTF8);
        std::snprintf(buffer, std::size_t(size), "%s", value.Length() ? value.Chars() : def);
    };
    hooks.savePrefString = [](char const* section, char const* key, char const* value) {
        sgPrefs.Set(cWString(section, cWString::eUTF8), cWString(key, cWString::eUTF8),
                    cWString(value, cWString::eUTF8));
    };
    // The hooks outlive this function, which is fine because the lambdas capture nothing and
    // sgPrefs is a global.
    hooks.configFile = [] { return &sgPrefs; };
    SetPickerHooks(hooks);
}

// Looks only in the ColorPicker section. An absent key gives an empty string, which is how the
// tests see that a key was removed.
std::string Pref(char const* key)
{
    return cMBString(sgPrefs.Get(cWString(L"ColorPicker"), cWString(key, cWString::eUTF8), cWString()),
                     cWString::eUTF8)
        .Chars();
}

// Reading the preferences opens the panel and fills the palette and mixer lists;
// each test gives them back with the hooks.
class PickerPrefs : public ::testing::Test {
protected:
    // GoogleTest also runs this after a failed ASSERT in the test body, so a test that stops early
    // does not leave its lists or hooks to the next one.
    void TearDown() override
    {
        CloseMenuColorPicker();
        FreeAllMixers();
        FreeAllPalettes();
        SetPickerHooks(cPickerHooks());
    }
};

// Gives the position in the list from 0, or -1 when the palette is not in it.
int Index(ColorPalette const* p)
{
    int i = 0;
    for (VLListEntry* e = PalList.mFirst; e; e = e->mNext, ++i)
        if (reinterpret_cast<ColorPalette*>(e) == p)
            return i;
    return -1;
}

} // namespace

TEST_F(PickerPrefs, PalettesAreReadWithinTheirBounds)
{
    // The palettes and colours whose keys are there, by number: the counts are not followed.
    UsePrefs({{"ColorPicker/NumPalette", "65535"},
              {"ColorPicker/PosPalette", "1"},
              {"ColorPicker/P0 Name", std::string(300, 'n')},
              {"ColorPicker/P0 NumColor", "5000"},
              {"ColorPicker/P0 Col3", "300 -1 7"},
              {"ColorPicker/P0 Col40", "12"},
              {"ColorPicker/P7 Name", "second"},
              {"ColorPicker/P7 NumColor", "0"},
              {"ColorPicker/P7 Col0", "1 2 3"}});
    LoadColorPickerPrefs();
    ASSERT_EQ(VLListCompteEntry(&PalList), 2);
    auto* first = reinterpret_cast<ColorPalette*>(PalList.mFirst);
    EXPECT_EQ(std::string(first->Name), std::string(255, 'n'));
    // Only Col3 and Col40 exist, and they are packed into cases 0 and 1 in key order; the stored
    // 5000 has no effect.
    ASSERT_EQ(first->NumColor, 2);
    // Channels keep their low 8 bits, so 300 gives 44 and -1 gives 255. In the next case the
    // missing channels of "12" are 0.
    EXPECT_EQ(first->Col[0], Rgb(44, 255, 7));
    EXPECT_EQ(first->Col[1], Rgb(12, 0, 0));
    // PosPalette counts places in the loaded list, not key numbers: 1 is the second palette found,
    // which was stored as P7.
    EXPECT_EQ(Index(Current), 1);
    EXPECT_STREQ(Current->Name, "second");
    ASSERT_EQ(Current->NumColor, 1);
    EXPECT_EQ(Current->Col[0], Rgb(1, 2, 3));

    // Written back: the palettes read and nothing made up, no key of those read left behind.
    SaveColorPickerPrefs();
    // Saving also empties the palette list, so it has to be loaded again before anything below
    // looks at a palette.
    EXPECT_EQ(PalList.mFirst, nullptr);
    EXPECT_EQ(Pref("P0 Col0"), "44 255 7");
    EXPECT_EQ(Pref("P0 Col3"), "");
    // Palettes are renumbered without gaps on saving: P7 becomes P1 and its old keys go away.
    EXPECT_EQ(Pref("P1 NumColor"), "1");
    EXPECT_EQ(Pref("P7 Name"), "");
    EXPECT_EQ(Pref("NumPalette"), "2");
    EXPECT_EQ(Pref("Display"), "ON");
    LoadColorPickerPrefs();
    ASSERT_EQ(VLListCompteEntry(&PalList), 2);
    EXPECT_EQ(Index(Current), 1);
    EXPECT_EQ(reinterpret_cast<ColorPalette*>(PalList.mFirst)->Col[0], Rgb(44, 255, 7));
    // No more colours than a palette holds.
    std::map<std::string, std::string> many{{"ColorPicker/P0 Name", "many"}};
    for (int c = 0; c < nLimits::kPaletteColours + 5; ++c)
        many["ColorPicker/P0 Col" + std::to_string(c)] = "1 1 1";
    CloseMenuColorPicker();
    UsePrefs(many);
    LoadColorPickerPrefs();
    EXPECT_EQ(reinterpret_cast<ColorPalette*>(PalList.mFirst)->NumColor, nLimits::kPaletteColours);
}

TEST_F(PickerPrefs, NoStoredPaletteGivesTheDefaults)
{
    // None of the rows has a palette key, so whatever the count says, even 65535 or a word, the
    // five defaults appear with the first one current and the stored position is ignored.
    struct Case {
        char const* count;
        char const* pos;
        int palettes, current;
    } const cases[] = {{"0", "3", 5, 0}, {"-4", "0", 5, 0}, {"65535", "5", 5, 0}, {"2", "-1", 5, 0}, {"x", "1", 5, 0}};
    for (Case const& c : cases) {
        UsePrefs({{"ColorPicker/NumPalette", c.count}, {"ColorPicker/PosPalette", c.pos}});
        LoadColorPickerPrefs();
        // The list is not emptied between rows, so a constant five also shows that a load replaces
        // the palettes of the one before.
        EXPECT_EQ(VLListCompteEntry(&PalList), c.palettes) << c.count;
        ASSERT_TRUE(Current) << c.count;
        EXPECT_EQ(Index(Current), c.current) << c.count << " " << c.pos;
    }
}
