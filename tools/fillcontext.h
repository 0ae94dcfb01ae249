// Refilling the current tool's drawing context.
//
// Stand-in: until tools exist the context keeps what the page record put into it.
#pragma once

struct ToolContext;

inline void FillDefaultToolContext(ToolContext*) {}
