// Pieces of gadget drawing shared by the drawing files.
#pragma once

#include "core/pixel.h"

struct HMenu;
struct HReq;
struct RGBABlock;

namespace nGadgetDraw {

constexpr Pixel kFrameGrey = nPixel::Make(255, 51, 51, 51);
constexpr Pixel kBlack = nPixel::Make(255, 0, 0, 0);

// Red, green and blue raised (lowered) by 64, capped at 255 (0); alpha kept.
Pixel Lighter(Pixel c);
Pixel Darker(Pixel c);

// The gradient fill of a gadget with the gradient kinds.
void FillGradient(HReq* req, HMenu* menu, Pixel colour);
// Body, text, selection and caret of a text field.
void DrawTextField(HReq* req, HMenu* menu, Pixel colour);
// The keyboard shortcut printed in the gadget.
void DrawShortcut(HReq* req, HMenu* menu);
// Where a gadget's label width pixels wide is drawn: its line's start (the
// baseline 8 rows lower) and the rectangle it is cut to, corners included;
// outside when it stands beside, above or below the gadget.
struct cLabelPlace {
    int x, y;
    int cx0, cy0, cx1, cy1;
    bool outside;
};
cLabelPlace PlaceLabel(HReq const* req, HMenu const* menu, int width);
// The left column of a popup's arrow in the gadget from l to r.
int PopupArrowLeft(int l, int r);
// The gadget's label.
void DrawLabel(HReq* req, HMenu* menu);
// Passes the inclusive rectangle (cut to the block) through the current
// project's display lookup table; nothing without a project.
void ApplyLut(RGBABlock* img, int x0, int y0, int x1, int y1);

} // namespace nGadgetDraw
