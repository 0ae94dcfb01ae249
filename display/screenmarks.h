// Screen drawing primitives of the display windows: temporary marks on the
// displays of the current project, the outline on the main window while a
// requester is resized, the line walker, and block utilities (vertical
// smoothing, fields and interlacing, alpha limits, block blends, clipped lines).
#pragma once

#include "core/pixel.h"
#include "raster/drawline.h"

struct HScreen;
struct RGBABlock;

// A cross through project pixel (x, y) on the displays, and its removal.
void HXEorScreen(HScreen* screen, int x, int y, RGBABlock* block);
inline void HXEorScreen(int x, int y)
{
    HXEorScreen(nullptr, x, y, nullptr);
}
void HXRefreshScreen(int x, int y);
// The outline of the project rectangle spanned by two pixels, and its removal.
void HREorScreen(HScreen* screen, int x0, int y0, int x1, int y1, RGBABlock* block);
void HRCopyScreen(HScreen* screen, int x0, int y0, int x1, int y1, RGBABlock* block);
// A rectangle outline on the main window, and the window restored under it.
void HNotRectWinScreen(int x, int y, int w, int h);
void HRestoreNotRectScreen(int x, int y, int w, int h);
// Smooths the block vertically in place ((above + 2 self + below) / 4), columns over the processors.
void FastFieldCopy(RGBABlock* b);
// Duplicates one field over the other (field 0: even rows over odd rows).
void CopyTrame(RGBABlock* b, int field);
// Even rows from even, odd rows from odd, into out; only rows that all three
// blocks hold are copied, at most the narrowest width.
void FastEntrelace(RGBABlock const* even, RGBABlock const* odd, RGBABlock* out);
// FastEntrelace, then the current project's display is refreshed and the page marked changed.
void Entrelace(RGBABlock const* even, RGBABlock const* odd, RGBABlock* out);
// Makes n pixels opaque, colour bytes unchanged.
void SetLigneAlpha(Pixel* p, int n);
// A rectangle of src over dst at a density (255 or more: full), unclipped.
void HBlendBlock(RGBABlock* src, int sx, int sy, RGBABlock* dst, int dx, int dy, int w, int h, int density);
// A one-pixel line composited by the colour's alpha, clipped to a rectangle of b.
void ClipDrawBlockRect(RGBABlock* b, int x0, int y0, int x1, int y1, Pixel colour, int cx0, int cy0, int cx1,
                       int cy1);
