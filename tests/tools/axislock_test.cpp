// Shift locks a pointer sample to an axis or a screen diagonal; the coordinates
// panel shows the locked axes and the shape's measurements.
#include "recordingtool.h"

#include "../requester/headlessscreen.h"
#include "platform/pointerstate.h"
#include "project/multiproject.h"
#include "tools/axislock.h"
#include "tools/coordpanel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Feeds pointer samples to the axis-lock functions and checks the corrected sample, the lock state
// and, in the last test, the text and flags of the coordinates panel. The global shift and the
// lock states carry over from one call to the next, so the fixture clears them before and after
// each test. A freehand check needs a fixed order: with Shift down, the first sample becomes the
// anchor, and later ones are judged by their offset from it. The origin variants get their
// reference point with the call instead.
class AxisLock : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenHeadlessScreen();
        ResetAxisLocks();
        shift = 0;
    }
    void TearDown() override
    {
        CloseCoord();
        shift = 0;
        ResetAxisLocks();
        // The current-project pointer is cleared before the delete, so it does not point to a
        // freed project while the screen closes.
        MultiProject_SetCurrentDirect(nullptr);
        delete project;
        CloseHeadlessScreen();
    }
    void Project(double aspect)
    {
        project = new cMultiProject(300, 200, "", 25.0, aspect, 0, 0);
        MultiProject_SetCurrentDirect(project);
    }
    // The freehand lock applied to (x, y).
    static cPointDevice Free(double x, double y)
    {
        // The lock rewrites the sample in place; returning this copy lets a test compare it with
        // the raw coordinates.
        cPointDevice p = At(x, y);
        TestLockAxePDev(&p);
        return p;
    }
    cMultiProject* project = nullptr;
};

TEST_F(AxisLock, FreehandDecidesOutsideTheSquareAndKeepsItWhileShiftIsHeld)
{
    Project(1.0);
    shift = 1;
    Free(100, 100); // anchor
    struct {
        double x, y, ex, ey;
    } const samples[] = {
        {110, 105, 110, 105}, // inside the square: unchanged
        {90, 112, 90, 112},
        {130, 105, 130, 100}, // decides horizontal
        {140, 160, 140, 100}, // kept whatever the direction
        {100, 300, 100, 100},
    };
    for (auto const& s : samples) {
        // The samples form one gesture, so their order matters. (130, 105) is 30 across and 5 down
        // from the anchor, which puts Y back to 100; (140, 160) then keeps Y at 100 although it
        // lies further down than across.
        const cPointDevice p = Free(s.x, s.y);
        EXPECT_DOUBLE_EQ(p.X, s.ex) << s.x << "," << s.y;
        EXPECT_DOUBLE_EQ(p.Y, s.ey) << s.x << "," << s.y;
    }
    EXPECT_EQ(FreehandLockState(), 2);
    shift = 0;
    // The first sample without Shift passes unchanged and also drops the lock.
    const cPointDevice p = Free(100, 300);
    EXPECT_DOUBLE_EQ(p.Y, 300);
    EXPECT_EQ(FreehandLockState(), 0);
}

TEST_F(AxisLock, FreehandDiagonalsAndVertical)
{
    Project(1.0);
    struct {
        double x, y, ex, ey;
        int state;
    } const cases[] = {
        {120, 119, 120, 120, 4},
        {120, 81, 120, 80, 5},
        {80, 81, 80, 80, 4},
        {80, 119, 80, 120, 5},
        {103, 140, 100, 140, 3},
        {100, 60, 100, 60, 3},
    };
    for (auto const& c : cases) {
        shift = 0;
        // This sample with Shift up ends the previous case's lock, so (100, 100) becomes a fresh
        // anchor.
        Free(0, 0);
        shift = 1;
        Free(100, 100);
        // On a diagonal Y takes the length of the X offset: (120, 119) is 20 across and 19 down,
        // so Y becomes 120. (103, 140) is nearly vertical, so X returns to 100.
        const cPointDevice p = Free(c.x, c.y);
        EXPECT_EQ(FreehandLockState(), c.state) << c.x << "," << c.y;
        EXPECT_DOUBLE_EQ(p.X, c.ex) << c.x << "," << c.y;
        EXPECT_DOUBLE_EQ(p.Y, c.ey) << c.x << "," << c.y;
    }
}

