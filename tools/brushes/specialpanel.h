// The special brush's panel in the tool settings requester: the mask brushes'
// shared panel (maskpanel.h) as it is, with the opacity row. Every call with a
// closed panel (null) does nothing.
#pragma once

struct HReq;
struct RGBABlock;
struct Specialbrush16Tool;
struct ToolContext;

// Opens the panel of the context's special brush, or brings it to the front.
void EditSpecialTool(ToolContext* ctx);
int SpecialPanelMessage(HReq* req, int message, void* data);

// The dab preview: the dab's shape at 1:n (n the scale that fits its larger
// side in size pixels), black where full; null when out of memory or without
// a dab. scale receives n.
RGBABlock* SpecialMaskImage(Specialbrush16Tool* tool, int size, int* scale);
