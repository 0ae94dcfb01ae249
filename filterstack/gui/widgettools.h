// Small helpers shared by the stack panel's lines: reading a gadget message's
// identifier, taking and giving back the identifiers of a layout walk, the
// localised texts.
#pragma once

#include "core/array.h"
#include "core/wstring.h"

struct HReq;

namespace nHierarchicalGUI {
class cGUIContext;
}

namespace nFilterStack {

class cParameter;

// The gadget identifier that starts every gadget message's record; -1 without one.
int GadgetId(void const* data);
// Whether a message's gadget is the one stored (never for an absent -1).
bool IsGadget(int stored, void const* data);
// The context's identifier, the counter advanced past it.
int TakeId(nHierarchicalGUI::cGUIContext& ctx);
// Removes the gadget when present, marks it absent and advances the counter.
void RemoveSlot(HReq* req, int& id, nHierarchicalGUI::cGUIContext& ctx);
// Removes every listed gadget (the counter advancing once per entry), then
// empties the list and frees its storage.
void RemoveSlots(HReq* req, cArray<int>& ids, nHierarchicalGUI::cGUIContext& ctx);
// The name label of a line: a flat button w wide at (x, y) showing the
// parameter's name right-aligned inside, with its help text; its identifier.
int AddNameLabel(HReq* req, nHierarchicalGUI::cGUIContext& ctx, cParameter const* parameter, int x, int y, int w);
// n toggle buttons named by the first n names, spread over w pixels from x
// (button i from x + i·w/n, one pixel short of the next), each h high at y;
// their identifiers are appended to ids.
void AddSpreadButtons(HReq* req, nHierarchicalGUI::cGUIContext& ctx, int x, int w, int y, int h,
                      cArray<cWString> const& names, int n, cArray<int>& ids);
// A localised text as a wide string.
cWString Local(int number);

} // namespace nFilterStack
