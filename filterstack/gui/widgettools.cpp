/*
 * Keeps a panel's gadgets in step with the context's identifier counter. The adding helpers take a
 * number for each gadget, and the removing ones advance the counter even for a gadget that isn't
 * there, so a walk over a layout counts the same slots either way. An identifier of -1 stands for
 * an absent gadget throughout.
 */
#include "filterstack/gui/widgettools.h"

#include "core/localstring.h"
#include "filterstack/gui/guicontext.h"
#include "filterstack/parameter.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"

#include <cstdint>
#include <cstring>

namespace nFilterStack {

int GadgetId(void const* data)
{
    if (!data)
        return -1;
    std::int32_t id;
    // Copied rather than read through a cast pointer, so the record needs no particular alignment.
    std::memcpy(&id, data, sizeof id);
    return id;
}

bool IsGadget(int stored, void const* data)
{
    return stored != -1 && data && GadgetId(data) == stored;
}

int TakeId(nHierarchicalGUI::cGUIContext& ctx)
{
    int const id = ctx.ID();
    ctx.NextID(1);
    return id;
}

void RemoveSlot(HReq* req, int& id, nHierarchicalGUI::cGUIContext& ctx)
{
    if (id != -1 && req)
        AIRemoveButton(req, id);
    id = -1;
    ctx.NextID(1);
}

void RemoveSlots(HReq* req, cArray<int>& ids, nHierarchicalGUI::cGUIContext& ctx)
{
    for (int i = 0; i < ids.Count(); ++i)
        RemoveSlot(req, ids[i], ctx);
    ids = cArray<int>();
}

int AddNameLabel(HReq* req, nHierarchicalGUI::cGUIContext& ctx, cParameter const* parameter, int x, int y, int w)
{
    int const id = TakeId(ctx);
    AIAddFlatButton(req, id, x, y, w, 0, "");
    AISetButtonName(req, id, 2, parameter->Name());
    AISetButtonInfo(req, id, parameter->HelpString());
    return id;
}

void AddSpreadButtons(HReq* req, nHierarchicalGUI::cGUIContext& ctx, int x, int w, int y, int h,
                      cArray<cWString> const& names, int n, cArray<int>& ids)
{
    for (int i = 0; i < n; ++i) {
        // Both edges come from the full width, so rounding never adds up: 100 pixels for 3 buttons
        // from 0 give lefts 0, 33, 66 and widths 32, 32, 33.
        int const left = x + i * w / n;
        int const right = x + (i + 1) * w / n;
        int const id = TakeId(ctx);
        AIAddStatButton(req, id, left, y, right - left - 1, h, "");
        ids.Append(id);
        AISetButtonName(req, id, 0, names[i]);
    }
}

cWString Local(int number)
{
    return cWString(GetLocalString(number), cWString::eDefault);
}

} // namespace nFilterStack
