/*
 * Tests the page presets, the project templates, and the New Project and Project Size panels by
 * running them on a headless screen and reading back what they leave. SetupTest points the
 * resource and configuration hooks at its own temporary folder, so the code under test finds the
 * presets and templates that a test has just written. The Project Size panel opens and ends within
 * one call, so a reader registered as a post event copies what it shows into a global, which the
 * test checks afterwards. Such a global has to be empty before the panel opens, because its reader
 * returns early once the list holds anything. The quit flags and the memory limit outlast a test
 * as well, and are put back before the results are checked.
 */
#include "core/fileconfig.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/pixel.h"
#include "layerpanel/fieldpreview.h"
#include "layerpanel/modifyproject.h"
#include "layerpanel/newproject.h"
#include "layerpanel/pagesizes.h"
#include "layerpanel/template.h"
#include "platform/fastsavedir.h"
#include "platform/platformhooks.h"
#include "platform/quitflag.h"
#include "raster/blocklimits.h"
#include "raster/field.h"
#include "raster/rgbablock.h"
#include "requester/aibuttoncalls.h"
#include "requester/aievents.h"
#include "requester/aimessage.h"
#include "requester/aitextbutton.h"
#include "core/limits.h"
#include "core/warn.h"
#include "project/layerrules.h"
#include "project/himage.h"
#include "project/imagecachecontrol.h"
#include "project/layer.h"
#include "project/layerchange.h"
#include "project/multiproject.h"
#include "project/newlayer.h"
#include "project/projectchange.h"
#include "project/undolist.h"
#include "tests/core/tempfolder.h"
#include "tests/requester/headlessscreen.h"
#include "tests/support/freshprocess.h"
#include "tests/support/heard.h"
#include "tests/tools/shippedtexts.h"
#include "core/functor.h"
#include "tools/toolhooks.h"
#include "tests/support/cpuclock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <set>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The hook lambdas capture nothing, so they reach the fixture's folder through this global. SetUp
// fills it before it installs the hooks.
std::string gFolder;

// The std::string is built before the temporary cMBString dies, so the result owns its bytes.
std::string Utf8Of(cWString const& s)
{
    return cMBString(s, cWString::eUTF8).Chars();
}

class SetupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gFolder = mFolder.Path();
        cPlatformHooks platform;
        platform.resourceDir = [] { return gFolder; };
        SetPlatformHooks(platform);
        cToolHooks tools;
        tools.configHome = [] { return gFolder; };
        SetToolHooks(tools);
        OpenHeadlessScreen();
        delete HImage.page;
        HImage.page = nullptr;
    }
    // The default hooks go back last, so closing the screen and freeing the projects still run
    // with the hooks from SetUp. The folder itself is a member and outlives this call.
    void TearDown() override
    {
        CloseHeadlessScreen();
        MultiProject_Shutdown();
        MultiProject_FreePageBuffers();
        ULShutDown();
        SetToolHooks(cToolHooks());
        SetPlatformHooks(cPlatformHooks());
    }
    // Writes the preset list below the resource folder, replacing an earlier one. The stream is a
    // temporary, so the text is flushed and the file closed by the end of the statement.
    void Presets(std::string const& text)
    {
        std::string const data = mFolder.Path() + "/data";
        std::system(("mkdir -p '" + data + "'").c_str());
        std::ofstream(data + "/pagesize.conf") << text;
    }
    TempFolder mFolder;
};

// Runs the reader on text in memory instead of a file on disk. The stream is opened for reading
// only, so the const_cast never leads to a write, and it works on the bytes of the string itself,
// which must stay alive until fclose. The callback reaches the result list through the data
// pointer.
std::vector<PageConfEntry> Read(std::string const& text, PageConfEntry const& defaults)
{
    std::vector<PageConfEntry> out;
    std::FILE* file = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    ReadPageSizes(file, defaults, 1022, [](PageConfEntry const& e, void* data) {
        static_cast<std::vector<PageConfEntry>*>(data)->push_back(e);
        return true;
    }, &out);
    std::fclose(file);
    return out;
}

