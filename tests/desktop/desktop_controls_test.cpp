// Controls on the desktop that must answer at once: the start panel's movie
// and popups, the File menu's Acquire line, Page Setup and its keys; on the
// two screen sizes people use, driven from outside as a person drives them.
#include "desktopfixture.h"
#include "pngpicture.h"
#include "program.h"
#include "xdesktop.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>

namespace {

using namespace std::chrono_literals;

std::size_t Colours(cShot const& shot)
{
    return std::set<std::uint32_t>(shot.rgb.begin(), shot.rgb.end()).size();
}

class DesktopControls : public cDesktopOnScreens {
protected:
    // The main window below its menus and bars, where panels and messages open.
    cRect Below() const { return cRect{X(0), Y(300), mContent.w, mContent.h - 300}; }
    // Waits until a panel of at least the size shows in the area that the shot
    // held; where it shows.
    bool WaitPanel(cShot const& before, int minWidth, int minHeight, std::chrono::milliseconds limit, cRect* at)
    {
        return WaitUntil(
            [&] {
                *at = Changed(before, mDesktop->Grab(before.area));
                return at->w > minWidth && at->h > minHeight;
            },
            limit);
    }
};

// Places in the program's windows, from their content's top-left corner.
namespace nPlaces {
// The start panel's gadgets lie 2, 1 pixels into its window.
constexpr int kMovieX = 2 + 3, kMovieY = 1 + 4, kMovieW = 335, kMovieH = 208;
constexpr int kTemplateX = 2 + 88, kTemplateY = 1 + 236 + 8;
constexpr int kPresetX = 2 + 88, kPresetY = 1 + 256 + 8;
// The main window's File menu: its title, the Acquire line and its sub-menu's
// first line, the Page Setup line.
constexpr int kFileX = 19, kFileY = 8;
constexpr int kAcquireX = 41, kAcquireY = 171;
constexpr int kAcquireImageX = 200, kAcquireImageY = 172;
constexpr int kPageSetupX = 57, kPageSetupY = 203;
// The main bar's effects button; the append panel's field and OK button from
// its outer top-left.
constexpr int kEffectsX = 151, kEffectsY = 37;
constexpr int kAppendFieldX = 57, kAppendFieldY = 29, kAppendOkX = 23, kAppendOkY = 60;
// From the effect stack's outer top-left: its Add Effect button, the Blur
// line of that menu and the Gaussian Blur line of the Blur menu; a Gaussian
// blur's first value field and its key button.
constexpr int kAddEffectX = 70, kAddEffectY = 31;
constexpr int kBlurX = 130, kBlurY = 80, kGaussianX = 270, kGaussianY = 129;
constexpr int kRadiusX = 240, kKeyX = 319, kKeyY = 96;
} // namespace nPlaces

// The start panel plays its movie and its template and page-size popups open
// with what is shipped.
TEST_P(DesktopControls, TheStartPanelPlaysItsMovieAndItsPopupsOffersLines)
{
    using namespace nPlaces;
    ASSERT_NO_FATAL_FAILURE(OpenStartPanel());
    cRect const movie{X(kMovieX), Y(kMovieY), kMovieW, kMovieH};
    EXPECT_TRUE(WaitUntil([&] { return Colours(mDesktop->Grab(movie)) > 100; }, 20s)) << "the movie area is plain";
    for (auto [x, y] : {std::pair{kTemplateX, kTemplateY}, std::pair{kPresetX, kPresetY}}) {
        cShot const before = mDesktop->Grab(mContent);
        mDesktop->Click(X(x), Y(y));
        cRect opened;
        EXPECT_TRUE(WaitUntil(
            [&] {
                opened = Changed(before, mDesktop->Grab(mContent));
                return opened.w > 60 && opened.h > 60; // several lines
            },
            10s))
            << "the popup at " << x << ", " << y << " opened nothing";
        mDesktop->Key(XK_Escape);
        EXPECT_TRUE(WaitUntil([&] { return Changed(before, mDesktop->Grab(mContent)).w < 60; }, 10s));
    }
}

// File > Acquire > Acquire Image...: the menus leave the screen at once while
// the scanners are searched, and that none was found shows without more input.
TEST_P(DesktopControls, AcquireImageLeavesTheMenusAndSaysAtOnceThatNoScannerWasFound)
{
    using namespace nPlaces;
    // The search as slow as a network's: one backend that asks SNMP.
    std::string const sane = mRoot + "/sane";
    std::filesystem::create_directories(sane);
    std::ofstream(sane + "/dll.conf") << "magicolor\n";
    std::ofstream(sane + "/magicolor.conf") << "snmp-timeout 4000\nnet autodiscovery\n";
    setenv("SANE_CONFIG_DIR", sane.c_str(), 1);
    ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
    unsetenv("SANE_CONFIG_DIR");
    cRect const menus{X(0), Y(18), 300, 260};
    cShot const before = mDesktop->Grab(menus);
    mDesktop->Click(X(kFileX), Y(kFileY));
    ASSERT_TRUE(WaitUntil([&] { return Changed(before, mDesktop->Grab(menus)).h > 200; }, 20s)) << "no File menu";
    mDesktop->MoveTo(X(kAcquireX), Y(kAcquireY - 10));
    mDesktop->MoveTo(X(kAcquireX), Y(kAcquireY));
    mDesktop->Settled(cRect{X(0), Y(18), 600, 300});
    mDesktop->MoveTo(X(kAcquireX + 20), Y(kAcquireY));
    mDesktop->MoveTo(X(kAcquireImageX - 60), Y(kAcquireImageY));
    mDesktop->MoveTo(X(kAcquireImageX), Y(kAcquireImageY));
    cShot const shown = mDesktop->Settled(Below());
    mDesktop->Click(X(kAcquireImageX), Y(kAcquireImageY));
    auto const clicked = std::chrono::steady_clock::now();
    // Gone within two seconds, while the search goes on for four.
    EXPECT_TRUE(WaitUntil([&] { return Changed(before, mDesktop->Grab(menus)).h < 20; }, 2s))
        << "the menus stay on the screen";
    EXPECT_LT(std::chrono::steady_clock::now() - clicked, 3s);
    // The message comes by itself; Return closes it.
    cRect said;
    ASSERT_TRUE(WaitPanel(shown, 150, 40, 30s, &said)) << "no message";
    cShot const message = mDesktop->Grab(said);
    mDesktop->Key(XK_Return);
    EXPECT_TRUE(WaitUntil([&] { return Changed(message, mDesktop->Grab(said)).w > 100; }, 10s))
        << "the message stays";
}

// File > Page Setup... answers Escape with Cancel.
TEST_P(DesktopControls, PageSetupClosesOnEscape)
{
    using namespace nPlaces;
    ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
    cShot const before = mDesktop->Grab(mContent);
    mDesktop->Click(X(kFileX), Y(kFileY));
    ASSERT_TRUE(WaitUntil([&] { return Changed(before, mDesktop->Grab(mContent)).h > 200; }, 20s)) << "no File menu";
    cShot const under = mDesktop->Grab(Below());
    mDesktop->Click(X(kPageSetupX), Y(kPageSetupY));
    mDesktop->MoveTo(X(mContent.w - 40), Y(kFileY));
    cRect panel;
    ASSERT_TRUE(WaitPanel(under, 200, 60, 20s, &panel)) << "no Page Setup";
    mDesktop->Settled(panel);
    mDesktop->Key(XK_Escape);
    EXPECT_TRUE(WaitUntil([&] { return Changed(under, mDesktop->Grab(under.area)).w < 20; }, 10s))
        << "Page Setup stays after Escape";
}

// The effect stack's key button on a Gaussian blur over two frames: drawn
// down where the current frame holds a key, following the frame; a value
// typed at the second frame and the key button pressed at once (the press
// ends the typing, and the typed value keys itself) leaves the key there.
TEST_P(DesktopControls, TheKeyButtonShowsTheKeyOfTheFrameAndKeepsTheKeyATypedValueMade)
{
    using namespace nPlaces;
    ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
    // A second frame: the append panel that i opens, 1 typed, OK.
    cShot const plain = mDesktop->Grab(Below());
    mDesktop->Key(XK_i);
    cRect append;
    ASSERT_TRUE(WaitPanel(plain, 100, 50, 20s, &append)) << "no append panel";
    mDesktop->Settled(append);
    mDesktop->Click(append.x + kAppendFieldX, append.y + kAppendFieldY);
    mDesktop->Type("1");
    mDesktop->Key(XK_Return);
    mDesktop->Click(append.x + kAppendOkX, append.y + kAppendOkY);
    // Its title bar's place shows what it did before (below, the frames added show).
    cRect const title{append.x, append.y, append.w, 16};
    ASSERT_TRUE(WaitUntil([&] { return mDesktop->Grab(title).Same(PartOf(plain, title)); }, 10s))
        << "the append panel stays";
    // The effect stack with a Gaussian blur, from its Add Effect menu.
    cRect const below{X(0), Y(60), mContent.w, mContent.h - 60};
    cShot const without = mDesktop->Settled(below);
    mDesktop->Click(X(kEffectsX), Y(kEffectsY));
    cRect opened;
    ASSERT_TRUE(WaitPanel(without, 300, 300, 20s, &opened)) << "no effect stack";
    ASSERT_TRUE(WaitDrawn(below));
    // The stack alone, without the layer panel's new row of effects.
    cRect const stack = LargeChange(without, Grab(below), 150);
    cShot const empty = mDesktop->Settled(stack);
    mDesktop->Click(stack.x + kAddEffectX, stack.y + kAddEffectY);
    ASSERT_TRUE(WaitUntil([&] { return Changed(empty, mDesktop->Grab(stack)).h > 100; }, 10s)) << "no Add Effect menu";
    for (auto [x, y] : {std::pair{kBlurX, kBlurY}, std::pair{kBlurX + 100, kBlurY}, std::pair{kGaussianX, kBlurY},
                        std::pair{kGaussianX, kGaussianY}}) {
        mDesktop->MoveTo(stack.x + x, stack.y + y);
        mDesktop->Settled(cRect{stack.x, stack.y, stack.w + 200, stack.h});
    }
    mDesktop->Click(stack.x + kGaussianX, stack.y + kGaussianY);
    Rest();
    cRect const key{stack.x + kKeyX - 6, stack.y + kKeyY - 5, 12, 10};
    // Down: its light yellow, more red than blue.
    auto down = [&] {
        cShot const k = mDesktop->Grab(key);
        int yellow = 0;
        for (std::uint32_t p : k.rgb)
            yellow += int(p >> 16 & 0xff) - int(p & 0xff) > 60;
        return yellow > int(k.rgb.size()) / 2;
    };
    ASSERT_TRUE(WaitUntil([&] { return Colours(mDesktop->Grab(key)) > 1; }, 10s))
        << "no key button (the stack at " << stack.x << ", " << stack.y << ", " << stack.w << " x " << stack.h << ")";
    ASSERT_TRUE(WaitDrawn(stack));
    EXPECT_FALSE(down()) << "a key shown where none is";
    mDesktop->Click(stack.x + kKeyX, stack.y + kKeyY);
    Rest();
    ASSERT_TRUE(WaitUntil(down, 10s)) << "the key made at the first frame is not shown";
    mDesktop->Key(XK_Right);
    EXPECT_TRUE(WaitUntil([&] { return !down(); }, 10s)) << "the second frame shows a key";
    // A value typed, then the key button.
    mDesktop->Click(stack.x + kRadiusX, stack.y + kKeyY);
    mDesktop->Key(XK_a, {XK_Control_L});
    for (int i = 0; i < 3; ++i)
        mDesktop->Key(XK_BackSpace);
    mDesktop->Type("20");
    mDesktop->Click(stack.x + kKeyX, stack.y + kKeyY);
    Rest();
    EXPECT_TRUE(WaitUntil(down, 10s)) << "the key that the typed value made was deleted";
    mDesktop->Key(XK_Left);
    mDesktop->Settled(key);
    mDesktop->Key(XK_Right);
    mDesktop->Settled(key);
    EXPECT_TRUE(down()) << "back at the second frame, its key is not shown";
}

INSTANTIATE_TEST_SUITE_P(Screens, DesktopControls,
                         ::testing::Values(cRect{0, 0, 1366, 768}, cRect{0, 0, 1920, 1080}), ScreenName);

} // namespace
