// The left column of the layer panel: per row the visibility, stencil and name
// columns with the icon, lock, light-table and opacity controls.
#pragma once

#include "core/pixel.h"

class cLayer;
struct HReq;
struct RGBABlock;

// Every row; bit 0 of what: the left column, bit 1: the time lines.
void TraceLayers(HReq* req, int what);
// One row's left part (parts: bit 0 visibility, 1 stencil, 2 name); the row
// height, 0 when outside the view. top: the row's top when the caller knows it
// (the rows above it summed, LayerLineTop), else -1.
int TraceLayerLine(HReq* req, cLayer* layer, int parts, RGBABlock* icon, int top = -1);
void TraceLayerOptions(RGBABlock* block, cLayer* layer, int y, bool collapsed);
void DrawOpacityButton(RGBABlock* block, int y, double density, bool locked, bool collapsed);
void DrawLock(RGBABlock* block, int x, int y, bool locked);
void PetitPlusMoins(RGBABlock* block, int x, int y, char const* sign);
void PetitBouton(RGBABlock* block, int x, int y, Pixel colour);
void BlitIcon(RGBABlock* dst, RGBABlock const* icon, int x, int y, int frame);