TEST(PageSizes, TheFileIsReadEntryByEntryWithDefaults)
{
    PageConfEntry defaults{};
    defaults.width = 720;
    defaults.height = 576;
    defaults.frameRate = 25.0;
    defaults.aspect = 1.0;
    // Each line tries one rule: an entry before the section, a section name in another case with
    // letters after it, a key that does not start with Config, a quoted name with a space, a quote
    // left open, a decimal comma, a line without an equals sign, and an entry in the next section.
    std::string const text = "# presets\nConfig=Ignored 1 1\n"
                             "  [pagesizeXY]\n"
                             "config=PAL 720 576 25 1.067 2\n"
                             "Other=Nope 1 2\n"
                             "ConfigWide = \"Video/HD wide\" 1920 1080 29.97\n"
                             "Config1=\"Open quote 640 480\n"
                             "Config2=Small 320 240 2,5 1\n"
                             "Config3 no sign\n"
                             "[Next]\nConfig=After 1 1\n";
    std::vector<PageConfEntry> const e = Read(text, defaults);
    // PAL, HD wide, Open quote and Small are left. Ignored comes before the section, Other is not
    // a Config key, Config3 has no equals sign, and After belongs to another section.
    ASSERT_EQ(e.size(), 4u);
    EXPECT_STREQ(e[0].name, "PAL");
    EXPECT_EQ(e[0].fieldOrder, 2);
    EXPECT_DOUBLE_EQ(e[0].aspect, 1.067);
    EXPECT_STREQ(e[1].name, "Video/HD wide");
    EXPECT_DOUBLE_EQ(e[1].frameRate, 29.97);
    // The line ends after the rate, so the aspect comes from the defaults.
    EXPECT_DOUBLE_EQ(e[1].aspect, 1.0);
    // An open quote takes the rest of the line: every number keeps its default.
    EXPECT_STREQ(e[2].name, "Open quote 640 480");
    EXPECT_EQ(e[2].width, 720);
    // Numbers are read in the C locale: "2,5" stops after 2.
    EXPECT_EQ(e[3].width, 320);
    EXPECT_DOUBLE_EQ(e[3].frameRate, 2.0);
    EXPECT_DOUBLE_EQ(e[3].aspect, 1.0);
}

TEST_F(SetupTest, ThePanelListHoldsAtMost127Entries)
{
    std::string text = "[PageSize]\n";
    // The width equals the entry's number, so it is never 0, the value that marks the end of the
    // list below.
    for (int i = 1; i <= 130; ++i)
        text += "Config=P" + std::to_string(i) + " " + std::to_string(i) + " 10 25 1 0\n";
    Presets(text);
    PageConfEntry* list = GetPageConf(false);
    ASSERT_NE(list, nullptr);
    int filled = 0;
    // The index is tested before the slot is read, so a list without an end mark cannot take the
    // loop past the array.
    while (filled < kPageConfCount && list[filled].width != 0)
        ++filled;
    EXPECT_EQ(filled, 127);
    // P126 would have index 125 if the file's entries began at slot 0. It sits at 126, so they
    // begin one slot later and the last four of the 130 find no room.
    EXPECT_STREQ(list[126].name, "P126");
    EXPECT_EQ(list[127].width, 0);
    // The caller owns the list and releases it with free, not delete.
    std::free(list);
    // The program's list is read once a run: check it where nothing read it before.
    EXPECT_IN_FRESH_PROCESS({
        EXPECT_EQ(GetConfigPageSize().size(), 130u);
        EXPECT_EQ(Utf8Of(NewProjectPresetName(5, 10, 25.0, 1.0, 0)), "P5");
    });
}

TEST(PageSizes, TypedValuesAreBounded)
{
    // Sides are held to 1..32767. 1e12 does not fit an int, so the bound has to be applied while
    // the value is still a double.
    EXPECT_EQ(BoundPageSide(0), 1);
    EXPECT_EQ(BoundPageSide(-7), 1);
    EXPECT_EQ(BoundPageSide(1e12), 32767);
    // The ratio goes to the nearer end of 0.25..4.
    EXPECT_EQ(BoundPageRatio(5), 4.0);
    EXPECT_EQ(BoundPageRatio(0), 0.25);
    // A rate in the one range is kept as it is; another is the default.
    EXPECT_EQ(BoundPageRate(500), 500.0);
    // Unlike sides and ratios, a rate out of range does not go to the nearest end: both 0 and 1e9
    // give 30.
    EXPECT_EQ(BoundPageRate(0.01), 0.01);
    EXPECT_EQ(BoundPageRate(0), 30.0);
    EXPECT_EQ(BoundPageRate(1e9), 30.0);
    // An unknown order becomes 0, not the nearest known one.
    EXPECT_EQ(BoundFieldOrder(7), 0);
}

TEST_F(SetupTest, TheDefaultNameSkipsOpenProjects)
{
    // The base comes from the string table, so the expected name does not depend on the wording of
    // the text.
    std::string const base = GetLocalString(28720);
    ASSERT_NE(MultiProject_NewEx(16, 16, (base + "-01").c_str(), 25.0, 1.0, 0, 0), nullptr);
    ASSERT_NE(MultiProject_NewEx(16, 16, (base + "-02").c_str(), 25.0, 1.0, 0, 0), nullptr);
    EXPECT_EQ(Utf8Of(DefaultNewProjectName()), base + "-03");
}

