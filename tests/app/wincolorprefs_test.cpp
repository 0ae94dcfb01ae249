/*
 * Checks that the desktop colour survives the trip through the preferences and repaints the
 * screen, and that requesters are brought back inside a window that shrinks. Both tests run on
 * SDL's dummy drivers, chosen in the environment before PlatformInit, and both put their screen in
 * HImage.screen, which they close and set to null at the end.
 */
#include "app/prefs.h"
#include "app/screenbuffer.h"
#include "app/wincolorprefs.h"
#include "platform/eventloop.h"
#include "platform/screen.h"
#include "platform/screendraw.h"
#include "project/himage.h"
#include "requester/aiguicolor.h"
#include "requester/allochreq.h"
#include "requester/depthshow.h"
#include "requester/hmovereq.h"
#include "requester/hreq.h"

#include "configfixture.h"

#include <cstdlib>

using WinColorPrefs = ConfigTreeTest;

TEST_F(WinColorPrefs, SchemeRoundTripAndDesktopRepaint)
{
    Start();
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(PlatformInit());
    HImage.screen = HOpenScreen(nullptr);
    ASSERT_NE(HImage.screen, nullptr);

    // The colour table is shared by the whole process, so the old value is put back before the
    // test ends.
    const Pixel saved = AIGUIColor()->mDesktopBackground;
    SaveWinColorPrefs();
    EXPECT_NE(LoadPrefString(L"SysColors", L"mDesktopBackground", L""), cWString());

    // The value is red, green and blue in decimal; loading adds the full alpha of 255.
    SavePrefString(L"SysColors", L"mDesktopBackground", L"10 20 30");
    LoadWinColorPrefs();
    EXPECT_EQ(AIGUIColor()->mDesktopBackground, nPixel::Make(255, 10, 20, 30));
    // Nothing here asks for a redraw, so LoadWinColorPrefs itself must have painted the desktop,
    // from the first corner to the opposite one.
    EXPECT_EQ(HGetPixelScreen(HImage.screen, 0, 0), nPixel::Make(255, 10, 20, 30));
    EXPECT_EQ(HGetPixelScreen(HImage.screen, HImage.screen->width - 1, HImage.screen->height - 1),
              nPixel::Make(255, 10, 20, 30));

    AIGUIColor()->mDesktopBackground = saved;
    HCloseScreen(HImage.screen);
    HImage.screen = nullptr;
}

TEST_F(WinColorPrefs, RequestersStayOnAShrunkWindow)
{
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(PlatformInit());
    HImage.screen = HOpenScreen(nullptr);
    ASSERT_NE(HImage.screen, nullptr);
    // Large enough for both requesters at first: asked for as 100 by 50, the far one reaches about
    // 1000 by 750.
    HResizeScreen(HImage.screen, 1024, 768);
    HReq* far = AllocHReqPriority(100, 50, 0, 0);
    HReq* near = AllocHReqPriority(100, 50, 0, 0);
    ASSERT_TRUE(far && near);
    HMoveReq(far, 900, 700);
    HMoveReq(near, 20, 30);
    HReqOn(far);
    HReqOn(near);
    InvalidScreenBuffer();

    // The platform rebuilds the shell's buffers after the window changed:
    // the requester past its edges comes in whole.
    HResizeScreen(HImage.screen, 640, 480);
    // Taken from the requester's own size instead of the 100 asked for; at a width of 100 the left
    // edge would be 540.
    EXPECT_EQ(far->left, 640 - far->width);
    EXPECT_EQ(far->top, 480 - far->height);
    // This one already fits in 640 by 480 and must not move.
    EXPECT_EQ(near->left, 20);
    EXPECT_EQ(near->top, 30);
    // No rebuild is left pending: the resize has dealt with it before returning.
    EXPECT_EQ(sgNeedRebuildSreenBuffer, 0);

    FreeHReq(far);
    FreeHReq(near);
    HCloseScreen(HImage.screen);
    HImage.screen = nullptr;
}
