// The slots and the settings panel of the position and wrap brushes
// (transformbrush.h), for a brush whose TransformBrushTraits<P> is defined.
#pragma once

#include "blend/toolcontext.h"
#include "core/localstring.h"
#include "project/himage.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/hreq.h"
#include "requester/reqpos.h"
#include "requester/reqsyscalls.h"
#include "tools/brushes/brushmodes.h"
#include "tools/brushes/transformbrush.h"
#include "tools/newfoncdraw.h"
#include "tools/passivetool.h"
#include "tools/toolsettings.h"

#include <cstdlib>
#include <new>

namespace nTransformBrush {

template <class P>
using Tool = TransformBrush16Tool<P>;

template <class P>
Tool<P>* As(NewTool* tool)
{
    // The Edit slot serves as the type tag that makes the cast valid. A tool whose Edit is
    // replaced is no longer recognised, and the functions that look it up through As or Of then do
    // nothing.
    return tool && tool->Edit == TransformBrushTraits<P>::Edit ? static_cast<Tool<P>*>(tool) : nullptr;
}

template <class P>
Tool<P>* Of(ToolContext* ctx)
{
    return ctx ? As<P>(ctx->Tool) : nullptr;
}

template <class P>
void Push(Tool<P>* t)
{
    TransformBrushTraits<P>::Push(&t->Params);
}

// The two draw modes, built once; the labels are fetched again for every new tool.
template <class P>
Pop* ModeTable()
{
    // One static table per parameter type: all tools of a family point at the same lists, which is
    // why Delete does not free them.
    static BrushModeLists lists;
    RefreshBrushModeLists(lists, TransformBrushTraits<P>::kModes);
    return lists.localised;
}

template <class P>
void Dot(ToolContext* ctx, cPointDevice*, int flags)
{
    using T = TransformBrushTraits<P>;
    Tool<P>* t = Of<P>(ctx);
    if (!t)
        return;
    P const& p = t->Params;
    // The flags mask out a part for this dot only; the stored check box values stay. Flags 4 with
    // both boxes on renders the mask alone.
    int const image = flags & 4 ? 0 : p.image;
    int const mask = flags & 2 ? 0 : p.mask;
    if (!image && !mask)
        return;
    if (t->DrawMode != T::kModes[0].mode && t->DrawMode != T::kModes[1].mode)
        return;
    T::Render(ctx, p, image, mask, t->DrawMode == T::kModes[1].mode);
}

template <class P>
void Reset(NewTool* tool)
{
    Tool<P>* t = As<P>(tool);
    if (!t)
        return;
    P& p = t->Params;
    TransformBrushTraits<P>::Reset(p);
    p.image = p.mask = 1;
    // The parameters are reset with or without a panel; only the gadgets need an open one.
    if (t->Panel) {
        TransformBrushTraits<P>::Show(t->Panel, p);
        AIChangeCheckBox(t->Panel, 1, p.image);
        AIChangeCheckBox(t->Panel, 2, p.mask);
    }
    Push(t);
}

template <class P>
void Delete(NewTool* tool, int)
{
    auto* t = static_cast<Tool<P>*>(tool);
    // The panel goes first, while the tool still exists, because its message handler reaches the
    // tool through the context.
    if (t->Panel)
        AICloseReq(t->Panel);
    std::free(t->Name);
    std::free(t->PresetPath);
    // Make builds the tool in calloc memory with placement new, so it is destroyed by hand and
    // released with free; delete would not match.
    t->~Tool<P>();
    std::free(t);
}

template <class P>
void GadgetUp(HReq* req, Tool<P>* t, int id)
{
    using T = TransformBrushTraits<P>;
    P& p = t->Params;
    // The family's rows get the id first, so an id they take never reaches the shared cases.
    // Either way the parameters are then pushed, except where a case returns.
    if (!T::Up(req, t, id)) {
        switch (id) {
        case 1:
            p.image = p.image ? 0 : 1;
            AIChangeCheckBox(req, 1, p.image);
            break;
        case 2:
            p.mask = p.mask ? 0 : 1;
            AIChangeCheckBox(req, 2, p.mask);
            break;
        case 70:
            if (t->ResetParam)
                t->ResetParam(t);
            break;
        case 76:
            // The toggle relies on preview being 0 or 1.
            p.preview = 1 - p.preview;
            AIChangeCheckBox(req, 76, p.preview);
            break;
        case 80:
            // With nothing to map, apply only pushes the parameters and leaves the preview as it
            // is.
            if (!T::Applicable(p))
                break;
            // The preview is turned off and pushed before the shape mode is entered, so that it
            // starts from the final parameters. The return avoids a second push.
            p.preview = 0;
            AIChangeCheckBox(req, 76, 0);
            Push(t);
            ShapeModeEnter(HImage.CurrentShape);
            return;
        default:
            // Unclaimed ids from 0 to 80 change nothing and are not pushed; ids outside that range
            // fall through to the push.
            if (id >= 0 && id <= 80)
                return;
        }
    }
    Push(t);
}

template <class P>
int PanelMessage(HReq* req, int message, void* data)
{
    using T = TransformBrushTraits<P>;
    // The tool is looked up anew for each message through the context in userData. If the context
    // now holds a tool of another kind, t is null and the gadget messages are ignored.
    auto* ctx = static_cast<ToolContext*>(req ? req->userData : nullptr);
    Tool<P>* t = Of<P>(ctx);
    auto* g = static_cast<AIGadgetMsg*>(data);
    switch (message) {
    case kAIMsgAskClose:
        // Only the tool that owns this very panel forgets it, so closing another requester does
        // not lose an open one.
        if (t && t->Panel == req)
            t->Panel = nullptr;
        return 1;
    case kAIMsgValidateText:
        if (data)
            T::Validate(static_cast<AITextMsg*>(data));
        return 1;
    case kAIMsgGadgetDown:
        if (t && g)
            T::Down(req, t, g);
        return 1;
    case kAIMsgGadgetUp:
        if (t && g)
            GadgetUp(req, t, g->id);
        return 1;
    case kAIMsgMiniSlider:
        if (t && g) {
            // The family changes the value and the push follows here, so Slide need not push. A
            // gadget pressed down gets no push from this handler.
            T::Slide(req, t, g->id, g->step);
            Push(t);
        }
        return 1;
    default:
        return 1;
    }
}

// Opens the settings panel of the context's tool, or raises it.
template <class P>
void Edit(ToolContext* ctx)
{
    using T = TransformBrushTraits<P>;
    Tool<P>* t = Of<P>(ctx);
    if (!t)
        return;
    if (t->Panel) {
        AIReqToFront(t->Panel, 1);
        return;
    }
    // The rows end where the reset button starts: the panel is laid out before it opens.
    HReq* r = AIOpenToolFillReq(T::kResetTop + 83, PanelMessage<P>);
    // Stored before the test, so a failed opening leaves Panel null and the next call tries again.
    t->Panel = r;
    if (!r)
        return;
    // PanelMessage finds the tool through this pointer; without it the gadgets would do nothing.
    r->userData = ctx;
    P& p = t->Params;
    auto info = [r](int id, int text) { AISetButtonInfo(r, id, GetLocalString(text)); };
    AIAddCheckBox(r, 1, 155, 5, GetLocalString(23397), p.image);
    info(1, 23495);
    AIAddCheckBox(r, 2, 155, 25, GetLocalString(23398), p.mask);
    info(2, 23496);
    AIAddHSeparator(r, 3, 0, 47, 185, "");
    T::Rows(r, p);
    int const y = T::kResetTop;
    AIAddActionButton(r, 70, 84, y, 90, 0, GetLocalString(23258));
    info(70, 23458);
    AIAddHSeparator(r, 75, 0, y + 22, 185, "");
    AIAddCheckBox(r, 76, 155, y + 30, GetLocalString(23399), 1);
    info(76, 23497);
    AIAddHSeparator(r, 77, 0, y + 52, 185, "");
    AIAddActionButton(r, 80, 84, y + 60, 90, 0, GetLocalString(T::kApplyText));
    info(80, T::kApplyHelp);
    // Matches the preview box, which was added as checked; opening the panel turns the preview on
    // whatever it was before.
    p.preview = 1;
    TitleToolPanel(r, t->Name);
    if (T::kPushOnOpen)
        Push(t);
}

template <class P>
NewTool* Make()
{
    using T = TransformBrushTraits<P>;
    void* memory = std::calloc(1, sizeof(Tool<P>));
    if (!memory)
        return nullptr;
    auto* t = new (memory) Tool<P>{};
    // The default and passive slots are filled first so that the family's own slots, set below,
    // are the ones that remain.
    FillDefaultTool(t);
    MakePassiveTool(t);
    t->Name = ToolStrDup(GetLocalString(T::kName));
    t->ModePopup = ModeTable<P>();
    t->ModeKeywords = nullptr;
    t->DrawMode = T::kModes[0].mode;
    t->Panel = nullptr;
    t->Params = P{};
    t->DeleteTool = Delete<P>;
    t->Edit = T::Edit;
    t->SaveParam = KeepNoSettings;
    t->LoadParam = KeepNoSettings;
    t->ResetParam = Reset<P>;
    t->Duplicate = [](NewTool*) { return T::Make(); };
    t->Dot = Dot<P>;
    if (T::kPushOnOpen)
        Push(t);
    return t;
}

template <class P>
void GetParam(ToolContext* ctx, P* params)
{
    // When the context's tool is of another family, params is left untouched, so a caller should
    // fill it beforehand.
    Tool<P>* t = Of<P>(ctx);
    if (t && params)
        *params = t->Params;
}

template <class P>
void SetParam(ToolContext* ctx, P const* params)
{
    Tool<P>* t = Of<P>(ctx);
    if (!t || !params)
        return;
    // The values are taken over and shown but not pushed back to the shape mode.
    t->Params = *params;
    TransformBrushTraits<P>::Show(t->Panel, t->Params);
}

// Preview off in the brush and its panel, then the parameters pushed.
template <class P>
void StopPreview(ToolContext* ctx)
{
    Tool<P>* t = Of<P>(ctx);
    if (!t)
        return;
    t->Params.preview = 0;
    if (t->Panel)
        AIChangeCheckBox(t->Panel, 76, 0);
    Push(t);
}

} // namespace nTransformBrush
