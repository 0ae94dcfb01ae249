// The slots of a tool that puts nothing on the page (crop, zoom): its size
// keys, blend and samples do nothing, and drying only passes to the context.
#pragma once

class cConfigPrefs;
struct HReq;
struct NewTool;

void MakePassiveTool(NewTool* t);
// A save or load of a tool that keeps no settings: 1.
int KeepNoSettings(NewTool* tool, cConfigPrefs* prefs, char const* section);
// Titles a tool's panel "<tools> : <name>".
void TitleToolPanel(HReq* r, char const* name);
