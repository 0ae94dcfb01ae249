// The custom brush tool's settings, presets, script words and panel, over
// configuration files in a temporary folder that stands for the brush folder.
#include "../core/tempfolder.h"
#include "shippedtexts.h"
#include "tests/requester/headlessscreen.h"

#include "blend/toolcontext.h"
#include "core/fileconfig.h"
#include "core/filesystempath.h"
#include "core/mbstring.h"
#include "core/pixel.h"
#include "formats/deep.h"
#include "formats/deepmovie.h"
#include "formats/imageinfo.h"
#include "project/himage.h"
#include "raster/rgbablock.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"
#include "requester/aitextbutton.h"
#include "tools/custombrush/applychange.h"
#include "tools/custombrush/brushimage.h"
#include "tools/custombrush/brushpanel.h"
#include "tools/custombrush/brushparams.h"
#include "tools/custombrush/brushpresets.h"
#include "tools/custombrush/custombrushtool.h"
#include "tools/toolhooks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

// A configuration file of its own behind a handle: read when opened, written when closed.
struct PresetFile {
    // Hooks pass this object around as an opaque cConfigPrefs pointer, so a handle must come from
    // openConfigPrefs below before FileOf or the close hook casts it back.
    explicit PresetFile(cWString const& path) : file(cFileSystemPath(path)) {}
    cFileConfig file;
};

// The hook lambdas capture nothing, so the fixture reaches them through these globals. This one
// points at a member of the running fixture and is null between tests.
cFileConfig* gCurrent = nullptr;
std::string gBrushes;

// A null handle stands for the current configuration, which is how tests load a section without
// opening a file.
cFileConfig* FileOf(cConfigPrefs* prefs)
{
    return prefs ? &reinterpret_cast<PresetFile*>(prefs)->file : gCurrent;
}

void InstallHooks()
{
    cToolHooks h;
    h.openConfigPrefs = [](cWString const& path) {
        return reinterpret_cast<cConfigPrefs*>(new PresetFile(path));
    };
    h.closeConfigPrefs = [](cConfigPrefs* p) {
        auto* f = reinterpret_cast<PresetFile*>(p);
        int ok = 1;
        // SaveFile returns null on success. An unchanged file is not written, so loading a preset
        // leaves it as it was.
        if (f && f->file.Changed())
            ok = f->file.SaveFile() == nullptr;
        delete f;
        return ok;
    };
    h.loadConfigPrefsString = [](cConfigPrefs* p, cWString const& s, cWString const& k, char* buffer,
                                 cWString const& def, int size) {
        // strncpy adds no terminator when the value fills the buffer, so the last byte is set by
        // hand and the returned length is that of the cut text. The size must be at least 1.
        const cMBString v(FileOf(p)->Get(s, k, def));
        std::strncpy(buffer, v.Chars(), std::size_t(size) - 1);
        buffer[size - 1] = 0;
        return int(std::strlen(buffer));
    };
    h.saveConfigPrefsString = [](cConfigPrefs* p, cWString const& s, cWString const& k, cWString const& v) {
        FileOf(p)->Set(s, k, v);
        return 1;
    };
    h.deleteConfigPrefsSection = [](cConfigPrefs* p, cWString const& s) { FileOf(p)->DeleteSection(s); };
    h.fileConfig = FileOf;
    h.brushDir = [] { return gBrushes; };
    // As the file cache describes files: stills, then DEEP files.
    h.fileFullInfo = [](cWString const& path, ImageInfo* info) {
        // A negative answer means the file is no still image, and then the DEEP reader is tried.
        const cMBString name(path, cWString::eUTF8);
        if (ImageFileInfo(name.Chars(), info, false) >= 0)
            return true;
        info->kind = 1001;
        // Set before the call, which gets a pointer to this field and may replace the value.
        info->pixelAspect = 1.0;
        return DeepIsMovieSequence(name.Chars(), &info->width, &info->height, &info->frameCount, &info->fieldOrder,
                                   &info->frameRate, &info->pixelAspect);
    };
    SetToolHooks(h);
}

