// The text tool's script command: word and value pairs that read and change
// its settings, each answered with the setting before the change, and
// "backup", answered with one "vl_texttool" line that restores the tool.
#pragma once

struct NewTool;

// The tool's script command slot: reply (replySize bytes, may be null) gets
// the answer, cut to fit. Answers 1; nothing for a tool that is no text tool.
int TextToolCMD(NewTool* tool, char const* command, char* reply, int replySize);
