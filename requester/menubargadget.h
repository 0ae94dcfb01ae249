// The menu bar gadget: a row of titles, each opening its own menu.
//
// Until its own look and press handling exist, the gadget keeps its titles and
// draws as a plain gadget; pressing it does nothing of its own.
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
// Draws the gadget into the requester's image; returns 1.
int TraceMenuBarButton(HReq* req, HMenu* menu);