TEST(Templates, FileNamesKeepOnlyPlainCharacters)
{
    // A slash left in the name would make the file land in a subfolder.
    EXPECT_EQ(TemplateFileName("a/b:c"), "a_b_c");
    EXPECT_EQ(TemplateFileName("My tpl-1_v2.x"), "My tpl-1_v2.x");
    // Replacement goes byte by byte: each 0xe9 becomes one underscore and the t between them
    // stays.
    EXPECT_EQ(TemplateFileName("\xe9t\xe9"), "_t_");
}

TEST_F(SetupTest, ATemplateRebuildsLayersMarksAndSettings)
{
    // The ratio is given as 1/1.5 because the template stores its inverse, so the file is expected
    // to say 1.5.
    cMultiProject* source = MultiProject_NewEx(64, 48, "/tmp/films/source.vlm", 24.0, 1.0 / 1.5, 0, 0);
    ASSERT_NE(source, nullptr);
    // With the layer a new project already has, this makes four, numbered 0 to 3 from FirstLayer
    // on.
    for (int i = 0; i < 3; ++i)
        PUNewLayer(source, nullptr);
    int index = 0;
    cLayer* third = nullptr;
    for (cLayer* l = source->FirstLayer(); l; l = cMultiProject::NextLayer(l), ++index) {
        // Name and density both carry the index, so a layer that is lost, doubled or out of order
        // shows up after the rebuild.
        std::snprintf(l->mName, sizeof l->mName, "L%d", index);
        l->mDensity = 100 + index;
        if (index == 2)
            third = l;
    }
    PUChangeCurrentLayer(third, 0);
    source->mMarks.Append(10);
    source->mMarks.Append(25);
    source->mMarks.Append(40);
    // The rebuilt project is created with first frame 0, so a 7 found there can only come from the
    // template.
    ASSERT_TRUE(source->SetFirstFrame(7));
    std::system(("mkdir -p '" + ProjectTemplatesFolder() + "'").c_str());
    std::string const path = ProjectTemplatesFolder() + "/" + TemplateFileName("a/b:c");
    ASSERT_TRUE(WriteProjectTemplate(source, path, "a/b:c"));
    cFileConfig stored(cFileSystemPath(cWString(path.c_str(), cWString::eUTF8)));
    // Each mark is followed by a space, the last one too.
    EXPECT_EQ(Utf8Of(stored.Get(L"project", L"marks", cWString())), "10 25 40 ");
    // Only the last part of the project's path is stored, without its folders.
    EXPECT_EQ(Utf8Of(stored.Get(L"project", L"projectname", cWString())), "source.vlm");
    EXPECT_DOUBLE_EQ(stored.Get(L"project", L"aspectratio", 0.0), 1.5);
    EXPECT_EQ(stored.Get(L"project", L"currentlayer", -1), 2);

    cMultiProject* made = MultiProject_NewEx(64, 48, "made", 24.0, 1.0, 0, 0);
    ASSERT_NE(made, nullptr);
    // The template is asked for by its file name, a_b_c, not by the title a/b:c it was saved
    // under.
    BuildProjectFromTemplate(made, cWString(L"a_b_c"));
    ASSERT_EQ(made->mLayerCount, 4);
    index = 0;
    for (cLayer* l = made->FirstLayer(); l; l = cMultiProject::NextLayer(l), ++index) {
        EXPECT_EQ(std::string(l->mName), "L" + std::to_string(index));
        EXPECT_EQ(l->mDensity, 100 + index);
    }
    EXPECT_EQ(std::string(made->mCurrentLayer->mName), "L2");
    ASSERT_EQ(made->mMarks.Count(), 3);
    EXPECT_EQ(made->mMarks[0], 10);
    EXPECT_EQ(made->mMarks[2], 40);
    EXPECT_EQ(made->FirstFrame(), 7);

    // A layer count beyond the layer sections builds the described layers only.
    stored.Set(L"project", L"layercount", 50);
    // The file now claims 50 layers but still has sections for four. Saving through the same
    // object overwrites the template built from above.
    stored.Set(L"project", L"currentlayer", 0);
    ASSERT_EQ(stored.SaveFile(), nullptr);
    cMultiProject* bounded = MultiProject_NewEx(64, 48, "bounded", 24.0, 1.0, 0, 0);
    EXPECT_TRUE(BuildProjectFromTemplate(bounded, cWString(L"a_b_c")));
    EXPECT_EQ(bounded->mLayerCount, 4);
}

// The name is used as it stands, so callers pass one that is already a plain file name. A second
// call with the same name replaces the template.
void WriteTemplate(std::string const& name, std::string const& text)
{
    std::system(("mkdir -p '" + ProjectTemplatesFolder() + "'").c_str());
    std::ofstream(ProjectTemplatesFolder() + "/" + name) << text;
}

