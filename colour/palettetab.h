// The colour picker's palette tab: the current palette's cases, 16 to a row on
// a 9-pixel pitch, with a scroll slider, two arrows and a value line.
#pragma once

struct HReq;
struct RGBABlock;

// The tab's image (owned by gadget 200), its height, the case rows counted as
// shown and the first case shown (a multiple of 16).
extern RGBABlock* BPalette;
extern int PalHeight, sgNumPalHeight, sgCurrentPalColor;

// Builds the tab's gadgets and sizes the requester to Height.
void OpenColorPalette(HReq* req);
// Redraws the cases; nothing unless the picker is open on the palette tab.
void DrawPaletteCP();
// The scroll slider's rows, visible rows and position.
void PaletteSliderRange(HReq* req);
// The cases drawn again with the current case framed, when the picker shows
// the tab and there is a current case the frame can show.
void RedrawPaletteTab();
// A choice of the palette menu opened over case index: the palettes
// (10000 + position), the case commands (900 ... 904), the palette commands
// (1000 ... 1003) and the files (2000 ... 2002); other answers do nothing.
void PaletteMenuCommand(HReq* req, int answer, int index);
// Press, drag, arrows and scroll slider of the tab; the message function's answer.
int PaletteTabMessage(HReq* req, int message, void* data);
