// The pointer shape: the drawing pointer from the shape mode or the user's
// style, the locks, and stepping through the styles.
#include "app/cursorshape.h"
#include "app/mainprefs.h"
#include "platform/cursors.h"
#include "platform/mousechange.h"
#include "project/himage.h"
#include "tools/newfoncdraw.h"

#include <gtest/gtest.h>

namespace {

// The shape mode, the style and the locks are globals shared with other tests, so the fixture
// saves the first two and clears the locks afterwards.
class PointerShape : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedShape = HImage.CurrentShape;
        savedPatch = MousePatch;
        HImage.CurrentShape = &mode;
        MousePatch = 0;
        MouseChange(0);
    }
    void TearDown() override
    {
        // The locks go first: with one still set, the closing MouseChange(0) would be refused or
        // only recorded.
        HImage.userLock = 0;
        HImage.displayLock = 0;
        HImage.mouseLockCount = 0;
        // This pointer must not outlive the fixture, which owns the mode it points to.
        HImage.CurrentShape = savedShape;
        MousePatch = savedPatch;
        MouseChange(0);
    }
    NewFoncDraw mode;
    NewFoncDraw* savedShape = nullptr;
    int savedPatch = 0;
};

TEST_F(PointerShape, DrawingPointerFollowsTheShapeModeThenTheStyle)
{
    // A nonzero CursorMode wins over the style, so 13 with style 2 shows 13; with 0 the styles 0,
    // 1 and 2 show 1, 0 and 6.
    struct Case {
        int cursorMode, style, shown;
    } const cases[] = {{13, 2, 13}, {0, 0, 1}, {0, 1, 0}, {0, 2, 6}};
    for (Case const& c : cases) {
        mode.CursorMode = c.cursorMode;
        MousePatch = c.style;
        // Leaving shape 1 first makes the next call a real change, answering the previous shape 0.
        MouseChange(0);
        EXPECT_EQ(MouseChange(1), 0);
        EXPECT_EQ(VLGetMouse(), 1);
        EXPECT_EQ(XCurrentCursor(), c.shown) << c.cursorMode << " " << c.style;
    }
    HImage.CurrentShape = nullptr;
    MousePatch = 2;
    MouseChange(1);
    EXPECT_EQ(XCurrentCursor(), 6);
}

TEST_F(PointerShape, LocksKeepOrOnlyRecordTheShape)
{
    MouseChange(3);
    // The user lock drops the request entirely: 7 is not even recorded, and the answer is the
    // current shape 3.
    HImage.userLock = 1;
    EXPECT_EQ(MouseChange(7), 3);
    EXPECT_EQ(VLGetMouse(), 3);
    EXPECT_EQ(XCurrentCursor(), 3);
    HImage.userLock = 0;
    for (int* lock : {&HImage.displayLock, &HImage.mouseLockCount}) {
        *lock = 1;
        EXPECT_EQ(MouseChange(7), 3);
        EXPECT_EQ(VLGetMouse(), 7); // recorded, not shown
        EXPECT_EQ(XCurrentCursor(), 3);
        // The answer 7 is the recorded shape; asking for 3 also restores the start state for the
        // second lock.
        EXPECT_EQ(MouseChange(3), 7);
        *lock = 0;
    }
}

TEST_F(PointerShape, StylesStepRoundAndShowAtOnce)
{
    MouseChange(1);
    EXPECT_EQ(XCurrentCursor(), 1);
    Key_NextCursorShape();
    EXPECT_EQ(MousePatch, 1);
    EXPECT_EQ(XCurrentCursor(), 0);
    EXPECT_EQ(VLGetMouse(), 1);
    Key_NextCursorShape();
    EXPECT_EQ(XCurrentCursor(), 6);
    Key_NextCursorShape();
    EXPECT_EQ(MousePatch, 0);
    EXPECT_EQ(XCurrentCursor(), 1);
    ChangeCursorShape(2);
    EXPECT_EQ(XCurrentCursor(), 6);
    // A style out of range falls back to 0.
    ChangeCursorShape(9);
    EXPECT_EQ(MousePatch, 0);
    EXPECT_EQ(XCurrentCursor(), 1);
    // Over a gadget the style does not show, and the shape there stays.
    MouseChange(4);
    Key_NextCursorShape();
    EXPECT_EQ(XCurrentCursor(), 4);
    EXPECT_EQ(VLGetMouse(), 4);
}

} // namespace
