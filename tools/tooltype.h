// Tool types: each number has a factory, a localised name, its default tool
// (the one in use when the type is chosen) and its bin of saved tools. Brush
// types lie below 1000, the special tools from 1001. Types are made on first
// request and live until FreeAllToolType.
#pragma once

#include "core/vllist.h"

#include <vector>

class cAuid;
#include "tools/newtool.h"

struct ToolType {
    VLListHeader Bin;          // the saved tools, linked through their Links
    char const* Name;          // localised
    NewTool* DefaultTool;      // null until first needed
    NewTool* (*Factory)();
    int Number;

    explicit ToolType(int number);
};

// The brush type freehand drawing uses.
extern ToolType* CurrentToolType;
// 0: a tool taken from a bin inherits the draw mode of the tool it replaces.
extern int KeepToolBinMode;

// The type with that number, made when there is none (never null).
ToolType* FindToolType(int number);
// The type's default tool, made on first use.
NewTool* GetTool16(int number);
// Makes the type's default tool current. how 0: a normal change (nothing when
// the type is current, except fill, cut and select); 1: by the bins, panels
// left alone; 2: like 0 also when current.
void ChangeToolType(int number, int how);

void InstallZoomTool();
void InstallCropTool();
void InstallWrapTool();
void InstallPositionTool();
void InstallPanningTool();
void InstallFillTool();
void InstallFloodTool();
void InstallCutBrushTool();
void InstallFloodBrushTool();
void InstallSelectTool();
void InstallSelectFloodTool();

// Bins.
NewTool* BinFindTool(cAuid const& id);
NewTool* BinCopyTool16(NewTool* tool);
void BinDeleteTool16(NewTool* tool);
void BinSwapTool16(NewTool* tool);
NewTool* BinChangeNewTool(NewTool* tool);

// Persistence: the current configuration's "tools" and "tooltype" sections,
// "defaulttools.conf" and the ".ini" presets of the brush folder.
void LoadAllTools();
void SaveAllTools();
void LoadTypeTools(ToolType* type);
void ToolLoadDefaultType(ToolType* type);
void FreeAllToolType();

// The numbers of every type the program knows, in its table's order.
std::vector<int> ToolTypeTable();
// The registry in order of creation (count, then the types).
int ToolTypeCount();
ToolType* ToolTypeAt(int index);

// The number of the tool's type, -1 for none.
inline int ToolTypeNumber(const NewTool* tool)
{
    return tool && tool->Type ? tool->Type->Number : -1;
}
