// The tool settings panel: one floating requester shared by every tool, a
// header made here (brush types, draw-mode button, settings and bin tabs; a
// small header with the draw-mode button only; or none) above the gadgets the
// tool's own message function adds. On a tool change the panel is emptied and
// held, and the next tool refills it in place.
#pragma once

struct HReq;

using tToolReqFonc = int (*)(HReq*, int, void*);

extern HReq* CurrentToolReq;  // the open panel, or null
extern HReq* UnusedReq;       // an emptied panel held for reuse, or null
extern int ToolReqTab;        // 0 tool settings, 1 brush bin
extern int ToolReqFillMode;   // 0 the full header, 1 the small header or none
extern int ToolReqDockingMode;

// Open the panel with the full header, the header with the bin tab, the small
// header (title text 24000), or no header; height: the tool's own part.
HReq* AIOpenToolReq(int height, tToolReqFonc fonc);
HReq* AIOpenToolBinReq(int height, tToolReqFonc fonc);
HReq* AIOpenToolFillReq(int height, tToolReqFonc fonc);
HReq* AIOpenToolEmptyReq(int height, tToolReqFonc fonc);
// Empties the open panel and holds it; null when it refused to close.
HReq* FreeToolReq(HReq* req);
void FreeToolReq();
HReq* ReallocToolReq(HReq* req, int height, tToolReqFonc fonc);
int MFoncNull(HReq* req, int message, void* data);
void CloseToolPanel();
bool ToolReqIsOpen();
// The current tool's settings (the airbrush first when no shape mode is current).
void ToolConfig();
// Once a tool has laid out its settings outside a message of the panel: on
// a panel too short for them, they take the scroll (those out of sight hidden).
void ToolReqFollowScroll();
// After the main window changed: the open panel, where it runs off the
// window or shows away from its own place or shortened, shows again as the current tool's settings show on a window of this
// size (moved up no higher than the panel above it, there shorter and
// scrolling; its own place stays).
void ToolReqFitToWindow();
// Ticks the brush-type icon of the type.
void UpdateToolsIcons(int type);
// The draw-mode button's text and the tool's name, when the panel is open.
void SetToolReqModeName(char const* name);
void SetToolReqToolName(char const* name);

void LoadToolsPrefs();
void SaveToolsPrefs();
