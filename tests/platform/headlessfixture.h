// Tests that need the window system run it headless, with a clean input queue.
#pragma once

#include "platform/eventloop.h"
#include "platform/headless.h"
#include "platform/inputevents.h"
#include "platform/intuimessage.h"
#include "platform/quitflag.h"
#include "platform/screen.h"
#include "platform/tablet.h"
#include "platform/waketime.h"
#include "tests/support/windowevents.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(PlatformInit());
        ASSERT_TRUE(PlatformHeadless());
        Reset();
    }
    void TearDown() override
    {
        if (HMainScreen())
            HCloseScreen(HMainScreen());
        Reset();
    }
    static void Reset()
    {
        FlushWindowSystemEvents();
        FlushIntuiMessages();
        ResetInputState();
        TabletReset();
        NeedConfirmQuit(false);
        QuitWithoutAsking(false);
        ClearWakeTime();
    }
    // Every message the queued events make, in order; the caller owns them.
    static std::vector<IntuiMessage*> Drain(int acceptFiles = 1)
    {
        std::vector<IntuiMessage*> out;
        while (IntuiMessage* m = GetMsg(acceptFiles))
            out.push_back(m);
        // GetMsg stops at an event that made no message; take the rest too.
        while (WindowSystemHasEvents()) {
            PumpOneEvent(0);
            while (IntuiMessage* m = GetMsg(acceptFiles))
                out.push_back(m);
        }
        return out;
    }
    static void Free(std::vector<IntuiMessage*>& messages)
    {
        for (IntuiMessage* m : messages) {
            if (m->Class == kMsgDroppedFiles)
                std::free(m->FileList);
            ReplyMsg(m);
        }
        messages.clear();
    }
};
