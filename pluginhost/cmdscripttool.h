// Steps shared by the script commands that choose a tool or draw through it.
#pragma once

struct RexxMsg;
struct NewTool;
struct cPointDevice;

// The current tool's draw mode, 0 without a tool.
int ScriptDrawMode();
// Skips blanks; when the text then starts with "toolmode" (any case) passes it
// over and sets *given. Answers the position after.
char* ScriptToolModeOption(char* p, bool* given);
// Gives mode back to the current tool unless the "toolmode" option was given.
void ScriptCarryMode(int mode, bool toolmode);
// Runs command on the current tool's script operation and replies its answer
// (an empty answer without a tool).
void ScriptToolReply(RexxMsg* msg, char const* command);
// The same without a reply: the tool's answer in out (size bytes).
void ScriptToolCommand(char const* command, char* out, int size);
// Selects a brush type as its keyboard action does, with the "toolmode" option
// before and after it, then passes the rest of the line to the tool.
int ScriptSelectTool(RexxMsg* msg, char* arguments, void (*open)());
// The fill tool's rectangle-fill shape mode with the fill tool current; the
// cut shape mode with the cut tool current.
void ScriptFillTools();
void ScriptCutTools();
// Stores the redo text: the word, one blank and the arguments after their blanks.
void ScriptRedo(char const* word, char* arguments);
// A pen sample: only the button flags (1 for button 0, else 2) and position.
cPointDevice ScriptSample(double x, double y, int button);
// Stamp mode of the custom brush (type 5) and of the fill tool (1001); each
// call acts only when its own tool is current.
void ScriptCustomBrushStamp(int mode);
void ScriptFillStamp(int mode);
// snprintf in the C locale (reals always with a point).
int ScriptFormat(char* out, int size, char const* format, ...) __attribute__((format(printf, 3, 4)));
