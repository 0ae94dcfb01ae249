/*
 * Checks the settings behind the brush connections: the speed curve table, the clamping of loaded
 * preferences and the panel that edits them. Preferences go through platform hooks into a map, so
 * a test can plant any text before a load and read back what a save wrote. The settings themselves
 * are globals shared by the loader, the saver and the panel, and the fixture puts them back after
 * each test. The panel is driven by sending its message function the events a user would cause.
 */
#include "tests/requester/headlessscreen.h"

#include "core/mbstring.h"
#include "core/wstring.h"
#include "platform/platformhooks.h"
#include "requester/aimessage.h"
#include "requester/aitextbutton.h"
#include "tools/brushes/connectionsettings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>

namespace {

// Preference texts under "section/key", shared by the hooks and the tests and emptied before each
// test.
std::map<std::string, std::string> gStore;

class ConnectionSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        gStore.clear();
        cPlatformHooks h;
        h.loadPrefString = [](cWString const& s, cWString const& k, char* b, cWString const& def, int size) {
            const std::string key = std::string(cMBString(s).Chars()) + "/" + cMBString(k).Chars();
            auto it = gStore.find(key);
            const std::string v = it != gStore.end() ? it->second : std::string(cMBString(def).Chars());
            std::strncpy(b, v.c_str(), std::size_t(size) - 1);
            // strncpy adds no terminator when the text fills the space, so the last byte is set by
            // hand.
            b[size - 1] = 0;
            return int(std::strlen(b));
        };
        h.savePrefString = [](cWString const& s, cWString const& k, cWString const& v) {
            gStore[std::string(cMBString(s).Chars()) + "/" + cMBString(k).Chars()] = cMBString(v).Chars();
            return 1;
        };
        SetPlatformHooks(h);
    }
    void TearDown() override
    {
        // The panel is closed while the hooks are still installed; then the globals, which outlive
        // the test, get the values that a load from an empty store gives.
        CloseConnectionSettingsPanel();
        SetPlatformHooks(cPlatformHooks{});
        C_Fade = 500;
        C_Orien = 45;
        C_Dir = 0;
        Speed = 60;
        Gbezier(0, 0, SpeedTable);
    }
    static void Set(char const* key, char const* value) { gStore[std::string("ConnectionSettings/") + key] = value; }
    // Asking for a key that was not stored adds an empty entry, which a later load would find
    // instead of its default.
    static std::string Stored(char const* key) { return gStore[std::string("ConnectionSettings/") + key]; }
};

TEST_F(ConnectionSettings, SpeedCurveShapes)
{
    unsigned char t[256];
    // Both control points lie on the diagonal and give a straight line, where each entry equals
    // its index; the last may fall one short.
    for (auto [x, y] : {std::pair{0, 0}, std::pair{128, 128}}) {
        Gbezier(x, y, t);
        for (int i = 0; i < 255; ++i)
            ASSERT_EQ(t[i], i) << x << " " << i;
        EXPECT_GE(t[255], 254);
    }

    // Halfway along a quadratic curve from (0, 0) by (0, 255) to (255, 255), x is about 64 and y
    // about 191, which is the value expected at entry 64.
    Gbezier(0, 255, t); // rises fast
    EXPECT_NEAR(t[0], 31, 3);
    EXPECT_NEAR(t[64], 192, 3);
    EXPECT_EQ(t[255], 254);

    Gbezier(255, 0, t); // stays low
    for (int i = 0; i <= 33; ++i)
        EXPECT_EQ(t[i], 0) << i;
    EXPECT_NEAR(t[128], 21, 3);
    EXPECT_NEAR(t[224], 110, 3);

    // Control points dragged far off the image still give a table in range,
    // rising from its start to its end.
    for (auto [x, y] : {std::pair{-4000, 9000}, std::pair{1 << 29, -(1 << 29)}}) {
        Gbezier(x, y, t);
        EXPECT_LE(t[0], t[200]);
    }
}

