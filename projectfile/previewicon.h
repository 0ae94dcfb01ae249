// The small preview of a filter panel laid into what the display shows around
// the page: the unfiltered page outside the selection, the layers behind and in
// front of the current one, and the background.
#pragma once

#include "core/pixel.h"

struct ByteBlock;
struct RGBABlock;

// What the display holds around the page (all full size).
struct cPreviewSurround {
    RGBABlock const* page = nullptr;
    int width = 0;
    int height = 0;
    unsigned flags = 0;                  // display flags: 0x80/0x100/0x400 front/back, 0x4 colour, 0x2000 checker
    ByteBlock const* selection = nullptr; // the shown selection, null when none
    RGBABlock const* back = nullptr;
    RGBABlock const* front = nullptr;
    Pixel background = 0;
};

// Each icon pixel (x, y) stands for the page pixel (x * W / w, y * H / h).
// Blocks whose size is not the page's are left out.
void MergePreviewIcon(RGBABlock* icon, int fillAlpha, cPreviewSurround const& around);
// The same around the current page of the display.
void MergePreviewIconEx(RGBABlock* icon, int fillAlpha);
