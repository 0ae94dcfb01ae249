// The project modification panel: converts a whole project to another page
// size, pixel aspect, field order, frame rate or a quarter-turn rotation, over a
// range of frames, as a new project.
#pragma once

struct HReq;
class cMultiProject;

// Runs the panel modally; true when a conversion succeeded.
bool OpenModifyProjectPanel(cMultiProject* project);
int AISequenceFonc(HReq* req, int message, void* data);

// A typed rotation: truncated toward zero to a multiple of 90.
int ModifyRotation(int degrees);
// With the aspect kept: the side that follows the other (at least 1), for a
// source of sourceW x sourceH.
int KeepAspectHeight(int width, int sourceW, int sourceH);
int KeepAspectWidth(int height, int sourceW, int sourceH);
// The page size after a rotation.
void RotatedPageSize(int width, int height, int rotation, int* outW, int* outH);
