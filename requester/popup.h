// Popup menus: a list of lines shown in a temporary requester, from which the
// user picks one with the pointer, possibly through cascading sub-menus. The
// popup runs its own input loop until it closes.
#pragma once

#include "core/pixel.h"

#include <cstdint>

// One line of a menu; a menu is an array of lines ended by a line whose text
// is null. Whoever builds a menu owns it and frees it with FreePopDir.
struct Pop {
    char* text;              // owned, 8-bit
    Pixel colour;            // opaque red for lines built with kPopRed
    std::int32_t id;         // kPopSeparatorId makes a separator
    char const* shortcut;    // key bound to the action; refreshed at every opening
    char* action;            // owned: a keyboard action whose key is shown
    Pop* sub;                // owned sub-menu
    std::int32_t flags;
    std::int32_t pathLength; // kPopNotPath: the leading bytes of text (a menu path) that still make sub-menus
};

// Line flags.
enum : std::int32_t {
    kPopChecked = 1,   // a check mark is drawn
    kPopDisabled = 2,  // drawn engraved, never highlighted
    kPopRed = 4,       // red text
    kPopNotPath = 8,   // slashes in the text (past pathLength) do not make sub-menus
};

constexpr std::int32_t kPopSeparatorId = -2;
// Id of the sub-menu lines that FaitPopupDir makes.
constexpr std::int32_t kPopSubMenuId = 99999989;

// Placements of PopUpEx.
enum : int {
    kPopAtPointer = 0,  // the line `initial` under the pointer
    kPopBelow = 1,      // below the parent rectangle
    kPopRight = 2,      // right of it (a sub-menu); left when it does not fit
    kPopAbove = 3,      // above the point (x, y)
    kPopLeft = 4,       // left of the parent rectangle
};

// Opens the menu in the placement of mode beside the parent rectangle
// (x, y, w, h) of the screen, tracks the pointer until it closes and returns
// the chosen line (in pop or one of its sub-menus), or null. A choice posts
// an Escape key for the loops around it.
Pop* PopUpEx(Pop* pop, int initial, int mode, int x, int y, int w, int h);
// At the pointer with the line initial under it; a line with a sub-menu
// counts as no choice.
Pop* PopUp(Pop* pop, int initial);

// The number of lines before the terminator (0 for null).
int PopCount(Pop const* pop);
