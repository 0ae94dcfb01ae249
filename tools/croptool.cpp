/*
 * Lets the user set a crop rectangle by dragging on the image or by typing in a panel, and applies
 * it with CropProject. The rectangle exists twice, in the drawing mode sgCrop and in the Params of
 * the Crop16Tool. A drag changes the mode's copy and CropSetParam carries it to the tool and its
 * panel; a panel edit changes the tool's copy and CropShapeSetParam carries it back to the mode.
 * Neither of these two calls the other, so an update cannot circle. The outline on screen must be
 * erased before its stored corners change.
 */
#include "tools/croptool.h"

#include "blend/toolcontext.h"
#include "core/localstring.h"
#include "core/textnumber.h"
#include "core/wstring.h"
#include "display/displaypreviews.h"
#include "platform/mousechange.h"
#include "project/cropproject.h"
#include "project/displaypreview.h"
#include "project/himage.h"
#include "raster/pointdevice.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/aitextbutton.h"
#include "requester/hreq.h"
#include "requester/reqpos.h"
#include "requester/reqsyscalls.h"
#include "requester/textfilters.h"
#include "tools/axislock.h"
#include "tools/mainpanel.h"
#include "tools/newfoncdraw.h"
#include "tools/shapemodes.h"
#include "tools/toolhooks.h"
#include "tools/passivetool.h"
#include "tools/toolsettings.h"
#include "tools/tooltype.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace nShapeCrop16LOCAL {

int Trunc(double v)
{
    // NaN becomes 0, and the limits come before the conversion because an int cannot take a larger
    // double.
    if (!(v == v))
        return 0;
    return int(std::clamp(std::trunc(v), double(INT_MIN), double(INT_MAX)));
}

int PageW()
{
    // At least 1, so the page ratio never divides by zero.
    return HImage.width > 0 ? HImage.width : 1;
}

int PageH()
{
    return HImage.height > 0 ? HImage.height : 1;
}

Crop16Tool* AsCrop(NewTool* tool)
{
    // The Edit pointer serves as the type tag: the cast is made only for a tool whose Edit is
    // EditCropTool, so giving a crop tool another Edit would make every caller here ignore it.
    return tool && tool->Edit == EditCropTool ? static_cast<Crop16Tool*>(tool) : nullptr;
}

// ---- The mode ------------------------------------------------------------------

struct ObjectCrop : NewFoncDraw {
    // 0 while no button is down, 1 during a drag.
    int state = 0;
    cPointDevice press, current;
    int drawn = 0;  // 1 outline drawn, 2 preview image shown
    // Corners as last computed by Outline: left, top, right, bottom. The erasing pass reads them
    // again, so they must still be those that were drawn.
    double outline[4] = {0, 0, 0, 0};
    CropParams params{};
    // The rectangle when the button went down. Each drag event is worked out from it and the total
    // movement, so truncation does not build up from event to event.
    CropParams atPress{};
};

ObjectCrop sgCrop;
// Set at the first activation, so that later ones keep the user's rectangle instead of proposing a
// new one.
bool sgProposed = false;

// Corners lie just outside the pixel edges: x = 10 with width 20 gives 9.99999 and 30.00009. The
// sums are made in double, so large values cannot overflow an int.
void Outline(ObjectCrop* m)
{
    const CropParams& p = m->params;
    m->outline[0] = p.x - 1e-5;
    m->outline[1] = p.y - 1e-5;
    m->outline[2] = double(p.x + double(p.width)) + 9e-5;
    m->outline[3] = double(p.y + double(p.height)) + 9e-5;
}

void Lines(ObjectCrop* m, unsigned long colour)
{
    const double x0 = m->outline[0], y0 = m->outline[1], x1 = m->outline[2], y1 = m->outline[3];
    MultiProject_PreviewLine(x0, y0, x1, y0, colour);
    MultiProject_PreviewLine(x1, y0, x1, y1, colour);
    MultiProject_PreviewLine(x1, y1, x0, y1, colour);
    MultiProject_PreviewLine(x0, y1, x0, y0, colour);
}

