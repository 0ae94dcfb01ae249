#include "core/fileconfig.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "layerpanel/modifyproject.h"
#include "layerpanel/newproject.h"
#include "layerpanel/pagesizes.h"
#include "layerpanel/template.h"
#include "platform/platformhooks.h"
#include "requester/aimessage.h"
#include "requester/aitextbutton.h"
#include "project/himage.h"
#include "project/layer.h"
#include "project/layerchange.h"
#include "project/multiproject.h"
#include "project/newlayer.h"
#include "project/projectchange.h"
#include "project/undolist.h"
#include "tests/core/tempfolder.h"
#include "tests/requester/headlessscreen.h"
#include "tools/toolhooks.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string gFolder;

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
    void TearDown() override
    {
        CloseHeadlessScreen();
        MultiProject_Shutdown();
        MultiProject_FreePageBuffers();
        ULShutDown();
        SetToolHooks(cToolHooks());
        SetPlatformHooks(cPlatformHooks());
    }
    void Presets(std::string const& text)
    {
        std::string const data = mFolder.Path() + "/data";
        std::system(("mkdir -p '" + data + "'").c_str());
        std::ofstream(data + "/pagesize.conf") << text;
    }
    TempFolder mFolder;
};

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
    ASSERT_EQ(e.size(), 4u);
    EXPECT_STREQ(e[0].name, "PAL");
    EXPECT_EQ(e[0].fieldOrder, 2);
    EXPECT_DOUBLE_EQ(e[0].aspect, 1.067);
    EXPECT_STREQ(e[1].name, "Video/HD wide");
    EXPECT_DOUBLE_EQ(e[1].frameRate, 29.97);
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
    for (int i = 1; i <= 130; ++i)
        text += "Config=P" + std::to_string(i) + " " + std::to_string(i) + " 10 25 1 0\n";
    Presets(text);
    PageConfEntry* list = GetPageConf(false);
    ASSERT_NE(list, nullptr);
    int filled = 0;
    while (filled < kPageConfCount && list[filled].width != 0)
        ++filled;
    EXPECT_EQ(filled, 127);
    EXPECT_STREQ(list[126].name, "P126");
    EXPECT_EQ(list[127].width, 0);
    std::free(list);
    EXPECT_EQ(GetConfigPageSize().size(), 130u);
    EXPECT_EQ(Utf8Of(NewProjectPresetName(5, 10, 25.0, 1.0, 0)), "P5");
}

TEST(PageSizes, TypedValuesAreBounded)
{
    EXPECT_EQ(BoundPageSide(0), 1);
    EXPECT_EQ(BoundPageSide(-7), 1);
    EXPECT_EQ(BoundPageSide(1e12), 32767);
    EXPECT_EQ(BoundPageRatio(5), 4.0);
    EXPECT_EQ(BoundPageRatio(0), 0.25);
    EXPECT_EQ(BoundPageRate(0), 0.01);
    EXPECT_EQ(BoundPageRate(1e9), 200.0);
    EXPECT_EQ(BoundFieldOrder(7), 0);
}

TEST_F(SetupTest, TheDefaultNameSkipsOpenProjects)
{
    std::string const base = GetLocalString(28720);
    ASSERT_NE(MultiProject_NewEx(16, 16, (base + "-01").c_str(), 25.0, 1.0, 0, 0), nullptr);
    ASSERT_NE(MultiProject_NewEx(16, 16, (base + "-02").c_str(), 25.0, 1.0, 0, 0), nullptr);
    EXPECT_EQ(Utf8Of(DefaultNewProjectName()), base + "-03");
}

TEST(Templates, FileNamesKeepOnlyPlainCharacters)
{
    EXPECT_EQ(TemplateFileName("a/b:c"), "a_b_c");
    EXPECT_EQ(TemplateFileName("My tpl-1_v2.x"), "My tpl-1_v2.x");
    EXPECT_EQ(TemplateFileName("\xe9t\xe9"), "_t_");
}

