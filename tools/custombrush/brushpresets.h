// Custom brush presets: a ".ini" file whose "VLM Tool" section holds the tool's
// settings and the name of the brush image, a ".dip" DEEP file beside it.
// Presets saved without a path go to the brush folder under a new identifier.
#pragma once

#include <string>

class cFileSystemPath;
struct NewTool;
struct RGBABlock;

// The import slot. Mode 1: the tool's ImageFileName in the brush folder (a plain
// file name only); mode 2: the file at path; other modes open the footage import
// in its brush mode. 1 when the tool has the new brush; a file that cannot be
// described leaves it without a brush (0).
int CustomBrushImport(NewTool* tool, char const* path, int mode);
// The export slot. Mode 1 writes a preset pair (image first, then the ".ini");
// other modes save the brush as an image file. 1 when written.
int CustomBrushExport(NewTool* tool, char const* path, int mode);
// Loads a preset pair as the current custom brush tool; the ".ini" on disk is
// not changed. The tool, or null when it cannot be made current.
NewTool* CustomBrush_LoadCustomPanel(cFileSystemPath const& path);
// The get-image slot: a new block (the caller's) showing the brush in 32 pixels; null when none.
RGBABlock* CustomBrushGetImage(NewTool* tool);

// Whether name can name a file inside one folder: not empty, no "/", not "." or "..".
bool CustomBrushPlainFileName(char const* name);
// Whether path lies directly inside the brush folder (no link followed, no "..").
bool CustomBrushInBrushFolder(char const* path);
// True while a preset's settings are loaded without its image (its path is imported next).
bool CustomBrushSkipPresetImage();
// path without its extension (of the last component only), with ext appended ("dip", "ini").
std::string CustomBrushWithExtension(std::string const& path, char const* ext);
