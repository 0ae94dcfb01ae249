// Scaling one whole image block into another of any size.
#pragma once

struct RGBABlock;

// The whole source into the whole destination: a copy when the sizes match, else a
// resample that averages where the image shrinks.
void Zoombrush(const RGBABlock* src, RGBABlock* dst);
// The same, asking stop once a destination row (every 256 rows of a copy): false
// when stop answered true (the destination is then partly made).
bool Zoombrush(const RGBABlock* src, RGBABlock* dst, bool (*stop)());
