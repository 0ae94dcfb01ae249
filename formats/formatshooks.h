// What the image file formats need of the folders above them, installed by the
// shell at start-up (SetFormatsHooks). Without hooks: preferences keep their
// defaults, files are tested each time they are asked about, no movie, module,
// GIF or FLI file is known, the colour quantisers and the fixed colour cube
// fail, the transparency entry of a palette is 0, the background is white, no
// options requester opens, the movie system is unavailable and the program's
// name is empty.
#pragma once

#include "core/loadrefusal.h"
#include "core/pixel.h"

struct RGBABlock;
struct ImageInfo;
struct cColourGather;
struct cModeLine;

struct cFormatsHooks {
    // The key's text of section "IO" of the current configuration into buffer
    // (at most size - 1 characters, def when absent); writing one key.
    void (*loadPrefString)(char const* section, char const* key, char* buffer, char const* def, int size) = nullptr;
    void (*savePrefString)(char const* section, char const* key, char const* value) = nullptr;

    // The file-information cache: true when the file is an image; its size and kind.
    bool (*getCacheFileInfo)(char const* path, int* width, int* height, int* kind) = nullptr;

    // Movies: the kind (above 999) with the info filled, -1 when the file is no movie.
    int (*isMovieSequenceEx)(char const* path, ImageInfo* info) = nullptr;
    // A movie kind of the name's extension, -1 when none.
    int (*testMovieExtension)(char const* path) = nullptr;
    // Reads the first image of a movie into the block; why not (saying nothing).
    cLoadRefusal (*loadMovieFirstImage)(char const* path, RGBABlock* block) = nullptr;

    // File-format modules: a kind above 0 with the size when a module reads the file.
    int (*pifileCheck)(char const* path, int* width, int* height) = nullptr;
    // Reads the file with its module; why not (saying nothing).
    cLoadRefusal (*pifileLoad)(char const* path, RGBABlock* block) = nullptr;
    // Appends one popup line per module (at most capacity lines in all) and raises count.
    void (*pifileInitialize)(cModeLine* lines, int* count, int capacity) = nullptr;
    // The module's extension for the mode, null when none.
    char const* (*pifileGetExt)(int mode) = nullptr;
    // Sets mode above 0 when a module's name begins the text.
    void (*pifileCheckPIName)(char const* text, int* mode) = nullptr;
    // The module's options requester.
    void (*pifileSelect)(int mode) = nullptr;
    // Writes the block with the module of the mode: its result, -2 when no module has the mode.
    int (*pifileFastSaveBlock)(int mode, RGBABlock const* block, char const* path) = nullptr;

    // Movies through the movie system: whether it can be used; its compression requester.
    bool (*qtAvailable)() = nullptr;
    void (*qtConfigureMovie)() = nullptr;
    // The TGA options requester, modal.
    void (*configTGA)() = nullptr;

    // Palettes of GIF and FLI/FLC files: the count of entries read, 0 when none.
    int (*loadPaletteGIF)(char const* path, Pixel* palette) = nullptr;
    int (*loadPaletteFLI)(char const* path, Pixel* palette) = nullptr;

    // Colour reduction (see the 8-bit mapping): new buffers owned by the caller (free()).
    Pixel* (*getQuantizePalette)(RGBABlock const* image, int n) = nullptr;
    unsigned char* (*getQuantize)(RGBABlock const* image, int n, Pixel** palette, int dither) = nullptr;
    unsigned char* (*fastFloyd)(RGBABlock const* image, int n, Pixel const* palette, int dither) = nullptr;
    Pixel const* (*getCurrentPalettePtr)() = nullptr;
    unsigned char* (*faitFastNumColor)(RGBABlock const* image, Pixel** palette, int n) = nullptr;
    unsigned char* (*faitFastDitherNumColor)(RGBABlock const* image, Pixel** palette, int n) = nullptr;
    Pixel* (*faitFastNumColorPalette)(int n) = nullptr;
    // The colours of several images gathered for one palette (the frames of a
    // movie): a new gathering (null when memory runs out), its end, an image
    // added (false when memory runs out or the break stops it), how many
    // distinct colours it holds (257 past 256), and its palette of at most n
    // colours (new, 256 entries, the colours themselves when they fit; null on failure).
    cColourGather* (*newColourGather)() = nullptr;
    void (*freeColourGather)(cColourGather* gather) = nullptr;
    bool (*gatherColours)(cColourGather* gather, RGBABlock const* image) = nullptr;
    int (*gatheredColourCount)(cColourGather const* gather) = nullptr;
    Pixel* (*gatheredPalette)(cColourGather const* gather, int n) = nullptr;

    // The program's short name, written into the files that name their software.
    char const* (*hostSmallName)() = nullptr;
    // The TIFF options requester, modal: edits the compression choice (0 none, 1 LZW, 2 PackBits).
    void (*tiffOptions)(int* compression) = nullptr;

    // The transparency entry of 8-bit palettes: the current project's first
    // background colour when it shows a background, else 0.
    Pixel (*transparencyEntry)() = nullptr;
    // The colour laid under what the 8-bit palette files show: the current
    // project's first background colour (opaque white without it).
    Pixel (*background)() = nullptr;

    // Lays a file thumbnail over the current project's display background
    // (colour or checkerboard); without it the colours stay as they are.
    void (*flattenThumbnail)(RGBABlock* thumbnail) = nullptr;
    // The main screen's size, written into DEEP headers; 0 x 0 without it.
    void (*screenSize)(int* width, int* height) = nullptr;
    // Why a file a movie demuxer takes is no movie the program reads: its
    // pictures too large for the program, or a movie of its kind that cannot be
    // read, and why; none for any other file, and without it.
    cLoadRefusal (*movieRefusal)(char const* path) = nullptr;
};

void SetFormatsHooks(cFormatsHooks const& hooks);
cFormatsHooks const& FormatsHooks();

namespace nFormatsHooks {

// The cache's answer, or the file tested now when no cache is installed.
bool GetCacheFileInfo(char const* path, int* width, int* height, int* kind);

// The colour laid under what the 8-bit palette files show, opaque.
Pixel Background();

} // namespace nFormatsHooks
