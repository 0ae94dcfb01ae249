// The merged image of a Photoshop document with transparency: Photoshop stores
// its colours laid over white (each sample s = c·a + 255·(1 − a)), other writers
// (ImageMagick's among them) the colours as they are. Internal to formats/.
#pragma once

struct RGBABlock;

// The first cols pixels of the first rows rows of the block, their colours and
// alpha as the file stores them, made the block's premultiplied pixels. Where
// white may be under them (RGB documents) and every sample lies on or above the
// white a matte leaves (s ≥ 255 − a, give or take the rounding of another depth),
// the white is taken away: c = (s − (1 − a)·255) / a, rounded and held to 0 … 255.
// Rows over the processors.
void MergedTransparencyToPixels(RGBABlock* block, int cols, int rows, bool whiteMayBeUnder);