void Trace(ObjectCrop* m)
{
    Lines(m, 6);
    m->drawn |= 1;
}

void EffaceLines(ObjectCrop* m)
{
    // Draws the same four lines with colour 0, and only if they are on screen. Call it before
    // Outline.
    if (m->drawn & 1) {
        Lines(m, 0);
        m->drawn &= ~1;
    }
}

void Efface(NewFoncDraw* mode)
{
    auto* m = static_cast<ObjectCrop*>(mode);
    if (!m->drawn)
        return;
    if ((m->drawn & 2) && m->Context && m->Context->ClearPreviewCB)
        m->Context->ClearPreviewCB(m->Context);
    EffaceLines(m);
    m->drawn = 0;
}

void Redraw(NewFoncDraw* mode, int, int, int, int)
{
    auto* m = static_cast<ObjectCrop*>(mode);
    Trace(m);
}

void Ticks(NewFoncDraw* mode)
{
    Trace(static_cast<ObjectCrop*>(mode));
    // Its outline's ants march.
    WakeForGhostLine();
}

void EventDot(NewFoncDraw* mode, cPointDevice* p)
{
    auto* m = static_cast<ObjectCrop*>(mode);
    if (!p)
        return;
    // Applied before the point is stored or compared, so the press and every later position have
    // passed through the same axis lock.
    TestLockAxePDev(p);
    const unsigned buttons = p->Buttons & 7u;
    // The first event with a button down only records the start; the rectangle changes from the
    // next event on.
    if (m->state == 0) {
        if (!buttons)
            return;
        m->press = *p;
        m->state = 1;
        Trace(m);
        m->atPress = m->params;
        return;
    }
    if (!buttons) {
        m->state = 0;
        Trace(m);
        return;
    }
    m->current = *p;
    EffaceLines(m);
    CropParams& c = m->params;
    // With bit 2 held the drag sizes the rectangle, otherwise it moves it. Pressed at X = 100 with
    // x = 40, a pointer at 130 gives x = 70.
    if (buttons & 2u) {
        const int w = Trunc(m->current.X - m->press.X + m->atPress.width);
        c.width = w < 1 ? 1 : w;
        // When constrained, the height follows the width and vertical movement has no effect.
        if (c.constrain) {
            c.height = CropHeightFromWidth(c.width, PageW(), PageH());
        } else {
            const int h = Trunc(m->current.Y - m->press.Y + m->atPress.height);
            c.height = h < 1 ? 1 : h;
        }
    } else {
        c.x = Trunc(m->current.X - m->press.X + m->atPress.x);
        c.y = Trunc(m->current.Y - m->press.Y + m->atPress.y);
    }
    // The old lines were erased above with the old corners; only now may the corners be replaced
    // and drawn.
    Outline(m);
    Trace(m);
    CropSetParam(m->Context, &m->params);
}

void Activate(NewFoncDraw* mode)
{
    auto* m = static_cast<ObjectCrop*>(mode);
    m->state = 0;
    InstallCropTool();
    Shape_Select_Crop();
    if (!sgProposed) {
        sgProposed = true;
        const int w = m->Context && m->Context->Image ? m->Context->Image->width : HImage.width;
        const int h = m->Context && m->Context->Image ? m->Context->Image->height : HImage.height;
        // Proposes the middle half of the page: 400 by 300 gives a rectangle of 200 by 150 at
        // (100, 75), unconstrained.
        m->params = CropParams{w / 4, h / 4, w / 2, h / 2, 0};
    }
    // Has an effect only if the context's tool is a crop tool by now, hence after InstallCropTool.
    CropSetParam(m->Context, &m->params);
    Outline(m);
    Trace(m);
}

void Enter(NewFoncDraw* mode)
{
    auto* m = static_cast<ObjectCrop*>(mode);
    const int previous = MouseChange(2);
    // Erased before the crop, while the image still has the size the outline was drawn on.
    // CropProject takes the size first and the position second.
    Efface(m);
    CropProject(m->params.width, m->params.height, m->params.x, m->params.y, 0, nullptr);
    if (m->Context && m->Context->RefreshCB)
        m->Context->RefreshCB(m->Context);
    MouseChange(previous);
}

