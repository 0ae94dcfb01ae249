// The light table's panel: opening and closing with the main bar, the frame
// switches and their drag, the sliders, the two layouts, the swatches and the
// panel's place and state in the preferences.
#include "display/displayhooks.h"
#include "display/lighttable.h"

#include "core/wstring.h"
#include "platform/platformhooks.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"
#include "requester/reqpos.h"
#include "tests/requester/headlessscreen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Opens the light table's panel on a headless screen and drives it with the messages a user's
// presses, drags and slider moves would send, then compares the panel's fields with what its
// buttons show. The program shares one panel object, so the fixture saves its settings, starts
// each test from those of a fresh panel and puts the saved ones back at the end. Preferences live
// in a map behind the platform hooks, and a display hook records the main bar's toggles. Messages
// are sent through the open requester, so a test calls LightTableOpenUI before sending any.
std::map<std::string, std::string> gPrefs;
// The values the main bar was told, in order: 1 on opening, 0 on closing.
std::vector<int> gBarToggles;

std::string Narrow(cWString const& s)
{
    std::string out;
    for (int i = 0; i < s.Length(); ++i)
        out += static_cast<char>(s[i]);
    return out;
}

int Load(cWString const& section, cWString const& key, char* buffer, cWString const& def, int size)
{
    auto it = gPrefs.find(Narrow(section) + "/" + Narrow(key));
    // Text that does not fit is cut and still ends with a zero; the length returned counts what is
    // in the buffer.
    std::snprintf(buffer, static_cast<size_t>(size), "%s",
                  it != gPrefs.end() ? it->second.c_str() : Narrow(def).c_str());
    return static_cast<int>(std::strlen(buffer));
}

int Save(cWString const& section, cWString const& key, cWString const& value)
{
    gPrefs[Narrow(section) + "/" + Narrow(key)] = Narrow(value);
    return 1;
}

// The light table's settings, which the program keeps in one panel object.
struct LightTableSettings {
    unsigned char frameOn[20];
    int opacity[20];
    unsigned char active, prevLink, nextLink, max, front;
    int globalOpacity, prevColorMode, nextColorMode;
    Pixel prevColor, nextColor, prevRange[11], nextRange[11];

    // Take and Put must name the same fields: one missing from either would carry a test's change
    // over to the next test. The copy sizes come from the arrays of this struct, so their lengths
    // must match the panel's.
    void Take(cPanellighttable const& lt)
    {
        std::memcpy(frameOn, lt.mFrameOn, sizeof frameOn);
        std::memcpy(opacity, lt.mOpacity, sizeof opacity);
        std::memcpy(prevRange, lt.mPrevRange, sizeof prevRange);
        std::memcpy(nextRange, lt.mNextRange, sizeof nextRange);
        active = lt.mActive, prevLink = lt.mPrevLink, nextLink = lt.mNextLink, max = lt.mMax, front = lt.mFront;
        globalOpacity = lt.mGlobalOpacity, prevColorMode = lt.mPrevColorMode, nextColorMode = lt.mNextColorMode;
        prevColor = lt.mPrevColor, nextColor = lt.mNextColor;
    }
    void Put(cPanellighttable& lt) const
    {
        std::memcpy(lt.mFrameOn, frameOn, sizeof frameOn);
        std::memcpy(lt.mOpacity, opacity, sizeof opacity);
        std::memcpy(lt.mPrevRange, prevRange, sizeof prevRange);
        std::memcpy(lt.mNextRange, nextRange, sizeof nextRange);
        lt.mActive = active, lt.mPrevLink = prevLink, lt.mNextLink = nextLink, lt.mMax = max, lt.mFront = front;
        lt.mGlobalOpacity = globalOpacity, lt.mPrevColorMode = prevColorMode, lt.mNextColorMode = nextColorMode;
        lt.mPrevColor = prevColor, lt.mNextColor = nextColor;
    }
};

class LightTablePanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The screen comes first and the hooks go in before LoadPrefs, which reads through them.
        OpenHeadlessScreen();
        gPrefs.clear();
        gBarToggles.clear();
        cPlatformHooks hooks;
        hooks.loadPrefString = Load;
        hooks.savePrefString = Save;
        SetPlatformHooks(hooks);
        cDisplayHooks dh;
        dh.lightTablePanelToggle = [](int open) { gBarToggles.push_back(open); };
        SetDisplayHooks(dh);
        lt = cPanellighttable::Pannel();
        // Must come before anything changes the shared panel, or the wrong settings would be
        // restored.
        mSaved.Take(*lt);
        // Switches and tints no preference names keep their values: each test starts from a fresh panel's.
        cPanellighttable const fresh;
        LightTableSettings start;
        start.Take(fresh);
        start.Put(*lt);
        // The map is empty here, so this loads the defaults.
        lt->LoadPrefs();
    }
    void TearDown() override
    {
        // The panel closes while its hooks and screen still exist, and the settings go back after
        // that, so closing cannot alter them.
        LightTableCloseUI();
        mSaved.Put(*lt);
        SetDisplayHooks(cDisplayHooks());
        SetPlatformHooks(cPlatformHooks());
        CloseHeadlessScreen();
    }
    // Position and button state go with the message; x and y are relative to the gadget, so a drag
    // to its left has a negative x.
    int Gadget(int message, int id, double x = 0, double y = 0)
    {
        AIGadgetMsg m{};
        m.id = id;
        m.x = x;
        m.y = y;
        m.buttons = 1;
        return lt->DoMsg(lt->mReq, message, &m);
    }
    void Slider(int message, int id, int position)
    {
        AISliderMsg m{};
        m.id = id;
        // Position 0 is the top of the slider and stands for 100 %, so position 80 means an
        // opacity of 20.
        m.posY = position;
        lt->DoMsg(lt->mReq, message, &m);
    }
    cPanellighttable* lt = nullptr;
    LightTableSettings mSaved;
};

TEST_F(LightTablePanel, OpensOnceAndClosesWithTheMainBar)
{
    LightTableOpenUI();
    HReq* req = lt->mReq;
    ASSERT_NE(req, nullptr);
    // A second opening keeps the same requester and does not tell the main bar again, hence the
    // single 1 in the list below.
    LightTableOpenUI();
    EXPECT_EQ(lt->mReq, req);
    int w = 0, h = 0;
    AIGetReqSize(req, &w, &h);
    EXPECT_EQ(w, 372);
    EXPECT_EQ(h, 149);
    // A switch per slot (slot 0 is 10 frames before, slot 19 is 10 after), each with its slider.
    for (int id : {20, 110, 130, 220})
        EXPECT_EQ(AIGetButtonType(req, id), kButtonTypeStat) << id;
    for (int id : {22, 112, 122, 132, 222})
        EXPECT_EQ(AIGetButtonType(req, id), kButtonTypeSlider) << id;
    // Switch ids run in tens from 20, with 120 for the centre: slots 0 to 9 are 20 + 10 * slot and
    // slots 10 to 19 are 30 + 10 * slot. The slider is the switch id plus 2.
    EXPECT_EQ(AIGetCheckBox(req, 20 + 10 * 5), 1); // slot 5 on by default
    EXPECT_EQ(AIGetCheckBox(req, 20), 0);
    LightTableCloseUI();
    EXPECT_EQ(lt->mReq, nullptr);
    EXPECT_EQ(gBarToggles, (std::vector<int>{1, 0}));
}

