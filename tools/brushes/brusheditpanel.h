// The airbrush family's edit panel in the tool settings requester: the mask
// brushes' shared panel (maskpanel.h) with the gradient row of the airbrush and
// the grain and light rows of the oil brush. Every call on a closed panel
// (null) does nothing.
#pragma once

#include "core/pixel.h"

class cProfile;

struct Airbrush16Tool;
struct HReq;
struct RGBABlock;
struct ToolContext;

// Opens the panel of the context's brush, or brings it to the front.
void EditAirTool(ToolContext* ctx);
int AirPanelMessage(HReq* req, int message, void* data);

void AirPanelSetInt(HReq* req, int id, int value);
void AirPanelSetReal(HReq* req, int id, double value);
void AirPanelCheck(HReq* req, int id, int on);
void AirPanelTraceGradient(Airbrush16Tool* tool);
void AirTraceGradient(ToolContext* ctx);
// Curve editor callback: the dab follows the edited curve.
void AirChangeProfile(void* tool);

// The dab preview: the dab at 1:n (n the scale that fits it in size pixels),
// dark where strong; null when out of memory. scale receives n.
RGBABlock* AirMaskImage(Airbrush16Tool* tool, int size, int* scale);
// The curve image: black above the curve, white under it.
RGBABlock* AirCurveImage(cProfile* profile, int size);
// The gradient strip of 90 x 20 from 256 colours.
RGBABlock* AirGradientImage(const Pixel* colours);