std::string Text(cWString const& w)
{
    // The converted text is a temporary, so it is copied into the returned string before it goes
    // away.
    return cMBString(w, cWString::eUTF8).Chars();
}

// A still brush of w x h whose pixel (x, y) is opaque with red x, green y.
cb_ImageAnim* MakeBrush(int w, int h)
{
    RGBABlock* block = AllocBlock(w, h);
    // The colour of a pixel names its place, so flips, copies and stored files can be checked
    // pixel by pixel. Coordinates must stay below 256 to fit a byte.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            block->pixels[y * w + x] = nPixel::Make(255, unsigned(x), unsigned(y), 7);
    cb_ImageAnim* brush = cb_NewAnim(w, h, 1.0, 0);
    brush->SetImage(block);
    return brush;
}

// Points the tool hooks at a temporary folder and an in-memory configuration, then makes a tool
// that has no brush of the test's own until Install gives it one.
class CustomBrushPresets : public ::testing::Test {
protected:
    ShippedTexts texts;
    TempFolder folder;
    cFileConfig current;
    Custombrush16Tool* tool = nullptr;

    void SetUp() override
    {
        gCurrent = &current;
        std::filesystem::create_directory(folder / "brushes");
        gBrushes = folder / "brushes";
        // The hooks go in before the tool is made, so whatever it reads or writes stays within the
        // temporary folder.
        InstallHooks();
        tool = AsCustombrush(GetCustombrush16Tool());
        ASSERT_NE(tool, nullptr);
    }
    void TearDown() override
    {
        // Tests that delete the tool themselves set the pointer to null. The hooks are taken away
        // after the tool, since deleting it may still need them.
        if (tool)
            tool->Header.DeleteTool(&tool->Header, 0);
        SetToolHooks(cToolHooks{});
        gCurrent = nullptr;
    }
    // Takes over the caller's hold on the brush and lets go of the previous one. Step is not
    // worked out again here, so a test that needs it must load or set it.
    void Install(Custombrush16Tool* t, cb_ImageAnim* brush)
    {
        cb_FreeAnim(t->Brush);
        t->Brush = brush;
        t->Width = brush->Width;
        t->Height = brush->Height;
        t->Header.Duplicate = CustombrushDuplicate;
    }
    // Loads the tool from the section of the file at path.
    int Load(Custombrush16Tool* t, std::string const& path, char const* section = "VLM Tool")
    {
        // The handle is closed whether or not the load worked, and the result is kept until then.
        cConfigPrefs* prefs = nToolHooks::OpenConfigPrefs(cWString(path.c_str(), cWString::eUTF8));
        const int ok = t->Header.LoadParam(&t->Header, prefs, section);
        nToolHooks::CloseConfigPrefs(prefs);
        return ok;
    }
};

