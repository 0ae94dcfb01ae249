// Settings shared by shape modes and draw modes, with their panel: how the
// circle shapes and the spline shapes are drawn, and the pantograph offset
// (placed by typing, nudging, or a press and release on the canvas).
#pragma once

#include "blend/kernels_colour.h" // PantoX, PantoY: the pantograph offset

struct HReq;
class cHudContext;

// 0 ellipse from centre and radii, 1 circle through three points.
extern int CircleMode;
// 0 free splines, 1 three-point splines.
extern int gSplineMode;

void OpenShapeSettingsPanel();
void CloseShapeSettingsPanel();
bool ShapeSettingsPanelIsOpen();
int AISettingsMsg(HReq* req, int message, void* data);
// Starts the placement of the offset on the canvas, or ends a running one.
void ChangePantoPosition();
int AddMetaPanto();
void QuitMetaPanto();
void HudMetaPanto(cHudContext* hud);

void LoadShapeSettingsPrefs();
void SaveShapeSettingsPrefs();
