// What kind of image or movie a file holds, and its size.
#pragma once

#include <cstdint>

#include "raster/field.h"

// File kinds: those of the rows of formats/fileformat.h (above 999 movies);
// -1 unknown.
struct ImageInfo {
    std::int32_t kind = -1;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t frameCount = 0;
    nField::eFieldOrder fieldOrder = nField::eFieldOrder(0);
    double frameRate = 0.0;
    double pixelAspect = 0.0;
};

// Tests the file: the rows' still detectors by extension and content, in their
// order, then (unless stillsOnly) the movie test. The kind, also stored in info.
int ImageFileInfo(char const* name, ImageInfo* info, bool stillsOnly);

// By the extension alone: -1 a known other kind of file, 1 a still-image or
// project extension, 2 a movie extension, 0 anything else.
int IsExtentionImageFile(char const* name);
