// The custom brush handle: the brush pixel laid under the pointer; its five
// fixed positions and the custom one placed with the on-canvas handle editor;
// the overlays of the on-canvas size and rotation edits.
#pragma once

#include "core/point2d.h"

class cHudContext;
struct HReq;
struct ToolContext;
struct Custombrush16Tool;

// Handle positions (Custombrush16Tool::Handle); values above 5 act as the centre.
enum {
    kCBHandleCentre = 0,
    kCBHandleTopLeft = 1,
    kCBHandleTopRight = 2,
    kCBHandleBottomLeft = 3,
    kCBHandleBottomRight = 4,
    kCBHandleCustom = 5,
};

// State of the on-canvas edits of the custom brush tool (shared with the size
// and rotation edits).
extern int sGPhase;
extern unsigned char sgHudReady;
extern cPoint2D sgHud1, sgHud2, sgHud3, sgHud4; // corners of the brush being sized or rotated
extern cPoint2D sgHudHandle, sgHudXY;            // rotation centre and pointer
extern double TempHandleX, TempHandleY;          // last pointer seen by the handle editor
extern double sgHandleDownX, sgHandleDownY;      // page position of the brush's top-left pixel

// The handle of a w x h brush for a fixed position (centre for 5 and above).
void HandlePosition(int handle, int w, int h, int* x, int* y);
// Sets CenterX, CenterY from Handle; with Handle 5 starts the handle editor.
void CalcHandle(Custombrush16Tool* tool);
void RedrawHandleName(HReq* panel, int handle);
void SetCustombrush16Handle(ToolContext* ctx, int x, int y);
void CustomBrush_SetHandle(double x, double y);
void CustomBrush_GetHandle(double* x, double* y);

// Key actions.
void CB_ChangeHandle();
void CB_MoveCustomHandle();
// Start the on-canvas size and rotation edits (with their steps).
void CB_MetaBrushSize();
void CB_MetaBrushRot();

// The handle editor's step, quit and overlay functions.
int AddMetaHandle();
void QuitMetaHandle();
void HudMetaHandle(cHudContext* hud);
// Overlays of the size and rotation edits; their steps are the edits' own.
void HudMetaSize(cHudContext* hud);
void HudMetaRotation(cHudContext* hud);
// Draws image 0 of the unchanged brush into the quadrilateral; 0 without an image.
int PreviewHudCBrush(ToolContext* ctx, const cPoint2D& p1, const cPoint2D& p2, const cPoint2D& p3,
                     const cPoint2D& p4, cHudContext* hud);