// A template holds the frames and the images a project file may: one whose
// frames go past those a project holds, or whose layers ask more image
// records than memory takes, is refused whole, said once with its path, and
// the project stays as it was made.
TEST_F(SetupTest, ATemplatePastTheFramesOrTheMemoryOfAProjectIsRefusedWhole)
{
    // The refusals below are recognised by words of their message, so the shipped texts have to be
    // loaded first.
    ShippedTexts texts;
    ASSERT_TRUE(texts.Loaded());
    std::string const L = std::to_string(nLimits::kFrameNumber);
    std::string const head = "[project]\nname=t\nlayercount=1\n";
    // Each layer an animation over every frame a project holds.
    std::string many = "[project]\nname=t\nlayercount=4000\n";
    // Each of these layers spans 2 * kFrameNumber + 1 frames, and there are 4000 of them. Every
    // range is allowed by itself; only the total is too much.
    for (int i = 0; i < 4000; ++i)
        many += "[layer" + std::to_string(i) + "]\ntype=2\nfirstimage=-" + L + "\nlastimage=" + L + "\n";
    // The damaged range covers 4294967295 frames, more than a 32-bit int can count. The two stills
    // miss the limit by a single frame, which pins the bound itself, and the last case sits
    // exactly on it at both ends and is taken.
    struct Case {
        char const* what;
        std::string text;
        char const* said; // a part of the one message; null: taken
    } const cases[] = {
        {"the shipped sprite with a damaged range",
         head + "[layer0]\nname=Sprite\ntype=2\nfirstimage=-2147483647\nlastimage=2147483647\n", "damaged"},
        {"a still past the last frame", head + "[layer0]\nfirstimage=0\nlastimage=" + std::to_string(nLimits::kFrameNumber + 1) + "\n", "damaged"},
        {"a still before the first frame", head + "[layer0]\nfirstimage=-" + std::to_string(nLimits::kFrameNumber + 1) + "\n", "damaged"},
        {"a first frame past the last", "[project]\nstartframe=2000000000\n", "damaged"},
        {"animations beyond memory", many, "Not enough memory"},
        {"a still over every frame", head + "[layer0]\nfirstimage=-" + L + "\nlastimage=" + L + "\n", nullptr},
    };
    for (Case const& c : cases) {
        WriteTemplate("t", c.text);
        // The project starts at frame 3, not 0, so a first frame that was reset or overwritten is
        // noticed. The template that is taken names no start frame and leaves the 3 too.
        cMultiProject* project = MultiProject_NewEx(64, 48, "made", 24.0, 1.0, 0, 3);
        ASSERT_NE(project, nullptr);
        // Created just before the build, so that the messages it holds are those of this case.
        cHeard heard;
        bool const taken = BuildProjectFromTemplate(project, cWString(L"t"));
        cLayer const* layer = project->FirstLayer();
        EXPECT_EQ(project->mLayerCount, 1) << c.what;
        EXPECT_EQ(project->FirstFrame(), 3) << c.what;
        if (!c.said) {
            EXPECT_TRUE(taken) << c.what;
            EXPECT_TRUE(heard.Said().empty()) << c.what;
            EXPECT_EQ(layer->Start(), -nLimits::kFrameNumber) << c.what;
            EXPECT_EQ(layer->Stop(), nLimits::kFrameNumber) << c.what;
            continue;
        }
        EXPECT_FALSE(taken) << c.what;
        ASSERT_EQ(heard.Said().size(), 1u) << c.what;
        EXPECT_NE(heard.Said().front().find(c.said), std::string::npos) << c.what << ": " << heard.Said().front();
        EXPECT_NE(heard.Said().front().find(ProjectTemplatesFolder() + "/t"), std::string::npos) << c.what;
        // The layer must still be the still on frame 0 that the project was made with: a refused
        // template may not leave a type or a range behind.
        EXPECT_EQ(layer->mType, kLayerStill) << c.what;
        EXPECT_EQ(layer->Start(), 0) << c.what;
        EXPECT_EQ(layer->Stop(), 0) << c.what;
    }
}

