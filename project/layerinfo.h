// The script reply that describes a layer.
#pragma once

#include <cstddef>

// Writes the reply of the layer of that identifier (0: the current layer) into
// text (cut to size bytes with its terminator). 1, or 0 with an empty text when
// no such layer exists.
int PUGetLayerIDInfoString(int id, char* text, std::size_t size);
