/*
 * Moves the image, the selection or both by the distance between the press point and the pointer.
 * PanDown stores the press point and opens an undo stack, each PanDot renders the shifted result,
 * and PanUp finishes the selection and closes the stack, so every Down needs its Up. The settings
 * live in the tool record, where the panel toggles them and the next dot reads them.
 */
#include "tools/pantool.h"

#include "blend/selectionmask.h"
#include "blend/toolcontext.h"
#include "core/localstring.h"
#include "project/multiproject.h"
#include "project/paintundo.h"
#include "project/undolist.h"
#include "raster/field.h"
#include "raster/motionengines.h"
#include "raster/pointdevice.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/hreq.h"
#include "requester/popup.h"
#include "requester/reqpos.h"
#include "requester/reqsyscalls.h"
#include "tools/toolsettings.h"
#include "tools/passivetool.h"
#include "tools/brushes/brushmodes.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace nPanTool {

Panbrush16Tool* AsPan(NewTool* tool)
{
    return static_cast<Panbrush16Tool*>(tool);
}

// The context's own project comes before the current one; the result is null when neither exists,
// and callers test for that.
SelectionMask* ProjectMask(ToolContext* ctx)
{
    cMultiProject* p = ctx->Project ? ctx->Project : cMultiProject::Current();
    return p ? p->mSelection : nullptr;
}

// The two draw modes, built once; the labels are fetched again for every new tool.
constexpr BrushModeLine kPanModes[] = {{kPanTileMode, 23910, "tile"}, {kPanShiftMode, 23911, "shift"}};

Pop* ModeTable()
{
    // The lists are static and shared by all pan tools, so DeletePan must not free ModePopup.
    static BrushModeLists lists;
    RefreshBrushModeLists(lists, kPanModes);
    return lists.localised;
}

void PanDown(ToolContext* ctx, cPointDevice* dev, int)
{
    Panbrush16Tool* t = AsPan(ctx->Tool);
    t->PressX = dev->X;
    t->PressY = dev->Y;
    ULOpenStack();
    SelectionMask* mask = ProjectMask(ctx);
    if (ctx->Stencil && t->MoveSelection && mask && mask->sm_move)
        mask->sm_move(mask, 0, 0, 65536);
}

// The offset is taken from the press point, not from the previous dot, and the image is rendered
// from the undo image, so successive dots replace each other instead of adding up. Bit 2 of code
// skips the selection and bit 4 the image: 0 moves both, 3 only the image, 5 only the selection.
void PanDot(ToolContext* ctx, cPointDevice* dev, int code)
{
    Panbrush16Tool* t = AsPan(ctx->Tool);
    double dx = dev->X - t->PressX, dy = dev->Y - t->PressY;
    if (!std::isfinite(dx) || !std::isfinite(dy) || (dx == 0 && dy == 0))
        return;
    if (!t->SubPixel) {
        // Rounds to whole pixels, halves upward: from a press at (100, 50) to (110.6, 47.2) the
        // offsets 10.6 and -2.8 become 11 and -3.
        dx = std::floor(dx + 0.5);
        dy = std::floor(dy + 0.5);
    }
    // Holding the second button alone forces shift for this dot, whatever the draw mode; together
    // with another button it does not.
    const bool shift = t->DrawMode == kPanShiftMode || (dev->Buttons & 7u) == 2;
    SelectionMask* mask = ProjectMask(ctx);
    if (!(code & 2) && t->MoveSelection && ctx->Stencil && mask && mask->sm_move) {
        // The last argument adds 1 for shift and 4 for sub-pixel, while cRenderPanning below takes
        // the opposite sense, 0 for shift and 1 for tile.
        mask->sm_move(mask, dx, dy, (shift ? 1 : 0) + (t->SubPixel ? 4 : 0));
        RGBABlock const* src = ctx->UndoImage ? ctx->UndoImage : ctx->Image;
        if (ctx->ChangeCB && src)
            ctx->ChangeCB(ctx, 0, 0, src->width, src->height);
        if (ctx->Project)
            ctx->Project->RefreshHud();
    }
    // Source and target must be different blocks, or each dot would pan pixels that are already
    // displaced.
    if (!(code & 4) && t->MoveImage && ctx->UndoImage && ctx->Image && ctx->UndoImage != ctx->Image) {
        RGBABlock const* src = ctx->UndoImage;
        cMultiProject* p = ctx->Project ? ctx->Project : cMultiProject::Current();
        // With a field order set, the two fields are rendered in separate passes with the same
        // offset; otherwise one pass covers the frame.
        if (p && p->mFieldOrder != nField::kNoFieldOrder) {
            cRenderPanning(src, ctx->Image, dx, dy, shift ? 0 : 1, t->SubPixel, nField::kEvenField);
            cRenderPanning(src, ctx->Image, dx, dy, shift ? 0 : 1, t->SubPixel, nField::kOddField);
        } else {
            cRenderPanning(src, ctx->Image, dx, dy, shift ? 0 : 1, t->SubPixel, nField::kFrame);
        }
        if (ctx->ChangeCB)
            ctx->ChangeCB(ctx, 0, 0, src->width, src->height);
    }
}

