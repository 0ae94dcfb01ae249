// The on-canvas size and rotation edits of the custom brush (key actions
// "SelectResizeBrush" and "RotateBrush"): meta functions whose outline the
// overlays of tools/custombrush/brushhandle.h draw.
#pragma once

// The angle in degrees the rotation edit shows and, on release, stores.
extern double sgHudAngleDeg;

// Steps of the two edits; they end themselves. Always 0.
int AddMetaSize();
int AddMetaRotation();
// Quit functions: the size edit's does nothing; the rotation edit's shows the angle on the panel.
void QuitMetaSize();
void QuitMetaRotation();