TEST_F(CustomBrushPresets, PresetPairIsWrittenAndReadBack)
{
    // The values differ from the tool's defaults, such as 100 for size and 12.5 for StepVal, so a
    // key that was not stored or read would show up.
    Install(tool, MakeBrush(5, 3));
    tool->Opacity = 42.5;
    tool->Size = 77;
    tool->Angle = -30;
    tool->Jitter = 12;
    tool->BorderColor = nPixel::Make(255, 10, 20, 30);
    tool->StepVal = 25;
    tool->Anim = 4;
    tool->Stamp = 2;
    tool->Handle = 3;
    tool->C_SIZE = 1;
    tool->Header.DrawMode = 7;
    const std::string base = folder / "leaf.png";
    // The extension of the given name is replaced: leaf.png yields leaf.dip for the pixels and
    // leaf.ini for the settings.
    ASSERT_EQ(tool->Header.Export(&tool->Header, base.c_str(), 1), 1);
    ASSERT_TRUE(std::filesystem::exists(folder / "leaf.dip"));
    ASSERT_TRUE(std::filesystem::exists(folder / "leaf.ini"));
    // A named export leaves the tool standing for no preset.
    EXPECT_EQ(tool->Header.PresetPath, nullptr);

    cFileConfig ini{cFileSystemPath(cWString((folder / "leaf.ini").c_str(), cWString::eUTF8))};
    EXPECT_EQ(Text(ini.Get(L"VLM Tool", L"ToolType", L"")), "5");
    // The settings hold the bare file name without a folder, so the image can be moved into the
    // brush folder and still be found.
    EXPECT_EQ(Text(ini.Get(L"VLM Tool", L"ImageFileName", L"")), "leaf.dip");
    EXPECT_EQ(Text(ini.Get(L"VLM Tool", L"BorderColor", L"")), "10 20 30");

    // Read back as a preset of the brush folder.
    std::filesystem::rename(folder / "leaf.dip", folder / "brushes/leaf.dip");
    Custombrush16Tool* back = AsCustombrush(GetCustombrush16Tool());
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(Load(back, folder / "leaf.ini"), 1);
    ASSERT_NE(back->Brush, nullptr);
    EXPECT_EQ(back->ImageFileKind, 1);
    EXPECT_EQ(std::string(back->ImageFilePath), folder / "brushes/leaf.dip");
    EXPECT_EQ(back->Width, 5);
    EXPECT_EQ(back->Height, 3);
    EXPECT_DOUBLE_EQ(back->Opacity, 42.5);
    EXPECT_DOUBLE_EQ(back->Size, 77);
    EXPECT_DOUBLE_EQ(back->Angle, -30);
    EXPECT_DOUBLE_EQ(back->Jitter, 12);
    EXPECT_EQ(back->BorderColor, nPixel::Make(255, 10, 20, 30));
    EXPECT_EQ(back->Anim, 4);
    EXPECT_EQ(back->Stamp, 2);
    EXPECT_EQ(back->Handle, 3);
    EXPECT_EQ(back->C_SIZE, 1);
    EXPECT_EQ(back->Header.DrawMode, 7);
    // Step is derived again on loading, from the larger side of the brush: 5 * 25 / 100 = 1.25.
    EXPECT_DOUBLE_EQ(back->Step, 5 * 25 / 100.0);
    // The identity travels with the preset file, unlike a duplicate, which gets a new one.
    EXPECT_TRUE(back->Header.Id == tool->Header.Id);
    // The brush image file holds the brush's pixels.
    RGBABlock stored(5, 3, true);
    // A default cLoadRefusal means that nothing was refused, so the pixels in stored are valid.
    ASSERT_EQ(LiDeep((folder / "brushes/leaf.dip").c_str(), &stored), cLoadRefusal());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(stored.pixels[y * 5 + x], nPixel::Make(255, unsigned(x), unsigned(y), 7)) << x << "," << y;
    back->Header.DeleteTool(&back->Header, 0);
}

TEST_F(CustomBrushPresets, PathlessExportGoesToTheBrushFolderAndLeavesWithItsTool)
{
    Install(tool, MakeBrush(4, 4));
    ASSERT_EQ(tool->Header.Export(&tool->Header, nullptr, 1), 1);
    ASSERT_NE(tool->Header.PresetPath, nullptr);
    // Both paths are copied into strings of the test, because the tool's own are gone by the time
    // the files are looked for.
    const std::string ini = tool->Header.PresetPath;
    const std::string image = tool->ImageFilePath;
    // The kind is 2 for an image exported without a path and 1 for one loaded by name.
    EXPECT_EQ(tool->ImageFileKind, 2);
    EXPECT_EQ(ini.substr(0, gBrushes.size() + 1), gBrushes + "/");
    // The folder, a slash, a generated name of 36 characters and the four of ".ini".
    EXPECT_EQ(ini.size(), gBrushes.size() + 1 + 36 + 4);
    // Dropping three characters removes "ini" but keeps the dot, so the two files share one name.
    EXPECT_EQ(image, ini.substr(0, ini.size() - 3) + "dip");
    EXPECT_EQ(std::string(tool->ImageFileName), image.substr(gBrushes.size() + 1));
    ASSERT_TRUE(std::filesystem::exists(ini));
    ASSERT_TRUE(std::filesystem::exists(image));
    // The 1 asks for the preset's files to go with the tool; with 0 they stay. The pointer is then
    // cleared so that TearDown does not delete the tool twice.
    tool->Header.DeleteTool(&tool->Header, 1);
    tool = nullptr;
    EXPECT_FALSE(std::filesystem::exists(ini));
    EXPECT_FALSE(std::filesystem::exists(image));
}

