/*
 * Draws small arrow icons row by row from runs of black pixels. The public functions only choose
 * the direction and style for two builders, one for sideways and one for vertical arrows. Pixels
 * outside the runs stay as AllocBlock delivers them.
 */
#include "filterstack/gui/arrows.h"

#include "core/pixel.h"
#include "raster/rgbablock.h"

namespace nHierarchicalGUI {

namespace {

constexpr int kSize = 16;
constexpr Pixel kBlack = nPixel::Make(255, 0, 0, 0);
// Widths of the rows 1 to 13 of the side arrows.
constexpr int kSideWidth[13] = {1, 2, 3, 4, 5, 6, 7, 6, 5, 4, 3, 2, 1};

// Both ends are included and nothing is checked, so row, from and to must lie within 0 to 15.
void Span(RGBABlock* block, int row, int from, int to)
{
    for (int x = from; x <= to; ++x)
        block->pixels[row * kSize + x] = kBlack;
}

// Rows 1 to 13 of a side arrow; right points right. Hollow keeps the outline.
RGBABlock* SideArrow(bool right, bool hollow)
{
    RGBABlock* block = AllocBlock(kSize, kSize);
    if (!block)
        return nullptr;
    for (int r = 1; r <= 13; ++r) {
        int const w = kSideWidth[r - 1];
        // The flat side stays fixed, at column 4 for right and column 10 for left. The widest row,
        // w = 7, fills columns 4 to 10 either way.
        int const from = right ? 4 : 11 - w;
        int const to = right ? 4 + w - 1 : 10;
        if (!hollow || r <= 2 || r >= 12) {
            Span(block, r, from, to);
        } else {
            Span(block, r, from, from);
            Span(block, r, to, to);
        }
    }
    return block;
}

// Rows 4 to 10; down is widest at the top.
RGBABlock* VerticalArrow(bool down)
{
    RGBABlock* block = AllocBlock(kSize, kSize);
    if (!block)
        return nullptr;
    for (int r = 4; r <= 10; ++r) {
        // Down runs from inset 1 in row 4 (columns 1 to 13) to inset 7 in row 10 (column 7 alone);
        // up is the reverse.
        int const inset = down ? r - 3 : 11 - r;
        Span(block, r, inset, 14 - inset);
    }
    return block;
}

} // namespace

RGBABlock* GetRightArrow()
{
    return SideArrow(true, false);
}

RGBABlock* GetLeftArrow()
{
    return SideArrow(false, false);
}

RGBABlock* GetDownArrow()
{
    return VerticalArrow(true);
}

RGBABlock* GetUpArrow()
{
    return VerticalArrow(false);
}

RGBABlock* GetRightArrowHollow()
{
    return SideArrow(true, true);
}

RGBABlock* GetLeftArrowHollow()
{
    return SideArrow(false, true);
}

RGBABlock* GetDisclosureArrow(bool disclosed)
{
    return disclosed ? GetDownArrow() : GetRightArrow();
}

} // namespace nHierarchicalGUI