void Nothing(NewFoncDraw*) {}

// ---- The tool ------------------------------------------------------------------

void SetInt(HReq* req, int id, int value)
{
    char b[32];
    std::snprintf(b, sizeof b, "%d", value);
    AISetTextButton(req, id, cWString(b, cWString::eDefault));
}

int GetInt(HReq* req, int id)
{
    // Reads the text as a real number and drops the fraction, so 12.7 gives 12; callers write the
    // result back to the field.
    return Trunc(AIGetTextButton(req, id).ToDouble());
}

void ShowParams(HReq* req, CropParams const& p)
{
    SetInt(req, 10, p.x);
    SetInt(req, 12, p.y);
    SetInt(req, 15, p.width);
    SetInt(req, 17, p.height);
    AIChangeCheckBox(req, 14, p.constrain);
}

void DeleteCrop(NewTool* tool, int)
{
    auto* t = static_cast<Crop16Tool*>(tool);
    // The panel goes first, while the tool still exists, because its message handler reaches the
    // tool through the requester's userData.
    if (t->Panel)
        AICloseReq(t->Panel);
    std::free(t->Name);
    std::free(t->PresetPath);
    // The tool was built by placement new in memory from calloc, so it takes an explicit
    // destructor call and free, not delete.
    t->~Crop16Tool();
    std::free(t);
}

// Only the constrain setting is stored; the rectangle is not.
int SaveCrop(NewTool* tool, cConfigPrefs* prefs, char const* section)
{
    char b[32];
    std::snprintf(b, sizeof b, "%d", static_cast<Crop16Tool*>(tool)->Params.constrain);
    nToolHooks::SaveConfigPrefsString(prefs, cWString(section, cWString::eDefault), L"constrain",
                                      cWString(b, cWString::eDefault));
    return 1;
}

int LoadCrop(NewTool* tool, cConfigPrefs* prefs, char const* section)
{
    auto* t = static_cast<Crop16Tool*>(tool);
    char def[32], b[128];
    std::snprintf(def, sizeof def, "%d", t->Params.constrain);
    nToolHooks::LoadConfigPrefsString(prefs, cWString(section, cWString::eDefault), L"constrain", b,
                                      cWString(def, cWString::eDefault), sizeof b);
    // Reduced to 0 or 1, which the panel's toggle, 1 - constrain, relies on.
    t->Params.constrain = TextInt(b) != 0 ? 1 : 0;
    return 1;
}


Crop16Tool* PanelTool(HReq* req)
{
    // EditCropTool stores the context in userData. If the context now holds another kind of tool
    // the result is null, and the panel's edits are ignored.
    auto* ctx = static_cast<ToolContext*>(req ? req->userData : nullptr);
    return AsCrop(ctx ? ctx->Tool : nullptr);
}

