// The cursors of a piece of a row of tiles read a few rows at a time
// (cPackAnim::FetchBands): one per tile, the piece's rectangle, which tiles a copy
// lays as transparent and which lay only opaque pixels.
#pragma once

#include "formats/deeppack.h"
#include "project/packanim.h"

struct cBandRows {
    int count = 0; // tiles; 0: nothing to lay
    int x = 0, y = 0, w = 0, h = 0;
    DeepTileRows tiles[cPackAnim::kBandPieceTiles];
    bool clear[cPackAnim::kBandPieceTiles] = {};
    bool opaque[cPackAnim::kBandPieceTiles] = {};
};
