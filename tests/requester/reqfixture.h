// Requester tests run the window system headless on a 1024 x 768 screen, with
// a clean input queue, an empty requester list and a message log.
#pragma once

#include "core/array.h"
#include "core/wstring.h"
#include "platform/eventloop.h"
#include "platform/headless.h"
#include "platform/inputevents.h"
#include "platform/intuimessage.h"
#include "platform/pointerstate.h"
#include "platform/quitflag.h"
#include "platform/screen.h"
#include "platform/screendraw.h"
#include "project/himage.h"
#include "raster/rgbablock.h"
#include "requester/allochreq.h"
#include "requester/hreq.h"
#include "requester/keyboardstring.h"
#include "requester/reqlist.h"
#include "tests/requester/headlessscreen.h"
#include "tests/support/windowevents.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

// Every message any requester received, in order: (requester id, message).
struct cMsgLog {
    std::vector<std::pair<int, int>> entries;
    std::vector<int> Of(const HReq* req) const
    {
        std::vector<int> out;
        for (auto& e : entries)
            if (e.first == req->id)
                out.push_back(e.second);
        return out;
    }
};

extern cMsgLog gLog;
// Logs every message and answers 1.
int LogMsg(HReq* req, int msg, void* data);

class ReqTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenHeadlessScreen();
        Reset();
        gLog.entries.clear();
    }
    void TearDown() override
    {
        CloseHeadlessScreen();
        Reset();
    }
    static void Reset()
    {
        FlushHeadlessInput();
        NeedConfirmQuit(false);
        Final = 0;
        BoutonG = BoutonD = 0;
        GetKeyboardString();
    }
    // Turns the queued window-system events into input messages.
    static void Pump()
    {
        while (WindowSystemHasEvents())
            PumpOneEvent(0);
    }
    static Pixel ScreenAt(int x, int y) { return HGetPixelScreen(HImage.screen, x, y); }
};