void PanUp(ToolContext* ctx, cPointDevice*, int)
{
    Panbrush16Tool* t = AsPan(ctx->Tool);
    if (ctx->DryCB)
        ctx->DryCB(ctx);
    SelectionMask* mask = ProjectMask(ctx);
    if (ctx->Stencil && t->MoveSelection && mask && mask->sm_dry)
        mask->sm_dry(mask);
    // The undo image is handled before the stack from PanDown closes, so it belongs to the same
    // move step.
    MultiUndo_DoUndoAndCompressImage(cMultiProject::Current());
    ULCloseStack("move");
}

void DeletePan(NewTool* tool, int)
{
    Panbrush16Tool* t = AsPan(tool);
    // The panel closes while the tool still exists, because its message handler can reach the tool
    // through the context.
    if (t->Panel)
        AICloseReq(t->Panel);
    std::free(t->Name);
    std::free(t->PresetPath);
    t->~Panbrush16Tool();
    std::free(t);
}

int PanPanelMessage(HReq* req, int message, void* data)
{
    auto* ctx = static_cast<ToolContext*>(req ? req->userData : nullptr);
    Panbrush16Tool* t = nullptr;
    // The context's tool may have changed since the panel opened; the Edit slot shows whether it
    // is a pan tool before the cast is relied on.
    if (ctx && ctx->Tool && ctx->Tool->Edit == EditPanTool)
        t = AsPan(ctx->Tool);
    if (message == kAIMsgAskClose) {
        if (t && t->Panel == req)
            t->Panel = nullptr;
        return 1;
    }
    if (message != kAIMsgGadgetUp || !t || !data)
        return 1;
    int* field = nullptr;
    const int id = static_cast<AIGadgetMsg*>(data)->id;
    switch (id) {
    // These ids must match the boxes built in EditPanTool. The chosen setting flips between 0 and
    // 1, and the check box is then set from the stored value.
    case 10: field = &t->MoveImage; break;
    case 20: field = &t->MoveSelection; break;
    case 30: field = &t->SubPixel; break;
    default: return 1;
    }
    *field = 1 - *field;
    AIChangeCheckBox(req, id, *field);
    return 1;
}

} // namespace nPanTool

void EditPanTool(ToolContext* ctx)
{
    using namespace nPanTool;
    if (!ctx || !ctx->Tool || ctx->Tool->Edit != EditPanTool)
        return;
    Panbrush16Tool* t = AsPan(ctx->Tool);
    // Each tool has at most one panel; a second request brings it to the front.
    if (t->Panel) {
        AIReqToFront(t->Panel, 1);
        return;
    }
    HReq* r = AIOpenToolFillReq(67, PanPanelMessage);
    t->Panel = r;
    if (!r)
        return;
    // PanPanelMessage finds the tool through this pointer.
    r->userData = ctx;
    TitleToolPanel(r, t->Name);
    struct Box {
        int id, y, label, help;
        int* field;
    } const boxes[] = {{10, 5, 23397, 23495, &t->MoveImage},
                       {20, 25, 23398, 23496, &t->MoveSelection},
                       {30, 45, 23259, 23459, &t->SubPixel}};
    for (Box const& b : boxes) {
        AIAddCheckBox(r, b.id, 155, b.y, GetLocalString(b.label), *b.field);
        AISetButtonInfo(r, b.id, GetLocalString(b.help));
    }
}

NewTool* GetPanbrush16Tool()
{
    using namespace nPanTool;
    void* memory = std::calloc(1, sizeof(Panbrush16Tool));
    if (!memory)
        return nullptr;
    auto* t = new (memory) Panbrush16Tool{};
    // The defaults go in first and the passive set next, so the pan operations assigned below
    // replace both.
    FillDefaultTool(t);
    MakePassiveTool(t);
    t->Name = ToolStrDup(GetLocalString(23900));
    t->ModePopup = ModeTable();
    t->ModeKeywords = nullptr;
    t->DrawMode = kPanShiftMode;
    t->MoveImage = 1;
    t->DeleteTool = DeletePan;
    t->Edit = EditPanTool;
    t->SaveParam = KeepNoSettings;
    t->LoadParam = KeepNoSettings;
    // A duplicate is a new tool with the starting settings; the source's choices are not carried
    // over.
    t->Duplicate = [](NewTool*) { return GetPanbrush16Tool(); };
    t->Down = PanDown;
    t->Dot = PanDot;
    t->Up = PanUp;
    return t;
}
