// Draw modes: the tables of modes a tool offers (localised lines and script
// keywords, for the 22 brush modes and the 11 whole-image modes), the lookups,
// the popup, the keyboard steps and the script word. Every change of the current
// tool's mode goes through one sequence: ToolDry(65546), the mode set, and with
// a shape mode current the context's BlendMI and ToolDry(10).
#pragma once

struct NewTool;
struct Pop;
class cWString;

Pop* GetDefaultModePopup();
Pop* GetDefaultModePopupI18N();
Pop* GetDefaultRGBAModePopup();
Pop* GetDefaultRGBAModePopupI18N();

// The current tool's table, or the default brush table.
Pop* GetToolModePopup();
// The localised name of the current tool's mode; "" without a current tool.
char const* GetCurrentModeName();
// The script keyword of the tool's mode.
char const* ToolGetDrawModeNameI18N(NewTool* tool);
// The mode of line n of the current tool's table; 0 when there is none.
int GetDrawModeModeNum(int n);

void ChangeCurrentDrawMode(int mode);
void ChangeToDefaultMode();
void ChangeToNextMode();
void ChangeToPreviousMode();
// Lets the user choose: the mode chosen, negative when cancelled, 0 for a
// disabled line.
int ModePopUp();
// The script form: a keyword (any case) or a line number of the tool's tables.
void ToolCMDDrawMode(NewTool* tool, char const* word);
// Shows the current mode's name on the tool settings panel when it is open.
void UpdateMainPanelMode();
