// The wheel, the numbers the fields show and the places the panels take, on
// the desktop, driven from outside as a person drives them: the wheel steps
// the field under the pointer and scrolls the list under it, choosing nothing
// else; a number is shown whole; a panel left partly off the screen comes back
// where it was left, and a smaller main window keeps every panel in reach.
#include "desktopfixture.h"
#include "program.h"
#include "xdesktop.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The Brush panel on a first start: its outer top-left in the main window;
// from there, its Pen settings' Size and Opacity fields, the Dry label and
// the Reset button, the Text tool's icon and its Track field (the same on
// both screens).
constexpr int kBrushPanelX = 0, kBrushPanelY = 398;
constexpr cRect kSizeField{86, 129, 69, 17}, kOpacityField{86, 169, 69, 17}, kTrackField{108, 279, 47, 17};
constexpr cRect kReset{64, 250, 112, 15};
constexpr int kDryX = 40, kDryY = 198;
constexpr int kTextIconX = 123, kTextIconY = 64;
// The main bar's effects button.
constexpr int kEffectsX = 151, kEffectsY = 37;
// The keyboard shortcuts panel's lists, from its outer top-left.
constexpr cRect kKeyList{10, 23, 470, 560}, kActionList{506, 23, 376, 560};

bool Dark(std::uint32_t p)
{
    return ((p >> 16 & 0xff) + (p >> 8 & 0xff) + (p & 0xff)) / 3 < 110;
}

class DesktopReach : public cDesktopOnScreens {
protected:
    cRect InBrush(cRect r) const { return cRect{X(kBrushPanelX + r.x), Y(kBrushPanelY + r.y), r.w, r.h}; }
    static int MiddleX(cRect const& r) { return r.x + r.w / 2; }
    static int MiddleY(cRect const& r) { return r.y + r.h / 2; }
    bool WaitChanged(cShot const& before, std::chrono::milliseconds limit = 10s)
    {
        return WaitUntil([&] { return !Grab(before.area).Same(before); }, limit);
    }
    // Wheel steps at a point: 4 up, 5 down.
    void Wheel(int x, int y, int button, int steps)
    {
        mDesktop->MoveTo(x, y);
        for (int i = 0; i < steps; ++i)
            mDesktop->Click(x, y, button);
    }
};

// Pen: the wheel over Opacity steps Opacity, not Size; over the Dry label it
// steps nothing. Text: its Track field shows 100 whole. The shortcut editor:
// the wheel over the list of actions scrolls it and leaves the key chosen in
// the other list chosen.
TEST_P(DesktopReach, TheWheelStepsTheFieldOrListUnderItAndANumberShowsWhole)
{
    ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
    Rest();
    ASSERT_TRUE(WaitDrawn(mContent));
    cShot const size = mDesktop->Settled(InBrush(kSizeField));
    cShot const opacity = mDesktop->Settled(InBrush(kOpacityField));
    cRect const o = InBrush(kOpacityField);
    Wheel(MiddleX(o), MiddleY(o), 5, 2);
    EXPECT_TRUE(WaitChanged(opacity)) << "the wheel over Opacity did not step it";
    ASSERT_TRUE(mProgram->WaitIdle(300ms, 20s));
    EXPECT_TRUE(Grab(size.area).Same(size)) << "the wheel over Opacity changed Size";
    cShot const stepped = Grab(opacity.area);
    Wheel(X(kBrushPanelX + kDryX), Y(kBrushPanelY + kDryY), 4, 2);
    ASSERT_TRUE(mProgram->WaitIdle(300ms, 20s));
    EXPECT_TRUE(Grab(size.area).Same(size)) << "the wheel over the Dry label changed Size";
    EXPECT_TRUE(Grab(stepped.area).Same(stepped)) << "the wheel over the Dry label changed Opacity";

    // The Text tool's Track field: "100%", not "1...%": its second glyph
    // reaches above the base line (a digit, not a dot).
    mDesktop->Click(X(kBrushPanelX + kTextIconX), Y(kBrushPanelY + kTextIconY));
    Rest();
    ASSERT_TRUE(mProgram->WaitIdle(300ms, 20s));
    cRect const t = InBrush(kTrackField);
    cShot const track = mDesktop->Settled(cRect{t.x + 2, t.y + 2, t.w - 4, t.h - 4});
    auto inked = [&](int x, int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            if (Dark(track.At(x, y)))
                return true;
        return false;
    };
    int const y0 = track.area.y, y1 = track.area.y + track.area.h;
    int top = y1, bottom = y0;
    for (int x = track.area.x; x < track.area.x + track.area.w; ++x)
        for (int y = y0; y < y1; ++y)
            if (Dark(track.At(x, y))) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GT(bottom - top, 4) << "no number in the Track field";
    // The glyphs: runs of columns with ink.
    std::vector<std::pair<int, int>> glyphs;
    for (int x = track.area.x; x < track.area.x + track.area.w; ++x)
        if (inked(x, y0, y1)) {
            if (glyphs.empty() || glyphs.back().second != x - 1)
                glyphs.emplace_back(x, x);
            else
                glyphs.back().second = x;
        }
    ASSERT_GE(glyphs.size(), 3u) << "no number in the Track field";
    bool digit = false;
    for (int x = glyphs[1].first; x <= glyphs[1].second; ++x)
        digit = digit || inked(x, top, top + (bottom - top) / 2);
    EXPECT_TRUE(digit) << "the Track field shows its number cut to dots";

    // The shortcut editor (Ctrl+K): "k" chosen, the wheel over the actions.
    cShot const before = Grab(mContent);
    mDesktop->Key(XK_k, {XK_Control_L});
    ASSERT_TRUE(WaitUntil([&] { return LargeChange(before, Grab(mContent), 300).w > 800; }, 20s))
        << "no shortcut editor";
    ASSERT_TRUE(WaitDrawn(mContent));
    cRect const panel = LargeChange(before, Grab(mContent), 300);
    mDesktop->Key(XK_k);
    ASSERT_TRUE(mProgram->WaitIdle(300ms, 20s));
    cRect const keys{panel.x + kKeyList.x, panel.y + kKeyList.y, kKeyList.w, kKeyList.h};
    cRect const actions{panel.x + kActionList.x, panel.y + kActionList.y, kActionList.w, kActionList.h};
    cShot const chosen = mDesktop->Settled(keys);
    cShot const listed = mDesktop->Settled(actions);
    Wheel(MiddleX(actions), MiddleY(actions), 5, 3);
    EXPECT_TRUE(WaitChanged(listed)) << "the wheel did not scroll the list of actions";
    ASSERT_TRUE(mProgram->WaitIdle(300ms, 20s));
    EXPECT_TRUE(Grab(keys).Same(chosen)) << "the wheel over the actions chose another key";
    mDesktop->Key(XK_Escape);
}