// The layer sections of a template cost each the same, however many there are
// (a layer made with its name, never one searched for), and a pending quit
// stops their reading with the project as it was made.
TEST_F(SetupTest, ATemplateOfManyLayersIsBuiltInTimeLinearInThemAndStopsOnAQuit)
{
    auto write = [](int layers) {
        std::string text = "[project]\nname=many\nlayercount=" + std::to_string(layers) + "\n";
        for (int i = 0; i < layers; ++i)
            text += "[layer" + std::to_string(i) + "]\nname=L" + std::to_string(i) + "\n";
        WriteTemplate("many", text);
    };
    // Gives the better of two runs in processor time, which keeps other load on the machine out of
    // the result. The clock starts after the project is made, so only the build is measured, and
    // each project is deleted before the next run.
    auto seconds = [](int layers) {
        double best = 1e9;
        for (int run = 0; run < 2; ++run) {
            cMultiProject* project = MultiProject_NewEx(16, 16, "many", 24.0, 1.0, 0, 0);
            auto const start = cCpuClock::now();
            bool const taken = BuildProjectFromTemplate(project, cWString(L"many"));
            best = std::min(best, CpuSecondsSince(start));
            EXPECT_TRUE(taken);
            EXPECT_EQ(project->mLayerCount, layers);
            MultiProject_Delete(project);
        }
        return best;
    };
    constexpr int kLayers = 12000;
    write(kLayers);
    double const once = seconds(kLayers);
    write(4 * kLayers);
    // 48000 layers against 12000. The limit of 8 lies twofold above the linear factor of 4 and
    // twofold below the quadratic 16, which leaves room for noise on both sides.
    double const fourTimes = seconds(4 * kLayers);
    // Linear: about 4; made one by one with a search among the names, 16.
    EXPECT_LT(fourTimes, 8 * once) << once << " s, then " << fourTimes << " s";

    cMultiProject* project = MultiProject_NewEx(16, 16, "quit", 24.0, 1.0, 0, 0);
    // Raised only once the project exists, so the quit meets the build and not the making of the
    // project.
    RaiseQuitSignal();
    bool const taken = BuildProjectFromTemplate(project, cWString(L"many"));
    // Read before the flags are cleared: the build has to stop on the quit without using it up, so
    // that the rest of the program still sees it. The clearing then keeps the quit from reaching
    // later tests.
    bool const pending = QuitPending();
    TakeQuitSignalFlag();
    NeedConfirmQuit(false);
    QuitWithoutAsking(false);
    EXPECT_TRUE(pending);
    EXPECT_FALSE(taken);
    EXPECT_EQ(project->mLayerCount, 1);
}

TEST(ModifyProject, RotationKeepAspectAndTheNewSize)
{
    // Angles are cut towards zero to a multiple of 90: 135 gives 90, -100 gives -90 and 89 gives
    // 0.
    EXPECT_EQ(ModifyRotation(135), 90);
    EXPECT_EQ(ModifyRotation(-100), -90);
    EXPECT_EQ(ModifyRotation(89), 0);
    // 360 * 576 / 720 is 288, and the next line goes back the same way. In the third, 1 * 100 /
    // 720 is about 0.14 and would come out as 0 without the lower bound of 1.
    EXPECT_EQ(KeepAspectHeight(360, 720, 576), 288);
    EXPECT_EQ(KeepAspectWidth(288, 720, 576), 360);
    EXPECT_EQ(KeepAspectHeight(1, 720, 100), 1); // never 0
    // An odd number of quarter turns swaps the sides, an even number keeps them. 450 is five
    // quarter turns, so it swaps like 90.
    struct Case {
        int rotation, w, h;
    } const cases[] = {{90, 576, 720}, {-90, 576, 720}, {180, 720, 576}, {-180, 720, 576}, {450, 576, 720}};
    for (Case const& c : cases) {
        int w = 0, h = 0;
        RotatedPageSize(720, 576, c.rotation, &w, &h);
        EXPECT_EQ(w, c.w) << c.rotation;
        EXPECT_EQ(h, c.h) << c.rotation;
    }
}

// What the Project Size panel showed in its frame fields (first, last, current)
// while it ran.
std::vector<std::string> gFrameFields;

// Runs as a post event, so it may be called when no panel is up. It reads only from a valid panel,
// and only the first time.
void ReadFrameFields()
{
    HReq* panel = HImage.lockReq;
    if (!panel || !IsValidReq(panel) || !gFrameFields.empty())
        return;
    for (int id : {35, 36, 37})
        gFrameFields.push_back(Utf8Of(AIGetTextButton(panel, id)));
}

// Leaves stack below the caller full of printable bytes, as earlier calls leave it.
[[gnu::noinline]] void DirtyStack()
{
    char volatile junk[32768];
    // The values run from 'q' to 'w' and are never 0, so a text buffer that is not filled and
    // ended properly would show letters after its time code. The volatile array keeps the writes
    // from being dropped, and noinline gives them a stack frame of their own.
    for (std::size_t i = 0; i < sizeof junk; ++i)
        junk[i] = char('q' + i % 7);
}