TEST_F(LightTablePanel, PressAndDragSwitchEachFrameOnce)
{
    LightTableOpenUI();
    ASSERT_NE(lt->mReq, nullptr);
    // Known starting states, so that each change below can be told from the defaults.
    lt->mFrameOn[10] = 0;
    lt->mFrameOn[12] = 1;
    Gadget(kAIMsgGadgetDown, 150); // slot 12
    EXPECT_EQ(lt->mFrameOn[12], 0);
    EXPECT_EQ(AIGetCheckBox(lt->mReq, 150), 0);
    Gadget(kAIMsgGadgetTrack, 150, -20, 8); // over slot 10
    EXPECT_EQ(lt->mFrameOn[10], 1);
    // A drag switches a frame when it enters it; moving on within the same switch must not turn it
    // back.
    Gadget(kAIMsgGadgetTrack, 150, -30, 8); // still over slot 10
    EXPECT_EQ(lt->mFrameOn[10], 1);
    Gadget(kAIMsgGadgetTrack, 150, -20, 20); // off the row
    Gadget(kAIMsgGadgetTrack, 150, -20, 8);  // back: switched again
    EXPECT_EQ(lt->mFrameOn[10], 0);
    // The band of the after side ends at its first switch: the centre switch is not reached.
    Gadget(kAIMsgGadgetTrack, 150, -40, 8);
    EXPECT_EQ(lt->mActive, 1);
    EXPECT_EQ(lt->mFrameOn[9], 1);
    // Slot 10 is still off, so this last move did not switch it either.
    EXPECT_EQ(AIGetCheckBox(lt->mReq, 130), 0);

    // 227 turns the whole row off, and with no frame on the light table counts as inactive; 226
    // then turns slot 0, off by default, on.
    Gadget(kAIMsgGadgetUp, 227);
    for (int k = 0; k < 20; ++k)
        EXPECT_EQ(lt->mFrameOn[k], 0) << k;
    EXPECT_FALSE(lt->IsActive());
    Gadget(kAIMsgGadgetUp, 226);
    EXPECT_EQ(AIGetCheckBox(lt->mReq, 20), 1);
    Gadget(kAIMsgGadgetUp, 120);
    EXPECT_EQ(lt->mActive, 0);
    EXPECT_EQ(AIGetCheckBox(lt->mReq, 120), 0);
    // One link button turns both links, whatever they were.
    lt->mPrevLink = 1;
    lt->mNextLink = 0;
    Gadget(kAIMsgGadgetUp, 224);
    // Each link is inverted by itself, so links that differ go on differing.
    EXPECT_EQ(lt->mPrevLink, 0);
    EXPECT_EQ(lt->mNextLink, 1);
}

TEST_F(LightTablePanel, SlidersSetOpacitiesAndSpreadLinkedOnes)
{
    LightTableOpenUI();
    ASSERT_NE(lt->mReq, nullptr);
    // Slots 0, 3, 6 and 9 are on; the link spreads opacities over these.
    for (int k = 0; k < 10; ++k)
        lt->mFrameOn[k] = k % 3 == 0;
    lt->mOpacity[0] = 0;
    lt->mOpacity[3] = 30;
    lt->mOpacity[9] = 90;
    lt->mPrevLink = 1;
    Slider(kAIMsgSliderMove, 82, 80); // slot 6 to 20
    EXPECT_EQ(lt->mOpacity[6], 20);
    // Slot 3 lies halfway between slot 0 at 0 and slot 6 at 20, so its 30 becomes 10. Slot 9, the
    // far end, keeps its 90.
    EXPECT_EQ(lt->mOpacity[3], 10);
    EXPECT_EQ(lt->mOpacity[9], 90);
    lt->mPrevLink = 0;
    // With the link off, position 40 gives slot 6 an opacity of 60 and its neighbours stay.
    Slider(kAIMsgSliderRelease, 82, 40);
    EXPECT_EQ(lt->mOpacity[6], 60);
    EXPECT_EQ(lt->mOpacity[3], 10);
    Slider(kAIMsgSliderRelease, 122, 50);
    EXPECT_EQ(lt->mGlobalOpacity, 50);
    // A slider position out of its range still gives a percentage.
    Slider(kAIMsgSliderMove, 122, 150);
    // 100 - 150 is -50, which is held at 0.
    EXPECT_EQ(lt->mGlobalOpacity, 0);
}

