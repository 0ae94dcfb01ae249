/*
 * Exercises the keyframe side of a filter's panel: the current key list and its callbacks, the
 * frame lock, the top bar, the path menu, and the files and preferences that keep them.
 * Filter16_ChangeKeyList, or opening a panel, makes a list current, and the calls after it work on
 * that list. Filter16State and AutoCreateKey are global, as are the recorders here, so the tests
 * set the values they depend on first. The file a user would pick is supplied through sgChosen.
 */
#include "framefixture.h"

#include "core/fileconfig.h"
#include "keyframes/keyinterp.h"
#include "keyframes/panelprefs.h"
#include "keyframes/pathmenu.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/menulookup.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "requester/reqpos.h"

#include <algorithm>
#include <sys/stat.h>

namespace {

// The messages FilterMsg got, in order of arrival. They outlast a test, so a test that counts them
// clears them first.
std::vector<int> sgMessages;
int sgAutoAtReset = -1;
int sgLockAtReset = -1;

int FilterMsg(HReq*, int msg, void*)
{
    sgMessages.push_back(msg);
    // Sampled inside the message, because both values are back to normal once Filter16_Reset
    // returns.
    if (msg == kFilterMsgReset) {
        sgAutoAtReset = AutoCreateKey;
        KeyList* l = Filter16_GetKeyList();
        sgLockAtReset = l ? l->lockCount : -1;
    }
    return 1;
}

int Count(int msg)
{
    int n = 0;
    for (int m : sgMessages)
        n += m == msg ? 1 : 0;
    return n;
}

// The ids of the lines of a built menu (separators left out).
std::vector<int> LineIds(PopTool& pop)
{
    std::vector<int> ids;
    for (Pop const* line = pop.GetList(); line && line->text; ++line)
        if (line->id != kPopSeparatorId)
            ids.push_back(line->id);
    return ids;
}

bool Has(std::vector<int> const& ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

TEST_F(FrameTest, FrameChangesWhileLockedApplyOnceAtTheUnlock)
{
    // The callback is a lambda without captures, turned into a function pointer, so it can reach
    // only static data.
    static std::vector<double> frames;
    frames.clear();
    KeyList* l = List();
    l->ops.addparams(l, 1, "a", kKeyScalar, 0.0);
    Filter16_ChangeKeyList(l, cFunctor1<double>(+[](double f) { frames.push_back(f); }), {}, {}, {});
    EXPECT_EQ(Filter16_GetKeyList(), l);
    Filter16_ImageChange(4);
    // Locks nest. The first unlock leaves depth 1 and applies nothing; the second calls back once
    // with 9, the project's current frame, and the reports of 5 and 6 are dropped.
    Filter16_LockImageChange(1);
    Filter16_LockImageChange(1);
    Filter16_ImageChange(5);
    Filter16_ImageChange(6);
    EXPECT_TRUE(mProject->SetCurrentFrame(9));
    Filter16_LockImageChange(0);
    EXPECT_EQ(frames, (std::vector<double>{4}));
    Filter16_LockImageChange(0);
    EXPECT_EQ(frames, (std::vector<double>{4, 9}));
    // An unlock without a lock stays at depth 0.
    Filter16_LockImageChange(0);
    EXPECT_EQ(Filter16State().lockImageChange, 0);
    EXPECT_EQ(frames, (std::vector<double>{4, 9}));

    // Without a callback the list follows the frame; the lock holds its notices.
    Filter16_ChangeKeyList(l, {}, {}, {}, {});
    Log(l);
    // Frame 3, reported under the lock, leaves pos at 0; the unlock then takes the project's
    // frame, 12, with one notice of each kind.
    Filter16_LockImageChange(1);
    Filter16_ImageChange(3);
    EXPECT_EQ(l->pos, 0.0);
    EXPECT_TRUE(mProject->SetCurrentFrame(12));
    Filter16_LockImageChange(0);
    EXPECT_EQ(l->pos, 12.0);
    std::vector<std::pair<char, int>> const expected{{'c', 0}, {'r', 0}};
    EXPECT_EQ(gNotices.entries, expected);

    // Without a list a change is only counted.
    Filter16_ChangeKeyList(nullptr, {}, {}, {}, {});
    Filter16_ImageChange(2);
    EXPECT_EQ(Filter16State().needRefresh, 1);
}

TEST_F(FrameTest, MovingToAKeyGoesThroughTheFiltersCallbacks)
{
    static double keyTime = -1.0;
    KeyList* l = List();
    // The second callback hears the key's time, and the third turns a time into the position
    // answered: 3.5 gives 7.
    Filter16_ChangeKeyList(l, {}, cFunctor1<double>(+[](double t) { keyTime = t; }),
                           cFunctor1r<double, double>(+[](double t) { return t * 2.0; }), {});
    EXPECT_EQ(Filter16_KeyChangePosition(3.5), 7.0);
    EXPECT_EQ(keyTime, 3.5);
    EXPECT_EQ(Filter16State().lockImageChange, 0);
    static int refreshes = 0;
    static int lockDuring = -1;
    // The last callback refreshes the filter. It runs at lock depth 1, so a frame change it sets
    // off waits for the unlock.
    Filter16_ChangeKeyList(l, {}, {}, {}, cFunctor0(+[] {
                               ++refreshes;
                               lockDuring = Filter16State().lockImageChange;
                           }));
    Filter16_KeyChanged();
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(lockDuring, 1);
}

TEST_F(FrameTest, APanelOpensUnderItsTopBarAndClosesWhereItWas)
{
    sgMessages.clear();
    KeyList* l = List();
    HReq* req = AIOpenFilterReqEx(200, 100, 0, FilterMsg, l, 0);
    ASSERT_NE(req, nullptr);
    EXPECT_EQ(CurrentFilterReq(), req);
    EXPECT_EQ(Filter16_GetKeyList(), l);
    EXPECT_EQ(Count(kAIMsgOpened), 1);
    EXPECT_EQ(req->innerHeight, 100);
    for (int id : {-2000, -2010, -2011, -2012, -2013})
        EXPECT_NE(ChercheBoutonReq(req, id), nullptr) << id;
    int x, y;
    AIGetReqPos(req, &x, &y);
    sgRedraws = 0;
    AICloseReq(req);
    EXPECT_EQ(CurrentFilterReq(), nullptr);
    EXPECT_EQ(Filter16_GetKeyList(), nullptr);
    EXPECT_EQ(sgRedraws, 1);
    EXPECT_EQ(Filter16State().posX, x);
    // The panel sits 41 lower to make room for its top bar, and closing takes that off again.
    EXPECT_EQ(Filter16State().posY, y - 41);
    EXPECT_EQ(Count(kAIMsgAskClose), 1);

    // Without a top bar: 19 more pixels, no shift, the place stored as it is.
    req = AIOpenFilterReqEx(200, 100, 0, FilterMsg, l, kFilterNoTopBar);
    ASSERT_NE(req, nullptr);
    EXPECT_EQ(req->innerHeight, 119);
    EXPECT_EQ(ChercheBoutonReq(req, -2000), nullptr);
    AIGetReqPos(req, &x, &y);
    // Kept because the next open closes this panel; IsValidReq then tells by pointer and id
    // together.
    int const id = req->id;
    // Opening another panel closes this one.
    HReq* next = AIOpenFilterReqEx(200, 100, 0, FilterMsg, l, 0);
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(IsValidReq(req, id));
    EXPECT_EQ(Filter16State().posY, y);
}

TEST_F(FrameTest, TheKeyButtonsOfTheTopBar)
{
    sgMessages.clear();
    HReq* req = AIOpenFilterReqEx(200, 60, 0, FilterMsg, List(), 0);
    ASSERT_NE(req, nullptr);
    AIGadgetMsg m{};
    m.id = -2012;
    // Automatic keys start on, so that -2012 is seen to turn them off. -2010 creates a key and
    // -2011 removes one, and all three presses still reach the filter's own handler.
    AutoCreateKey = 1;
    FoncReq(req, kAIMsgGadgetUp, &m);
    EXPECT_EQ(AutoCreateKey, 0);
    m.id = -2010;
    FoncReq(req, kAIMsgGadgetUp, &m);
    m.id = -2011;
    FoncReq(req, kAIMsgGadgetUp, &m);
    EXPECT_EQ(sgCreated, 1);
    EXPECT_EQ(sgRemoved, 1);
    EXPECT_EQ(Count(kAIMsgGadgetUp), 3);
    // The menus of the bar, dismissed (nobody answers without a display).
    for (int title : {0, 1}) {
        AIIndexMsg bar{-2000, title};
        EXPECT_EQ(FoncReq(req, kAIMsgMenuBar, &bar), 1);
    }
    EXPECT_EQ(Count(kAIMsgMenuBar), 2);
    ToggleAutoKey();
    EXPECT_EQ(AutoCreateKey, 1);
    AICloseReq(req);
    ToggleAutoKey();
    EXPECT_EQ(AutoCreateKey, 0);
}

TEST_F(FrameTest, AResetRunsWithoutAutomaticKeysUnderTheRefreshLock)
{
    sgMessages.clear();
    sgAutoAtReset = sgLockAtReset = -1;
    Filter16_Reset(); // no panel: nothing
    EXPECT_EQ(Count(kFilterMsgReset), 0);
    KeyList* l = List();
    EXPECT_TRUE(mProject->SetCurrentFrame(4));
    HReq* req = AIOpenFilterReqEx(200, 60, 0, FilterMsg, l, 0);
    ASSERT_NE(req, nullptr);
    // On beforehand, so the 0 seen during the reset and the 1 after it show that it was switched
    // off and restored.
    AutoCreateKey = 1;
    Filter16_Reset();
    EXPECT_EQ(Count(kFilterMsgReset), 1);
    EXPECT_EQ(sgAutoAtReset, 0);
    EXPECT_EQ(sgLockAtReset, 1);
    EXPECT_EQ(AutoCreateKey, 1);
    EXPECT_EQ(l->lockCount, 0);
    EXPECT_EQ(l->pos, 4.0);
}

TEST_F(FrameTest, PathMenuGroupsAndWhatTheirLinesCopy)
{
    KeyFrame* p0 = kfCreateKeyFrame("first");
    KeyFrame* p1 = kfCreateKeyFrame("second");
    p1->list->ops.changepos(p1->list, 2, 0);
    p1->list->ops.setval(p1->list, kPathPosition, 10.0, 20.0, 0.0);
    (void)p0;
    KeyList* l = List();
    // Ids 256 apart fall into neighbouring groups: -65557 and -65556 are in group 0, -65813 is in
    // group 1. Id 5 gets no line.
    l->ops.addparams(l, -65557, "A Pos", kKeyPoint, 0.0, 0.0, 0.0);
    l->ops.addparams(l, -65556, "A Opacity", kKeyScalar, 1.0);
    l->ops.addparams(l, -65813, "B Pos", kKeyPoint, 0.0, 0.0, 0.0);
    l->ops.addparams(l, 5, "plain", kKeyScalar, 0.0);
    Filter16_ChangeKeyList(l, {}, {}, {}, {});
    PopTool pop;
    BuildPathMenu(&pop);
    // A line id is group * 100000 + parameter * 1000 + path, with parameter 0 for the whole group.
    // Parameters count on across groups, so B Pos is 3 and its line for the second path is 103001.
    std::vector<int> const ids = LineIds(pop);
    // Group 0: the whole group and each parameter; group 1 (one parameter): no
    // whole-group line.
    for (int id : {0, 1, 1000, 1001, 2000, 2001, 103000, 103001})
        EXPECT_TRUE(Has(ids, id)) << id;
    EXPECT_FALSE(Has(ids, 100000));
    EXPECT_EQ(ids.size(), 8u);

    // Group 1 as a whole can be applied although the menu has no such line; it copies the second
    // path's key at frame 2.
    ApplyPathMenuLine(100001);
    KeyParams* b = l->ops.getkeyparam(l, -65813);
    ASSERT_EQ(l->ops.getnumkeys(l, -65813), 1);
    EXPECT_EQ(b->First()->pos, 2.0);
    EXPECT_EQ(b->First()->val.xyz[1], 20.0);
    ApplyPathMenuLine(1001);
    EXPECT_EQ(l->ops.getnumkeys(l, -65557), 1);
    EXPECT_EQ(l->ops.getnumkeys(l, -65556), 0);

    // A path's own list: its channels onto themselves stay.
    Filter16_ChangeKeyList(p1->list, {}, {}, {}, {});
    ApplyPathMenuLine(1);
    EXPECT_EQ(p1->list->ops.getnumkeys(p1->list, kPathPosition), 1);
}

TEST_F(FrameTest, PathMenuLinesThatWouldCollideAreLeftOut)
{
    // One path more than fits, as with the parameters below. Path number 1000 would take the ids
    // of the next parameter, and parameter 100 would land on 100000, where group 1 starts.
    for (int k = 0; k < 1001; ++k)
        ASSERT_NE(kfCreateKeyFrame("p"), nullptr);
    KeyList* l = List();
    for (int i = 0; i < 100; ++i)
        l->ops.addparams(l, -65600 - i, "param", kKeyScalar, 0.0);
    Filter16_ChangeKeyList(l, {}, {}, {}, {});
    PopTool pop;
    BuildPathMenu(&pop);
    std::vector<int> const ids = LineIds(pop);
    // 1000 whole-group lines, 99 parameters of 1000 lines each.
    EXPECT_EQ(ids.size(), 100u * 1000u);
    for (int id : ids) {
        EXPECT_LT(id % 1000, 1000);
        EXPECT_LE(id / 1000, 99);
    }
    EXPECT_FALSE(Has(ids, 100 * 1000));
}

TEST_F(FrameTest, KeyframeFilesOfTheCurrentList)
{
    KeyList* l = List();
    l->ops.addparams(l, 1, "a", kKeyScalar, 0.0);
    ScalarKeys(l, 1, {{2, 5.0}, {8, 6.0}});
    SaveFiltersParams(); // no current list: nothing
    Filter16_ChangeKeyList(l, {}, {}, {}, {});
    SaveFiltersParams(); // no file chosen: nothing
    std::string const file = mFolder / "keys.akf";
    // The save has to drop this old content but keep the mode set next. The name chosen below
    // lacks the extension, which the save adds.
    mFolder.WriteFile("keys.akf", "[Stale]\nx=1\n");
    ::chmod(file.c_str(), 0640);
    sgChosen = mFolder / "keys";
    SaveFiltersParams();
    std::string const saved = mFolder.ReadFile("keys.akf");
    EXPECT_EQ(saved.find("Stale"), std::string::npos);
    EXPECT_NE(saved.find("ke0_1=8 6 0 0 0 0 0"), std::string::npos) << saved;
    struct stat st;
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // A refused replacement leaves the file.
    mHeard.KeepFiles([](char const*) { return 1; });
    // The list changes first, so an unchanged file shows that the refusal held. The load below
    // therefore finds frames 2 and 8, not 20.
    l->ops.changepos(l, 20, 0);
    l->ops.setval(l, 1, 1.0);
    SaveFiltersParams();
    EXPECT_EQ(mFolder.ReadFile("keys.akf"), saved);
    mHeard.KeepFiles(nullptr);

    KeyList* back = List();
    back->ops.addparams(back, 1, "a", kKeyScalar, 0.0);
    Filter16_ChangeKeyList(back, {}, {}, {}, {});
    sgChosen = file;
    LoadFiltersParams();
    EXPECT_EQ(Positions(back, 1), (std::vector<double>{2, 8}));

    // A motion path's list saves through its own operation and loads as a new path.
    KeyFrame* path = kfCreateKeyFrame("walk");
    path->flags = 0xD001;
    Filter16_ChangeKeyList(path->list, {}, {}, {}, {});
    // The extension counts in capitals too: the file is written under this very name.
    sgChosen = mFolder / "walk.AKF";
    SaveFiltersParams();
    EXPECT_NE(mFolder.ReadFile("walk.AKF").find("[KeyFrames]"), std::string::npos);
    EXPECT_EQ(Entry(mCurrent, "KeyFrames", "LockBits"), std::to_string(0xD001));
    ASSERT_EQ(::stat((mFolder / "walk.AKF").c_str(), &st), 0);
    EXPECT_NE(st.st_mode & 0044, 0u); // not left private like a scratch file
    LoadFiltersParams();
    // Loading adds a path beside the one saved and makes it current.
    ASSERT_EQ(kfGetNumKeyFrame(), 2);
    EXPECT_STREQ(kfGetCurrentPath()->list->name, "walk");
}

TEST_F(FrameTest, ThePanelsPlaceAndFoldersAreKept)
{
    HReq* req = AIOpenFilterReqEx(200, 60, 0, FilterMsg, List(), 0);
    ASSERT_NE(req, nullptr);
    int x, y;
    AIGetReqPos(req, &x, &y);
    Filter16State().keyFilePath = cWString(L"/keys/");
    Filter16State().motionFilePath = cWString(L"/motion/");
    SaveGlobalFiltersPrefs();
    EXPECT_EQ(Entry(mCurrent, "GlobalFilters", "WIN_X"), std::to_string(x));
    EXPECT_EQ(Entry(mCurrent, "GlobalFilters", "WIN_Y"), std::to_string(y - 41));
    EXPECT_EQ(Entry(mCurrent, "GlobalFilters", "KXPath"), "/motion/");
    // Closing stores the place in the state as well, so the reset comes after it; the values
    // compared below then come from the saved preferences.
    AICloseReq(req);
    Filter16State() = cFilter16State();
    LoadGlobalFiltersPrefs();
    EXPECT_EQ(Filter16State().posX, x);
    EXPECT_EQ(Filter16State().posY, y - 41);
    EXPECT_EQ(Compare(Filter16State().keyFilePath, cWString(L"/keys/")), 0);
}

TEST_F(FrameTest, TheInterpolationMenuDismissedKeepsTheMode)
{
    // With nobody to choose a line, the answer is the mode passed in.
    EXPECT_EQ(OpenPathInterpolationMenu(ePathSmooth), ePathSmooth);
}
