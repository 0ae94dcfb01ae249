// Footage (a movie, a numbered still sequence or a still) brought into a project
// without copying its frames: a source clip over the file, a sequence of the
// project's size linked to it, and a new animation layer showing that sequence.
// No entry point shows a message: failures answer 0 or null and free what was made.
#pragma once

#include "core/limits.h"
#include "formats/alphamode.h"
#include "raster/field.h"

class cLayer;
class cMultiProject;
struct MovieSequence;

// Frames first to last of the footage seq opened from path (seq is closed in
// every case) into a new layer just above the project's current layer. stretch
// scales the footage to the project's size; time converts the image count from
// the footage's rate to the project's; preload reads every frame at once; fix
// has no effect. The new layer's unique id, or 0.
int XGereLoadSequence(cMultiProject* project, MovieSequence* seq, char const* path, int first, int last,
                      nField::eFieldOrder order, int stretch, int fix, int time, int preload);
// Opens the footage and loads count frames from first into the current project
// (count 0 or less: every frame from frame 0). The layer's unique id, or 0.
int RexxLoadSequence(char const* path, nField::eFieldOrder order, int stretch, int fix, int time, int first,
                     int count, int preload);
// The same into the given project, without stretch, time conversion or preload.
int NewLayerReadOnly(cMultiProject* project, char const* path, nField::eFieldOrder order, int fix, int first,
                     int count);
// A layer of older project files that refer to outside footage, at the bottom
// of the project's layers; each frame gives two field images when a field order
// is given. sizeFlags bit 2: the clip keeps the footage's size; bits 4 and 8:
// footage of 720 x 480 is taken as 720 x 486. The new layer, or null.
[[nodiscard]] cLayer* LoadLayerReadOnly(cMultiProject* project, char const* path, nField::eFieldOrder order, int fix, int first,
                                        int count, int sizeFlags, eAlphaMode alpha);
// The footage as the animated custom brush: 1 when it became the brush, else 0.
// order and fix are not used.
int RexxLoadSequenceBrush(char const* path, nField::eFieldOrder order, int fix, int time, int first, int count,
                          int preload);

// The image count of c frames of footage at rate in a project at projectRate:
// converted when both rates are positive numbers, at least 1, at most 400 images
// a frame and nLimits::kSequenceImages.
int SequenceImageCount(int c, double rate, double projectRate);
// The layer name of a footage path: without a three-letter extension and the
// digits that end its last component, at most 127 bytes ("/shots/take0012.tga"
// gives "/shots/take").
void SequenceLayerName(char const* path, char* out, int size);
