// Change notices to the current tool.
//
// Stand-in: until tools exist there is no tool to tell and no stroke to dry.
#pragma once

// code: the change; 65536 is added for the notice sent before it. Answers the
// tool's answer.
inline int ToolDry(int code)
{
    (void)code;
    return 0;
}
