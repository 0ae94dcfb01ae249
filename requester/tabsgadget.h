// The tabs gadget: a row of titled tabs standing on the gadget's bottom edge,
// one of them selected. Pressing and sliding along the row selects another;
// the tabs function runs once when the selection changed.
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
// the index did not change; 1, or 0 without a tabs record.
int ChangeTabs(HReq* req, HMenu* g, int index);
// Draws the gadget into the requester's image and shows it; 1.
int TraceTabsButton(HReq* req, HMenu* g);
// Draws one tab: its cell starts at x, it stands on row y and is width wide.
void TraceTabsZone(HReq* req, HMenu* g, int x, int y, int width, const cWString& title, int selected);
// The press hook: follows the pointer along the tabs while the left button
// is held; returns 1.
int GereTabs(HReq* req, HMenu* g, int button);
// The tab whose cell holds x (relative to the gadget's left edge), -1 for none.
int TabAt(HMenu const* g, int x);
// The width of tab index: its title and 10 pixels around it, fewer (down to 4)
// when the titles would not fit the gadget's width otherwise. 0 outside the tabs.
int TabCellWidth(HMenu const* g, int index);
