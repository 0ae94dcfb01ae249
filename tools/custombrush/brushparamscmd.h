// The custom brush tool's script words ("width 64 height 32 rotate 45"): each
// sets one setting, refreshes its gadget and replies the value it had; the
// words that change the brush's shape rebuild it once, after the whole text.
#pragma once

struct NewTool;

// The script command slot; replies go into reply (replySize bytes, cut to fit;
// nothing without a buffer). A word without its value reads an empty value (0). Returns 1.
int CustomBrushToolCMD(NewTool* tool, char const* command, char* reply, int replySize);
