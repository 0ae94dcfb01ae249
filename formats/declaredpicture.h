// The one step before any block of a picture read from outside: the file's
// kind, size and counts, given only once they are checked against what its
// bytes can carry and against the memory budget (raster/blocklimits.h). Every
// read of an outside picture (image, movie, sequence, brush, paper, icon,
// footage, palette) and the file-information cache start here, so that no
// caller sees a size or a count the file cannot carry.
#pragma once

#include "core/loadrefusal.h"
#include "formats/imageinfo.h"

#include <cstdint>
#include <memory>

struct cDeclaredPicture {
    // kind, width, height, frameCount (frames the file's bytes hold), rate ...
    ImageInfo info;
    // Layers the file holds (a Photoshop file's; 1 for other pictures).
    int layerCount = 0;
    // The file's length in bytes.
    std::uint64_t length = 0;
    // Why it is refused (kNone: info may be trusted).
    cLoadRefusal refusal;
    // The file as it was opened and checked, while any copy holds it (none when
    // refused): its reader reads it through a cReadOpenedFile of the descriptor,
    // whatever the name stands for by then.
    std::shared_ptr<int const> file;

    explicit operator bool() const { return !refusal; }
};

enum : unsigned {
    kDeclareStillsOnly = 1u, // no movie test
    kDeclareInfoOnly = 2u,   // what the file holds, for the file-information cache: its sizes
                             // against its length only, a movie of no frame kept
};

// A movie tester: the kind (above 999) with the info filled, -1 when the file is
// no movie.
using tMovieTest = int (*)(char const* path, ImageInfo* info);

// The file's declared picture, checked. Only a regular file is read; a name that
// is none is refused with what stands there. Movies are tested by movieTest (the
// formats hooks' isMovieSequenceEx when null).
cDeclaredPicture DeclarePicture(char const* path, unsigned flags = 0, tMovieTest movieTest = nullptr);

// The same, warning the refusal once (with the name where given).
cDeclaredPicture DeclarePictureOrWarn(char const* path, unsigned flags = 0, bool named = false,
                                      tMovieTest movieTest = nullptr);

// The fewest bytes a file of the kind holds for a picture of w x h, at the
// format's densest packing (0 for kinds whose data has no bound: a run that
// skips to the end, a codec the library drives).
std::uint64_t DeclaredLeastBytes(int kind, int width, int height);

// The fewest bytes each frame of a movie of the kind takes after its first
// (a frame's header), 0 when unknown.
std::uint64_t FrameLeastBytes(int kind);
