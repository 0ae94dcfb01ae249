// The keyframed filter panel: the frame that every keyframed panel shares. It
// opens the panel around the filter's own message function (which receives
// every message after the frame), adds a top bar of 41 pixels (menu bar: file
// menu, and a path or a motion menu; create key, delete key, automatic key),
// makes the panel's list the current filter key list, and saves, loads, resets
// and exports it. At most one is open. Interface thread only.
#pragma once

#include "core/functor.h"

struct HReq;
struct KeyList;
class PopTool;

// Open flags.
enum : unsigned long {
    kFilterNoPath = 0x2,     // no path menu
    kFilterNoFile = 0x4,     // no load and save
    kFilterNoTopBar = 0x8,
    kFilterExport = 0x10,    // the motion file export is offered
    kFilterMotion = 0x20,    // the motion menu instead of the path menu
    kFilterCustomSave = 0x40, // the filter loads and saves itself (messages 500, 501)
};

// Messages the frame sends to the filter (null data).
enum : int { kFilterMsgLoad = 500, kFilterMsgSave = 501, kFilterMsgReset = 503 };

// Closes the open panel, makes list current and opens a panel whose filter
// area is width x height (below the top bar); null when it cannot be opened.
HReq* AIOpenFilterReqEx(int width, int height, unsigned long reqFlags, int (*message)(HReq*, int, void*),
                        KeyList* list, unsigned long flags);
HReq* AIOpenFilterReq(int width, int height, unsigned long reqFlags, int (*message)(HReq*, int, void*),
                      KeyList* list);
// The open panel, or null.
HReq* CurrentFilterReq();
// The panel's message function; answers what the filter answers.
int FoncReq(HReq* req, int msg, void* data);
// Builds the top bar.
void OpenMenuTopFilter(HReq* req);

// The keyframe file (".akf") of the current filter key list, through a file browser.
void SaveFiltersParams();
void LoadFiltersParams();
