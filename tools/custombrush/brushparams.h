// The custom brush tool's settings: its configuration keys, the reset values
// and the copy of a tool with its brush.
#pragma once

class cConfigPrefs;
struct NewTool;
struct Custombrush16Tool;

// Writes every key into the section (a null handle: the current configuration); 1.
int CustomBrushSaveParam(NewTool* tool, cConfigPrefs* prefs, char const* section);
// Reads the keys; a missing key keeps its field. A set "ImageFileName" first
// imports that brush file from the brush folder: 0 when it cannot be had (the
// tool is then without a brush). The current image is kept among the brush's.
int CustomBrushLoadParam(NewTool* tool, cConfigPrefs* prefs, char const* section);
// The factory values; the animation's connection, the current image and the draw mode stay.
void CustomBrushResetParam(NewTool* tool);
// The number of images of the brush in use (ChangedBrush, else Brush); 0 without a brush.
int CustomBrushImageCount(Custombrush16Tool* tool);
// Keeps CurrentImage among the images of the brush in use (0 without a brush).
void CustomBrushClampCurrentImage(Custombrush16Tool* tool);
