// The menu bar gadget: a row of titles; pressing one marks it and runs the
// gadget's menu-bar function, which normally opens the title's popup menu
// below it. While the button stays down the user slides from title to title.
#pragma once

#include "core/array.h"
#include "core/wstring.h"

#include <cstdint>

struct HMenu;
struct HReq;

struct HMenuBar {
    std::int32_t selected = -1;                 // the marked title, -1 for none
    std::int32_t openX = 0, openY = 0;           // the marked title's cell
    std::int32_t openWidth = 0, openHeight = 0;
    std::int32_t underline = 0;                  // a line along the bottom edge
    cArray<cWString> titles;
};

// A menu bar at (x, y, x + w, y + h) of the requester's image with a copy of
// the titles; drawn. Null when it cannot be made.
HMenu* AllocMenuBar(HReq* req, int id, int x, int y, int w, int h, const cArray<cWString>& titles,
                    int (*function)(HReq*, HMenu*), int underline);
// Draws the gadget into the requester's image and shows it; returns 1.
int TraceMenuBarButton(HReq* req, HMenu* g);
// The press hook: 0 for a right press (the ordinary press handling goes on),
// else 1 after following the pointer along the titles.
int GereMenuBar(HReq* req, HMenu* g, int button);
// The title whose cell holds x (relative to the gadget's left edge), -1 for
// none; its cell's start and width.
int MenuBarTitleAt(HMenu const* g, int x, int* start, int* width);