TEST_F(CustomBrushPresets, ImageNamesThatLeaveTheBrushFolderAreRefused)
{
    // A readable brush image outside the brush folder, and one inside under the same name.
    Install(tool, MakeBrush(3, 3));
    ASSERT_EQ(tool->Header.Export(&tool->Header, (folder / "x").c_str(), 1), 1);
    std::filesystem::copy(folder / "x.dip", folder / "brushes/x.dip");
    // Names with a folder part are refused as written, without looking at where they lead:
    // sub/../x.dip points back into the brush folder and is still turned down, as are the folder
    // names themselves.
    for (char const* name : {"../x.dip", "/x.dip", "..", ".", "sub/../x.dip"}) {
        current.DeleteSection(L"b");
        current.Set(L"b", L"ImageFileName", name);
        Custombrush16Tool* t = AsCustombrush(GetCustombrush16Tool());
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->Header.LoadParam(&t->Header, nullptr, "b"), 0) << name;
        // A refused name must leave no half-loaded brush behind in either field.
        EXPECT_EQ(t->Brush, nullptr) << name;
        EXPECT_EQ(t->ChangedBrush, nullptr) << name;
        t->Header.DeleteTool(&t->Header, 0);
    }
    // The same file under its plain name loads, so the refusals above came from the name and not
    // from the image.
    current.Set(L"b", L"ImageFileName", "x.dip");
    Custombrush16Tool* t = AsCustombrush(GetCustombrush16Tool());
    EXPECT_EQ(t->Header.LoadParam(&t->Header, nullptr, "b"), 1);
    EXPECT_NE(t->Brush, nullptr);

    // Deleting a preset never removes an image outside the brush folder.
    t->ImageFileKind = 2;
    std::free(t->ImageFilePath);
    t->ImageFilePath = ToolStrDup((gBrushes + "/../x.dip").c_str());
    t->Header.PresetPath = ToolStrDup((folder / "x.ini").c_str());
    t->Header.DeleteTool(&t->Header, 1);
    EXPECT_TRUE(std::filesystem::exists(folder / "x.dip"));
    EXPECT_TRUE(std::filesystem::exists(folder / "brushes/x.dip"));
}

TEST_F(CustomBrushPresets, KeysAreReadOverTheCurrentValues)
{
    Install(tool, MakeBrush(40, 20));
    tool->Opacity = 33;
    tool->CurrentImage = 0;
    // Missing keys keep their fields; Step is computed again.
    tool->Step = 99;
    // The section does not exist, yet loading succeeds and keeps the installed brush. Step goes
    // from 99 to 40 * 12.5 / 100 = 5.
    ASSERT_EQ(tool->Header.LoadParam(&tool->Header, nullptr, "empty"), 1);
    EXPECT_DOUBLE_EQ(tool->Opacity, 33);
    EXPECT_DOUBLE_EQ(tool->Step, 40 * 12.5 / 100);
    EXPECT_NE(tool->Brush, nullptr);

    // This stored value is passed over: Step comes from StepVal and the brush size, 40 * 25 / 100
    // = 10.
    current.Set(L"s", L"Step", "7.50");
    current.Set(L"s", L"StepVal", "25.00");
    current.Set(L"s", L"StepOn", "1");
    // A flag, so a value other than zero is read as 1.
    current.Set(L"s", L"SubPixel", "7");
    // 266 is 256 + 10, so red becomes 10, while x is no number and blue stays 3.
    current.Set(L"s", L"BorderColor", "266 20 x");
    current.Set(L"s", L"CurrentImage", "99");
    tool->BorderColor = nPixel::Make(255, 1, 2, 3);
    ASSERT_EQ(tool->Header.LoadParam(&tool->Header, nullptr, "s"), 1);
    EXPECT_DOUBLE_EQ(tool->Step, 10);
    EXPECT_EQ(tool->SubPixel, 1);
    // Components keep their low byte; one that cannot be read keeps its value.
    EXPECT_EQ(tool->BorderColor, nPixel::Make(255, 10, 20, 3));
    // A stored image beyond the brush's images is kept among them.
    EXPECT_EQ(tool->CurrentImage, 0);
    current.Set(L"s", L"CurrentImage", "-4");
    ASSERT_EQ(tool->Header.LoadParam(&tool->Header, nullptr, "s"), 1);
    EXPECT_EQ(tool->CurrentImage, 0);
}