INSTANTIATE_TEST_SUITE_P(Screens, DesktopReach, ::testing::Values(cRect{0, 0, 1366, 768}, cRect{0, 0, 1920, 1080}),
                         ScreenName);

// The panels on a laptop's screen, whatever screen the others run on.
class DesktopReachSmall : public DesktopReach {
protected:
    cRect Screen() const override { return cRect{0, 0, 1366, 768}; }
    // The effect stack opened from the main bar: where it shows (outer).
    cRect OpenStack()
    {
        cShot const before = Grab(mContent);
        mDesktop->Click(X(kEffectsX), Y(kEffectsY));
        Rest();
        cRect stack;
        EXPECT_TRUE(WaitUntil([&] { return (stack = LargeChange(before, Grab(mContent), 300)).h >= 300; }, 20s))
            << "the effect stack did not open";
        EXPECT_TRUE(WaitDrawn(mContent));
        return LargeChange(before, Grab(mContent), 300);
    }
};

// The effect stack dragged by its title 150 pixels right and 100 down, its
// right edge then past the screen's: after a restart its title shows at the
// height it was left at, the stack held in only as far as the screen's edge;
// what it stores stays there, start after start.
TEST_F(DesktopReachSmall, APanelLeftPartlyOffTheScreenComesBackWhereItWasLeft)
{
    ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
    cRect const stack = OpenStack();
    ASSERT_GE(stack.h, 300);
    // Under its title bar's left end: the Add Effect popup's left end (the
    // title bar looks otherwise once another window is in front).
    constexpr int kBelowTitle = 21;
    cShot const corner = PartOf(Grab(mContent), cRect{stack.x + 4, stack.y + kBelowTitle, 80, 13});
    int const tx = stack.x + stack.w / 2, ty = stack.y + 8;
    mDesktop->Drag(tx, ty, tx + 150, ty + 100);
    Rest();
    ASSERT_TRUE(WaitDrawn(mContent));
    int leftX = 0, leftY = 0;
    ASSERT_TRUE(FindPicture(mDesktop->Settled(mContent), corner, mContent, &leftX, &leftY))
        << "the dragged stack is not to be seen";
    leftX -= 4;
    ASSERT_GT(leftX + stack.w, mContent.x + mContent.w) << "the stack was not left partly off the screen";
    ASSERT_NO_FATAL_FAILURE(QuitBySigterm());
    std::string const stored = Preferences();
    for (char const* key : {"win_x", "win_y", "win_w", "win_h"})
        ASSERT_NE(IniValue(stored, "EffectStackGUI", key), "") << key << " is not stored:\n" << stored;

    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("start " + std::to_string(run + 1));
        ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
        Rest();
        ASSERT_TRUE(WaitDrawn(mContent));
        int x = 0, y = 0;
        ASSERT_TRUE(FindPicture(mDesktop->Settled(mContent), corner, mContent, &x, &y))
            << "the stack's title bar is not to be seen";
        x -= 4;
        EXPECT_EQ(y, leftY) << "the stack came back at another height";
        EXPECT_LT(x, leftX);
        EXPECT_GE(x + stack.w, mContent.x + mContent.w - 2) << "held in further than the screen's edge";
        EXPECT_LE(x + stack.w, mContent.x + mContent.w) << "not held in";
        ASSERT_NO_FATAL_FAILURE(QuitBySigterm());
        std::string const ini = Preferences();
        for (char const* key : {"win_x", "win_y", "win_w", "win_h"})
            EXPECT_NE(IniValue(ini, "EffectStackGUI", key), "") << key << " was lost:\n" << ini;
        EXPECT_EQ(IniValue(ini, "EffectStackGUI", "win_y"), IniValue(stored, "EffectStackGUI", "win_y"));
    }
}

