// The export footage panel: the frames of the current project, its layers or
// an animated brush written as one still, numbered files or one movie.
#pragma once

class cMultiProject;
struct NewTool;

// The source the panel opens on: the project's frames (its first tab) or the
// current animated brush (its brush tab); any other value keeps the tab used last.
enum eExportMode : int { ExportProject = 0, ExportBrush = 1 };

// Runs the panel modally; true when an export succeeded. name is not used.
bool OpenExportFootagePanel(char const* name, cMultiProject* project, eExportMode mode);
// Exports the animated brush of a tool (the drawing context's brush for null).
bool OpenExportFootagePanel(cMultiProject* project, NewTool* tool);
