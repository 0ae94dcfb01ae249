// The start panel driven by queued input: the fields hold their values to
// their ranges, OK sizes the first project and writes [Config], Escape and
// Quit end the program, hand-edited [Config] values are held on reading, and
// without a display the panel answers as Return does.
#include "core/limits.h"
#include "project/framelimit.h"
#include "app/prefs.h"
#include "app/startmenu.h"
#include "core/localstring.h"
#include "core/warn.h"
#include "core/mbstring.h"
#include "layerpanel/modifyproject.h"
#include "layerpanel/pagesizes.h"
#include "layerpanel/template.h"
#include "platform/quitflag.h"
#include "platform/textdrawing.h"
#include "project/himage.h"
#include "project/layer.h"
#include "project/multiproject.h"
#include "project/projectchange.h"
#include "raster/blocklimits.h"
#include "requester/aitextbutton.h"
#include "requester/hreq.h"
#include "tests/requester/headlessscreen.h"

#include "configfixture.h"
#include "panelinput.h"
#include "tests/support/heard.h"
#include "tests/tools/toolstate.h"

#include <cmath>
#include <functional>
#include <initializer_list>
#include <utility>
#include <map>
#include <string>
#include <vector>

using namespace nPanelInput;

namespace {

std::string Utf8(cWString const& s)
{
    return cMBString(s, cWString::eUTF8).Chars();
}

class StartPanel : public ConfigTreeTest {
protected:
    void SetUp() override
    {
        ConfigTreeTest::SetUp();
        Start();
        OpenHeadlessScreen();
        TextDrawingConfig("DejaVu Sans", 11.0);
        ASSERT_EQ(MultiProject_Init(), 1);
        Final = 0;
        NeedConfirmQuit(false);
        Template(cWString());
        FreshStartValues();
        Install();
        sgWatch = [this](HReq* panel) {
            if (panel != StartReq)
                return;
            for (int id : {kStartWidth, kStartHeight, kStartRatio, kStartRate, kStartFirstFrame, kStartName})
                mFields[id] = Utf8(AIGetTextButton(panel, id));
            mPreset = Label(panel, kStartPreset);
        };
    }
    void TearDown() override
    {
        Remove();
        MultiProject_Shutdown();
        MultiProject_FreePageBuffers();
        // The shared drawing context names the project just deleted.
        ForgetToolState();
        CloseHeadlessScreen();
        Final = 0;
        NeedConfirmQuit(false);
        FreshStartValues();
        ConfigTreeTest::TearDown();
    }
    // The values a fresh program starts with: they outlive each panel, and a
    // later test that starts as the program does takes them.
    static void FreshStartValues()
    {
        CurWidth = 640;
        CurHeight = 480;
        CurFrate = 30.0;
        CurRatio = 1.0;
        CurField = 0;
        CurFType = 0;
        CurFNum = 1;
    }
    static std::string Config(wchar_t const* key) { return Utf8(LoadPrefString(L"Config", key, L"<none>")); }
    // [Config] keys as a hand-edited file holds them (the panel reads the file).
    static void Configure(std::initializer_list<std::pair<wchar_t const*, wchar_t const*>> keys)
    {
        for (auto const& [key, value] : keys)
            SavePrefString(L"Config", key, value);
        ASSERT_EQ(SaveConfigPrefs(), 1);
    }