TEST_F(AxisLock, OnlyTheOriginLockMeasuresOnScreenWithThePixelAspect)
{
    Project(2.0);
    shift = 1;
    Free(100, 100);
    cPointDevice p = Free(120, 106);
    EXPECT_EQ(FreehandLockState(), 2);
    EXPECT_DOUBLE_EQ(p.X, 120);
    EXPECT_DOUBLE_EQ(p.Y, 100);

    cPointDevice origin = At(100, 100);
    p = At(120, 106);
    // With aspect 2 a pixel of height counts double here: 6 down measures 12 against 20 across,
    // near enough to a diagonal, and Y becomes 100 + 20 / 2 = 110. The freehand lock compared 6
    // with 20 and chose horizontal.
    TestLockAxeOriginePDev(&origin, &p);
    EXPECT_EQ(OriginLockState(), 4);
    EXPECT_DOUBLE_EQ(p.X, 120);
    EXPECT_DOUBLE_EQ(p.Y, 110);
}

TEST_F(AxisLock, PanelShowsMeasurementsAndHighlights)
{
    Project(1.0);
    OpenMenuCoord();
    ASSERT_TRUE(CoordPanelIsOpen());

    cPointDevice origin = At(10, 10), p = At(20, 15.5);
    TestLockAxeOriginePDevRect(&origin, &p);
    EXPECT_EQ(std::string(CoordRowText(5)), "9");
    EXPECT_EQ(std::string(CoordRowText(6)), "5");
    EXPECT_DOUBLE_EQ(p.Y, 15.5); // no Shift: unchanged

    struct {
        double x, y;
        char const* size;
        char const* angle;
    } const angles[] = {{0, -10, "10", "90.00"}, {-10, 0, "10", "180.00"}, {10, 10, "14", "315.00"}};
    // Y grows downwards, so an offset of -10 reads as 90 degrees. The length of (10, 10), about
    // 14.14, is shown as 14.
    for (auto const& a : angles) {
        origin = At(0, 0);
        p = At(a.x, a.y);
        TestLockAxeOriginePDev(&origin, &p);
        EXPECT_EQ(std::string(CoordRowText(5)), a.size);
        EXPECT_EQ(std::string(CoordRowText(6)), a.angle);
        EXPECT_EQ(CoordLockFlags(), 0);
    }

    shift = 1;
    p = At(50, 3);
    // The panel measures the locked point: (50, 3) becomes (50, 0), hence angle 0.00.
    TestLockAxeOriginePDev(&origin, &p);
    EXPECT_DOUBLE_EQ(p.Y, 0);
    EXPECT_EQ(std::string(CoordRowText(5)), "50");
    EXPECT_EQ(std::string(CoordRowText(6)), "0.00");
    EXPECT_EQ(CoordLockFlags(), 1);

    origin = At(0, 0);
    p = At(30, 32);
    // Shift is still down, yet the horizontal lock of the previous call does not carry over: (30,
    // 32) is locked to the diagonal.
    TestLockAxeOriginePDevEllipse(&origin, &p);
    EXPECT_EQ(CoordLockFlags(), 3);
    EXPECT_EQ(std::string(CoordRowText(5)), "30");
    EXPECT_EQ(std::string(CoordRowText(6)), "30");

    // Positions are clamped; a given colour is shown without premultiplication.
    DrawCoordButton(12345.7, -20000, 1, nPixel::Make(128, 64, 0, 0));
    EXPECT_EQ(std::string(CoordRowText(3)), "9999");
    EXPECT_EQ(std::string(CoordRowText(4)), "-9999");
    // Red 64 at alpha 128 gives 64 * 255 / 128 = 127.5, shown as 127.
    EXPECT_EQ(std::string(CoordRowText(0)), "127");
    // At the image's width no colour is read.
    DrawCoordButton(300, 10, 0, 0);
    EXPECT_EQ(std::string(CoordRowText(0)), "");
    EXPECT_EQ(std::string(CoordRowText(3)), "300");

    CloseCoord();
    EXPECT_FALSE(CoordPanelIsOpen());
}

} // namespace
