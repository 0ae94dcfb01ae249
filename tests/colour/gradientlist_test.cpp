// The gradient list, its preferences and the gradient editor panel, headless.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "colour/gradient/gradient.h"
#include "colour/gradient/gradienteditor.h"
#include "colour/gradient/gradienthooks.h"
#include "colour/gradient/gradientlist.h"
#include "core/fileconfig.h"
#include "core/mbstring.h"
#include "platform/platformhooks.h"
#include "requester/aimessage.h"
#include "requester/aitextbutton.h"
#include "tests/requester/headlessscreen.h"

namespace {

// Stored as section, slash, key. It outlives a SaveGradPrefs, which is what lets a test save, load
// again and compare.
std::map<std::wstring, std::wstring> sgPrefs;
cFileConfig* sgConfig = nullptr;
int sgToolDry = 0;

// An empty stored value counts as missing and yields the default. The text is cut to the buffer's
// size, and the length returned is that of the text after cutting.
int LoadPref(cWString const& section, cWString const& key, char* buffer, cWString const& def, int size)
{
    auto it = sgPrefs.find(std::wstring(section.Chars()) + L"/" + key.Chars());
    cMBString text(it == sgPrefs.end() || it->second.empty() ? def : cWString(it->second.c_str()));
    std::snprintf(buffer, std::size_t(size), "%s", text.Chars());
    return int(std::strlen(buffer));
}

int SavePref(cWString const& section, cWString const& key, cWString const& value)
{
    sgPrefs[std::wstring(section.Chars()) + L"/" + key.Chars()] = value.Chars();
    return 1;
}

// Backs the gradient list with a map for single preferences and a cFileConfig for the gradients
// themselves. Tests call LoadGradPrefs on their own, so they can plant values beforehand.
class GradientListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sgPrefs.clear();
        sgConfig = new cFileConfig();
        cPlatformHooks platform;
        platform.loadPrefString = LoadPref;
        platform.savePrefString = SavePref;
        SetPlatformHooks(platform);
        cGradientHooks hooks;
        hooks.getAPen = [] { return nPixel::Make(255, 10, 20, 30); };
        hooks.getBPen = [] { return nPixel::Make(255, 200, 210, 220); };
        hooks.configFile = [] { return sgConfig; };
        hooks.toolDry = [](int) { ++sgToolDry; };
        SetGradientHooks(hooks);
    }
    void TearDown() override
    {
        // Must come first: it writes the gradients into the configuration through the hooks, then
        // frees the panel and the list. The hooks and the configuration may go only afterwards. It
        // also has to cope with a test that has already saved and has no panel left.
        SaveGradPrefs();
        SetGradientHooks(cGradientHooks());
        SetPlatformHooks(cPlatformHooks());
        delete sgConfig;
        sgConfig = nullptr;
    }
    static int CurrentIndex() { return GradientList().Position(sgToolGradientPanel->mGradient); }
};

} // namespace

TEST_F(GradientListTest, FirstStartGivesTheBuiltIns)
{
    // Before the preferences are loaded there is no panel, so there is no row to return and any
    // position gives 0.
    EXPECT_EQ(GetColorGradient(), nullptr);
    EXPECT_EQ(GetFullGradientPos(3.0), 0u);
    LoadGradPrefs();
    ASSERT_NE(sgToolGradientPanel, nullptr);
    EXPECT_EQ(GradientList().Count(), 8);
    EXPECT_EQ(CurrentIndex(), 0);
    // Loading creates the panel's data without opening a requester.
    EXPECT_EQ(sgToolGradientPanel->mReq, nullptr);
    EXPECT_EQ(sgToolGradientPanel->mWidth, 278);
    EXPECT_EQ(sgPickCol, nPixel::Make(255, 255, 0, 0));
    // The rows follow the pens; the same static rows every call.
    const Pixel* row = GetColorGradient();
    EXPECT_EQ(row, GetColorGradient());
    EXPECT_EQ(row[0], nPixel::Make(255, 10, 20, 30));
}

