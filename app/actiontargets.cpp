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