TEST_F(CustomBrushPresets, DuplicateHoldsItsOwnBrush)
{
    Install(tool, MakeBrush(6, 2));
    tool->Opacity = 55;
    tool->Stamp = 1;
    NewTool* copy = tool->Header.Duplicate(&tool->Header);
    ASSERT_NE(copy, nullptr);
    Custombrush16Tool* d = AsCustombrush(copy);
    EXPECT_DOUBLE_EQ(d->Opacity, 55);
    EXPECT_EQ(d->Header.ModePopup, nullptr);
    // The copy points at the same record and has its own hold on it, rather than a second set of
    // pixels.
    EXPECT_EQ(d->Brush, tool->Brush);
    EXPECT_FALSE(d->Header.Id == tool->Header.Id);
    // The original goes first, which would take the pixels along if the copy had no hold of its
    // own.
    tool->Header.DeleteTool(&tool->Header, 0);
    tool = nullptr;
    RGBABlock* image = cb_GetImage(d->Brush, 0);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->pixels[5], nPixel::Make(255, 5, 0, 7));
    copy->DeleteTool(copy, 0);
}

TEST_F(CustomBrushPresets, ScriptWordsClampReplyTheOldValueAndReadMissingValuesAsEmpty)
{
    Install(tool, MakeBrush(64, 32));
    struct Case {
        char const* command;
        char const* reply;
    };
    // The cases run in order on one tool, and a reply gives the value before the change. So
    // "OPACITY 0" answers 100, left by the 150 that was cut to 100, and then sets 1, the lowest
    // opacity. Words match in any case, an unknown word is skipped with its value, and an unknown
    // animation name changes nothing.
    const Case cases[] = {
        {"opacity 150", "opacity 100.000000 "},
        {"OPACITY 0", "opacity 100.000000 "},
        {"size 0 jitter -3", "size 100.000000 jitter 0.000000 "},
        {"width -5 border 250", "width 64 border 0 "},
        {"unknown 3 angle 45", "angle 0.000000 "},
        {"step 25", "step 12.500000 "},
        {"anim LOOP", "anim Loop "},
        {"anim nothing", "anim Loop "},
        {"", ""},
    };
    for (const Case& c : cases) {
        char reply[256];
        // Filled with letters so that the empty command passes only if the call ends the reply
        // itself.
        std::memset(reply, 'x', sizeof reply);
        tool->Header.ToolCMD(&tool->Header, c.command, reply, sizeof reply);
        EXPECT_STREQ(reply, c.reply) << c.command;
    }
    EXPECT_DOUBLE_EQ(tool->Opacity, 1);
    EXPECT_DOUBLE_EQ(tool->Size, 1);
    EXPECT_EQ(tool->Width, 1);
    EXPECT_EQ(tool->Border, 100);
    EXPECT_DOUBLE_EQ(tool->Angle, 45);
    EXPECT_EQ(tool->Anim, 3);
    // Width is down to 1 by now, so the larger side is the height of 32 and Step is 8.
    EXPECT_DOUBLE_EQ(tool->Step, 32 * 25 / 100.0);

    // A word at the end of the text reads an empty value, never the previous word's.
    tool->Header.ToolCMD(&tool->Header, "angle 30 opacity", nullptr, 0);
    EXPECT_DOUBLE_EQ(tool->Angle, 30);
    // The missing value counts as empty and is raised to the lowest opacity, 1; reading the
    // previous word's value would have given more.
    EXPECT_DOUBLE_EQ(tool->Opacity, 1);
    tool->Header.ToolCMD(&tool->Header, "border_color 1 2", nullptr, 0);
    // The mask leaves out blue, for which the text had no number.
    EXPECT_EQ(tool->BorderColor & 0xffffff00u, nPixel::Make(0, 1, 2, 0));

    // Replies are cut to the buffer.
    char small[8];
    tool->Header.ToolCMD(&tool->Header, "opacity 50 size 20", small, sizeof small);
    // Seven letters and the terminator fill the eight bytes.
    EXPECT_STREQ(small, "opacity");
}

