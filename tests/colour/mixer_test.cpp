// Colour mixers: the mixer brush, the mixers folder and the mixer tab's commands.
#include "colour/mixer.h"
#include "colour/mixerhooks.h"
#include "colour/mixertab.h"
#include "colour/pickerhooks.h"
#include "colour/pickerprefs.h"
#include "core/localstring.h"
#include "core/localtable.h"
#include "core/warn.h"
#include "formats/deep.h"
#include "formats/formatshooks.h"
#include "formats/imageinfo.h"
#include "platform/platformhooks.h"
#include "raster/maskblock.h"
#include "raster/rgbablock.h"
#include "requester/aimessage.h"

#include "tests/support/heard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <vector>
#include <memory>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Far enough apart that a half blend is easy to tell from both: 115, 130, 145.
constexpr Pixel kMixA = nPixel::Make(255, 30, 60, 90);
constexpr Pixel kMixB = nPixel::Make(255, 200, 200, 200);

// A 5 x 5 brush: the inner 3 x 3 full, the ring at half coverage but for its empty corners.
MaskBlock* MixerSmallBrush(cProfile*, double, double, double, double, double)
{
    // Ignores its arguments, so the dab has one known shape whatever is asked for. Coverage has 16
    // bits, with 65535 as full. With its centre at 2, 2 the brush reaches two pixels to each side.
    MaskBlock* mask = AllocMaskBlock(5, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            bool const ring = x == 0 || y == 0 || x == 4 || y == 4;
            bool const corner = (x == 0 || x == 4) && (y == 0 || y == 4);
            // Corners lie on the ring as well, so they have to be tested first.
            mask->samples[y * 5 + x] = corner ? 0 : ring ? 32768 : 65535;
        }
    return mask;
}

// At file level, because the hooks are lambdas without captures and have to find the path on their
// own.
std::string sgMixerHome;
std::map<std::string, std::string> sgMixerPrefs;

Pixel MixerPixel(RGBABlock const* image, int x, int y)
{
    // Rows follow each other without a gap. There is no range check, so x and y must lie inside
    // the image.
    return image->pixels[y * image->width + x];
}

// The shipped texts for the length of a test: the mixers' names come from them.
class cMixerTexts {
public:
    cMixerTexts() : mOld(sgGlobalLocal)
    {
        // Read from the source tree, whose path the build passes in as VELMORA_SOURCE_DIR.
        sgGlobalLocal = LoadLocalTable((std::string(VELMORA_SOURCE_DIR) + "/resources/data/velmora.loc").c_str(), nullptr);
    }
    ~cMixerTexts()
    {
        // Frees just the table loaded by the constructor; the one that was there before is put
        // back untouched.
        FreeLocalTable(sgGlobalLocal);
        sgGlobalLocal = mOld;
    }

private:
    Table32* mOld;
};