TEST_F(SetupTest, TheProjectSizePanelShowsItsFramesAsTimeCodesAndNothingElse)
{
    cMultiProject* project = MultiProject_NewEx(64, 48, "tc", 25.0, 1.0, 0, 0);
    ASSERT_NE(project, nullptr);
    project->mTimeCodeMode = 1;
    gFrameFields.clear();
    // Has to come before the panel opens, since the next chance to run anything is after it has
    // closed.
    AIRegisterPostEvent(cFunctor0(&ReadFrameFields));
    DirtyStack();
    // Without input the panel is cancelled once it runs.
    EXPECT_FALSE(OpenModifyProjectPanel(project));
    // Taken off before the first ASSERT, which would leave the test and keep the reader registered
    // for later ones.
    AIUnregisterPostEvent(cFunctor0(&ReadFrameFields));
    ASSERT_EQ(gFrameFields.size(), 3u);
    for (std::string const& text : gFrameFields)
        EXPECT_TRUE(std::regex_match(text, std::regex("[0-9]{2}:[0-9]{2}:[0-9]{2}:[0-9]{2}"))) << "\"" << text << "\"";
}

// Rows in two colours by turns: rows 0, 2, ... even, rows 1, 3, ... odd.
void FillRowsByTurns(RGBABlock* block, Pixel even, Pixel odd)
{
    for (int y = 0; y < block->height; ++y)
        std::fill_n(block->pixels + std::size_t(y) * std::size_t(block->width), block->width, y % 2 ? odd : even);
}

// Returns null when no block can be had. Otherwise the caller owns the block and frees it with
// rgbablock_free.
RGBABlock* RowsByTurns(int w, int h, Pixel even, Pixel odd)
{
    RGBABlock* block = AllocBlock(w, h);
    if (block)
        FillRowsByTurns(block, even, odd);
    return block;
}

// The two colours differ in every component, so a blend of them equals neither and Count, which
// wants exact matches, would show it.
Pixel const kEvenRows = nPixel::Make(255, 200, 40, 10), kOddRows = nPixel::Make(255, 10, 90, 220);

long Count(RGBABlock const* block, Pixel p)
{
    return long(std::count(block->pixels, block->pixels + std::size_t(block->width) * std::size_t(block->height), p));
}

// A field spreads over its frame through a work block kept for the next frame
// (made again for another size); without room for one the frame stays as it was.
TEST(FieldPreview, AFieldIsSpreadThroughAKeptWorkBlockOrNotAtAll)
{
    RGBABlock* frame = RowsByTurns(4, 5, kEvenRows, kOddRows);
    ASSERT_NE(frame, nullptr);
    RGBABlock* work = nullptr;
    // The work block starts as null and is made by the call. All 4 * 5 = 20 pixels then have the
    // odd rows' colour.
    ASSERT_TRUE(SpreadField(frame, work, nField::kOddField));
    EXPECT_EQ(Count(frame, kOddRows), 20);
    ASSERT_NE(work, nullptr);
    // Compared as a set, so the call may exchange the two blocks, but a newly made one would be
    // noticed.
    std::set<RGBABlock*> const blocks{frame, work};
    FillRowsByTurns(frame, kEvenRows, kOddRows);
    ASSERT_TRUE(SpreadField(frame, work, nField::kEvenField));
    EXPECT_EQ(Count(frame, kEvenRows), 20);
    EXPECT_EQ((std::set<RGBABlock*>{frame, work}), blocks);

    rgbablock_free(frame);
    // 3 by 2 no longer fits the 4 by 5 work block, which has to take the new size.
    frame = RowsByTurns(3, 2, kEvenRows, kOddRows);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(SpreadField(frame, work, nField::kOddField));
    EXPECT_EQ(Count(frame, kOddRows), 6);
    EXPECT_EQ(work->width, 3);
    EXPECT_EQ(work->height, 2);

    // The kept block has to go first; with it the call would need no memory and the limit would
    // not be felt.
    rgbablock_free(work);
    work = nullptr;
    FillRowsByTurns(frame, kEvenRows, kOddRows);
    SetOutsideMemoryLimit(16);
    bool const spread = SpreadField(frame, work, nField::kEvenField);
    // Lifted before the checks, so that nothing after the call runs under the limit.
    SetOutsideMemoryLimit(0);
    EXPECT_FALSE(spread);
    EXPECT_EQ(work, nullptr);
    // Row 0 still has its 3 even pixels, and index 3, the first pixel of row 1 at width 3, is
    // still odd.
    EXPECT_EQ(Count(frame, kEvenRows), 3);
    EXPECT_EQ(frame->pixels[3], kOddRows);
    rgbablock_free(frame);
    rgbablock_free(work);
}

// The Project Size panel's preview (its picture rows) at each field of its first frame.
std::vector<std::vector<Pixel>> gFieldPreviews;