TEST_F(CustomBrushPresets, ChangesRebuildTheBrushAtItsTurnedSize)
{
    ToolContext ctx;
    // The rebuild finds its tool, and through it the source brush, by this pointer.
    ctx.Tool = &tool->Header;
    // Turned sizes grow by whole pixels at both ends. A side of 10 at 45 degrees needs 14.14, or
    // 2.07 more at either end, rounded up to 3, hence 16; at 30 degrees it needs 13.66 and becomes
    // 14. Even 0.005 degrees adds a pixel at both ends, while 90 degrees swaps the sides exactly.
    // A border of 3 adds 6 to width and height.
    struct Case {
        int w, h;
        double rotation;
        int border;
        int rw, rh;
    } cases[] = {{64, 33, 0, 0, 64, 33},   {64, 33, 0.005, 0, 66, 35}, {64, 33, 90, 0, 33, 64},
                 {10, 10, 45, 0, 16, 16},  {10, 10, 30, 0, 14, 14},    {20, 10, 0, 3, 26, 16}};
    for (const Case& c : cases) {
        Install(tool, MakeBrush(c.w, c.h));
        ApplyChangeCBrush(&ctx, c.w, c.h, c.rotation, c.border, nPixel::Make(255, 0, 0, 0), 0, 0, 0, 0, 0, 1);
        ASSERT_NE(tool->ChangedBrush, nullptr);
        EXPECT_EQ(tool->ChangedBrush->Width, c.rw) << c.w << "x" << c.h << " " << c.rotation;
        EXPECT_EQ(tool->ChangedBrush->Height, c.rh) << c.w << "x" << c.h << " " << c.rotation;
    }
    // Nothing to change: an exact copy; a flip mirrors it.
    Install(tool, MakeBrush(6, 4));
    ApplyChangeCBrush(&ctx, 6, 4, 0, 0, 0, 0, 1, 0, 0, 0, 1);
    RGBABlock* flipped = cb_GetImage(tool->ChangedBrush, 0);
    ASSERT_NE(flipped, nullptr);
    // The row is 6 wide, so its first pixel now carries red 5 from the far end, and green 0 shows
    // that the rows kept their order.
    EXPECT_EQ(flipped->pixels[0], nPixel::Make(255, 5, 0, 7));
    // The result is unflipped again because a rebuild starts from Brush and not from the last
    // ChangedBrush.
    ApplyChangeCBrush(&ctx, 6, 4, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    RGBABlock* copy = cb_GetImage(tool->ChangedBrush, 0);
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(copy->pixels[i], nPixel::Make(255, unsigned(i % 6), unsigned(i / 6), 7)) << i;
    // The handle is placed again for the rebuilt brush, at half its width of 6.
    EXPECT_EQ(tool->CenterX, 3);
    // Cropping a transparent brush leaves one pixel.
    cb_ImageAnim* clear = cb_NewAnim(8, 8, 1.0, 0);
    // The block is left unfilled, as the test relies on a new one being transparent.
    clear->SetImage(AllocBlock(8, 8));
    Install(tool, clear);
    ApplyChangeCBrush(&ctx, 8, 8, 0, 0, 0, 0, 0, 0, 1, 0, 1);
    // Nothing is left to keep, but a brush must not shrink to a size of zero.
    EXPECT_EQ(tool->ChangedBrush->Width, 1);
    EXPECT_EQ(tool->ChangedBrush->Height, 1);
}

} // namespace
