// The special brush's panel in the tool settings requester: the dab preview,
// the profile plot, one row per setting (radius, strength, opacity, aspect,
// angle, spacing, dry) and a reset button. Every call with a closed panel
// (null) does nothing.
#pragma once

struct HReq;
struct RGBABlock;
struct Specialbrush16Tool;
struct ToolContext;

// Opens the panel of the context's special brush, or brings it to the front.
void EditSpecialTool(ToolContext* ctx);
int SpecialPanelMessage(HReq* req, int message, void* data);

void SpecialPanelSetInt(HReq* req, int id, int value);
void SpecialPanelSetReal(HReq* req, int id, double value);
void SpecialPanelCheck(HReq* req, int id, int on);
// The radius field and the dab preview follow a new radius.
void SpecialPanelShowRadius(Specialbrush16Tool* tool);
void SpecialPanelDrawMask(Specialbrush16Tool* tool);
void SpecialPanelDrawLUT(Specialbrush16Tool* tool);
// The curve returned to its default: the profile editor and the plot follow.
void SpecialPanelProfileReset(Specialbrush16Tool* tool);

// The dab preview: the dab's shape at 1:n (n the scale that fits its larger
// side in size pixels), black where full; null when out of memory or without
// a dab. scale receives n.
RGBABlock* SpecialMaskImage(Specialbrush16Tool* tool, int size, int* scale);
// A typed angle corrected once into the turn: 370 gives 10, 725 gives 365.
int SpecialTypedAngle(int angle);