TEST_F(GradientListTest, SteppingWrapsAndSettingsAreKeptInRange)
{
    LoadGradPrefs();
    // From the first of eight, stepping back wraps to index 7, and stepping on from there returns
    // to 0.
    PrevGradient();
    EXPECT_EQ(CurrentIndex(), 7);
    NextGradient();
    EXPECT_EQ(CurrentIndex(), 0);
    NextGradient();
    NextGradient();
    NextGradient(); // red to blue
    Pixel full[256];
    // A null colour row is allowed, and just the full row is filled.
    sgToolGradientPanel->mGradient->SampleGradients(nullptr, full, 256);
    // Positions are cut to whole numbers and held within 0 to 255: -3 reads entry 0, 12.9 entry
    // 12, 300 entry 255.
    EXPECT_EQ(GetFullGradientPos(-3.0), full[0]);
    EXPECT_EQ(GetFullGradientPos(12.9), full[12]);
    EXPECT_EQ(GetFullGradientPos(300.0), full[255]);
    GradSetNoise(2);
    // The setter returns the value it replaces, here the 2 set just before.
    EXPECT_EQ(GradSetNoise(5), 2);
    GradSetNoise(1000);
    EXPECT_EQ(GetColorGradientNoise(), 100);
    // Written straight into the member, past any setter, so it is the reading side that has to
    // limit it.
    sgToolGradientPanel->mGradient->mDither = -4;
    EXPECT_EQ(GetColorGradientDithering(), 0);
    DefaultGradient();
    EXPECT_EQ(GradientList().Count(), 8);
    EXPECT_EQ(CurrentIndex(), 0);
}

TEST_F(GradientListTest, PreferencesRoundTrip)
{
    // Narrower than the panel allows, so the width is raised to 278.
    sgPrefs[L"Gradient/WIN_W"] = L"100";
    sgPrefs[L"Gradient/Color"] = L"1 2 300";
    LoadGradPrefs();
    EXPECT_EQ(sgToolGradientPanel->mWidth, 278);
    // A colour part above 255 keeps its low byte: 300 becomes 44.
    EXPECT_EQ(sgPickCol, nPixel::Make(255, 1, 2, 300 & 0xff));
    NextGradient();
    NextGradient();
    InvertGradient();
    GradientList()[2]->mName = L"Mine";
    // Saving also tears down: afterwards the panel is null and the list is empty, so a second
    // LoadGradPrefs starts from what was stored.
    SaveGradPrefs();
    EXPECT_EQ(sgToolGradientPanel, nullptr);
    EXPECT_EQ(GradientList().Count(), 0);
    EXPECT_EQ(GetColorGradient(), nullptr);
    NextGradient(); // nothing without the panel

    LoadGradPrefs();
    ASSERT_EQ(GradientList().Count(), 8);
    EXPECT_EQ(CurrentIndex(), 2);
    EXPECT_EQ(Compare(GradientList()[2]->mName, cWString(L"Mine")), 0);
    // Inverted white to black: black first.
    EXPECT_EQ(GradientList()[2]->ColorPoints()[0].Color, nPixel::Make(255, 0, 0, 0));
}

TEST_F(GradientListTest, DamagedPreferencesKeepACurrentGradient)
{
    // The gradients are those whose sections are there (the built-ins, saved by
    // the first pass), whatever the count says.
    for (auto [num, pos] : {std::pair{L"-3", L"0"}, {L"2", L"99"}, {L"32767", L"-1"}, {L"0", L"7"}}) {
        sgPrefs[L"Gradient/NumGradient"] = num;
        sgPrefs[L"Gradient/PosGradient"] = pos;
        LoadGradPrefs();
        EXPECT_EQ(GradientList().Count(), 8) << num;
        EXPECT_EQ(CurrentIndex(), std::wstring(pos) == L"7" ? 7 : 0) << num << " " << pos;
        SaveGradPrefs();
    }
    // A list grown short leaves no section of the gradients it no longer holds.
    sgConfig->Set(L"Gradient 12", L"Name", L"stale");
    LoadGradPrefs();
    ASSERT_EQ(GradientList().Count(), 9);
    // The higher index goes first, because removing 7 would shift 8 down. The list holds pointers,
    // so the object is deleted separately from its entry.
    for (int i : {8, 7}) {
        delete GradientList()[i];
        GradientList().Remove(i);
    }
    SaveGradPrefs();
    EXPECT_FALSE(sgConfig->Exists(L"Gradient 12"));
    EXPECT_FALSE(sgConfig->Exists(L"Gradient 7"));
    // Seven gradients are left, in sections 0 to 6.
    EXPECT_TRUE(sgConfig->Exists(L"Gradient 6"));
}