int CropPanelMessage(HReq* req, int message, void* data)
{
    Crop16Tool* t = PanelTool(req);
    if (message == kAIMsgAskClose) {
        // Forgets the requester, so that the next EditCropTool opens a new panel instead of
        // raising a closed one.
        if (t && t->Panel == req)
            t->Panel = nullptr;
        return 1;
    }
    if (message == kAIMsgValidateText) {
        auto* m = static_cast<AITextMsg*>(data);
        if (m && (m->id == 10 || m->id == 12))
            AITextFilterReel(m->text);
        else if (m && (m->id == 15 || m->id == 17))
            AITextFilterIntegerPositif(m->text);
        return 1;
    }
    if ((message != kAIMsgGadgetUp && message != kAIMsgMiniSlider) || !t || !data)
        return 1;
    auto* g = static_cast<AIGadgetMsg*>(data);
    CropParams& p = t->Params;
    const int W = PageW(), H = PageH();
    if (message == kAIMsgGadgetUp) {
        switch (g->id) {
        case 10:
            p.x = GetInt(req, 10);
            SetInt(req, 10, p.x);
            break;
        case 12:
            p.y = GetInt(req, 12);
            SetInt(req, 12, p.y);
            break;
        case 14:
            p.constrain = 1 - p.constrain;
            AIChangeCheckBox(req, 14, p.constrain);
            // Switching the constraint on keeps the width and recomputes the height.
            if (p.constrain) {
                p.height = CropHeightFromWidth(p.width, W, H);
                SetInt(req, 17, p.height);
            }
            break;
        case 15:
        case 17: {
            // A button word of 11 leaves the value as it is.
            int& side = g->id == 15 ? p.width : p.height;
            // The panel accepts a side of 0, while a drag stops at 1.
            if (g->buttons != 11)
                side = std::max(0, GetInt(req, g->id));
            SetInt(req, g->id, side);
            // The side just edited is kept and the other follows from the page ratio.
            if (p.constrain) {
                if (g->id == 15) {
                    p.height = CropHeightFromWidth(p.width, W, H);
                    SetInt(req, 17, p.height);
                } else {
                    p.width = CropWidthFromHeight(p.height, W, H);
                    SetInt(req, 15, p.width);
                }
            }
            break;
        }
        // Selects the whole project, or the whole of HImage when there is no project.
        case 20:
            p.x = p.y = 0;
            if (cMultiProject* project = cMultiProject::Current()) {
                p.width = project->mWidth;
                p.height = project->mHeight;
            } else {
                p.width = W;
                p.height = H;
            }
            ShowParams(req, p);
            break;
        case 40:
            CropProject(p.width, p.height, p.x, p.y, 0, nullptr);
            break;
        default:
            break;
        }
    } else {
        // A mini slider sends a step, which is added to the stored value and not to the text in
        // the field.
        const int step = g->step;
        switch (g->id) {
        case 11: p.x += step; SetInt(req, 10, p.x); break;
        case 13: p.y += step; SetInt(req, 12, p.y); break;
        case 16:
            p.width = std::max(0, p.width + step);
            if (p.constrain)
                p.height = CropHeightFromWidth(p.width, W, H);
            SetInt(req, 15, p.width);
            SetInt(req, 17, p.height);
            break;
        case 18:
            p.height = std::max(0, p.height + step);
            if (p.constrain)
                p.width = CropWidthFromHeight(p.height, W, H);
            SetInt(req, 15, p.width);
            SetInt(req, 17, p.height);
            break;
        default:
            break;
        }
    }
    // The panel may have been closed by the crop; the rectangle still goes to the mode.
    CropShapeSetParam(&t->Params);
    return 1;
}

} // namespace nShapeCrop16LOCAL

int CropHeightFromWidth(int width, int pageW, int pageH)
{
    if (pageW <= 0)
        return width;
    // Multiplying in double avoids int overflow, and adding 0.5 before truncation rounds to the
    // nearest. On a 400 by 300 page a width of 201 gives 150.75, hence 151. A page without width
    // returns the width unchanged.
    return nShapeCrop16LOCAL::Trunc(double(width) * pageH / pageW + 0.5);
}

int CropWidthFromHeight(int height, int pageW, int pageH)
{
    if (pageH <= 0)
        return height;
    return nShapeCrop16LOCAL::Trunc(double(height) * pageW / pageH + 0.5);
}

// Carries the rectangle from the mode to the tool, and to the panel's fields if it is open.
void CropSetParam(ToolContext* ctx, CropParams const* params)
{
    using namespace nShapeCrop16LOCAL;
    Crop16Tool* t = AsCrop(ctx ? ctx->Tool : nullptr);
    if (!t || !params)
        return;
    t->Params = *params;
    if (t->Panel)
        ShowParams(t->Panel, t->Params);
}

void CropShapeSetParam(CropParams const* params)
{
    using namespace nShapeCrop16LOCAL;
    if (!params)
        return;
    // Comes first because erasing needs the corners of the old rectangle.
    Efface(&sgCrop);
    sgCrop.params = *params;
    Outline(&sgCrop);
    Trace(&sgCrop);
}