class MixerTest : public ::testing::Test {
protected:
    // A member and not a local of SetUp: it is built before SetUp runs and destroyed after
    // TearDown, so the texts are there throughout.
    cMixerTexts mTexts;
    void SetUp() override
    {
        sgMixerHome = (fs::temp_directory_path() / ("velmora_mixers_" + std::to_string(::getpid()))).string();
        // Clears what a run with the same process number may have left. The mixers subfolder is
        // not created here, because one test checks that it stays absent as long as nothing is
        // painted.
        fs::remove_all(sgMixerHome);
        fs::create_directories(sgMixerHome);
        cMixerHooks hooks;
        hooks.configHome = [] { return sgMixerHome; };
        hooks.makeShape = MixerSmallBrush;
        SetMixerHooks(hooks);
        cPickerHooks pens;
        pens.loadPrefString = [](char const* section, char const* key, char* buffer, char const* def, int size) {
            auto const it = sgMixerPrefs.find(std::string(section) + "/" + key);
            std::snprintf(buffer, std::size_t(size), "%s", it != sgMixerPrefs.end() ? it->second.c_str() : def);
        };
        pens.savePrefString = [](char const* section, char const* key, char const* value) {
            sgMixerPrefs[std::string(section) + "/" + key] = value;
        };
        SetPickerHooks(pens);
        // DEEP files are known as movies of one frame.
        cFormatsHooks formats;
        // Recognises a DEEP file by the 1001 from testDEEP and answers -1 for anything else. The
        // details are filled in when the caller passes a place for them, with the single frame
        // that marks a still image.
        formats.isMovieSequenceEx = [](char const* path, ImageInfo* info) {
            int w = 0, h = 0;
            int const kind = testDEEP(path, &w, &h);
            if (kind == 1001 && info) {
                info->kind = kind;
                info->width = w;
                info->height = h;
                info->frameCount = 1;
            }
            return kind == 1001 ? kind : -1;
        };
        // A negative kind means the file is no image. The size is copied out in that case too, so
        // a caller has to look at the result first.
        formats.getCacheFileInfo = [](char const* path, int* width, int* height, int* kind) {
            ImageInfo info;
            *kind = ImageFileInfo(path, &info, false);
            *width = info.width;
            *height = info.height;
            return *kind >= 0;
        };
        formats.loadMovieFirstImage = LiDeep;
        SetFormatsHooks(formats);
        nPickerHooks::StoreAPen(kMixA);
        nPickerHooks::StoreBPen(kMixB);
        sgMixerPrefs.clear();
        ColorTabs = 2;
    }
    void TearDown() override
    {
        // The tab and the mixers are closed while the hooks are still in place, and the folder is
        // removed last.
        CloseMixerTab();
        FreeAllMixers();
        SetMixerHooks(cMixerHooks());
        SetPickerHooks(cPickerHooks());
        SetFormatsHooks(cFormatsHooks());
        SetMixerTabHost(sMixerTabHost());
        fs::remove_all(sgMixerHome);
    }
    static std::string Folder() { return sgMixerHome + "/mixers"; }
    // Takes a plain function pointer, so the colour lambdas passed in cannot capture anything.
    static void WriteImage(std::string const& name, int w, int h, Pixel (*colour)(int x, int y))
    {
        fs::create_directories(Folder());
        RGBABlock image(w, h, true);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.pixels[y * w + x] = colour(x, y);
        // SauveDeep returns 0 on success. A failed ASSERT leaves this helper but does not stop the
        // test that called it.
        ASSERT_EQ(SauveDeep((Folder() + "/" + name).c_str(), &image), 0);
    }
};

} // namespace

TEST_F(MixerTest, NewMixersAreTheBPenAndSortWithoutCase)
{
    char const* names[] = {"b", "A", "c"};
    for (char const* name : names) {
        // AllocMixer links the new mixer into MixList by itself; the loop further down finds all
        // three there.
        sMixer* mixer = AllocMixer();
        ASSERT_NE(mixer, nullptr);
        SetMixerName(mixer, name);
        // Naming a mixer does not count as a change, so it would not be written for that.
        EXPECT_EQ(mixer->modified, 0);
        for (int i = 0; i < kMixerWidth * kMixerHeight; ++i)
            ASSERT_EQ(mixer->image->pixels[i], kMixB);
    }
    VLListSort(&MixList, SortMixer);
    std::string order;
    for (VLListEntry* e = MixList.mFirst; e; e = e->mNext)
        order += reinterpret_cast<sMixer*>(e)->name;
    // The list entry sits at the start of sMixer, which is what makes the cast from entry to mixer
    // work.
    EXPECT_EQ(order, "Abc");
}

