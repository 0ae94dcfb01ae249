// The tabs gadget: a row of titled tabs, one of them selected.
//
// Until its own look and press handling exist, the gadget keeps its titles and
// selection, draws as a plain gadget and reports changes made by the calls.
#pragma once

#include "core/array.h"
#include "core/wstring.h"

#include <cstdint>

struct HMenu;
struct HReq;

struct HTabs {
    std::int32_t selected = 0; // may lie outside the titles: then none is selected
    cArray<cWString> titles;
};

// A tabs gadget at (x, y, x + w, y + h) of the requester's image with a copy
// of the titles; drawn. Null when it cannot be made.
HMenu* AllocTabs(HReq* req, int id, int x, int y, int w, int h, int selected, const cArray<cWString>& titles,
                 int (*function)(HReq*, HMenu*));
// Selects the tab (any index), redraws and calls the tabs function, also when
// the index did not change; 1.
int ChangeTabs(HReq* req, HMenu* g, int index);
// Draws the gadget into the requester's image; returns 1.
int TraceTabsButton(HReq* req, HMenu* menu);
