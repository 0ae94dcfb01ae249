// The tool settings panel.
//
// Stand-in: until the panel exists it is never open: there is no draw-mode
// button to update, nothing to empty or reopen, and opening it does nothing.
#pragma once

struct HReq;

inline HReq* CurrentToolReq = nullptr;
// The panel's tab preference: 0 settings, 1 the tools bin.
inline int ToolReqTab = 0;
inline bool ToolReqIsOpen() { return false; }
inline void ToolConfig() {}
inline void FreeToolReq() {}
inline void UpdateToolsIcons(int) {}
// The draw-mode button (-1022) and the tool name (-1021) of the open panel.
inline void SetToolReqModeName(char const*) {}
inline void SetToolReqToolName(char const*) {}
