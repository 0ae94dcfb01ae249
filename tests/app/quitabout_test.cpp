// The quit panel's keys and save switch, and the about panel: its fireworks,
// glow and credits, driven by time handed in.
#include "app/aboutanim.h"
#include "app/aboutpanel.h"
#include "app/quitpanel.h"
#include "app/vlmain.h"
#include "platform/quitflag.h"
#include "platform/textdrawing.h"
#include "raster/rgbablock.h"
#include "requester/aibuttoncalls.h"
#include "tests/requester/headlessscreen.h"

#include "panelinput.h"

#include <cstdlib>
#include <functional>
#include <memory>

using namespace nPanelInput;

namespace {

class QuitPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenHeadlessScreen();
        TextDrawingConfig("DejaVu Sans", 11.0);
        Install();
        Final = 0;
        SaveConfig = 1;
    }
    void TearDown() override
    {
        Remove();
        CloseHeadlessScreen();
        Final = 0;
        SaveConfig = 1;
        NeedConfirmQuit(false);
        QuitWithoutAsking(false);
    }
    ScopedTable mTexts{ProgramTexts()};
};

TEST_F(QuitPanel, KeysAndButtonsAnswer)
{
    struct Case {
        char const* name;
        std::function<void(HReq*)> act;
        int answer;
    } const cases[] = {
        {"q", [](HReq*) { Type("q"); }, 1},
        {"Q", [](HReq*) { Type("Q"); }, 1},
        {"Return", [](HReq*) { Return(); }, 1},
        {"Quit button", [](HReq* p) { ClickOn(p, kQuitQuit); }, 1},
        {"Escape", [](HReq*) { Escape(); }, -1},
        {"Cancel button", [](HReq* p) { ClickOn(p, kQuitCancel); }, -1},
        // Another letter does nothing: Escape after it still cancels.
        {"x then Escape", [](HReq*) { Type("x\x1b"); }, -1},
        // Nobody answers without a display: the panel quits.
        {"nothing", nullptr, 1},
    };
    for (Case const& c : cases) {
        Final = 0;
        NeedConfirmQuit(true);
        OnOpen(c.act);
        EXPECT_EQ(OpenQuitPanel(), c.answer) << c.name;
        EXPECT_EQ(Final, c.answer == 1 ? 1 : 0) << c.name;
        EXPECT_EQ(NeedConfirmQuit(), 0) << c.name;
        EXPECT_EQ(sgReqList.Count(), 0) << c.name;
        FlushHeadlessInput();
    }
}

TEST_F(QuitPanel, AQuitWithoutAskingOpensNoPanelAndKeepsTheSaveSwitch)
{
    bool opened = false;
    // An Escape queued for a panel would cancel it: none opens to take it.
    OnOpen([&](HReq*) {
        opened = true;
        Escape();
    });
    SaveConfig = 0;
    NeedConfirmQuit(true);
    QuitWithoutAsking(true);
    EXPECT_EQ(OpenQuitPanel(), 1);
    EXPECT_FALSE(opened);
    EXPECT_EQ(Final, 1);
    EXPECT_EQ(NeedConfirmQuit(), 0);
    EXPECT_EQ(SaveConfig, 0);
    EXPECT_EQ(sgReqList.Count(), 0);
    FlushHeadlessInput();
}

TEST_F(QuitPanel, TheSaveSwitchChangesAtOnceEvenWhenCancelled)
{
    bool shown = true;
    OnOpen([&](HReq* p) {
        shown = AIGetCheckBox(p, kQuitSaveConfig) != 0;
        ClickOn(p, kQuitSaveConfig);
        Escape();
    });
    EXPECT_EQ(OpenQuitPanel(), -1);
    EXPECT_TRUE(shown);
    EXPECT_EQ(SaveConfig, 0);
    OnOpen([&](HReq* p) {
        shown = AIGetCheckBox(p, kQuitSaveConfig) != 0;
        ClickOn(p, kQuitSaveConfig);
        Type("q");
    });
    EXPECT_EQ(OpenQuitPanel(), 1);
    EXPECT_FALSE(shown);
    EXPECT_EQ(SaveConfig, 1);
}

// A rocket of one particle of the colour at (x, y) pixels with a speed.
struct OneParticle {
    cRocket rocket;
    cParticle particle{};
    OneParticle(int x, int y, double vx, double vy, Pixel colour, int brightness, int gravity)
    {
        particle = {x * 256, y * 256, vx, vy, 1, colour};
        rocket.particles = &particle;
        rocket.count = 1;
        rocket.brightness = brightness;
        rocket.gravity = gravity;
    }
};

TEST(AboutAnimation, ParticlesGlowBounceAndDie)
{
    RGBABlock glow(kAnimWidth, kAnimHeight, true);
    Pixel const red = nPixel::Make(255, 255, 0, 0);
    // Below 256 the colour is dimmed, above it brightened; it is added to the glow.
    OneParticle dim(10, 10, 0, 0, red, 128, 0);
    MoveRocket(dim.rocket, 2, &glow);
    EXPECT_EQ(glow.pixels[10 * kAnimWidth + 10], nPixel::Make(127, 127, 0, 0));
    EXPECT_EQ(dim.rocket.brightness, 128 - 2 * 2);
    OneParticle bright(20, 10, 0, 0, nPixel::Make(255, 100, 50, 0), 300, 0);
    MoveRocket(bright.rocket, 2, &glow);
    EXPECT_EQ(glow.pixels[10 * kAnimWidth + 20], nPixel::Make(255, 145, 95, 45));
    EXPECT_EQ(bright.rocket.brightness, 300 - 2 * 16);

    // Falling through the bottom: back on it with a half or a third of the speed.
    for (int i = 0; i < 20; ++i) {
        OneParticle fall(100, 318, 0, 6000, red, 200, 0);
        MoveRocket(fall.rocket, 1, &glow);
        ASSERT_EQ(fall.particle.alive, 1);
        EXPECT_EQ(fall.particle.y, kAnimHeight * 256);
        double const bounced = fall.particle.vy / 0.97;
        EXPECT_TRUE(std::abs(bounced + 3000) < 1e-6 || std::abs(bounced + 2000) < 1e-6) << bounced;
    }
    // Too slow a bounce ends the particle; so does leaving the sides.
    OneParticle slow(100, 318, 0, 1000, red, 200, 0);
    MoveRocket(slow.rocket, 1, &glow);
    EXPECT_EQ(slow.particle.alive, 0);
    OneParticle out(579, 100, 600, 0, red, 200, 0);
    MoveRocket(out.rocket, 1, &glow);
    EXPECT_EQ(out.particle.alive, 0);
}

