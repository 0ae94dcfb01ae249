// The grid panel (origin, spacing, definition on the canvas, shown and snap
// switches) and the guides panel (guide files, placement, removal, switches).
#pragma once

struct HReq;

void OpenMenuGrid();
void CloseMenuGrid();
int AIGridMsg(HReq* req, int message, void* data);
// Rewrites the grid panel's fields from the grid.
void RedrawGridSize();
// Starts defining the grid by dragging a rectangle on the canvas.
void StartMetaGrid();
int AddMetaGrid();

void OpenMenuGuides();
void CloseMenuGuides();
int AIGuidesMsg(HReq* req, int message, void* data);
// The panels' places on the screen (kept while they are closed); a place set
// is held on the screen.
void GridPanelPlace(int* x, int* y);
void SetGridPanelPlace(int x, int y);
void GuidesPanelPlace(int* x, int* y);
void SetGuidesPanelPlace(int x, int y);
// The open panels; null when closed.
HReq* GridPanelReq();
HReq* GuidesPanelReq();