void EditCropTool(ToolContext* ctx)
{
    using namespace nShapeCrop16LOCAL;
    Crop16Tool* t = AsCrop(ctx ? ctx->Tool : nullptr);
    if (!t)
        return;
    // A tool has one panel at most; a second request raises it.
    if (t->Panel) {
        AIReqToFront(t->Panel, 1);
        return;
    }
    HReq* r = AIOpenToolEmptyReq(160, CropPanelMessage);
    t->Panel = r;
    if (!r)
        return;
    // Needed by PanelTool: without it the handler finds no tool and drops the panel's edits.
    r->userData = ctx;
    struct Field {
        int id, y, label, help;
        int value;
    } const fields[] = {{10, 5, 24610, 24650, t->Params.x},
                        {12, 25, 24611, 24651, t->Params.y},
                        {15, 67, 24612, 24652, t->Params.width},
                        {17, 87, 24613, 24653, t->Params.height}};
    for (Field const& f : fields) {
        AIAddTextButton(r, f.id, 84, f.y, 68, "");
        AISetButtonName(r, f.id, 4, "%s", GetLocalString(f.label));
        AISetButtonInfo(r, f.id, GetLocalString(f.help));
        SetInt(r, f.id, f.value);
        // Each slider's number is its field's plus one, giving 11, 13, 16 and 18, the numbers
        // CropPanelMessage tests.
        AIAddMiniSlider(r, f.id + 1, 155, f.y, "");
    }
    AIAddCheckBox(r, 14, 84, 47, GetLocalString(24614), t->Params.constrain);
    AISetButtonInfo(r, 14, GetLocalString(24654));
    AIAddActionButton(r, 20, 84, 109, 90, 0, GetLocalString(23258));
    AISetButtonInfo(r, 20, GetLocalString(24656));
    AIAddHSeparator(r, 30, 0, 131, 185, "");
    AIAddActionButton(r, 40, 84, 139, 90, 0, GetLocalString(24620));
    AISetButtonInfo(r, 40, GetLocalString(24655));
    TitleToolPanel(r, t->Name);
}

NewTool* GetCrop16Tool()
{
    using namespace nShapeCrop16LOCAL;
    // Allocated with calloc to match the free in DeleteCrop.
    void* memory = std::calloc(1, sizeof(Crop16Tool));
    if (!memory)
        return nullptr;
    auto* t = new (memory) Crop16Tool{};
    FillDefaultTool(t);
    t->Name = ToolStrDup(GetLocalString(24600));
    t->DeleteTool = DeleteCrop;
    t->Edit = EditCropTool;
    t->SaveParam = SaveCrop;
    t->LoadParam = LoadCrop;
    t->Duplicate = [](NewTool*) { return GetCrop16Tool(); };
    MakePassiveTool(t);
    return t;
}

NewFoncDraw* InitNewCropRectangle()
{
    using namespace nShapeCrop16LOCAL;
    // Each call returns the same static object with its callbacks set again; the rectangle and the
    // drag state are left as they were.
    ObjectCrop& m = sgCrop;
    m.Name = GetLocalString(24600);
    m.DrawsOnImage = 0;
    m.Event = EventDot;
    m.FoncTicks = Ticks;
    m.EffaceDrawPreview = Efface;
    m.RefreshDrawPreview = Redraw;
    m.FoncRefreshHud = nullptr;
    m.FoncShutDown = Nothing;
    m.FoncActivate = Activate;
    m.FoncInactivate = nullptr;
    m.FoncAbort = Nothing;
    m.FoncEnter = Enter;
    return &m;
}

int CropModeState()
{
    return nShapeCrop16LOCAL::sgCrop.state;
}

CropParams CropModeParams()
{
    return nShapeCrop16LOCAL::sgCrop.params;
}

void CropModeOutline(double out[4])
{
    for (int i = 0; i < 4; ++i)
        out[i] = nShapeCrop16LOCAL::sgCrop.outline[i];
}
