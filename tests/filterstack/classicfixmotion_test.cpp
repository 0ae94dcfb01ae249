// The classic fix-motion filter: the field operations and the preferences.
#include "filterstack/filters/classic/fixmotion.h"
#include "requester/aiclosereq.h"
#include "tests/requester/headlessscreen.h"

#include "classicfixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace nClassicFixMotionTest {

using namespace nClassicTest;

TEST(ClassicFixMotion, FieldOperations)
{
    const Pixel a = nPixel::Make(255, 8, 16, 40), b = nPixel::Make(128, 100, 20, 0), c = nPixel::Make(0, 0, 0, 0);
    // (above + 2 x row + below) >> 2 per byte, the ends their own neighbours.
    const Pixel mixAB = nPixel::Make((255 * 3 + 128) >> 2, (8 * 3 + 100) >> 2, (16 * 3 + 20) >> 2, 40 * 3 >> 2);
    const Pixel mixABC = nPixel::Make((255 + 256) >> 2, (8 + 200) >> 2, (16 + 40) >> 2, 40 >> 2);
    const Pixel mixBC = nPixel::Make(128 >> 2, 100 >> 2, 20 >> 2, 0);
    struct Case {
        int mode;
        std::vector<Pixel> in, expected;
    };
    const Case cases[] = {
        {1, {a, b, c}, {a, a, c}}, {2, {a, b, c}, {b, b, c}}, {3, {a, b, c}, {mixAB, mixABC, mixBC}},
        {1, {a}, {a}},             {2, {a}, {a}},             {3, {a}, {a}},
        {0, {a, b, c}, {a, b, c}}, {4, {a, b, c}, {a, b, c}}, {2, {a, b, c, b}, {b, b, b, b}},
    };
    for (Case const& k : cases) {
        RGBABlock block = PixelBlock(1, int(k.in.size()), k.in);
        FixMotionBlock(&block, k.mode);
        EXPECT_EQ(Pixels(block), k.expected) << "mode " << k.mode << ", " << k.in.size() << " rows";
    }
}

TEST(ClassicFixMotion, PreferencesLimitTheModeAndReopenThePanel)
{
    cPrefStore prefs;
    const cFixMotionSettings kept = FixMotionSettings();
    for (auto [text, mode] : {std::pair{"0", 1}, {"9", 3}, {"3", 3}, {"-5", 1}, {"2", 2}}) {
        prefs["FixMotion/Mode"] = text;
        LoadFixMotionPrefs();
        EXPECT_EQ(FixMotionSettings().mode, mode) << text;
    }
    EXPECT_EQ(FixMotionPanel(), nullptr);

    OpenHeadlessScreen();
    prefs["FixMotion/Mode"] = "3";
    prefs["FixMotion/Preview"] = "0";
    prefs["FixMotion/Display"] = "on";
    LoadFixMotionPrefs();
    ASSERT_NE(FixMotionPanel(), nullptr);
    EXPECT_EQ(FixMotionSettings().preview, 0);
    SaveFixMotionPrefs();
    EXPECT_EQ(prefs["FixMotion/Display"], "ON");
    EXPECT_EQ(prefs["FixMotion/Mode"], "3");
    EXPECT_EQ(prefs["FixMotion/Preview"], "0");
    AICloseReq(FixMotionPanel());
    EXPECT_EQ(FixMotionPanel(), nullptr);
    SaveFixMotionPrefs();
    EXPECT_EQ(prefs["FixMotion/Display"], "OFF");
    CloseHeadlessScreen();
    FixMotionSettings() = kept;
}

} // namespace nClassicFixMotionTest
