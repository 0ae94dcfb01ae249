#include "tools/selectionbrush.h"

#include "blend/selectionmask.h"
#include "blend/toolcontext.h"
#include "core/localstring.h"
#include "core/parallelprocess.h"
#include "core/wstring.h"
#include "project/cropproject.h"
#include "project/displaypreview.h"
#include "project/puredraw.h"
#include "project/undolist.h"
#include "raster/blockcopy.h"
#include "raster/floodfill.h"
#include "raster/floodmask.h"
#include "raster/gaussblurrect.h"
#include "raster/maskblock.h"
#include "raster/pointdevice.h"
#include "raster/polyfill.h"
#include "raster/rgbablock.h"
#include "raster/shape.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/aipopup.h"
#include "requester/aitextbutton.h"
#include "requester/busypointer.h"
#include "requester/hreq.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "requester/reqpos.h"
#include "requester/reqsyscalls.h"
#include "requester/textfilters.h"
#include "tools/brushes/brushmodes.h"
#include "tools/fillpanel.h"
#include "tools/floodmask.h"
#include "tools/newlayerselection.h"
#include "tools/selection.h"
#include "tools/shapeactivate.h"
#include "tools/stencil.h"
#include "tools/toolsettings.h"
#include "tools/trace.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

namespace {

struct cZone {
    int x = 0, y = 0, w = 0, h = 0;
};

// The zone grown by r on every side, cut at the page.
cZone Widen(cZone z, int r, int width, int height)
{
    const int x0 = std::max(0, z.x - r), y0 = std::max(0, z.y - r);
    const int x1 = std::min(width, z.x + z.w + r), y1 = std::min(height, z.y + z.h + r);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool Ready(const ToolContext* ctx)
{
    return ctx && ctx->StrokeMask && ctx->StrokeMask->samples && ctx->Width > 0 && ctx->Height > 0 &&
           ctx->StrokeMask->width >= ctx->Width && ctx->StrokeMask->height >= ctx->Height;
}

Selectbrush16Tool* ToolOf(ToolContext* ctx)
{
    return AsSelectTool(ctx ? ctx->Tool : nullptr);
}

bool Subtracts(const Selectbrush16Tool* t)
{
    return t->Header.DrawMode == kSelectModeSubtract || t->SubtractPress == 1;
}

void Dry(ToolContext* ctx)
{
    if (ctx && ctx->DryCB)
        ctx->DryCB(ctx);
}

// Blends the stroke mask's zone into the selection in the tool's mode and
// clears it from the stroke mask.
void BlendZone(ToolContext* ctx, const Selectbrush16Tool* t, SelectionMask* mask, const cZone& z)
{
    if (mask->sm_setmode)
        mask->sm_setmode(mask, Subtracts(t) ? 1 : 0);
    if (mask->sm_blendmask)
        mask->sm_blendmask(mask, ctx->StrokeMask, z.x, z.y, z.w, z.h);
    WetClear(ctx->StrokeMask, z.x, z.y, z.w, z.h);
}

void ClearIfReplace(const Selectbrush16Tool* t, SelectionMask* mask)
{
    if (t->Header.DrawMode == kSelectModeReplace && mask->sm_clear)
        mask->sm_clear(mask, 0);
}

// The flood of similar colours from (x, y) into the stroke mask, with the gap
// closing and the growth; the zone it covers (0 wide when nothing).
cZone FloodZone(ToolContext* ctx, const Selectbrush16Tool* t, int x, int y, bool& failed)
{
    failed = false;
    std::unique_ptr<MaskBlock, void (*)(MaskBlock*)> temp(AllocMaskBlock(ctx->Width, ctx->Height), FreeMaskBlock);
    const RGBABlock* img = ctx->Image;
    if (!temp || !temp->samples || !img || !img->pixels || img->width < ctx->Width || img->height < ctx->Height) {
        failed = true;
        return {};
    }
    const Pixel seed = img->pixels[std::size_t(y) * std::size_t(img->width) + std::size_t(x)];
    FillFloodMask(ctx, temp.get(), seed, t->Tolerance, t->RangeMode);
    if (t->Gap > 0)
        DilateFloodMask(temp.get(), 1.0, t->Gap, t->Gap, 0, 0, ctx->Width, ctx->Height, 0);
    const FloodRect r = Flood(temp.get(), ctx->StrokeMask, x, y);
    cZone z{r.x, r.y, r.width, r.height};
    if (z.w < 1 || z.h < 1)
        return {};
    const int grow = t->Gap + t->Grow;
    if (grow < 0) {
        ErodeFloodMask(ctx->StrokeMask, 1.0, -grow, -grow, z.x, z.y, z.w, z.h);
    } else if (grow > 0) {
        z = Widen(z, grow, ctx->Width, ctx->Height);
        DilateFloodMask(ctx->StrokeMask, 1.0, grow, grow, z.x, z.y, z.w, z.h, 65535);
    }
    return z;
}

bool Seed(const ToolContext* ctx, const cPointDevice* dev, int& x, int& y)
{
    if (!dev || !(dev->X >= 0) || !(dev->Y >= 0) || !(dev->X < ctx->Width) || !(dev->Y < ctx->Height))
        return false;
    x = int(dev->X);
    y = int(dev->Y);
    return true;
}

// ---- Slots ---------------------------------------------------------------------

void SelectDown(ToolContext* ctx, cPointDevice* dev, int)
{
    if (Selectbrush16Tool* t = ToolOf(ctx))
        t->SubtractPress = dev && (dev->Buttons & 2u) ? 1 : 0;
}

void SelectUp(ToolContext* ctx, cPointDevice*, int)
{
    Dry(ctx);
}

void SelectDry(ToolContext* ctx, int code)
{
    Dry(ctx);
    if (code == 8) {
        if (!IsStencilShown())
            ToggleStencilFlag();
    } else if (code == 9) {
        PUGenerateDisplay(0);
        if (ctx && !ctx->Stencil && IsStencilShown())
            ToggleStencilFlag();
    }
}

void SelectFlood(ToolContext* ctx, cPointDevice* dev, int code)
{
    Selectbrush16Tool* t = ToolOf(ctx);
    if (code != 2 || !t || !Ready(ctx))
        return;
    SelectionMask* mask = GetSelectionMask();
    if (!mask)
        return;
    cBusyPointer busy;
    if (t->Header.DrawMode == kSelectModeReplace && mask->sm_clear)
        mask->sm_clear(mask, 0);
    int x, y;
    if (!Seed(ctx, dev, x, y))
        return;
    bool failed = false;
    cZone z = FloodZone(ctx, t, x, y, failed);
    if (failed)
        return;
    if (z.w > 0) {
        if (t->Feather > 0) {
            const double f = t->Feather;
            z = Widen(z, int(std::ceil(f)), ctx->Width, ctx->Height);
            GaussianBlurMaskPosMode(f, f, ctx->StrokeMask, z.x, z.y, z.w, z.h, 1);
        }
        BlendZone(ctx, t, mask, z);
    }
    MultiProject_SelectionChange();
}

// Tints the flooded pixels of the zone in a checkerboard of 4 x 4 cells.
class cTintJob : public nOS::cParallelProcess {
public:
    cTintJob(ToolContext* ctx, cZone z, int base) : mCtx(ctx), mZ(z), mBase(base) {}
    void Apply() override { RunMulti(0, mZ.h - 1); }
    void Run(int first, int last) override
    {
        const ToolContext* c = mCtx;
        for (int i = first; i <= last; ++i) {
            const int y = mZ.y + i;
            Pixel* row = c->Image->pixels + std::size_t(y) * std::size_t(c->Image->width);
            const std::uint16_t* m = c->StrokeMask->samples + std::size_t(y) * std::size_t(c->StrokeMask->width);
            const int cell = (mBase + i) & ~3;
            for (int j = 0; j < mZ.w; ++j) {
                const int x = mZ.x + j;
                if (!m[x])
                    continue;
                const Pixel p = row[x];
                row[x] = ((cell + j) & 4) ? Pixel(((p >> 1) & 0x7f7f7f7fu) | 0x80808080u)
                                         : Pixel(((p >> 1) & 0x7f7f7f7fu) | 0x80u);
            }
        }
    }
    using nOS::cParallelProcess::Run;

private:
    ToolContext* mCtx;
    cZone mZ;
    int mBase;
};

void SelectFloodPreview(ToolContext* ctx, cPointDevice* dev, int code)
{
    Selectbrush16Tool* t = ToolOf(ctx);
    if (code != 1 || !t || !Ready(ctx))
        return;
    if (ctx->LockCB)
        ctx->LockCB(ctx);
    Dry(ctx);
    int x, y;
    if (Seed(ctx, dev, x, y)) {
        bool failed = false;
        const cZone z = FloodZone(ctx, t, x, y, failed);
        if (!failed && z.w > 0) {
            cTintJob(ctx, z, x + y).Apply();
            WetClear(ctx->StrokeMask, z.x, z.y, z.w, z.h);
            if (ctx->PreviewChangeCB)
                ctx->PreviewChangeCB(ctx, z.x, z.y, z.w, z.h);
            if (ctx->UndoImage)
                HCopyClipBlock(ctx->UndoImage, z.x, z.y, ctx->Image, z.x, z.y, z.w, z.h);
        }
    }
    if (ctx->UnlockCB)
        ctx->UnlockCB(ctx);
}

void SelectPolyFill(ToolContext* ctx, FShape* shape, double, double, double, double, int)
{
    Selectbrush16Tool* t = ToolOf(ctx);
    SelectionMask* mask = t && Ready(ctx) && shape ? GetSelectionMask() : nullptr;
    if (!mask)
        return;
    ULOpenStack();
    ClearIfReplace(t, mask);
    double bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;
    if (FShapeCalcBox(shape, &bx0, &by0, &bx1, &by1) && std::isfinite(bx0) && std::isfinite(by0) &&
        std::isfinite(bx1) && std::isfinite(by1)) {
        // The zone is the box cut at the page on every side; a shape reaching into
        // the page from any side counts.
        const double left = std::floor(bx0), top = std::floor(by0);
        const double right = std::floor(bx1), bottom = std::floor(by1);
        if (right >= 0 && bottom >= 0 && left < ctx->Width && top < ctx->Height) {
            const int x0 = int(std::max(0.0, left)), y0 = int(std::max(0.0, top));
            const int x1 = int(std::min(double(ctx->Width - 1), right));
            const int y1 = int(std::min(double(ctx->Height - 1), bottom));
            cZone z{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
            Dry(ctx);
            PolyFillMask16(ctx, shape, t->AntiAlias);
            if (t->Feather > 0) {
                cBusyPointer busy;
                const int f = t->Feather;
                z = Widen(z, f, ctx->Width, ctx->Height);
                GaussianBlurMaskPosMode(f, f, ctx->StrokeMask, z.x, z.y, z.w, z.h, 0);
            }
            BlendZone(ctx, t, mask, z);
        }
    }
    ULCloseStack("Selection Replace");
    MultiProject_SelectionChange();
}

void SelectEllipse(ToolContext* ctx, double cx, double cy, double rx, double ry, double angle, cPointDevice*,
                   int flags)
{
    Selectbrush16Tool* t = ToolOf(ctx);
    if (!t)
        return;
    FShape* shape = NewFShape(cWString(t->Header.Name ? t->Header.Name : "", cWString::eDefault));
    if (!shape)
        return;
    TraceEllipse16Fill(shape, cx, cy, rx, ry, angle, flags, PageArea(ctx, kTraceFillMargin));
    SelectPolyFill(ctx, shape, 0, 0, 0, 0, 0);
    DeleteFShape(shape);
}

void SelectBlend(ToolContext*, int, int, int, int) {}

int SelectKeep(NewTool*, cConfigPrefs*, char const*)
{
    return 1;
}

void SelectDelete(NewTool* tool, int)
{
    Selectbrush16Tool* t = AsSelectTool(tool);
    if (!t)
        return;
    if (t->Panel)
        AICloseReq(t->Panel);
    std::free(t->Header.Name);
    t->~Selectbrush16Tool();
    std::free(t);
}

NewTool* SelectDuplicate(NewTool*)
{
    return GetSelectbrush16Tool();
}

// The three draw modes, built once; the labels are fetched again for every new tool.
constexpr BrushModeLine kSelectModes[] = {
    {kSelectModeAdd, 23866, "add"}, {kSelectModeSubtract, 23867, "sub"}, {kSelectModeReplace, 23876, "replace"}};

Pop* ModeTable()
{
    static BrushModeLists lists;
    RefreshBrushModeLists(lists, kSelectModes);
    return lists.localised;
}

// ---- Panel ---------------------------------------------------------------------

ToolContext* PanelContext(HReq* req)
{
    return req ? static_cast<ToolContext*>(req->userData) : nullptr;
}

void Info(HReq* r, int id, int text)
{
    AISetButtonInfo(r, id, GetLocalString(text));
}

void Field(HReq* r, int id, int y, int label, int info)
{
    AIAddTextButton(r, id, 84, y, 68, "");
    if (label)
        AISetButtonName(r, id, 4, "%s", GetLocalString(label));
    Info(r, id, info);
    AIAddMiniSlider(r, id + 1, 155, y, "");
}

void Action(HReq* r, int id, int y, int label, int info, char const* action = nullptr)
{
    AIAddActionButton(r, id, 84, y, 90, 0, GetLocalString(label));
    if (action)
        AISetButtonInfoEx(r, id, GetLocalString(info), action);
    else
        Info(r, id, info);
}

// Sets a value clamped to its range and shows it.
void Put(HReq* req, int id, int& field, long value, int lo, int hi)
{
    field = int(std::clamp<long>(value, lo, hi));
    FillPanelSetInt(req, id, field);
}

int ChooseRange(int current)
{
    PopTool pop;
    for (int i = 0; i < 5; ++i)
        pop.AddLine(GetLocalString(22930 + i), i, i == current ? kPopChecked : 0, nullptr);
    const int choice = AIOpenPopup(pop.GetPop(), current);
    return choice >= 0 && choice < 5 ? choice : -1;
}

} // namespace

NewTool* GetSelectbrush16Tool()
{
    void* raw = std::calloc(1, sizeof(Selectbrush16Tool));
    if (!raw)
        return nullptr;
    auto* t = new (raw) Selectbrush16Tool();
    NewTool* h = &t->Header;
    FillDefaultTool(h);
    h->Name = ToolStrDup(GetLocalString(23359));
    h->ModePopup = ModeTable();
    h->DrawMode = kSelectModeAdd;
    h->Down = SelectDown;
    h->Up = SelectUp;
    h->Dry = SelectDry;
    h->Dot = SelectFlood; // floods only when asked to (code 2), never along a line
    h->Reach = ReachNothing;
    h->Preview = SelectFloodPreview;
    h->PolyFill = SelectPolyFill;
    h->Ellipse = SelectEllipse;
    h->Edit = EditSelectTool;
    h->DeleteTool = SelectDelete;
    h->Duplicate = SelectDuplicate;
    h->Blend = SelectBlend;
    h->LoadParam = SelectKeep;
    h->SaveParam = SelectKeep;
    return h;
}

Selectbrush16Tool* AsSelectTool(NewTool* tool)
{
    return tool && tool->Edit == EditSelectTool ? reinterpret_cast<Selectbrush16Tool*>(tool) : nullptr;
}

void ToolSelectSetGapCloser(NewTool* tool, bool on)
{
    if (Selectbrush16Tool* t = AsSelectTool(tool))
        t->GapCloser = on ? 1 : 0;
}

void ClearCurrentSelection()
{
    if (SelectionMask* mask = GetSelectionMask()) {
        if (mask->sm_clear)
            mask->sm_clear(mask, 0);
        MultiProject_SelectionChange();
    }
}

void InvertCurrentSelection()
{
    SelectionMask* mask = GetSelectionMask();
    if (!mask || mask->empty == 1 || !mask->sm_invert)
        return;
    mask->sm_invert(mask);
    MultiProject_SelectionChange();
}

void WetClear(MaskBlock* mask, int x, int y, int w, int h)
{
    if (!mask || !mask->samples)
        return;
    if (x < 0) {
        w += x;
        x = 0;
    }
    if (y < 0) {
        h += y;
        y = 0;
    }
    if (x >= mask->width || y >= mask->height)
        return;
    w = std::min(w, mask->width - x);
    h = std::min(h, mask->height - y);
    if (w < 1 || h < 1)
        return;
    for (int j = y; j < y + h; ++j)
        std::memset(mask->samples + std::size_t(j) * std::size_t(mask->width) + std::size_t(x), 0,
                    std::size_t(w) * sizeof(std::uint16_t));
}

void EditSelectTool(ToolContext* ctx)
{
    Selectbrush16Tool* t = ToolOf(ctx);
    if (!t)
        return;
    if (t->Panel) {
        AIReqToFront(t->Panel, 1);
        return;
    }
    const bool flood = t->GapCloser != 0;
    HReq* r = AIOpenToolFillReq(flood ? 283 : 203, SelectPanelMessage);
    t->Panel = r;
    if (!r)
        return;
    r->userData = ctx;
    std::string title = GetLocalString(23200);
    title += " : ";
    title += t->Header.Name ? t->Header.Name : "";
    AIRenameReq(r, title.c_str());

    AIAddFlatButton(r, 12, 2, 5, 80, 0, "");
    AISetButtonName(r, 12, 2, "%s", GetLocalString(24550));
    Field(r, 10, 5, 0, 24560);
    FillPanelSetInt(r, 10, t->Feather);
    const int d = flood ? 80 : 0;
    if (flood) {
        AIAddFlatButton(r, 130, 12, 25, 50, 0, "");
        AISetButtonName(r, 130, 2, "%s", GetLocalString(22920));
        AIAddPopupButton(r, 131, 62, 25, 113, 0, "");
        Info(r, 131, 22951);
        RetraceFillPopup(r, t->RangeMode);
        Field(r, 100, 45, 22945, 22995);
        Field(r, 110, 65, 22926, 22956);
        Field(r, 120, 85, 22921, 22952);
        FillPanelSetInt(r, 100, t->Gap);
        FillPanelSetInt(r, 110, t->Grow);
        FillPanelSetInt(r, 120, t->Tolerance);
    }
    AIAddCheckBox(r, 15, 84, 25 + d, GetLocalString(23259), t->AntiAlias);
    Info(r, 15, 23459);
    Action(r, 50, 45 + d, 24551, 24561, "SelectInvert");
    Action(r, 40, 65 + d, 24552, 24562, "SelectClear");
    AIAddHSeparator(r, 30, 0, 87 + d, 185, "");
    Action(r, 20, 93 + d, 24553, 24563);
    Action(r, 22, 113 + d, 24554, 24564);
    Action(r, 21, 133 + d, 24555, 24565);
    Action(r, 23, 153 + d, 24556, 24566);
    AIAddHSeparator(r, 31, 0, 175 + d, 185, "");
    Action(r, 24, 181 + d, 24557, 24567);
}

int SelectPanelMessage(HReq* req, int message, void* data)
{
    ToolContext* ctx = PanelContext(req);
    Selectbrush16Tool* t = ToolOf(ctx);
    auto* g = static_cast<AIGadgetMsg*>(data);
    switch (message) {
    case kAIMsgAskClose:
        if (t && t->Panel == req)
            t->Panel = nullptr;
        return 1;
    case kAIMsgValidateText: {
        auto* m = static_cast<AITextMsg*>(data);
        if (m && (m->id == 10 || m->id == 100 || m->id == 120))
            AITextFilterIntegerPositif(m->text);
        else if (m && m->id == 110)
            AITextFilterInteger(m->text);
        return 1;
    }
    case kAIMsgGadgetDown:
        if (g && t && g->id == 131) {
            const int mode = ChooseRange(t->RangeMode);
            if (mode >= 0) {
                t->RangeMode = mode;
                RetraceFillPopup(req, mode);
            }
        }
        return 1;
    case kAIMsgGadgetUp: {
        if (!g || !t)
            return 1;
        SelectionMask* mask = nullptr;
        switch (g->id) {
        case 10: Put(req, 10, t->Feather, AITextButtonInt(req, 10, -1000000, 1000000), 0, 100); break;
        case 100: Put(req, 100, t->Gap, AITextButtonInt(req, 100, -1000000, 1000000), 0, 10); break;
        case 110: Put(req, 110, t->Grow, AITextButtonInt(req, 110, -1000000, 1000000), -50, 50); break;
        case 120: Put(req, 120, t->Tolerance, AITextButtonInt(req, 120, -1000000, 1000000), 0, 255); break;
        case 15:
            t->AntiAlias = !t->AntiAlias;
            AIChangeCheckBox(req, 15, t->AntiAlias);
            break;
        case 20:
            if ((mask = GetSelectionMask()))
                NewLayerFromSelection(ctx, mask);
            break;
        case 22:
            if ((mask = GetSelectionMask()))
                NewLayerFromSelectionCut(ctx, mask);
            break;
        case 21:
            if ((mask = GetSelectionMask()))
                NewCustomBrushFromSelection(ctx, mask);
            break;
        case 23:
            if ((mask = GetSelectionMask()))
                NewCustomBrushFromSelectionCut(ctx, mask);
            break;
        case 24: {
            mask = GetSelectionMask();
            int x = 0, y = 0, w = 0, h = 0;
            if (mask && !(mask->sm_testempty && mask->sm_testempty(mask)) && mask->sm_getzone &&
                mask->sm_getzone(mask, &x, &y, &w, &h))
                CropProject(w, h, x, y, 0, mask);
            break;
        }
        case 40: ClearCurrentSelection(); break;
        case 50: InvertCurrentSelection(); break;
        default: break;
        }
        return 1;
    }
    case kAIMsgMiniSlider:
        if (!g || !t)
            return 1;
        switch (g->id) {
        case 11: Put(req, 10, t->Feather, long(t->Feather) + g->step, 0, 100); break;
        case 101: Put(req, 100, t->Gap, long(t->Gap) + g->step, 0, 10); break;
        case 111: Put(req, 110, t->Grow, long(t->Grow) + g->step, -50, 50); break;
        case 121: Put(req, 120, t->Tolerance, long(t->Tolerance) + g->step, 0, 255); break;
        default: break;
        }
        return 1;
    default:
        return 1;
    }
}