void ReadFieldPreviews()
{
    HReq* panel = HImage.lockReq;
    if (!panel || !IsValidReq(panel) || !gFieldPreviews.empty())
        return;
    cMultiProject const* project = cMultiProject::Current();
    int const w = project->mWidth, h = project->mHeight;
    for (int slider : {0, 1}) {
        // Slider positions 0 and 1: the first frame's first and second field.
        AISliderMsg m{};
        m.id = 38;
        m.posX = slider;
        // Sends the message that letting go of the slider would send, so the panel draws its
        // preview through its own handler before the image is read.
        AISequenceFonc(panel, kAIMsgSliderRelease, &m);
        RGBABlock const* block = AIGetButtonImage(panel, 32, 0);
        if (!block)
            return;
        // The picture is centred in a button image that may be larger, so only the middle w by h
        // pixels are copied and the margin is left out.
        int const x0 = (block->width - w) / 2, y0 = (block->height - h) / 2;
        std::vector<Pixel> shown;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                shown.push_back(block->pixels[std::size_t(y) * std::size_t(block->width) + std::size_t(x)]);
        gFieldPreviews.push_back(shown);
    }
}

// A project with fields is previewed one field at a time, spread over the
// whole frame: the field's rows as they are, the other field's rebuilt from
// them, so rows in two colours by turns show the chosen field's colour throughout.
TEST_F(SetupTest, TheProjectSizePanelPreviewsTheChosenFieldOverTheWholeFrame)
{
    int const w = 16, h = 12;
    // Order 1 shows the odd rows first and order 2 the even rows, so the same picture must give
    // the two colours in opposite sequence.
    struct {
        int order;
        Pixel first, second;
    } const cases[] = {{1, kOddRows, kEvenRows}, {2, kEvenRows, kOddRows}};
    // The layers' images live in the image cache.
    SetFastSaveDir(nullptr);
    SetCacheMemSize(std::int64_t(1) << 26);
    ASSERT_EQ(InitCaches(), 1);
    for (auto const& c : cases) {
        cMultiProject* project = MultiProject_NewEx(w, h, "fields", 25.0, 1.0, c.order, 0);
        ASSERT_NE(project, nullptr);
        ASSERT_NE(project->mCurrentLayer, nullptr);
        RGBABlock* frame = RowsByTurns(w, h, kEvenRows, kOddRows);
        ASSERT_NE(frame, nullptr);
        project->mCurrentLayer->Compress(frame, 0, nullptr);
        rgbablock_free(frame);
        // Without this the second case would be checked against the previews of the first.
        gFieldPreviews.clear();
        AIRegisterPostEvent(cFunctor0(&ReadFieldPreviews));
        EXPECT_FALSE(OpenModifyProjectPanel(project));
        AIUnregisterPostEvent(cFunctor0(&ReadFieldPreviews));
        ASSERT_EQ(gFieldPreviews.size(), 2u) << c.order;
        for (int field : {0, 1}) {
            std::vector<Pixel> const& shown = gFieldPreviews[std::size_t(field)];
            Pixel const want = field == 0 ? c.first : c.second;
            int wrong = -1;
            for (std::size_t i = 0; i < shown.size() && wrong < 0; ++i)
                if (shown[i] != want)
                    wrong = int(i) / w;
            EXPECT_EQ(wrong, -1) << "order " << c.order << ", field " << field << ": row " << wrong << " is not the field's";
        }
    }
}

// The inked columns of each text row of the Project Size panel's summary
// while it ran.
std::vector<std::vector<bool>> gSummaryRows;

void ReadSummary()
{
    HReq* panel = HImage.lockReq;
    if (!panel || !IsValidReq(panel) || !gSummaryRows.empty())
        return;
    RGBABlock const* block = AIGetButtonImage(panel, 1, 0);
    if (!block)
        return;
    // Lines start at rows 8, 22, 36 and 50: their letters from 4 rows above.
    for (int top = 4; top + 14 <= block->height; top += 14) {
        // A column counts as inked when any of the 14 pixel rows of its line has a visible pixel.
        // The windows begin at 4, 18, 32 and 46, so the four lines the test asks for need an image
        // at least 60 rows high.
        std::vector<bool> inked(std::size_t(block->width), false);
        for (int y = top; y < top + 14; ++y)
            for (int x = 0; x < block->width; ++x)
                if (nPixel::Alpha(block->pixels[std::size_t(y) * std::size_t(block->width) + std::size_t(x)]) != 0)
                    inked[std::size_t(x)] = true;
        gSummaryRows.push_back(inked);
    }
}

