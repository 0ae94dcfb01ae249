/*
 * Writes the format summary as label and value pairs in three rows, through one helper for labels
 * and one for values. Labels are drawn even without facts, so an empty panel keeps its layout. The
 * numeric values share one text buffer, so each is drawn before the next is formatted.
 */
#include "layerpanel/formatlines.h"

#include "core/localstring.h"
#include "core/wstring.h"
#include "platform/textdrawing.h"
#include "raster/rgbablock.h"

#include <cstdio>

void DrawFormatLabel(RGBABlock* block, int x, int y, int n, Pixel colour)
{
    cWString const text(GetLocalString(n), cWString::eDefault);
    HTextTrans(block, x - StringLength(text), y, text, colour);
}

void DrawFormatValue(RGBABlock* block, int x, int y, cWString const& text, Pixel colour)
{
    HTextTrans(block, x, y, text, colour);
}

void DrawFormatLines(RGBABlock* block, int left, int right, int labels, int fieldTexts, cFormatFacts const* facts,
                     Pixel colour)
{
    DrawFormatLabel(block, left, 22, labels, colour);
    DrawFormatLabel(block, right, 22, labels + 2, colour);
    DrawFormatLabel(block, left, 36, labels + 1, colour);
    DrawFormatLabel(block, right, 36, labels + 3, colour);
    DrawFormatLabel(block, left, 50, labels + 4, colour);
    if (!facts)
        return;
    char text[64];
    auto value = [&](int x, int y) { DrawFormatValue(block, x, y, cWString(text, cWString::eDefault), colour); };
    std::snprintf(text, sizeof text, "%d", facts->width);
    value(left, 22);
    // The reciprocal of the stored aspect is shown, so 0.5 reads 2.000; the stored value must not
    // be zero.
    std::snprintf(text, sizeof text, "%0.03f", 1.0 / facts->pixelAspect);
    value(right, 22);
    std::snprintf(text, sizeof text, "%d", facts->height);
    value(left, 36);
    // A field order outside 0 to 2 leaves its value blank beside the label.
    if (facts->fieldOrder >= 0 && facts->fieldOrder <= 2)
        DrawFormatValue(block, right, 36, cWString(GetLocalString(fieldTexts + facts->fieldOrder), cWString::eDefault),
                        colour);
    std::snprintf(text, sizeof text, "%.03f", facts->frameRate);
    value(left, 50);
}
