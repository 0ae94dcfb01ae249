// Layers over outside footage, for the older project chunks that name them.
#pragma once

#include "formats/alphamode.h"
#include "raster/field.h"

class cMultiProject;
class cLayer;

// A layer over the footage at path (frames first .. first + count - 1) added to
// the project; 1 when made.
int NewLayerReadOnly(cMultiProject* project, char const* path, nField::eFieldOrder order, int fix, int first,
                     int count);
// The same, answering the new layer (null when it cannot be made). sizeFlags bit
// 2 keeps the footage's own size.
cLayer* LoadLayerReadOnly(cMultiProject* project, char const* path, nField::eFieldOrder order, int fix, int first,
                          int count, int sizeFlags, eAlphaMode alpha);