// The summary of the project shows each value whole and apart from the next
// label: the longest field order inside the box, a blank run between the
// left column's values and the right column's labels.
TEST_F(SetupTest, TheProjectSizeSummaryShowsItsValuesWholeAndApart)
{
    ShippedTexts texts;
    ASSERT_TRUE(texts.Loaded());
    cMultiProject* project = MultiProject_NewEx(1280, 720, "Storyboard", 12.0, 1.0, 2, 0);
    ASSERT_NE(project, nullptr);
    gSummaryRows.clear();
    AIRegisterPostEvent(cFunctor0(&ReadSummary));
    EXPECT_FALSE(OpenModifyProjectPanel(project));
    AIUnregisterPostEvent(cFunctor0(&ReadSummary));
    ASSERT_GE(gSummaryRows.size(), 4u);
    for (std::size_t row = 0; row < gSummaryRows.size(); ++row) {
        std::vector<bool> const& inked = gSummaryRows[row];
        int const width = int(inked.size());
        // Ink in the last three columns is taken as a value that was cut off or touches the edge.
        EXPECT_FALSE(inked[std::size_t(width - 1)] || inked[std::size_t(width - 2)] || inked[std::size_t(width - 3)])
            << "row " << row << " runs to the box's edge";
        if (row == 1 || row == 2) { // the rows of two columns
            // On a row without ink, first stays at the width and last at -1. The scan below then
            // does not run, widest stays 0 and the row fails.
            int first = width, last = -1, widest = 0;
            for (int x = 0; x < width; ++x)
                if (inked[std::size_t(x)]) {
                    first = std::min(first, x);
                    last = x;
                }
            // Measures the longest blank run between the first and the last ink, so the margins do
            // not count. Ink up to column 39 and again from 52 gives a run of 12, which is enough.
            for (int x = first, run = 0; x <= last; ++x) {
                run = inked[std::size_t(x)] ? 0 : run + 1;
                widest = std::max(widest, run);
            }
            EXPECT_GE(widest, 10) << "row " << row << ": a value runs into the next label";
        }
    }
}

} // namespace

namespace {

TEST_F(SetupTest, TheNewProjectPanelCreatesTheProjectFromItsValues)
{
    MultiProject_NewEx(16, 16, "first", 25.0, 1.0, 0, 0);
    // Projects are counted by asking for index 0, 1, 2 and so on until none comes back. Only the
    // difference matters, so projects that are already open do no harm.
    int const before = [] {
        int n = 0;
        while (PUEnumProjects(n))
            ++n;
        return n;
    }();
    // The panel's values outlive the panel, so they are set back to their defaults before it
    // opens.
    NewProjectValues() = cNewProjectValues();
    OpenNewProjectMenu();
    HReq* req = NewProjectReq();
    ASSERT_NE(req, nullptr);
    // Typed values are bounded.
    AISetTextButton(req, 40, cWString(L"0"));
    AISetTextButton(req, 44, cWString(L"5"));
    AISetTextButton(req, 46, cWString(L"0"));
    for (int id : {40, 44, 46}) {
        // Putting text in a field is not enough: the value is bounded when the field's gadget-up
        // message arrives, so one is sent for each.
        AIGadgetMsg m{};
        m.id = id;
        AINewPFonc(req, kAIMsgGadgetUp, &m);
    }
    EXPECT_EQ(NewProjectValues().width, 1);
    EXPECT_EQ(Utf8Of(AIGetTextButton(req, 44)), "4.000");
    // A rate outside the one range is refused, the rate kept; one inside it is
    // taken as it is.
    EXPECT_EQ(Utf8Of(AIGetTextButton(req, 46)), "30.000");
    AISetTextButton(req, 46, cWString(L"500"));
    AIGadgetMsg rate{};
    rate.id = 46;
    AINewPFonc(req, kAIMsgGadgetUp, &rate);
    EXPECT_EQ(Utf8Of(AIGetTextButton(req, 46)), "500.000");
    // Set directly, without a field message, since the project is made from these values and not
    // from the text on screen.
    NewProjectValues().width = 40;
    NewProjectValues().height = 30;
    AIGadgetMsg create{};
    create.id = 70;
    AINewPFonc(req, kAIMsgGadgetUp, &create);
    // Creating the project also closes the panel, so req must not be used after this point.
    EXPECT_EQ(NewProjectReq(), nullptr);
    int after = 0;
    while (PUEnumProjects(after))
        ++after;
    EXPECT_EQ(after, before + 1);
    ASSERT_NE(cMultiProject::Current(), nullptr);
    EXPECT_EQ(cMultiProject::Current()->mWidth, 40);
    // The ratio typed as 5 was bounded to 4, and the project holds its inverse, 1/4.
    EXPECT_DOUBLE_EQ(cMultiProject::Current()->mPixelRatio, 0.25);
}

} // namespace
