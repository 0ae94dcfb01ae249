// The window system headless on a 1024 x 768 screen with an empty page, as the
// requester and input tests start and end with it.
#pragma once

#include "platform/eventloop.h"
#include "platform/inputevents.h"
#include "platform/intuimessage.h"
#include "platform/screen.h"
#include "platform/waketime.h"
#include "project/himage.h"
#include "raster/rgbablock.h"
#include "requester/allochreq.h"
#include "requester/depthshow.h"
#include "requester/hreq.h"
#include "requester/reqlist.h"
#include "tests/support/windowevents.h"

#include <gtest/gtest.h>

#include <cstdlib>

// Drops every queued window-system event and input message, and the wake time
// that work asked for.
inline void FlushHeadlessInput()
{
    FlushWindowSystemEvents();
    FlushIntuiMessages();
    ResetInputState();
    ClearWakeTime();
}

// keepPage: a fixture's own page stays the page (else an empty one replaces it).
inline void OpenHeadlessScreen(bool keepPage = false)
{
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(PlatformInit());
    FlushHeadlessInput();
    HImage.screen = HOpenScreen(nullptr);
    ASSERT_NE(HImage.screen, nullptr);
    HResizeScreen(HImage.screen, 1024, 768);
    if (!keepPage)
        HImage.page = new RGBABlock();
}

// Frees every requester, the page (unless keepPage: the fixture's own) and the screen.
inline void CloseHeadlessScreen(bool keepPage = false)
{
    while (sgReqList.Count() > 0)
        FreeHReq(static_cast<HReq*>(sgReqList[sgReqList.Count() - 1]));
    if (!keepPage) {
        delete HImage.page;
        HImage.page = nullptr;
    }
    HImage.activeMenu = nullptr;
    HImage.activeReq = nullptr;
    HImage.lockReq = nullptr;
    HImage.currentReq = nullptr;
    if (HImage.screen)
        HCloseScreen(HImage.screen);
    HImage.screen = nullptr;
}
