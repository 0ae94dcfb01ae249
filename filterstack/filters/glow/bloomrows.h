// Bloom's row work: the colour tables applied in straight alpha to a
// premultiplied frame in one pass, and the reduced glow enlarged to the frame
// with nField::Blit's bilinear arithmetic and screened onto it a row at a
// time, so that the enlarged frame is never written whole.
#pragma once

#include "core/pixel.h"

struct RGBABlock;

namespace nFilterStack::nBloom {

// Pixels [p, end) unmultiplied, through the brightness table (light) and the
// saturation remap (spread), premultiplied again; a null table is left out.
// The same bytes as UnmultiplyRGBA, the tables and PremultiplyRGBA in turn.
void AdjustRun(Pixel* p, Pixel* end, unsigned char const* light, unsigned char const* spread);

// How the enlarged rows are made: through the blit's own line resampler into
// the scratch block's rows, or from per-column products of the glow's rows
// (portable, or eight pixels at a time where the processor runs AVX2).
enum class eEnlargeRows { kBlitLines, kProducts, kProductsAVX2 };

// The kind this processor runs fastest.
eEnlargeRows FastestRows();

// The glow resampled over the whole of dst as nField::Blit does and laid onto
// it with Blend's screen mode: dst ends as it would after the blit into
// scratch (dst's size) and the blend. Rows that cannot have their work memory
// go through the blit lines. False, with dst unchanged, when the column plan
// cannot be had.
bool ScreenEnlarged(RGBABlock const* glow, RGBABlock* dst, RGBABlock* scratch, eEnlargeRows kind);

} // namespace nFilterStack::nBloom