    ScopedTable mTexts{ProgramTexts()};
    std::map<int, std::string> mFields; // the fields as last seen while the panel was open
    std::string mPreset;
};

TEST_F(StartPanel, FieldsHoldTheirRanges)
{
    struct Case {
        char const* name;
        std::function<void(HReq*)> act;
        int field;
        std::string shown;
        std::function<bool()> value;
    } const cases[] = {
        {"width 0", [](HReq* p) { Enter(p, kStartWidth, "0"); }, kStartWidth, "1", [] { return CurWidth == 1; }},
        {"huge height", [](HReq* p) { Enter(p, kStartHeight, "99999999"); }, kStartHeight,
         std::to_string(nLimits::kPageSide), [] { return CurHeight == nLimits::kPageSide; }},
        {"ratio 3", [](HReq* p) { Enter(p, kStartRatio, "3"); }, kStartRatio, "2.000", [] { return CurRatio == 2.0; }},
        {"ratio 0.2", [](HReq* p) { Enter(p, kStartRatio, "0.2"); }, kStartRatio, "0.450",
         [] { return CurRatio == 0.45; }},
        // A rate in the one range is kept as it is; one outside it is refused.
        {"rate 120", [](HReq* p) { Enter(p, kStartRate, "120"); }, kStartRate, "120.000", [] { return CurFrate == 120; }},
        {"rate 0.5", [](HReq* p) { Enter(p, kStartRate, "0.5"); }, kStartRate, "0.500", [] { return CurFrate == 0.5; }},
        {"rate 1000.5", [](HReq* p) { Enter(p, kStartRate, "1000.5"); }, kStartRate, "30.000",
         [] { return CurFrate == 30; }},
        {"first frame at 12 fps: a day",
         [](HReq* p) {
             Enter(p, kStartRate, "12");
             Enter(p, kStartFirstFrame, "3000000");
         },
         kStartFirstFrame, std::to_string(86399 * 12), [] { return CurFNum == 86399 * 12; }},
        {"first frame at 25 fps: the frame numbers a project file holds",
         [](HReq* p) {
             Enter(p, kStartRate, "25");
             Enter(p, kStartFirstFrame, "3000000");
         },
         kStartFirstFrame, std::to_string(nLimits::kFrameNumber), [] { return CurFNum == nLimits::kFrameNumber; }},
        // Letters are filtered out as they are typed.
        {"letters", [](HReq* p) { Enter(p, kStartWidth, "7x2"); }, kStartWidth, "72", [] { return CurWidth == 72; }},
    };
    for (auto const& c : cases) {
        Configure({{L"FrameRate", L"30"}});
        OnOpen(c.act);
        mFields.clear();
        EXPECT_EQ(OpenStartMenu(), 1) << c.name;
        EXPECT_EQ(mFields[c.field], c.shown) << c.name;
        EXPECT_TRUE(c.value()) << c.name;
        EXPECT_EQ(StartReq, nullptr) << c.name;
        EXPECT_EQ(sgReqList.Count(), 0) << c.name;
    }
    // No preset matches: the page is named by text 1072.
    EXPECT_EQ(mPreset, GetLocalString(1072));
    EXPECT_EQ(mPreset, "Custom");
}

TEST_F(StartPanel, ReturnTakesThePageAndWritesConfig)
{
    Configure({{L"PageWidth", L"320"}, {L"PageHeight", L"200"}, {L"Ratio", L"0.9"}});
    OnOpen([](HReq* p) {
        Enter(p, kStartRate, "24");
        Enter(p, kStartName, "walk cycle");
        Return();
    });
    ASSERT_EQ(OpenStartMenu(), 1);
    cMultiProject* project = cMultiProject::Current();
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->mWidth, 320);
    EXPECT_EQ(project->mHeight, 200);
    EXPECT_EQ(HImage.page->width, 320);
    EXPECT_DOUBLE_EQ(project->mPixelRatio, 1.0 / 0.9);
    EXPECT_EQ(project->mFrameRate, 24.0);
    EXPECT_EQ(project->FirstFrame(), 1);
    EXPECT_STREQ(project->mName, "walk cycle");
    // Without a template the first layer becomes an animation layer.
    ASSERT_NE(project->mCurrentLayer, nullptr);
    EXPECT_EQ(project->mCurrentLayer->mType, 2);
    EXPECT_EQ(cMultiProject::ProjectCount(), 1);

