// Scaling one whole image block into another of any size.
#pragma once

struct RGBABlock;

// The whole source into the whole destination: a copy when the sizes match, else a
// resample that averages where the image shrinks.
void Zoombrush(const RGBABlock* src, RGBABlock* dst);
