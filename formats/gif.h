// GIF files, stills and animations, with an LZW coder of our own. Frames are
// composed on a canvas the size of the logical screen raised to cover every
// image (transparent where none has drawn), honouring transparency and the
// disposal methods.
#pragma once

#include "core/loadrefusal.h"
#include "core/pixel.h"
#include "raster/field.h"

struct RGBABlock;

// 0, or -1 when the file cannot be opened, is no GIF, or (with stopAtSecondImage
// and frameCount) holds more than one image. Outputs may be null: the logical
// screen raised to cover every image met, the colour table's bits, the rate
// (the complete images over the sum of their delays, a delay of 0 counting as
// one hundredth; left as it was when the file gives no delay) and the count of
// complete images.
int TestGIFEx(char const* path, int* width, int* height, int* depth, double* fps, int* frameCount,
              int stopAtSecondImage);
// 1 for a file TestGIFEx accepts (field order none, pixel aspect 1), else 0.
int GifIsMovieSequence(char const* path, int* width, int* height, int* frameCount, nField::eFieldOrder* fieldOrder,
                       double* fps, double* pixelAspect);
// The reader of the file; null with the refusal in *refusal.
void* GifOpenMovie(char const* path, cLoadRefusal* refusal);
// Draws frame index (from 0) into the block (the canvas as the frame shows it,
// over the overlap); why not (damaged when the file ends before it).
cLoadRefusal GifReadFrame(void* movie, int index, RGBABlock* image);
int GifCloseMovie(void* movie);
// The entries of the global colour table (opaque), 0 when there is none.
[[nodiscard]] int LoadPaletteGIF(char const* path, Pixel* palette);

// Writing, with the GIF settings (GifNumColor clamped to 2 to 256, GifPalMode,
// GifDitherMode). 0, or -1 after a warning; the old file is kept.
[[nodiscard]] int SauveGif(char const* path, RGBABlock const* image);
// The delay in hundredths of a second of frame index (from 0) of an animation
// at fps: whole hundredths whose sum up to frame n is n * 100 / fps rounded, so
// that the animation lasts what its rate says (4, 4, 5, 4, 4, 4 ... at 24).
int GifFrameDelay(double fps, long long index);
// An animation (the file is made by the first frame and put in place at close).
void* GifCreateMovie(char const* path, int width, int height, double fps);
int GifMovieCreateGlobalPalette(void* movie, RGBABlock const* image, int index, int count);
[[nodiscard]] int GifMoviePutFrame(void* movie, RGBABlock const* image);
// 1, or 0 when the file could not be finished.
[[nodiscard]] int GifCloseWriteMovie(void* movie);
// Frees the writer and removes what it wrote: the old file stays.
void GifAbandonWriteMovie(void* movie);