TEST_F(MixerTest, PressLaysTheColourByCoverageAndDragSmearsIt)
{
    // Builds MixMask and MixBlock, which MixerDraw works with, so it comes before the first dab.
    ASSERT_EQ(InitMixerDraw(), 1);
    RGBABlock image(40, 20, true);
    image.Fill(kMixB);
    // The 1 after the points and pressures marks a press: colour is laid down. With 0 the call is
    // a drag that moves paint already there.
    MixerDraw(&image, 10, 10, 1.0, 10, 10, 1.0, 1, kMixA);
    // The dab covers 8 to 12 in both directions; the loop goes one pixel further to catch paint
    // outside it.
    for (int y = 7; y <= 13; ++y)
        for (int x = 7; x <= 13; ++x) {
            int const dx = std::abs(x - 10), dy = std::abs(y - 10);
            Pixel const p = MixerPixel(&image, x, y);
            if (dx <= 1 && dy <= 1)
                EXPECT_EQ(p, kMixA) << x << "," << y; // full coverage: exactly the pen
            else if (dx <= 2 && dy <= 2 && !(dx == 2 && dy == 2))
                EXPECT_EQ(p, nPixel::Make(255, 115, 130, 145)) << x << "," << y; // half way, truncated
            else
                EXPECT_EQ(p, kMixB) << x << "," << y;
        }
    // The pressures change nothing.
    RGBABlock other(40, 20, true);
    other.Fill(kMixB);
    // The same dab with pressures 0 and 7.5 in place of 1 must give an identical image.
    MixerDraw(&other, 10, 10, 0.0, 10, 10, 7.5, 1, kMixA);
    for (int i = 0; i < 40 * 20; ++i)
        ASSERT_EQ(other.pixels[i], image.pixels[i]);
    // A drag carries the paint along the path and no further.
    MixerDraw(&image, 10, 10, 1.0, 25, 10, 1.0, 0, kMixA);
    EXPECT_NE(MixerPixel(&image, 25, 10), kMixB);
    // The drag ends at 25 and the brush reaches two pixels on, so 30 is out of its range.
    EXPECT_EQ(MixerPixel(&image, 30, 10), kMixB);
    CloseMixerDraw();
    // Closing frees both blocks and sets the pointers to null.
    EXPECT_EQ(MixMask, nullptr);
    EXPECT_EQ(MixBlock, nullptr);
}

TEST_F(MixerTest, DabOverTheEdgeDepositsInsideAndCarriesNothingFromOutside)
{
    ASSERT_EQ(InitMixerDraw(), 1);
    RGBABlock image(10, 10, true);
    image.Fill(kMixB);
    // Centred on the image's corner, so brush pixel x, y falls on image pixel x - 2, y - 2, and
    // the first two rows and columns hang outside.
    MixerDraw(&image, 0, 0, 1.0, 0, 0, 1.0, 1, kMixA);
    EXPECT_EQ(MixerPixel(&image, 0, 0), kMixA);
    EXPECT_EQ(MixerPixel(&image, 1, 1), kMixA);
    EXPECT_EQ(MixerPixel(&image, 3, 3), kMixB);
    // The load: empty where it hung outside, the image where it lay on it.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            // MixBlock holds the paint the brush carries on to the next step. It is taken after
            // the deposit, so it matches the image as painted and not as it was before.
            Pixel const load = MixBlock->pixels[y * 5 + x];
            if (x < 2 || y < 2)
                EXPECT_EQ(load, 0u) << x << "," << y;
            else
                EXPECT_EQ(load, MixerPixel(&image, x - 2, y - 2)) << x << "," << y;
        }
    // Without a brush nothing is painted.
    CloseMixerDraw();
    // With no makeShape hook there is no brush: InitMixerDraw returns 0, and the following
    // MixerDraw has to do nothing.
    SetMixerHooks(cMixerHooks());
    EXPECT_EQ(InitMixerDraw(), 0);
    image.Fill(kMixB);
    MixerDraw(&image, 5, 5, 1.0, 5, 5, 1.0, 1, kMixA);
    EXPECT_EQ(MixerPixel(&image, 5, 5), kMixB);
}

TEST_F(MixerTest, ScanLoadsImagesCroppedOrPaddedWithOpaqueBlack)
{
    WriteImage("small.dip", 10, 8, [](int, int) { return nPixel::Make(255, 255, 0, 0); });
    // The colour spells out the position, so a shift or a change of scale would show at once.
    // Pixel 169, 96 must still hold 169 and 96 after cropping.
    WriteImage("big.dip", 200, 120, [](int x, int y) { return nPixel::Make(255, unsigned(x), unsigned(y), 7); });
    std::ofstream(Folder() + "/notes.txt") << "not an image";
    ScanMixerFile();
    // The text file is passed over without stopping the scan.
    ASSERT_EQ(VLListCompteEntry(&MixList), 2);
    auto* big = reinterpret_cast<sMixer*>(MixList.mFirst);
    auto* small = reinterpret_cast<sMixer*>(MixList.mLast);
    // The list is in order of name, so big comes before small although it was written later.
    EXPECT_STREQ(big->name, "big");
    EXPECT_STREQ(small->name, "small");
    EXPECT_EQ(CurrentMixer, small); // the last one loaded
    EXPECT_EQ(MixerPixel(small->image, 9, 7), nPixel::Make(255, 255, 0, 0));
    // One step past the 10 pixels of the image, where the padding starts.
    EXPECT_EQ(MixerPixel(small->image, 10, 7), nPixel::Make(255, 0, 0, 0));
    EXPECT_EQ(MixerPixel(small->image, 169, 96), nPixel::Make(255, 0, 0, 0));
    EXPECT_EQ(MixerPixel(big->image, 169, 96), nPixel::Make(255, 169, 96, 7));
}