TEST_F(ConnectionSettings, LoadClampsWhatWouldBreakTheChannels)
{
    // Nothing is stored yet, so this load yields the defaults, a straight speed table and no open
    // panel.
    LoadConnectionSettingsPrefs();
    EXPECT_EQ(C_Fade, 500);
    EXPECT_EQ(C_Orien, 45);
    EXPECT_EQ(C_Dir, 0);
    EXPECT_EQ(Speed, 60);
    EXPECT_EQ(SpeedTable[77], 77);
    EXPECT_EQ(CSettingsReq, nullptr);

    // Fade and speed have a floor of 1. Fractions are dropped, text without a number ends at the
    // floor, and a speed too large for an int stops at its maximum.
    struct Case {
        char const* fade;
        char const* speed;
        double wantFade;
        int wantSpeed;
    } const cases[] = {
        {"0", "0", 1, 1}, {"-20", "-7", 1, 1}, {"250.9", "12", 250, 12}, {"junk", "99999999999999", 1, 2147483647},
    };
    for (auto c : cases) {
        Set("Fade", c.fade);
        Set("Speed", c.speed);
        LoadConnectionSettingsPrefs();
        EXPECT_EQ(C_Fade, c.wantFade) << c.fade;
        EXPECT_EQ(Speed, c.wantSpeed) << c.speed;
    }

    Set("Orientation", "-30");
    Set("SpeedX", "0");
    Set("SpeedY", "255");
    LoadConnectionSettingsPrefs();
    // Set after the load to a value the store does not hold, so finding 12 there proves that the
    // save reads the global.
    C_Dir = 12;
    SaveConnectionSettingsPrefs();
    EXPECT_EQ(Stored("Orientation"), "-30");
    EXPECT_EQ(Stored("Direction"), "12");
    EXPECT_EQ(Stored("SpeedY"), "255");
    EXPECT_EQ(Stored("Display"), "OFF");
    // The load also rebuilt the table from the stored control point (0, 255).
    EXPECT_NEAR(SpeedTable[64], 192, 3);

    // The curve's points are held to what its panel sets: the curve is drawn without overflow.
    for (char const* far : {"2147483647", "-2147483648"}) {
        Set("SpeedX", far);
        Set("SpeedY", far);
        LoadConnectionSettingsPrefs();
        // A quarter of the int range leaves room to multiply by four: 536870911 * 4 is 2147483644,
        // just below the limit.
        for (int v : {SpeedX, SpeedY}) {
            EXPECT_GE(v, INT32_MIN / 4) << far;
            EXPECT_LE(v, INT32_MAX / 4) << far;
        }
    }
}

TEST_F(ConnectionSettings, PanelKeepsValuesInRange)
{
    // The screen must be open before the load, because a stored Display of "on" makes the load
    // open the panel.
    OpenHeadlessScreen();
    Set("Display", "on");
    LoadConnectionSettingsPrefs();
    HReq* r = CSettingsReq;
    ASSERT_NE(r, nullptr);

    // Types a text into a field and then sends the message that makes the panel read it.
    auto act = [&](int id, char const* text) {
        AISetTextButton(r, id, cWString(text, cWString::eDefault));
        AIGadgetMsg m{};
        m.id = id;
        AICSettingsMsg(r, kAIMsgGadgetUp, &m);
    };
    // Sends a slider move; the step is added to the current value.
    auto slide = [&](int id, int step) {
        AIGadgetMsg m{};
        m.id = id;
        m.step = step;
        AICSettingsMsg(r, kAIMsgMiniSlider, &m);
    };
    auto shown = [&](int id) { return std::string(cMBString(AIGetTextButton(r, id)).Chars()); };

    // Whole turns are removed and the sign is kept: 400 becomes 40 and -400 becomes -40, and the
    // field is rewritten to match.
    act(20, "400");
    EXPECT_EQ(C_Orien, 40);
    act(20, "-400");
    EXPECT_EQ(C_Orien, -40);
    EXPECT_EQ(shown(20), "-40");
    act(40, "350");
    // 350 + 20 = 370, which wraps to 10.
    slide(41, 20);
    EXPECT_EQ(C_Dir, 10);
    act(10, "0");
    EXPECT_EQ(C_Fade, 1);
    EXPECT_EQ(shown(10), "1");
    slide(11, -50);
    EXPECT_EQ(C_Fade, 1);
    act(32, "0");
    EXPECT_EQ(Speed, 1);
    // The speed field keeps the typed 0 while the value in use is 1; the fade field above is
    // rewritten instead.
    EXPECT_EQ(shown(32), "0");
    slide(33, -5);
    EXPECT_EQ(Speed, 1);

    // Dragging the control point off the curve image keeps the table in range.
    AIGadgetMsg drag{};
    drag.id = 30;
    drag.x = -100;
    drag.y = 300;
    AICSettingsMsg(r, kAIMsgGadgetDown, &drag);
    // One pixel of the curve image counts as four units and y runs upward: 4 * -100 = -400 and 255
    // - 4 * 300 = -945.
    EXPECT_EQ(SpeedX, -400);
    EXPECT_EQ(SpeedY, 255 - 1200);
    AIGadgetMsg reset{};
    reset.id = 31;
    AICSettingsMsg(r, kAIMsgGadgetUp, &reset);
    EXPECT_EQ(SpeedX, 128);
    EXPECT_EQ(SpeedTable[100], 100);

    // Saving notes that the panel is open and then closes it, so r must not be used from here on.
    SaveConnectionSettingsPrefs();
    EXPECT_EQ(Stored("Display"), "ON");
    EXPECT_EQ(CSettingsReq, nullptr);
    EXPECT_EQ(Stored("Orientation"), "-40");
    CloseHeadlessScreen();
}

} // namespace
