// A second libtiff handle on a TIFF file already open for reading, at the directory
// of the first: it reads the same descriptor with pread from a position of its own,
// so that handles on one descriptor decode side by side, one a thread. Internal to
// formats/.
#pragma once

#include <tiffio.h>

#include <cstdint>

// The state of the second handle; it outlives the handle.
struct cTiffBeside {
    int fd = -1;
    std::uint64_t length = 0; // of the file
    std::uint64_t at = 0;     // the handle's position
};

// The handle (closed with TIFFClose, which leaves the descriptor open), or null when
// the file does not open so. fd is the first handle's descriptor, length the file's.
TIFF* OpenTiffBeside(TIFF* first, int fd, std::uint64_t length, char const* name, cTiffBeside* beside);