// The editor panel on a requester of the headless screen.
class GradientEditorTest : public GradientListTest {
protected:
    void SetUp() override
    {
        // The screen has to exist before the panel opens its requester on it. The preferences come
        // next, since the panel does not exist until they are loaded.
        OpenHeadlessScreen();
        GradientListTest::SetUp();
        LoadGradPrefs();
        NextGradient();
        NextGradient();
        NextGradient(); // red (255, 0, 0) at 0 to blue (0, 0, 255) at 1
        mPanel = sgToolGradientPanel;
        mPanel->OpenEditGradient();
        // Stops here on failure, so no test body runs with a panel that has no requester.
        ASSERT_NE(mPanel->mReq, nullptr);
        mG = mPanel->mGradient;
    }
    void TearDown() override
    {
        // The base frees the panel while the screen is still open; closing the screen first would
        // take it away from under the requester.
        GradientListTest::TearDown();
        CloseHeadlessScreen();
    }
    // Builds the message a gadget would send, with unnamed fields zero, and passes it straight to
    // the panel. The return value is the panel's own.
    int Send(int message, int id, double x = 0, double y = 0, int buttons = 1, int step = 0)
    {
        AIGadgetMsg m{};
        m.id = id;
        m.x = x;
        m.y = y;
        m.buttons = buttons;
        m.step = step;
        return mPanel->AIMsg(mPanel->mReq, message, &m);
    }
    // The x in the colour bar of a gradient position.
    double BarX(double t) const { return 1.0 + t * (mPanel->mColorImage->width - 2); }

    cPanelGradientEditor* mPanel = nullptr;
    cGradient* mG = nullptr;
};

TEST_F(GradientEditorTest, TablesOfARedToBlueRamp)
{
    mPanel->GradUpdate();
    const Pixel* t = mPanel->mColorTable;
    auto rgb = [](unsigned r, unsigned g, unsigned b) { return nPixel::Make(255, r, g, b); };
    EXPECT_EQ(t[0], rgb(255, 0, 0));
    EXPECT_EQ(t[1], rgb(253, 0, 0));
    // The numbers fix the table's rounding. After entry 0, a nonzero channel lies one below a
    // straight ramp over 255 steps: entry 127 would be 128, 0, 127 there and is 127, 0, 126 here.
    EXPECT_EQ(t[127], rgb(127, 0, 126));
    EXPECT_EQ(t[128], rgb(126, 0, 127));
    EXPECT_EQ(t[255], rgb(0, 0, 254));
    // The gradient is opaque, so multiplying by alpha changes nothing and both tables must agree.
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(mPanel->mFullTable[i], t[i]) << i;
    // A mid point of 0 counts as 0.01 here: 0.005 is half of that, so a quarter of the blend.
    // cGradient itself uses 0.001.
    EXPECT_EQ(cPanelGradientEditor::MakeGradC(rgb(255, 0, 0), rgb(0, 0, 255), 0, 1, 0.0, 0.005), rgb(191, 0, 63));
}

TEST_F(GradientEditorTest, PressesAddSelectAndDragPoints)
{
    // Below the colour bar, away from the points: a point of the A colour.
    ASSERT_EQ(Send(kAIMsgGadgetDown, 14, BarX(0.5), 30), 1);
    ASSERT_EQ(mG->ColorPoints().Count(), 3);
    EXPECT_EQ(mG->mCurrent, 1);
    EXPECT_EQ(mG->ColorPoints()[1].Color, nPixel::Make(255, 10, 20, 30));
    // Dragged past its right neighbour it stops 0.0001 short.
    Send(kAIMsgGadgetTrack, 14, BarX(1.0), 30);
    EXPECT_DOUBLE_EQ(mG->ColorPoints()[1].Pos, 1.0 - 0.0001);
    // The end points do not move.
    Send(kAIMsgGadgetDown, 14, BarX(0.0), 30);
    EXPECT_EQ(mG->mCurrent, 0);
    Send(kAIMsgGadgetTrack, 14, BarX(0.4), 30);
    EXPECT_EQ(mG->ColorPoints()[0].Pos, 0.0);

    // A mid point on a segment without length stays as it is.
    mG->ColorPoint(1).Pos = 1.0;
    mG->mTypeC = 2;
    mG->mCurrent = 1;
    Send(kAIMsgGadgetTrack, 14, BarX(0.2), 2);
    EXPECT_EQ(mG->ColorPoints()[1].MPos, 0.5);
    // Point 0 has a segment with length, so here the drag takes effect, and a mid point of exactly
    // 0 may be stored.
    mG->mCurrent = 0;
    Send(kAIMsgGadgetTrack, 14, BarX(0.0), 2);
    EXPECT_EQ(mG->ColorPoints()[0].MPos, 0.0);

    // The alpha bar adds opaque points; indexes from a damaged file are ignored.
    Send(kAIMsgGadgetDown, 15, BarX(0.3), 30);
    ASSERT_EQ(mG->AlphaPoints().Count(), 3);
    EXPECT_EQ(mG->AlphaPoints()[1].Alpha, 255);
    mG->mCurrent = 77;
    Send(kAIMsgMiniSlider, 104, 0, 0, 0, 1);
    Send(kAIMsgGadgetTrack, 15, BarX(0.5), 30);
    Send(kAIMsgGadgetUp, 101);
    EXPECT_EQ(mG->AlphaPoints().Count(), 3);
}

