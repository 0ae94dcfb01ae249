// Opening a panel: a requester with a title bar, system gadgets and a message
// function.
#pragma once

#include "core/limits.h"
#include "platform/storedplace.h"

struct HReq;

// Open flags.
enum : unsigned long {
    kOpenNoTitle = 0x2,
    kOpenNoDepth = 0x4,
    kOpenNoClose = 0x8,
    kOpenDefaultPos = 0x10,
    kOpenResizable = 0x40,
    kOpenCascade = 0x80,
    kOpenBack = 0x100,          // stays at the back; priority 65536
    kOpenFront = 0x200,         // raised with a title-bar flash when shown
    kOpenBorderless = 0x800,
    kOpenMaximizeGadget = 0x1000,
    kOpenRefreshLocked = 0x2000,
    kOpenRestoreGadget = 0x4000,
    kOpenMaximized = 0x8000,
    kOpenShowAlone = 0x10000,
    kOpenUnderPointer = 0x20000,
    kOpenTitlePopup = 0x40000,
};

// Bits of the extra argument.
enum : int {
    kOpenExtraNoOpenMsg = 1,
    kOpenExtraRefreshLocked = 2,
};

// Priority of requesters opened with kOpenBack.
constexpr int kBackPriority = 65536;

// The outer rectangle AIOpenReqEx gives a requester opened with these
// arguments, the placement flags applied (a cascade takes its step).
cPlaceRect AIOpenPlace(int w, int h, int x, int y, unsigned long flags);

// Opens a requester whose content area is w x h with its top-left at the
// screen point (x, y) unless a placement flag applies (AIOpenPlace); null when
// it cannot be allocated, for a side below 0 or above nLimits::kPanelSide, or when its
// message function closed it while it opened.
HReq* AIOpenReqEx(int w, int h, int x, int y, unsigned long flags, char const* title,
                  int (*msgfn)(HReq*, int, void*), int extra, int priority);
HReq* AIOpenReq(int w, int h, int x, int y, unsigned long flags, char const* title,
                int (*msgfn)(HReq*, int, void*));