    std::map<std::wstring, std::string> const expected = {
        {L"PageWidth", "320"},  {L"PageHeight", "200"}, {L"FrameRate", "24.000000"}, {L"Ratio", "0.900000"},
        {L"Field", "0"},        {L"FType", "0"},        {L"StartFrame", "1"},        {L"Template", ""},
    };
    for (auto const& [key, value] : expected)
        EXPECT_EQ(Utf8(LoadPrefString(L"Config", key.c_str(), L"<none>")), value == "" ? "<none>" : value)
            << cMBString(key.c_str()).Chars();
    EXPECT_EQ(Final, 0);
}

// Without a display nobody sees the panel's movie: it is not opened, and the
// panel asks for no ticks that would keep it waiting.
TEST_F(StartPanel, WithoutADisplayTheMovieIsNotPlayed)
{
    Write(Resources() + "/data/Plimsa.dip", Read(VELMORA_SOURCE_DIR "/resources/data/Plimsa.dip"));
    bool ticks = true;
    OnOpen([&](HReq* p) {
        ticks = (p->grab & (kGrabTicks | kGrabTicksNoWait)) != 0;
        Return();
    });
    ASSERT_EQ(OpenStartMenu(), 1);
    EXPECT_FALSE(ticks);
}

TEST_F(StartPanel, EscapeAndQuitEndTheProgramWritingNothing)
{
    std::function<void(HReq*)> const ways[] = {
        [](HReq*) { Escape(); },
        [](HReq* p) { ClickOn(p, kStartQuit); },
    };
    for (auto const& way : ways) {
        Final = 0;
        OnOpen(way);
        EXPECT_EQ(OpenStartMenu(), 0);
        EXPECT_EQ(Final, 1);
        EXPECT_EQ(Config(L"PageWidth"), "<none>");
        EXPECT_EQ(cMultiProject::Current()->mWidth, 1);
        EXPECT_EQ(sgReqList.Count(), 0);
    }
}

TEST_F(StartPanel, HandEditedConfigIsHeldToItsRanges)
{
    Configure({{L"PageWidth", L"320"},
               {L"PageHeight", L"200"},
               {L"FrameRate", L"500"},
               {L"Ratio", L"nan"},
               {L"Field", L"7"},
               {L"FType", L"-4"},
               {L"StartFrame", L"999999999"}});
    ChangeConfig(cConfigManager::Instance()->GetCurrentConfigName());
    EXPECT_EQ(CurWidth, 320);
    EXPECT_EQ(CurHeight, 200);
    EXPECT_EQ(CurFrate, 500.0);
    EXPECT_EQ(CurRatio, 0.45);
    EXPECT_EQ(CurField, 2);
    EXPECT_EQ(CurFType, 0);
    EXPECT_EQ(CurFNum, nLimits::kFrameNumber);
}

namespace {

// The warnings given while `act` runs.
std::vector<std::string> Warned(std::function<void()> const& act)
{
    cHeard heard(cHeard::kWarnings | cHeard::kNotices);
    act();
    return heard.Said();
}

} // namespace

