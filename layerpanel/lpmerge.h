// Merging layers: one layer onto another with a draw mode, or a set of layers
// into one new layer as they are displayed; the small panel that asks for the
// draw mode (section "LayerMerge").
#pragma once

class cLayer;
struct HReq;
struct RGBABlock;
struct ToolContext;

// Bits of the merge mode word above the draw-mode number.
enum : int { kMergeErase = 0x10000, kMergeStamp = 0x20000 };

void TCBlendImage(ToolContext* ctx, RGBABlock* src, int mode, double opacity);
// src onto dst; 1, or 0 on failure or a stop (dst unchanged). The caller holds the undo group.
int LayerMerge(cLayer* src, int mode, cLayer* dst);
// 0 all layers, 1 the visible ones, 2 the selected ones and the current one; 1 on success.
int LayerMergeDisplay(int which);
// The mode word of a draw-mode name; 0 when none.
int LayerMergeFindMode(char const* name);
// The chosen mode word, or -1 when cancelled.
int OpenLayerMergePanel();
void DisplayMergeMode(HReq* req);

void LPMergeDisplay();
void LPMergeVisible();
void LPMergeSelected();
