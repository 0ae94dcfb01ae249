// The colours the canvas handles share.
#pragma once

#include "core/pixel.h"

namespace nFilterStack {

// A grab handle.
inline constexpr Pixel kMetaHandleColour = nPixel::Make(255, 170, 0, 0);
// The lines and stems that handles draw.
inline constexpr Pixel kMetaLineColour = nPixel::Make(255, 170, 170, 170);

} // namespace nFilterStack