// A stored page side that is no side (below one, or no number), and a stored
// rate outside the one range: the default is taken, the warning says why, and
// the configuration keeps what it holds, as for a page too large.
TEST_F(StartPanel, StoredValuesOutsideTheirRangesAreRefusedWithAMessage)
{
    struct Case {
        wchar_t const* key;
        wchar_t const* value;
        char const* starts; // the sides or the rate's message
        char const* says;
    } const cases[] = {
        {L"PageWidth", L"-1", "-1 ", "a page needs at least one pixel each way"},
        {L"PageWidth", L"0", "0 ", "a page needs at least one pixel each way"},
        {L"PageWidth", L"nan", "0 ", "a page needs at least one pixel each way"},
        {L"PageHeight", L"abc", "640 ", "a page needs at least one pixel each way"},
        {L"FrameRate", L"0", "A frame rate", "between 0.01 and 1000 frames a second"},
        {L"FrameRate", L"1000.5", "A frame rate", "between 0.01 and 1000 frames a second"},
        {L"FrameRate", L"abc", "A frame rate", "between 0.01 and 1000 frames a second"},
    };
    for (Case const& c : cases) {
        std::string const what = Utf8(c.value);
        Configure({{L"PageWidth", L"640"}, {L"PageHeight", L"480"}, {L"FrameRate", L"24"}, {c.key, c.value}});
        std::vector<std::string> const said =
            Warned([] { ChangeConfig(cConfigManager::Instance()->GetCurrentConfigName()); });
        ASSERT_EQ(said.size(), 1u) << what;
        EXPECT_EQ(said[0].find(c.starts), 0u) << what << ": " << said[0];
        EXPECT_NE(said[0].find(c.says), std::string::npos) << what << ": " << said[0];
        EXPECT_EQ(CurWidth, 640) << what;
        EXPECT_EQ(CurHeight, 480) << what;
        EXPECT_EQ(CurFrate, std::wstring(c.key) == L"FrameRate" ? 30.0 : 24.0) << what;
        // OK takes the page shown and keeps the stored value.
        OnOpen([](HReq*) { Return(); });
        Warned([] { EXPECT_EQ(OpenStartMenu(), 1); });
        EXPECT_EQ(Config(c.key), what) << what;
    }
}

// On a machine of 24 GiB a page of 30000 x 30000 does not fit with the blocks it
// holds: read from the configuration it gives the default page; typed, OK makes
// no page of it.
// The modify-project panel takes a typed rate as the start panel does: within
// the one range as it is, another refused with the message, the rate kept.
TEST_F(StartPanel, TheModifyProjectPanelTakesARateOnlyInTheOneRange)
{
    ASSERT_EQ(OpenStartMenu(), 1);
    cMultiProject* project = cMultiProject::Current();
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(project->mFrameRate.Set(25.0));
    constexpr int kRate = 12;
    static std::vector<std::string> shown;
    shown.clear();
    Steps({[](HReq* p) { Enter(p, kRate, "1000.5"); },
           [](HReq* p) {
               shown.push_back(Utf8(AIGetTextButton(p, kRate)));
               Enter(p, kRate, "500");
           },
           [](HReq* p) {
               shown.push_back(Utf8(AIGetTextButton(p, kRate)));
               Escape();
           }});
    std::vector<std::string> const said = Warned([project] { EXPECT_FALSE(OpenModifyProjectPanel(project)); });
    EXPECT_EQ(shown, (std::vector<std::string>{"25.000", "500.000"}));
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("between 0.01 and 1000 frames a second"), std::string::npos) << said[0];
}

TEST_F(StartPanel, APageTooLargeForTheMemoryIsNotMade)
{
    SetOutsideMemoryLimit(std::uint64_t(24) << 30);
    Configure({{L"PageWidth", L"30000"}, {L"PageHeight", L"30000"}});
    ChangeConfig(cConfigManager::Instance()->GetCurrentConfigName());
    EXPECT_EQ(CurWidth, 640);
    EXPECT_EQ(CurHeight, 480);

    Configure({{L"PageWidth", L"320"}, {L"PageHeight", L"200"}});
    OnOpen([](HReq* p) {
        Enter(p, kStartWidth, "30000");
        Enter(p, kStartHeight, "30000");
        Return();
    });
    EXPECT_EQ(OpenStartMenu(), 0);
    SetOutsideMemoryLimit(0);
    EXPECT_EQ(cMultiProject::Current()->mWidth, 1);
    EXPECT_EQ(cMultiProject::Current()->mHeight, 1);
    EXPECT_EQ(Config(L"PageWidth"), "320");
}

