// The tools bin: the page of the tool panel that shows the saved tools of the
// current tool's type as a grid of 32 x 32 pictures, four to a row, on a pitch
// of 33 pixels, with the free place after the last one. A left click picks a
// saved tool (at the release) or adds the current tool (on the free place);
// the right button opens a menu (add, pick, swap, export, delete, import,
// defaults).
#pragma once

struct HReq;
struct NewTool;
struct RGBABlock;

// The bin's page while it is shown, else null.
extern HReq* BinReq;
// Inner height of the page: whole rows of cells plus 15, at least 114.
extern int BinHeight;

void OpenBrushBin();
void OpenBinButtons(HReq* req);
// Redraws the picture from the saved tool first (the head of its type's list),
// framing the cell of list position framed (none when it is not shown).
void InitBin(NewTool* first, RGBABlock* picture, int framed);
// Draws one tool into cell c of the picture.
void DrawBin(NewTool* tool, RGBABlock* picture, int c, int framed);
// Redraws the picture of the current tool's type when the bin is shown.
void RedrawBrushBin();
int BinMessageFonc(HReq* req, int message, void* data);

// The page height a drag of the bottom (or top) edge to inner height h snaps
// to: whole rows, the nearest row with up to 0.49 of a row rounding down.
int BinSnapHeight(int h);
// The thumbnail size of a w x h picture in a 32-pixel cell: its own size up
// to 32, else scaled to fit with neither side below 1.
void BinThumbnailSize(int w, int h, int* tw, int* th);
// The list position under (x, y) of the picture.
int BinPositionAt(double x, double y);
