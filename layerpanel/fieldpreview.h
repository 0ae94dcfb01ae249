// The previews of the project and footage panels: one field of an interlaced
// frame shown over the whole frame.
#pragma once

#include "raster/field.h"

struct RGBABlock;

// Replaces frame by its field at position field (odd or even) spread over the
// whole frame, the other field's rows rebuilt from their neighbours. The copy
// goes through work, a block the caller keeps beside the frame: made at the
// frame's size when missing or of another size, within the memory room of
// blocks of outside sizes, and exchanged with the frame afterwards. False,
// with the frame as it was, when no work block can be had (or frame is
// unusable, or field is not a field).
bool SpreadField(RGBABlock*& frame, RGBABlock*& work, nField::eFieldPosition field);