// The main window made 1000 x 600: the layer panel's lower right corner, the
// effect stack's Apply row, the Brush panel's Size field (the panel shorter
// and scrolling below the Colour panel) and the Colour panel whole all still
// show in it. Made its full size again, every panel is
// back where it was, and so after a restart.
TEST_F(DesktopReachSmall, ASmallerMainWindowKeepsThePanelsInReach)
{
    ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
    cRect const stack = OpenStack();
    ASSERT_GE(stack.h, 300);
    cShot const opened = mDesktop->Settled(mContent);
    cShot const apply = PartOf(opened, cRect{stack.x + 3, stack.y + stack.h - 22, 200, 20});
    cShot const reset = PartOf(opened, InBrush(kReset));
    cShot const size = PartOf(opened, InBrush(kSizeField));
    cShot const colour = PartOf(opened, cRect{X(2), Y(kBrushPanelY - 190), 180, 185});
    // (Short of the panel's right and lower edges, which end at the window's
    // edges once it is held in.)
    cRect const layersCorner{X(mContent.w - 44), Y(mContent.h - 24), 36, 18};
    cShot const layers = PartOf(opened, layersCorner);
    cRect const full = mContent;
    mDesktop->Resize(mWindow, 1000, 600);
    ASSERT_TRUE(WaitUntil([&] { return mDesktop->ContentRect(mWindow).w == 1000; }, 10s)) << "not resized";
    ASSERT_NO_FATAL_FAILURE(Settle());
    Rest();
    ASSERT_TRUE(WaitDrawn(mContent));
    cShot const now = mDesktop->Settled(mContent);
    EXPECT_TRUE(ShowsSomewhere(now, apply, mContent)) << "the effect stack's Apply row is out of reach";
    EXPECT_TRUE(ShowsSomewhere(now, size, mContent)) << "the Brush panel's Size field is out of reach";
    EXPECT_TRUE(ShowsSomewhere(now, layers, mContent)) << "the layer panel's lower right corner is out of reach";
    EXPECT_TRUE(ShowsSomewhere(now, colour, mContent)) << "the Colour panel is cut";

    // Its full size again, then a restart: the panels as they were.
    // (Below the stack's title bar, which looks otherwise once another
    // window is in front.)
    cRect const stackBody{stack.x, stack.y + 20, stack.w, stack.h - 20};
    auto asOpened = [&](char const* when) {
        cShot const back = mDesktop->Settled(mContent);
        EXPECT_TRUE(PartOf(back, stackBody).Same(PartOf(opened, stackBody))) << "the effect stack moved " << when;
        EXPECT_TRUE(PartOf(back, reset.area).Same(reset)) << "the Brush panel moved " << when;
        EXPECT_TRUE(PartOf(back, colour.area).Same(colour)) << "the Colour panel moved " << when;
        EXPECT_TRUE(PartOf(back, layersCorner).Same(layers)) << "the layer panel moved " << when;
    };
    mDesktop->Resize(mWindow, full.w, full.h);
    ASSERT_TRUE(WaitUntil([&] { return mDesktop->ContentRect(mWindow).w == full.w; }, 10s)) << "not resized";
    ASSERT_NO_FATAL_FAILURE(Settle());
    Rest();
    ASSERT_TRUE(WaitDrawn(mContent));
    asOpened("after the window grew again");
    ASSERT_NO_FATAL_FAILURE(QuitBySigterm());
    ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
    Rest();
    ASSERT_TRUE(WaitDrawn(mContent));
    asOpened("after a restart");
}

} // namespace
