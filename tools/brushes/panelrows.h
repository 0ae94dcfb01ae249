// The rows of the brushes' edit panels: a label, a pen-connection button, a
// number field with its unit, a mini slider and check boxes, at the family's
// columns.
#pragma once

struct HReq;
struct ToolContext;

namespace nBrushPanel {

// The drawing context the panel edits: its user data, else the program's.
ToolContext* Context(HReq* req);
void Info(HReq* r, int id, int text);
void Flat(HReq* r, int id, int y, int label);
void Connection(HReq* r, int id, int y, int code);
void Field(HReq* r, int id, int y, int info, int unit);
void Slider(HReq* r, int id, int y);
void Check(HReq* r, int id, int y, int label, int info, int on);

} // namespace nBrushPanel
