// Opening files and the program's own sources as frame sources
// (project/moviesequence.h): movies by kind, numbered still sequences, a
// project's composite, an image sequence and a footage clip.
#pragma once

#include "core/loadrefusal.h"
#include "raster/field.h"

struct MovieSequence;
struct RGBABlock;
class cAISoundSequence;
class cMultiProject;
class cPackAnim;
class cPackAnimParent;
struct NewTool;
struct ToolContext;

// Footage named by a file under the current alpha load mode: a movie, or a
// numbered still sequence through the named member (with single, only the named
// still: one frame). Its size and count are those the file's bytes and the
// memory budget carry (formats/declaredpicture.h). Null, saying nothing, with
// the refusal in *refusal when it cannot be opened.
MovieSequence* OpenMovieSource(char const* path, cLoadRefusal* refusal);
MovieSequence* OpenMovieSourceEx(char const* path, int single, cLoadRefusal* refusal);
// The same, null after the one warning that says why (the file named).
MovieSequence* OpenMovieFileSequence(char const* path);
MovieSequence* OpenMovieFileSequenceEx(char const* path, int single);
// A movie file (DEEP, FLI/FLC, GIF, other movies); null with the refusal in
// *refusal when the file is no movie or cannot be opened.
MovieSequence* OpenMovie(char const* path, cLoadRefusal* refusal);
// The same, after the one warning that says why (the file named).
MovieSequence* OpenMovieSequence(char const* path);

// The movie kind of a file (1001 DEEP, 1002 FLI/FLC, 1003 GIF) with its size,
// frame count, field order, rate and pixel aspect (each output may be null);
// -1 when it is no movie.
int IsMovieSequenceEx(char const* path, int* width, int* height, int* frameCount, nField::eFieldOrder* fieldOrder,
                      double* rate, double* aspect);
// The same into an image record (the formats hooks' movie test): the kind with
// info filled, -1 when it is no movie.
struct ImageInfo;
int MovieFileInfo(char const* path, ImageInfo* info);
// The movie kind of a name's extension: 1002 FLI/FLC, 1001 DIP/DEEP, 1003 GIF,
// 1009 QuickTime and other movies; -1 otherwise.
int TestMovieExtension(char const* path);

// The project's composite frames from its first image number (when 0 or below)
// to its last, the background of the mode laid under them. The project is found
// by its id at each read: once it is closed, reads clear the block and fail.
MovieSequence* MovieProject(cMultiProject* project, int backgroundMode, int fileFlag);
// The frames of a custom brush: the tool's (through its animation slot) or the
// drawing context's current one, copied to the top left of each block with the
// background of the mode and the project's colours laid under. The source holds
// a reference on the brush. Null when there is no brush.
MovieSequence* MovieBrush(cMultiProject* project, NewTool* tool, int backgroundMode, int fileFlag);
MovieSequence* MovieBrush(cMultiProject* project, ToolContext* context, int backgroundMode, int fileFlag);
// The frames of a footage clip, which the record takes over.
MovieSequence* MovieParent(cPackAnimParent* clip, double rate, double aspect, cAISoundSequence* sound);

// The current layer's image at a frame (the pending paint closed first unless it
// belongs to another image of an animation layer): 1, or 0 outside the layer's range.
int GetCurrentLayerImage(RGBABlock* block, int frame);
// The current project's composite at its current image.
int MakeDisplayCurrentImageToBlock(RGBABlock* block, int fileFlag);