TEST_F(MixerTest, ModifiedMixersAreWrittenInsideTheFolder)
{
    // A slash becomes an underscore, so a name cannot lead out of the folder: ../up turns into one
    // file name. An extension already there is recognised in capitals too and is not added twice.
    struct {
        char const* name;
        char const* file;
    } const cases[] = {
        {"a/b", "a_b.dip"},
        {"../up", ".._up.dip"},
        {"keep.DIP", "keep.DIP"},
    };
    for (auto const& c : cases) {
        sMixer* mixer = AllocMixer();
        SetMixerName(mixer, c.name);
        mixer->modified = 1;
        // Marks the mixer, so the reload at the end can show that the pixels were written and not
        // just the files.
        mixer->image->pixels[0] = kMixA;
        EXPECT_EQ(MixerFilePath(mixer), Folder() + "/" + c.file);
    }
    SetMixerName(AllocMixer(), "untouched");
    SaveModifiedMixers();
    std::set<std::string> files;
    for (auto const& entry : fs::directory_iterator(Folder()))
        files.insert(entry.path().filename().string());
    // The exact set, so an extra file for the untouched mixer would fail here.
    EXPECT_EQ(files, (std::set<std::string>{"a_b.dip", ".._up.dip", "keep.DIP"}));
    // The home folder holds the mixers folder and nothing else, so no name has climbed out of it.
    EXPECT_EQ(std::distance(fs::directory_iterator(sgMixerHome), fs::directory_iterator()), 1);
    FreeAllMixers();
    ScanMixerFile();
    ASSERT_EQ(VLListCompteEntry(&MixList), 3);
    for (VLListEntry* e = MixList.mFirst; e; e = e->mNext)
        EXPECT_EQ(reinterpret_cast<sMixer*>(e)->image->pixels[0], kMixA);
}

TEST_F(MixerTest, PreferencesKeepTheCurrentMixerAndMakeOneWhenNoneIsStored)
{
    LoadColorPickerPrefs();
    ASSERT_EQ(VLListCompteEntry(&MixList), 1);
    // An empty folder still gives one mixer, named from the text table, so there is a current one
    // to paint on.
    EXPECT_STREQ(CurrentMixer->name, GetLocalString(21512));
    // Saving writes the modified mixers, then empties the list and clears CurrentMixer. The load
    // that follows reads everything from disk again.
    SaveColorPickerPrefs();
    EXPECT_EQ(MixList.mFirst, nullptr);
    EXPECT_EQ(CurrentMixer, nullptr);
    EXPECT_FALSE(fs::exists(Folder())); // nothing was painted

    WriteImage("one.dip", 4, 4, [](int, int) { return kMixA; });
    WriteImage("two.dip", 4, 4, [](int, int) { return kMixA; });
    struct {
        char const* pos;
        // In order of name, one has index 0 and two has index 1. 5 and -1 match no mixer and fall
        // back to the first.
        char const* current;
    } const cases[] = {{"1", "two"}, {"0", "one"}, {"5", "one"}, {"-1", "one"}};
    for (auto const& c : cases) {
        sgMixerPrefs["ColorPicker/PosMixer"] = c.pos;
        LoadColorPickerPrefs();
        ASSERT_NE(CurrentMixer, nullptr);
        EXPECT_STREQ(CurrentMixer->name, c.current) << c.pos;
        SaveColorPickerPrefs();
        // The index written is that of the mixer really used, so a value out of range is corrected
        // by the next save.
        EXPECT_EQ(sgMixerPrefs["ColorPicker/PosMixer"], std::string(c.current) == "two" ? "1" : "0");
    }
}

