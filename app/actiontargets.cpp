// Stand-in: the brushes, custom brush, some tools and standard
// panels are not built yet: there is nothing for these operations to act on, so each does
// nothing.
#include "app/actiontargets.h"

void ToolMouseDot(NewTool*, ToolContext*, cPointDevice*)
{
}

void ToolMetaSize(NewTool*, ToolContext*)
{
}

void ToolResetParameters(NewTool*)
{
}

void CB_DoubleBrushSize()
{
}

void CB_HalfBrushSize()
{
}

void CB_AddOutLine()
{
}

void CB_DoubleBrushX()
{
}

void CB_DoubleBrushY()
{
}

void CB_BrushHalveHeight()
{
}

void CB_BrushHalveWidth()
{
}

void CB_FlipBrushX()
{
}

void CB_FlipBrushY()
{
}

void CB_RotBrush90()
{
}

void CB_OptimizeBrushSize()
{
}

void CB_RemoveTransparency()
{
}


