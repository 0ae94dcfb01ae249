// The format lines of the project and footage panels' summaries: width, aspect,
// height, field order and frame rate, each label right-aligned against its value's column.
#pragma once

#include "core/pixel.h"

class cWString;
struct RGBABlock;

struct cFormatFacts {
    int width;
    int height;
    double pixelAspect;
    int fieldOrder;
    double frameRate;
};

// The localised label n, ending at x.
void DrawFormatLabel(RGBABlock* block, int x, int y, int n, Pixel colour);
// A value starting at x.
void DrawFormatValue(RGBABlock* block, int x, int y, cWString const& text, Pixel colour);
// Rows 22, 36 and 50 at columns left and right. labels is the text number of the
// width label; height, aspect, field order and rate follow it. fieldTexts is the
// text number of field order 0. Values are drawn only with facts.
void DrawFormatLines(RGBABlock* block, int left, int right, int labels, int fieldTexts, cFormatFacts const* facts,
                     Pixel colour);