namespace {

// Collects the colours the tab hands to its host, in the order they were picked.
std::vector<Pixel> sgMixerPicked;

class MixerTabTest : public MixerTest {
protected:
    void SetUp() override
    {
        // The base has to run first: InitMixerDraw gets its brush from the makeShape hook
        // installed there, and a new mixer is filled with the B pen stored there.
        MixerTest::SetUp();
        sgMixerPicked.clear();
        sMixerTabHost host;
        host.pickColour = [](Pixel colour) { sgMixerPicked.push_back(colour); };
        SetMixerTabHost(host);
        ASSERT_EQ(InitMixerDraw(), 1);
        CurrentMixer = AllocMixer();
        SetMixerName(CurrentMixer, "first");
    }
    // Plays the mixer gadget, id 400, with coordinates in mixer pixels. Qualifier 2 is the Control
    // key. No requester is needed.
    static int Send(int message, double x, double y, int buttons, int qualifiers = 0)
    {
        AIGadgetMsg m{};
        m.id = 400;
        m.x = x;
        m.y = y;
        m.buttons = buttons;
        m.qualifiers = qualifiers;
        return MixerTabGadget(nullptr, message, &m);
    }
};

} // namespace

TEST_F(MixerTabTest, PressPaintsWithTheAPenAndControlPicks)
{
    RGBABlock* image = CurrentMixer->image;
    image->pixels[5 * kMixerWidth + 5] = nPixel::Make(255, 1, 2, 3);
    // Control picks without painting, clamped to the mixer.
    Send(kAIMsgGadgetDown, 5.7, 5.2, 1, 2);
    Send(kAIMsgGadgetDown, -20, 400, 1, 2);
    ASSERT_EQ(sgMixerPicked.size(), 2u);
    EXPECT_EQ(sgMixerPicked[0], nPixel::Make(255, 1, 2, 3));
    EXPECT_EQ(sgMixerPicked[1], MixerPixel(image, 0, kMixerHeight - 1));
    // Picking must not mark the mixer, or it would be written for no change.
    EXPECT_EQ(CurrentMixer->modified, 0);
    // A press lays the A pen wherever the brush covers fully, whatever pen is edited.
    EXPECT_EQ(Send(kAIMsgGadgetDown, 50, 40, 1), 1);
    EXPECT_EQ(CurrentMixer->modified, 1);
    for (int y = 39; y <= 41; ++y)
        for (int x = 49; x <= 51; ++x)
            EXPECT_EQ(MixerPixel(image, x, y), kMixA) << x << "," << y;
    // The press at 50 reaches 52, so 54 still has the ground colour.
    EXPECT_EQ(MixerPixel(image, 54, 40), kMixB);
    // The stroke follows the pointer from the last point.
    Send(kAIMsgGadgetTrack, 60, 40, 1);
    // The release draws as well, from the last tracked point at 60 to 70. That is why 65 and 70
    // are painted while 75, beyond the brush's reach, is not.
    Send(kAIMsgGadgetUp, 70, 40, 1);
    EXPECT_NE(MixerPixel(image, 65, 40), kMixB);
    EXPECT_NE(MixerPixel(image, 70, 40), kMixB);
    EXPECT_EQ(MixerPixel(image, 75, 40), kMixB);
    // Without a current mixer nothing is painted or picked.
    CurrentMixer = nullptr;
    EXPECT_EQ(Send(kAIMsgGadgetDown, 10, 10, 1), 1);
    Send(kAIMsgGadgetDown, 10, 10, 1, 2);
    EXPECT_EQ(sgMixerPicked.size(), 2u);
}

