// The merged image of a Photoshop file read in bands of rows over the processors: the
// rows of each channel are found through the row table (packed data) or their fixed
// size (raw data), read in large pieces, unpacked and written into the block once.
// Internal to formats/.
#pragma once

#include "core/pixel.h"
#include "formats/intern/storedink.h"

#include <cstdint>

struct RGBABlock;

struct cPsdPlanes {
    int fd = -1;
    std::uint64_t length = 0; // of the file
    std::uint64_t at = 0;     // the offset just after the compression word
    bool packed = false;      // compression 1, else raw rows
    unsigned channels = 0;    // in the file
    unsigned needed = 0;      // read of them, 1 to 5
    bool alpha = false;       // the last read is the image's transparency, put beside the colours as stored
    unsigned bits = 8;        // 1, 8 or 16
    unsigned mode = 0;        // the colour mode
    std::uint32_t width = 0, height = 0;
    Pixel const* palette = nullptr; // 256 entries
};

// Reads channels 0 .. needed - 1 into the block (the last one its alpha when alpha), which must hold the whole image. True
// when every row was read as the file is read row by row (each packed row using just
// the bytes its table entry gives); false when the file is otherwise (damaged, or rows
// not as the table says), some rows then possibly written: the caller reads the file
// row by row instead.
[[nodiscard]] bool ReadPsdPlanes(cPsdPlanes const& planes, RGBABlock* block);
