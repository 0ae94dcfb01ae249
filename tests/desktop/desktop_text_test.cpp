// Typing and reaching the panels' controls on the desktop: what is typed shows
// as typed, Return gives the keys back to the main window, the wheel steps a
// slider and a brush button tells its name; on the two screen sizes people use,
// driven from outside as a person drives them.
#include "desktopfixture.h"
#include "displaycontrols.h"
#include "program.h"
#include "xdesktop.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::chrono_literals;

// Places in the program's windows on a first start, from their content's
// top-left corner (the same on both screens).
namespace nPlaces {
// The start panel's gadgets lie 2, 1 pixels into its window; its project name
// field and its Aspect field (which shows "1.000"); fields are 16 rows high
// inside their frame.
struct cField {
    int x, y, w;
};
constexpr cField kNameField{2 + 171, 1 + 256, 159};
constexpr cField kAspectField{2 + 251, 1 + 277, 57};
constexpr int kFieldHeight = 16;
// The Colour panel's R field and R slider, the Brush panel's Airbrush button.
constexpr int kRFieldX = 33, kRFieldY = 280;
constexpr int kRSliderX = 117, kRSliderY = 280;
constexpr int kAirbrushX = 33, kAirbrushY = 432;
} // namespace nPlaces

bool Dark(std::uint32_t p)
{
    return ((p >> 16 & 0xff) + (p >> 8 & 0xff) + (p & 0xff)) / 3 < 110;
}

class DesktopText : public cDesktopOnScreens {
protected:
    // The lowest row inside the field's frame with ink, counted from its top
    // frame row; -1 when it holds none.
    int LowestInk(nPlaces::cField const& f)
    {
        cShot const shot = Grab(cRect{X(f.x), Y(f.y), f.w, nPlaces::kFieldHeight + 1});
        for (int y = nPlaces::kFieldHeight - 1; y >= 1; --y)
            for (int x = 2; x < f.w - 2; ++x)
                if (Dark(shot.At(X(f.x + x), Y(f.y + y))))
                    return y;
        return -1;
    }
    // Waits until the area differs from the shot.
    bool WaitChanged(cShot const& before, std::chrono::milliseconds limit = 10s)
    {
        return WaitUntil([&] { return !Grab(before.area).Same(before); }, limit);
    }
};

// An underscore typed into a text field shows below the letters' base line,
// while the field is typed into and after.
TEST_P(DesktopText, AnUnderscoreTypedShowsInTheField)
{
    using namespace nPlaces;
    ASSERT_NO_FATAL_FAILURE(OpenStartPanel());
    int const base = LowestInk(kAspectField); // "1.000": its base line
    ASSERT_GT(base, 4) << "no Aspect field at its place";
    mDesktop->Click(X(kNameField.x + 60), Y(kNameField.y + 8));
    mDesktop->Key(XK_a, {XK_Control_L});
    mDesktop->Type("Ab_____");
    // Below the caret too, which blinks: the underscore stays.
    EXPECT_TRUE(WaitUntil([&] { return LowestInk(kNameField) >= base + 3; }, 10s))
        << "while typing, no ink below the base line (row " << base << "): " << LowestInk(kNameField);
    mDesktop->Key(XK_Tab);
    EXPECT_TRUE(WaitUntil([&] { return LowestInk(kNameField) >= base + 3; }, 10s))
        << "after typing, no ink below the base line (row " << base << "): " << LowestInk(kNameField);
}

// The frame keys work again once a typed value is ended with Return; the wheel
// over the Colour panel's R slider steps it; the Brush panel's Airbrush button
// shows its help bubble.
TEST_P(DesktopText, ReturnGivesTheKeysBackAndTheWheelAndTheBubblesReachThePanels)
{
    using namespace nPlaces;
    ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
    // (Found while the project's one frame fills the frame bar.)
    cShot const main = Grab(mContent);
    cControls const controls = FindControls(main);
    ASSERT_TRUE(controls.found) << "no display window";
    // Four frames more (Append Frames, a panel of its own with its field open).
    mDesktop->Key(XK_i);
    ASSERT_TRUE(WaitChanged(main)) << "no Append Frames panel";
    ASSERT_TRUE(WaitDrawn(mContent, 10s));
    mDesktop->Type("4");
    mDesktop->Key(XK_Return);
    ASSERT_TRUE(mProgram->WaitIdle(500ms, 30s));
    Rest();
    ASSERT_TRUE(WaitDrawn(mContent, 20s));
    auto frameShown = [&] { return mDesktop->Settled(controls.rows, 300ms, 10s); };

    // Home, then Right: the second frame.
    mDesktop->Key(XK_Home);
    cShot const first = frameShown();
    mDesktop->Key(XK_Right);
    ASSERT_TRUE(WaitChanged(first)) << "Right moved to no other frame";
    cShot const second = frameShown();

    // A value typed into the R field and ended with Return; Right goes on to
    // the third frame.
    mDesktop->Click(X(kRFieldX), Y(kRFieldY));
    mDesktop->Key(XK_a, {XK_Control_L});
    mDesktop->Type("200");
    mDesktop->Key(XK_Return);
    Rest();
    ASSERT_TRUE(mProgram->WaitIdle(500ms, 20s));
    EXPECT_TRUE(frameShown().Same(second)) << "typing in the R field changed the frame";
    mDesktop->Key(XK_Right);
    EXPECT_TRUE(WaitChanged(second, 5s)) << "after Return in the R field, Right did not move to the next frame";

    // The wheel turned up over the R slider raises R.
    cRect const rRow{X(0), Y(kRFieldY - 8), 185, 16};
    mDesktop->MoveTo(X(kRSliderX), Y(kRSliderY));
    cShot const red = mDesktop->Settled(rRow);
    for (int i = 0; i < 3; ++i)
        mDesktop->Click(X(kRSliderX), Y(kRSliderY), 4);
    EXPECT_TRUE(WaitChanged(red, 5s)) << "the wheel over the R slider did not move it";
    Rest();

    // Resting on the Airbrush button: its bubble below the pointer.
    cRect const below{X(kAirbrushX), Y(kAirbrushY + 10), 120, 30};
    cShot const plain = mDesktop->Settled(below);
    mDesktop->MoveTo(X(kAirbrushX - 2), Y(kAirbrushY - 2));
    mDesktop->MoveTo(X(kAirbrushX), Y(kAirbrushY));
    EXPECT_TRUE(WaitChanged(plain, 5s)) << "no help bubble on the Brush panel's Airbrush button";
}

INSTANTIATE_TEST_SUITE_P(Screens, DesktopText, ::testing::Values(cRect{0, 0, 1366, 768}, cRect{0, 0, 1920, 1080}),
                         ScreenName);

} // namespace