TEST_F(GradientEditorTest, OpacityTextAndSlider)
{
    Send(kAIMsgGadgetDown, 15, BarX(0.5), 30);
    ASSERT_EQ(mG->mTypeC, 1);
    // Refers into the list itself, so points must not be added or removed while it is in use.
    int& alpha = mG->AlphaPoint(mG->mCurrent).Alpha;
    // The field holds percent, the point a byte: 50 gives 127.5, cut to 127. 150 is limited to 100
    // and the field is rewritten to match.
    for (auto [typed, stored, shown] : {std::tuple{L"50", 127, L"50"}, {L"100", 255, L"100"}, {L"150", 255, L"100"}}) {
        AISetTextButton(mPanel->mReq, 103, cWString(typed));
        Send(kAIMsgGadgetUp, 103);
        EXPECT_EQ(alpha, stored) << typed;
        EXPECT_EQ(Compare(AIGetTextButton(mPanel->mReq, 103), cWString(shown)), 0);
    }
    alpha = 100;
    Send(kAIMsgMiniSlider, 104, 0, 0, 0, 5);
    // A step is one percent of 255, cut towards zero: 5 steps give 12.75, so 12 is added, and -1
    // gives -2.55, so 2 is taken off, from 112 to 110.
    EXPECT_EQ(alpha, 112);
    Send(kAIMsgMiniSlider, 104, 0, 0, 0, -1);
    EXPECT_EQ(alpha, 110);
    // Noise typed past the range is kept within it, and the preview draws with
    // settings that came from outside the range.
    AISetTextButton(mPanel->mReq, 7, cWString(L"250"));
    Send(kAIMsgGadgetUp, 7);
    EXPECT_EQ(mG->mNoise, 100);
    mG->mNoise = 100000;
    mG->mDither = -100000;
    mPanel->RefreshGrad();
    mG->mNoise = -7;
    mG->mDither = 5000;
    mPanel->RefreshGrad();
    EXPECT_EQ(mPanel->mResultImage->rows[0][0], nPixel::Make(255, 0, 0, 0));
}

TEST_F(GradientEditorTest, CallbacksOfABoundEditor)
{
    // Static, so that lambdas without captures can count in them, and therefore set to zero by
    // hand at the start.
    static int modified, changed, closed;
    modified = changed = closed = 0;
    // The editor works on this object directly, so it has to be deleted before the object goes out
    // of scope.
    cGradient own(4);
    auto* bound = new cPanelGradientEditor(&own);
    ASSERT_NE(bound->mReq, nullptr);
    EXPECT_EQ(bound->mX, 200);
    EXPECT_EQ(bound->mHeight, 217);
    EXPECT_EQ(bound->mRowY, 193);
    bound->SetModifiedCB(cFunctor0([] { ++modified; }));
    bound->SetChangedCB(cFunctor0([] { ++changed; }));
    bound->SetClosedCB(cFunctor0([] { ++closed; }));
    AIGadgetMsg m{};
    // Gadget 6 inverts the gradient: red to blue now starts with blue. One press gives exactly one
    // changed call.
    m.id = 6;
    bound->AIMsg(bound->mReq, kAIMsgGadgetUp, &m);
    EXPECT_EQ(changed, 1);
    EXPECT_GT(modified, 0);
    EXPECT_EQ(own.ColorPoints()[0].Color, nPixel::Make(255, 0, 0, 255));
    // Reset in place: the same object, the default gradient.
    m.id = 4;
    bound->AIMsg(bound->mReq, kAIMsgGadgetUp, &m);
    EXPECT_EQ(own.ColorPoints()[0].Type, ePointAPen);
    // Noted before the delete, since a bound gradient is no member of the list and closing its
    // editor must not alter it.
    const int lists = GradientList().Count();
    delete bound;
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(GradientList().Count(), lists);
    EXPECT_EQ(sgGradientPanels.Position(bound), -1);
}

TEST_F(GradientEditorTest, DeletingTheLastGradientLeavesADefault)
{
    while (GradientList().Count() > 1) {
        AIGadgetMsg m{};
        // On the tool panel gadget 4 deletes the current gradient from the list, whereas on a
        // bound editor it resets the gradient in place.
        m.id = 4;
        mPanel->AIMsg(mPanel->mReq, kAIMsgGadgetUp, &m);
    }
    AIGadgetMsg m{};
    m.id = 4;
    mPanel->AIMsg(mPanel->mReq, kAIMsgGadgetUp, &m);
    // Deleting the last one puts the default in its place, so the panel is left with a valid
    // gradient that is also the list's.
    ASSERT_EQ(GradientList().Count(), 1);
    EXPECT_EQ(mPanel->mGradient, GradientList()[0]);
    EXPECT_EQ(mPanel->mGradient->ColorPoints()[0].Type, ePointAPen);
}
