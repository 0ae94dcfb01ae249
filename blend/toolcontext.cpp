/*
 * Holds one process-wide outline flag, shared by all contexts.
 */
#include "blend/toolcontext.h"

int sgGhostBrush = 0;

bool ToolContext::GhostBrush() const
{
    return sgGhostBrush != 0;
}