TEST(AboutAnimation, GlowFadesUpwardAndClearsTheBorder)
{
    RGBABlock glow(5, 5, true), out(5, 5, true);
    out.Fill(nPixel::Make(9, 9, 9, 9));
    Pixel const white = nPixel::Make(255, 255, 255, 255);
    glow.pixels[2 * 5 + 2] = white;
    GlowStep(&glow, &out);
    auto at = [&](int x, int y) { return nPixel::Alpha(glow.pixels[y * 5 + x]); };
    EXPECT_EQ(at(2, 2), 19u * 255 / 128);
    EXPECT_EQ(at(2, 1), 16u * 255 / 128); // the row above takes the heavier weight
    EXPECT_EQ(at(2, 3), 12u * 255 / 128);
    EXPECT_EQ(at(1, 2), 12u * 255 / 128);
    EXPECT_EQ(at(3, 2), 12u * 255 / 128);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(at(i, 0) == 0 && at(i, 4) == 0 && at(0, i) == 0 && at(4, i) == 0) << i;
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(glow.pixels[i], out.pixels[i]) << i;
}

TEST(AboutAnimation, StepsFollowTheClockAndPagesTakeTurns)
{
    TextDrawingConfig("DejaVu Sans", 11.0);
    std::srand(7);
    cAboutAnimation anim;
    ASSERT_TRUE(anim.Allocate());
    double t = 1000.0;
    EXPECT_FALSE(anim.Step(t));           // the first tick only starts the clock
    EXPECT_FALSE(anim.Step(t + 0.02));    // less than 1/35 s
    EXPECT_TRUE(anim.Step(t + 0.03));
    EXPECT_EQ(anim.mTimerPos, 1);
    EXPECT_EQ(anim.mLastPart, 0);
    int launched = 0;
    for (cRocket* r : anim.mRockets)
        launched += r != nullptr;
    EXPECT_EQ(launched, kRocketSlots);
    // A long pause counts as 8 steps at most.
    t += 0.03;
    EXPECT_TRUE(anim.Step(t + 60));
    EXPECT_EQ(anim.mTimerPos, 9);
    t += 60;
    // Page 0 until 240 steps, then page 1 until 480, then page 0 again.
    std::vector<int> pages;
    for (int i = 0; i < 600; ++i) {
        int const before = anim.mTimerPos;
        t += 1.0 / 35 + 1e-9;
        ASSERT_TRUE(anim.Step(t));
        pages.push_back(before < 240 ? 0 : 1);
        ASSERT_EQ(anim.mLastPart, pages.back()) << i;
    }
    // Rockets keep coming: spent ones leave their slots.
    launched = 0;
    for (cRocket* r : anim.mRockets)
        launched += r != nullptr;
    EXPECT_GT(launched, 0);
    bool glowing = false;
    for (int i = 0; i < kAnimWidth * kAnimHeight && !glowing; ++i)
        glowing = anim.mGlow->pixels[i] != 0;
    EXPECT_TRUE(glowing);
}

TEST(AboutAnimation, ARocketThatNoLongerShowsLeavesItsSlot)
{
    // Particles of a rocket without gravity come to rest inside the picture and
    // stay alive; once its brightness is spent the rocket must still go.
    std::srand(11);
    cAboutAnimation anim;
    ASSERT_TRUE(anim.Allocate());
    double t = 10.0;
    anim.Step(t);
    for (int i = 0; i < 400; ++i)
        ASSERT_TRUE(anim.Step(t += 8.0 / 35 + 1e-9));
    int launched = 0;
    for (cRocket* r : anim.mRockets) {
        if (!r)
            continue;
        ++launched;
        EXPECT_GT(r->brightness, 0);
    }
    EXPECT_GT(launched, 0);
}

TEST_F(QuitPanel, AboutPanelShowsTheLogoAndClosesWithReturn)
{
    bool seen = false;
    OnOpen([&](HReq* p) {
        seen = true;
        EXPECT_EQ(p, AboutReq());
        RGBABlock* logo = AIGetButtonImage(p, kAboutLogo, 0);
        ASSERT_NE(logo, nullptr);
        EXPECT_EQ(logo->width, 62);
        RGBABlock* anim = AIGetButtonImage(p, kAboutAnim, 0);
        ASSERT_NE(anim, nullptr);
        EXPECT_EQ(anim->width, kAnimWidth);
        Return();
    });
    OpenAboutPanel();
    EXPECT_TRUE(seen);
    EXPECT_EQ(AboutReq(), nullptr);
    EXPECT_EQ(AboutAnimation()->mGlow, nullptr);
    EXPECT_EQ(sgReqList.Count(), 0);
    // Without input it closes by itself.
    OpenAboutPanel();
    EXPECT_EQ(sgReqList.Count(), 0);
}

} // namespace
