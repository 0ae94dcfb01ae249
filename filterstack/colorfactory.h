// The colour factory: every pixel of an image recomputed by the user's
// expressions (see simpleexpression.h), one text run once for the image, one at
// the start of every row and one for every pixel.
#pragma once

class cWString;
struct RGBABlock;

namespace nFilterStack {

// W and H hold the size, Y the row, X the column; R, G, B and A the pixel's
// straight colour and alpha (0 to 1), read back after the pixel text. Every
// other variable keeps its value across the image. src and dst must have the
// same size; otherwise nothing is written.
void RenderColorFactory(RGBABlock const* src, RGBABlock* dst, cWString const& imageText, cWString const& rowText,
                        cWString const& pixelText);

} // namespace nFilterStack