TEST_F(LightTablePanel, LayoutsSwapAndSwatchesShowTheTints)
{
    LightTableOpenUI();
    HReq* req = lt->mReq;
    ASSERT_NE(req, nullptr);
    EXPECT_EQ(lt->DoMsg(req, kAIMsgAskMaximize, nullptr), 0);
    int w = 0, h = 0;
    AIGetReqSize(req, &w, &h);
    EXPECT_EQ(h, 48);
    EXPECT_EQ(lt->mMax, 0);
    // The small layout has no sliders, so id 22 is unknown and gives -1, while the switches stay.
    EXPECT_EQ(AIGetButtonType(req, 22), -1);
    EXPECT_EQ(AIGetButtonType(req, 20), kButtonTypeStat);
    lt->DoMsg(req, kAIMsgAskRestore, nullptr);
    AIGetReqSize(req, &w, &h);
    EXPECT_EQ(h, 149);
    EXPECT_EQ(AIGetButtonType(req, 22), kButtonTypeSlider);

    // Mode 2 shows the range of tints, mode 1 a single colour and mode 0 leaves the swatch empty.
    lt->mPrevColorMode = 2;
    lt->mNextColorMode = 2;
    lt->UpdateInterface();
    RGBABlock* before = AIGetButtonImage(req, 228, 0);
    RGBABlock* after = AIGetButtonImage(req, 229, 0);
    ASSERT_TRUE(before && after);
    ASSERT_EQ(before->width, 23);
    // The before side is mirrored so that the nearest frame's tint lies next to the centre.
    EXPECT_EQ(before->pixels[22], lt->mPrevRange[0]);
    EXPECT_EQ(before->pixels[0], lt->mPrevRange[9]);
    EXPECT_EQ(after->pixels[0], lt->mNextRange[0]);
    // Last column of row 15 in a swatch 23 wide: the farthest of the ten tints is at the outer
    // end.
    EXPECT_EQ(after->pixels[23 * 15 + 22], lt->mNextRange[9]);
    lt->mNextColorMode = 1;
    lt->mPrevColorMode = 0;
    lt->UpdateInterface();
    // The pointers fetched earlier are read again, so UpdateInterface must repaint the same
    // blocks.
    EXPECT_EQ(after->pixels[5], lt->mNextColor);
    EXPECT_EQ(before->pixels[5], 0u);
    lt->mNextColorMode = 0;
}

TEST_F(LightTablePanel, PreferencesKeepThePlaceAndReopenThePanel)
{
    LightTableOpenUI();
    ASSERT_NE(lt->mReq, nullptr);
    AIMoveReq(lt->mReq, 40, 60, 0);
    lt->SavePrefs();
    // Saving also closes the panel, so the requester must not be used afterwards; "ON" records
    // that it was open.
    EXPECT_EQ(lt->mReq, nullptr);
    EXPECT_EQ(gPrefs["LightTable/Display"], "ON");
    EXPECT_EQ(gPrefs["LightTable/WIN_X"], "40");
    EXPECT_EQ(gPrefs["LightTable/WIN_Y"], "60");
    lt->LoadPrefs();
    ASSERT_NE(lt->mReq, nullptr);
    int x = 0, y = 0;
    AIGetReqPos(lt->mReq, &x, &y);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 60);
    AIMoveReq(lt->mReq, 70, 90, 0);
    LightTableCloseUI();
    lt->SavePrefs();
    EXPECT_EQ(gPrefs["LightTable/Display"], "OFF");
    // The panel was already closed when saving, so its place has to be remembered from the
    // closing: 70, not the 40 stored before.
    EXPECT_EQ(gPrefs["LightTable/WIN_X"], "70");
    lt->LoadPrefs();
    EXPECT_EQ(lt->mReq, nullptr);
}

} // namespace
