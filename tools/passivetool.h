// The slots of a tool that puts nothing on the page (crop, zoom): its size
// keys, blend and samples do nothing, and drying only passes to the context.
#pragma once

struct HReq;
struct NewTool;

void MakePassiveTool(NewTool* t);
// Titles a tool's panel "<tools> : <name>".
void TitleToolPanel(HReq* r, char const* name);
