// The navigator panel: a thumbnail of the current project with the outline of
// the followed window's view, and compact zoom, fit, 1:1 and field controls.
#pragma once

#include "core/point2d.h"

struct HReq;
struct RGBABlock;

// Opens the panel, or brings it to front.
void OpenNav();
void CloseNav();
// The open panel; null when closed.
HReq* NavPanelReq();
int NavMessageFonc(HReq* req, int message, void* data);
// The thumbnail with the outline into the image (cleared without a project).
void FaitPreview(RGBABlock* image);
// A point of the thumbnail gadget in project coordinates.
cPoint2D ButtonToProject(double x, double y);
// Redraws the thumbnail and the factor field after the followed view changed.
void NavPanelRefresh();
void LoadNavPrefs();
void SaveNavPrefs();
