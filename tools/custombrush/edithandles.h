// The edit panel's on-canvas handles: the brush shown as a quad anchored at
// one corner with the pointer on the opposite one; a drag sizes or turns it
// and the release writes the new width, height or angle into the edit state
// (nothing is applied to the brush). Each runs as a meta function.
#pragma once

class cHudContext;

struct cEditHandleState {
    int GPhase = 0;         // 0 before the press, 1 after
    int DownX = 0;          // anchor: the quad's first corner, page pixels
    int DownY = 0;
    int TempWidth = 1;      // the quad's size while the size handle runs
    int TempHeight = 1;
    double TempAngle = 0;   // the quad's angle while the rotation handle runs
    int TempX = 0;          // pointer of the previous rotation event
    int TempY = 0;
    int Cons_Width = 0;     // with Constrain: 1 the width leads, 0 the height
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, X3 = 0, Y3 = 0, X4 = 0, Y4 = 0; // corners P1 .. P4
};

extern cEditHandleState gEditHandle;

// Start from the panel's toggles: the size handle with the width (1) or the
// height (0) leading, the rotation handle. Pressing the toggle of a running
// handle ends it.
void StartEditSizeHandle(int consWidth);
void StartEditRotationHandle();
// Ends whichever of the two runs (the panel closing).
void EndEditHandles();
bool EditSizeHandleRunning();
bool EditRotationHandleRunning();

// Event, close and overlay functions of the two meta functions.
int AddMetaBrush();
void QuitMetaBrush();
void HudMetaBrush(cHudContext* hud);
int AddMetaBrushRot();
void QuitMetaBrushRot();
void HudMetaBrushRot(cHudContext* hud);

// The corners of a w × h brush turned by angle degrees from (x0, y0) under a
// pixel aspect: P1 (0, 0), P2 (w, 0), P3 (w, h·aspect), P4 (0, h·aspect) of the
// turned frame, vertical distances divided by the aspect.
void ComputePosValue(int x0, int y0, int w, int h, double angle, double* X1, double* X2, double* X3, double* X4,
                     double* Y1, double* Y2, double* Y3, double* Y4, double aspect);
// The anchor that puts the pointer (px, py) on P3 of a w × h quad at angle.
void EditHandleAnchor(int px, int py, int w, int h, double angle, double aspect, int* downX, int* downY);
// The size the pointer spans from the anchor in the quad's frame (may be 0 or below).
void EditHandleSpan(int px, int py, int downX, int downY, double angle, double aspect, int* w, int* h);
// Direction of (x, y) seen from the anchor, degrees in (0, 360].
double EditHandleDirection(int x, int y, int downX, int downY, double aspect);