TEST_F(StartPanel, WithoutInputTheConfiguredPageIsTaken)
{
    ASSERT_EQ(OpenStartMenu(), 1);
    EXPECT_EQ(cMultiProject::Current()->mWidth, 640);
    EXPECT_EQ(cMultiProject::Current()->mHeight, 480);
    EXPECT_EQ(Config(L"PageWidth"), "640");
    EXPECT_EQ(Config(L"FrameRate"), "30.000000");
    EXPECT_EQ(mFields[kStartName], "Untitled-01");

    // A quit request from the system during the panel: headless, the page is
    // still taken and the request stays for the main loop to shut down.
    NeedConfirmQuit(true);
    ASSERT_EQ(OpenStartMenu(), 1);
    EXPECT_EQ(NeedConfirmQuit(), 1);
    EXPECT_EQ(Final, 0);
}

// In time-code mode the first frame's field shows the whole time code, at the
// longest rate's width.
TEST_F(StartPanel, TheFirstFrameFieldHoldsAWholeTimeCode)
{
    Configure({{L"FType", L"1"}, {L"StartFrame", L"1"}, {L"FrameRate", L"29.970000"}});
    int room = 0, width = 0;
    std::string shown;
    sgWatch = [&](HReq* panel) {
        if (panel != StartReq)
            return;
        HMenu const* g = ChercheBoutonReq(panel, kStartFirstFrame);
        if (!g || !g->text)
            return;
        shown = Utf8(g->text->text);
        width = StringLength(g->text->text);
        room = (g->right - 2) - (g->left + 3) + 1; // as the field draws its text
    };
    ASSERT_EQ(OpenStartMenu(), 1);
    EXPECT_EQ(shown, "00:00:00:01");
    EXPECT_LE(width, room) << shown;
}

TEST_F(StartPanel, DeletingTheConfigurationAsksFirst)
{
    Configure({{L"PageWidth", L"320"}});
    // Escape answers the question no: nothing is deleted.
    OnOpen([](HReq* p) {
        ClickOn(p, kStartKillConfig);
        Escape();
    });
    ASSERT_EQ(OpenStartMenu(), 1);
    EXPECT_EQ(CurWidth, 320);
    // Return answers yes: the configuration starts again from the model.
    OnOpen([](HReq* p) {
        ClickOn(p, kStartKillConfig);
        Return();
    });
    ASSERT_EQ(OpenStartMenu(), 1);
    EXPECT_EQ(CurWidth, 640);
    EXPECT_EQ(mFields[kStartWidth], "640");
    EXPECT_EQ(Config(L"PageWidth"), "640");
}

TEST(PageSizeName, ExactMatchNamesThePreset)
{
    ScopedTable texts(ProgramTexts());
    std::vector<cPageSize> presets(2);
    presets[0] = {cWString(L"Video/PAL"), 720, 576, 25.0, 1.067, 2};
    presets[1] = {cWString(L"Square"), 640, 480, 30.0, 1.0, 0};
    struct Case {
        int w, h;
        double rate, ratio;
        int field;
        char const* name;
    } const cases[] = {
        {720, 576, 25.0, 1.067, 2, "Video PAL"},
        {640, 480, 30.0, 1.0, 0, "Square"},
        {640, 480, 25.001, 1.0, 0, "Custom"},
        {640, 480, 30.0, 1.0, 1, "Custom"},
    };
    for (Case const& c : cases)
        EXPECT_EQ(Utf8(PageSizeName(presets, c.w, c.h, c.rate, c.ratio, c.field)), c.name) << c.name;
    EXPECT_EQ(Utf8(PageSizeName({}, 640, 480, 30.0, 1.0, 0)), "Custom");
    // A day of whole frames, no further than the frame numbers a project file holds.
    EXPECT_EQ(FirstFrameLimit(12.5), 86399 * 12);
    EXPECT_EQ(FirstFrameLimit(29.97), nLimits::kFrameNumber);
    EXPECT_EQ(FirstFrameLimit(1000.0), nLimits::kFrameNumber);
}

} // namespace