TEST_F(SetupTest, ATemplateRebuildsLayersMarksAndSettings)
{
    cMultiProject* source = MultiProject_NewEx(64, 48, "/tmp/films/source.vlm", 24.0, 1.0 / 1.5, 0, 0);
    ASSERT_NE(source, nullptr);
    for (int i = 0; i < 3; ++i)
        PUNewLayer(source, nullptr);
    int index = 0;
    cLayer* third = nullptr;
    for (cLayer* l = source->FirstLayer(); l; l = cMultiProject::NextLayer(l), ++index) {
        std::snprintf(l->mName, sizeof l->mName, "L%d", index);
        l->mDensity = 100 + index;
        if (index == 2)
            third = l;
    }
    PUChangeCurrentLayer(third, 0);
    source->mMarks.Append(10);
    source->mMarks.Append(25);
    source->mMarks.Append(40);
    source->mFirstFrame = 7;
    std::system(("mkdir -p '" + ProjectTemplatesFolder() + "'").c_str());
    std::string const path = ProjectTemplatesFolder() + "/" + TemplateFileName("a/b:c");
    ASSERT_TRUE(WriteProjectTemplate(source, path, "a/b:c"));
    cFileConfig stored(cFileSystemPath(cWString(path.c_str(), cWString::eUTF8)));
    EXPECT_EQ(Utf8Of(stored.Get(L"project", L"marks", cWString())), "10 25 40 ");
    EXPECT_EQ(Utf8Of(stored.Get(L"project", L"projectname", cWString())), "source.vlm");
    EXPECT_DOUBLE_EQ(stored.Get(L"project", L"aspectratio", 0.0), 1.5);
    EXPECT_EQ(stored.Get(L"project", L"currentlayer", -1), 2);

    cMultiProject* made = MultiProject_NewEx(64, 48, "made", 24.0, 1.0, 0, 0);
    ASSERT_NE(made, nullptr);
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
    EXPECT_EQ(made->mFirstFrame, 7);

    // A layer count beyond the layer sections builds the described layers only.
    stored.Set(L"project", L"layercount", 50);
    stored.Set(L"project", L"currentlayer", 0);
    ASSERT_EQ(stored.SaveFile(), nullptr);
    cMultiProject* bounded = MultiProject_NewEx(64, 48, "bounded", 24.0, 1.0, 0, 0);
    BuildProjectFromTemplate(bounded, cWString(L"a_b_c"));
    EXPECT_EQ(bounded->mLayerCount, 4);
}

TEST(ModifyProject, RotationKeepAspectAndTheNewSize)
{
    EXPECT_EQ(ModifyRotation(135), 90);
    EXPECT_EQ(ModifyRotation(-100), -90);
    EXPECT_EQ(ModifyRotation(89), 0);
    EXPECT_EQ(KeepAspectHeight(360, 720, 576), 288);
    EXPECT_EQ(KeepAspectWidth(288, 720, 576), 360);
    EXPECT_EQ(KeepAspectHeight(1, 720, 100), 1); // never 0
    struct Case {
        int rotation, w, h;
    } const cases[] = {{90, 576, 720}, {-90, 576, 720}, {180, 720, 576}, {-180, 720, 576}, {450, 576, 720}};
    for (Case const& c : cases) {
        int w = 0, h = 0;
        RotatedPageSize(720, 576, c.rotation, &w, &h);
        EXPECT_EQ(w, c.w) << c.rotation;
        EXPECT_EQ(h, c.h) << c.rotation;
    }
    EXPECT_EQ(PageSizeText("New: %d x %d px", 576, 720), "New: 576 x 720 px");
    // A text that is not the expected pattern is never used as a format.
    EXPECT_EQ(PageSizeText("%s %n %d", 3, 4), "3 x 4");
}

} // namespace

namespace {

TEST_F(SetupTest, TheNewProjectPanelCreatesTheProjectFromItsValues)
{
    MultiProject_NewEx(16, 16, "first", 25.0, 1.0, 0, 0);
    int const before = [] {
        int n = 0;
        while (PUEnumProjects(n))
            ++n;
        return n;
    }();
    NewProjectValues() = cNewProjectValues();
    OpenNewProjectMenu();
    HReq* req = NewProjectReq();
    ASSERT_NE(req, nullptr);
    // Typed values are bounded.
    AISetTextButton(req, 40, cWString(L"0"));
    AISetTextButton(req, 44, cWString(L"5"));
    AISetTextButton(req, 46, cWString(L"0"));
    for (int id : {40, 44, 46}) {
        AIGadgetMsg m{};
        m.id = id;
        AINewPFonc(req, kAIMsgGadgetUp, &m);
    }
    EXPECT_EQ(NewProjectValues().width, 1);
    EXPECT_EQ(Utf8Of(AIGetTextButton(req, 44)), "4.000");
    EXPECT_EQ(Utf8Of(AIGetTextButton(req, 46)), "0.010");
    NewProjectValues().width = 40;
    NewProjectValues().height = 30;
    AIGadgetMsg create{};
    create.id = 70;
    AINewPFonc(req, kAIMsgGadgetUp, &create);
    EXPECT_EQ(NewProjectReq(), nullptr);
    int after = 0;
    while (PUEnumProjects(after))
        ++after;
    EXPECT_EQ(after, before + 1);
    ASSERT_NE(cMultiProject::Current(), nullptr);
    EXPECT_EQ(cMultiProject::Current()->mWidth, 40);
    EXPECT_DOUBLE_EQ(cMultiProject::Current()->mPixelRatio, 0.25);
}

} // namespace
