// Input dispatch tests: the window system headless on a 1024 x 768 screen, a
// clean input queue and pointer state, and helpers that queue input messages.
#pragma once

#include "app/pointerspeed.h"
#include "platform/eventloop.h"
#include "platform/inputevents.h"
#include "platform/intuimessage.h"
#include "platform/pointerstate.h"
#include "platform/quitflag.h"
#include "platform/screen.h"
#include "project/himage.h"
#include "raster/rgbablock.h"
#include "requester/allochreq.h"
#include "requester/reqlist.h"
#include "tests/requester/headlessscreen.h"
#include "tests/support/windowevents.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

// Starts a test with an open headless screen and the global input state zeroed, and clears that
// state again afterwards. Tests append messages through the static helpers, then run the code that
// takes them off the queue. The state is shared by the whole process, so Reset runs at both ends
// to keep a held button or lock from reaching the next test.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenHeadlessScreen();
        Reset();
    }
    void TearDown() override
    {
        CloseHeadlessScreen();
        Reset();
    }
    static void Reset()
    {
        FlushHeadlessInput();
        Final = 0;
        BoutonG = BoutonD = BoutonM = 0;
        NewBoutonG = NewBoutonD = changebouton = 0;
        shift = ctrl = alt = 0;
        sgInvertClick = 0;
        sgKeyboardIsDown = 0;
        FX = FY = 0;
        HImage.userLock = HImage.displayLock = 0;
        HImage.keyboardHook = nullptr;
        HImage.CurrentTool = nullptr;
        ResetPointerSpeed();
    }
    // Fills the new message in place and returns it, so a caller can set further fields before the
    // queue is read, as QueueKey and QueueWheel do. The position is stored twice, as doubles and
    // as 16.16 fixed point, where 10 becomes 655360.
    static IntuiMessage* Queue(std::uint32_t cls, std::uint32_t code, double x = 10, double y = 10,
                               std::uint32_t qualifiers = 0)
    {
        IntuiMessage* m = NewIntuiMessage();
        m->Class = cls;
        m->Code = code;
        m->Qualifier = qualifiers;
        m->Device.X = x;
        m->Device.Y = y;
        m->MouseX = std::int32_t(x * 65536);
        m->MouseY = std::int32_t(y * 65536);
        m->Pressure = 255;
        return m;
    }
    static void QueueKey(std::uint32_t code, wchar_t c, std::uint32_t qualifiers = 0)
    {
        Queue(kMsgKey, code, 10, 10, qualifiers)->Character = std::uint32_t(c);
    }
    static void QueueWheel(int dy)
    {
        Queue(kMsgWheel, 0)->WheelY = dy;
    }
};