TEST_F(MixerTabTest, MenuCommandsClearCopyAndSwitch)
{
    CurrentMixer->image->pixels[0] = kMixA;
    // Command 900 picks the colour at 0, 0, the pixel set just above.
    MixerMenuAnswer(nullptr, 900, 0, 0);
    ASSERT_EQ(sgMixerPicked.size(), 1u);
    EXPECT_EQ(sgMixerPicked[0], kMixA);
    // Copies: the copy text is put in front once.
    MixerMenuAnswer(nullptr, 1001, 0, 0);
    std::string const copied = std::string(GetLocalString(21511)) + " first";
    EXPECT_STREQ(CurrentMixer->name, copied.c_str());
    EXPECT_EQ(CurrentMixer->image->pixels[0], kMixA);
    EXPECT_EQ(CurrentMixer->modified, 0);
    MixerMenuAnswer(nullptr, 1001, 0, 0);
    EXPECT_STREQ(CurrentMixer->name, copied.c_str());
    EXPECT_EQ(VLListCompteEntry(&MixList), 3);
    // Clear: the B pen, the flag as it was.
    MixerMenuAnswer(nullptr, 901, 0, 0);
    EXPECT_EQ(CurrentMixer->image->pixels[0], kMixB);
    EXPECT_EQ(CurrentMixer->modified, 0);
    // Choosing from the list; a line that is no mixer changes nothing.
    MixerMenuAnswer(nullptr, 10000, 0, 0);
    EXPECT_STREQ(CurrentMixer->name, "first");
    MixerMenuAnswer(nullptr, 10007, 0, 0);
    MixerMenuAnswer(nullptr, -1, 0, 0);
    EXPECT_STREQ(CurrentMixer->name, "first");
}

TEST_F(MixerTabTest, DeletingTheOnlyMixerLeavesAFreshOneAndRemovesTheFile)
{
    // The file exists only if the mixer counts as modified, and there has to be a file for the
    // delete to remove.
    CurrentMixer->modified = 1;
    SaveModifiedMixers();
    std::string const file = Folder() + "/first.dip";
    ASSERT_TRUE(fs::exists(file));
    // Answered no: nothing happens.
    MixerMenuAnswer(nullptr, 1003, 0, 0);
    EXPECT_STREQ(CurrentMixer->name, "first");
    cHeard yes(cHeard::kQuestions);
    yes.Answer(true);
    // Painted, so that the fresh mixer can be told from the old one: it has no name and is filled
    // with the B pen again.
    CurrentMixer->image->pixels[0] = kMixA;
    MixerMenuAnswer(nullptr, 1003, 0, 0);
    ASSERT_EQ(VLListCompteEntry(&MixList), 1);
    ASSERT_NE(CurrentMixer, nullptr);
    EXPECT_STREQ(CurrentMixer->name, "");
    EXPECT_EQ(CurrentMixer->image->pixels[0], kMixB);
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(MixerTabTest, DefaultsReplaceTheMixersFolder)
{
    // Static, so the resourceDir lambda can read it without a capture, and assigned on its own
    // line so that a repeated run takes the current home folder.
    static std::string resources;
    resources = sgMixerHome + "/resources";
    cPlatformHooks platform;
    platform.resourceDir = [] { return resources; };
    SetPlatformHooks(platform);
    CurrentMixer->modified = 1;
    SaveModifiedMixers();
    // No default mixers: one named mixer, and the old files are gone.
    MixerMenuAnswer(nullptr, 2002, 0, 0);
    EXPECT_EQ(VLListCompteEntry(&MixList), 1);
    EXPECT_STREQ(CurrentMixer->name, GetLocalString(21512));
    EXPECT_FALSE(fs::exists(Folder() + "/first.dip"));
    // Default mixers are copied in and loaded, the first one current.
    std::string const defaults = resources + "/default config/mixers";
    fs::create_directories(defaults);
    RGBABlock image(3, 3, true);
    image.Fill(kMixA);
    ASSERT_EQ(SauveDeep((defaults + "/warm.dip").c_str(), &image), 0);
    ASSERT_EQ(SauveDeep((defaults + "/cold.dip").c_str(), &image), 0);
    MixerMenuAnswer(nullptr, 2002, 0, 0);
    EXPECT_EQ(VLListCompteEntry(&MixList), 2);
    // Of the two, cold comes first by name although it was written second.
    EXPECT_STREQ(CurrentMixer->name, "cold");
    EXPECT_TRUE(fs::exists(Folder() + "/warm.dip"));
    // The fixture's TearDown does not reset the platform hooks, so the test that set them does it
    // itself.
    SetPlatformHooks(cPlatformHooks());
}
