// The paper panel: a scrolling grid of grey thumbnails of the papers, the
// hardness, size, angle, mirroring and inversion of the grain, and papers made
// from the display or deleted. Every change re-applies the paper.
#pragma once

#include <string>

struct HReq;
struct RGBABlock;
struct AIReqResizeMsg;

extern HReq* paperreq;
extern int PosPapier;       // paper in the grid's top-left cell
extern int sgIconCountHor;  // grid columns
extern int sgIconCountVert; // grid rows
extern int WINDOW_W, WINDOW_H;

void OpenEditPaper();
// 1 when the panel was open and is closed, else 0.
unsigned CloseEditPaper();
bool PaperPanelOpen();
// Draws the grid from paper first into the grid's picture; nothing when closed.
void AffichePList(int first, RGBABlock* grid);
int AIEditPaperFonc(HReq* req, int message, void* data);

// A paper's shown name: the last path component without a four-character
// extension such as ".tif".
std::string PaperDisplayName(std::string const& path);
// Snaps a resize drag to whole grid cells (oldW, oldH: the size before).
void SnapPaperPanelSize(AIReqResizeMsg& m, int oldW, int oldH);
// The paper under grid point (x, y): on a press, or while dragging (rows of 87).
int PaperIndexAt(double x, double y, bool dragging);
// Writes the current frame as shown on the display into the papers folder as
// name (letters and digits kept, every other character "_") with ".dip", then
// rescans and re-applies the paper. false when nothing was written.
bool MakePaperFromDisplay(char const* name);
// Removes paper index's file, moves the selection back over it and re-applies.
void DeletePaper(int index);

// The panel's place and size in the "Paper" section.
void LoadPaperPanelPrefs();
void SavePaperPanelPrefs();
