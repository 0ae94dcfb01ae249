// The edit panel the mask brushes share (maskbrush.h), in the tool settings
// requester: the dab and curve previews, rows of size, power, opacity, aspect,
// angle, spacing and dry, and a reset button; a family adds rows of its own
// through its MaskPanelKind. The size keys of the tools, which the panel
// follows, are here too. Every call on a closed panel (null) does nothing.
#pragma once

#include "colour/curves/profileeditor.h"
#include "core/localstring.h"
#include "core/wstring.h"
#include "platform/textdrawing.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"
#include "requester/aitextbutton.h"
#include "requester/hreq.h"
#include "requester/reqpos.h"
#include "requester/reqsyscalls.h"
#include "requester/textfilters.h"
#include "tools/brushes/brusheditpanel.h"
#include "tools/brushes/maskbrush.h"
#include "tools/brushes/panelrows.h"
#include "tools/compass.h"
#include "tools/metafonction.h"
#include "tools/toolsettings.h"

#include <new>
#include <string>

constexpr int kMaskPreviewSize = 64;

// A typed angle corrected once into the turn: 370 gives 10, 725 gives 365.
inline int MaskTypedAngle(int a)
{
    if (a > 359)
        return a - 360;
    if (a < 0)
        return a + 360;
    return a;
}

// What a family's panel holds besides the shared rows, and the gadgets of its
// own rows. Each row hook adds one row at y; the hooks for gadgets see only the
// ids the shared rows do not answer.
template <class B>
struct MaskPanelKind {
    void (*changeProfile)(void* tool) = nullptr; // the curve editor's callback
    bool opacity = true;                         // the opacity row
    int opacityLabel = 38;                       // its label's gadget
    bool opacityFillsTable = true;               // a new opacity refills the table before the dry
    int realField = 0;                           // a row of its own typed as a real (0: none)
    void (*beforeSize)(HReq* r, B* t, int y) = nullptr;
    void (*afterOpacity)(HReq* r, B* t, int y) = nullptr;
    void (*afterDry)(HReq* r, ToolContext* ctx, B* t, int y) = nullptr;
    void (*down)(HReq* req, B* t, AIGadgetMsg* g, int& result) = nullptr;
    void (*up)(HReq* req, B* t, AIGadgetMsg* g) = nullptr;
    void (*slider)(HReq* req, B* t, AIGadgetMsg* g) = nullptr;
};

// The dab preview: the dab at 1:n (n the scale that fits its larger side, or
// its width where the family says so, in size pixels), dark where strong; null
// when out of memory or without a dab. scale receives n.
template <class B>
RGBABlock* MaskImage(B* t, int size, int* scale)
{
    using T = MaskBrushTraits<B>;
    if (!t->Dab || size < 1)
        return nullptr;
    RGBABlock* image = AllocBlock(size, size);
    if (!image)
        return nullptr;
    image->Fill(nPixel::Make(255, 255, 255, 255));
    const int m = T::PreviewFromWidth(*t) ? t->Dab->width : std::max(t->Dab->width, t->Dab->height);
    const int n = std::max(1, (m + size - 1) / size);
    const double q = 1 - std::clamp(t->Power / 100.0, 0.0, 1.0);
    MaskBlock* dab = T::Shape(*t, 1 - q * q * q, double(m) / n * 0.5, t->Aspect / 100.0, t->Angle * kMaskPi / 180.0);
    if (dab) {
        const int ox = std::max(0, (size - dab->width) / 2), oy = std::max(0, (size - dab->height) / 2);
        for (int y = 0; y < std::min(dab->height, size - oy); ++y)
            for (int x = 0; x < std::min(dab->width, size - ox); ++x) {
                const unsigned v = 255 - (dab->rows[y][x] >> 8);
                image->rows[y + oy][x + ox] = nPixel::Make(255, v, v, v);
            }
        FreeMaskBlock(dab);
    }
    if (n > 1) {
        char label[32];
        AirFormat(label, sizeof label, "1:%d", n);
        HTextTrans(image, 2, 54, cWString(label, cWString::eDefault), nPixel::Make(255, 255, 0, 0));
    }
    if (scale)
        *scale = n;
    return image;
}

template <class B>
void MaskPanelDrawMask(B* t)
{
    HReq* panel = t->*MaskBrushTraits<B>::kPanel;
    if (!panel)
        return;
    if (RGBABlock* image = MaskImage(t, kMaskPreviewSize, nullptr))
        AIChangeButtonImage(panel, 10, image, 0);
}

template <class B>
void MaskPanelDrawLUT(B* t)
{
    HReq* panel = t->*MaskBrushTraits<B>::kPanel;
    if (!panel)
        return;
    if (RGBABlock* image = AirCurveImage(t->Profile, kMaskPreviewSize))
        AIChangeButtonImage(panel, 11, image, 0);
}

// The radius field and the dab preview follow a new radius.
template <class B>
void MaskPanelShowRadius(B* t)
{
    HReq* panel = t->*MaskBrushTraits<B>::kPanel;
    if (!panel)
        return;
    AirPanelSetReal(panel, 25, t->Radius);
    MaskPanelDrawMask(t);
}

// The curve returned to its default: the curve editor and the curve image follow.
template <class B>
void MaskPanelProfileReset(B* t)
{
    RedrawProfilePanel();
    MaskPanelDrawLUT(t);
}

// A new curve: the curve image, the dab and its preview follow.
template <class B>
void MaskProfileFollows(B* t)
{
    MaskPanelDrawLUT(t);
    MaskDrawMask(t, 1, 1, 1);
    MaskPanelDrawMask(t);
}

// A new radius: the dab, the spacing, the field and the preview follow.
template <class B>
void MaskResized(B* t)
{
    MaskDrawMask(t, 1, 1, 1);
    MaskBrushTraits<B>::Spacing(t);
    MaskPanelShowRadius(t);
}

template <class B>
void MaskMetaResize(void* data, double value)
{
    auto* t = static_cast<B*>(data);
    t->Radius = MaskClampRadius(value);
    MaskResized(t);
}

// The MetaSize slot: the radius dragged on the page.
template <class B>
void MaskMetaSize(ToolContext* ctx, int)
{
    if (B* t = MaskToolOf<B>(ctx))
        SetToolMetaSize(MaskMetaResize<B>, t, 1.0, 1000.0, t->Radius);
}

// The size keys: which 0 steps the radius by half a pixel, 1 the power by one.
template <class B>
void MaskChangeSize(ToolContext* ctx, int which, int sign)
{
    B* t = MaskToolOf<B>(ctx);
    if (!t)
        return;
    if (which == 0) {
        t->Radius = std::clamp(MaskClampRadius(t->Radius) + 0.5 * sign, 1.0, 1000.0);
        MaskResized(t);
    } else if (which == 1) {
        t->Power = std::clamp(t->Power + sign, 0, 100);
        MaskDrawMask(t, 1, 1, 1);
        AirPanelSetInt(t->*MaskBrushTraits<B>::kPanel, 30, t->Power);
        MaskPanelDrawMask(t);
    }
}

template <class B>
void MaskIncrease(ToolContext* ctx, int which)
{
    MaskChangeSize<B>(ctx, which, 1);
}

template <class B>
void MaskDecrease(ToolContext* ctx, int which)
{
    MaskChangeSize<B>(ctx, which, -1);
}

// The slots both families fill alike, and the settings both start from.
template <class B>
void MaskInstall(B* t)
{
    NewTool& h = t->Header;
    h.IncreaseTool = MaskIncrease<B>;
    h.DecreaseTool = MaskDecrease<B>;
    h.MetaSize = MaskMetaSize<B>;
    h.GetMask = MaskGetMask<B>;
    h.InfoSizeText = MaskInfoSize<B>;
    h.Preview = MaskPreview<B>;
    h.Up = MaskUp<B>;
    t->SizeFactor = t->AspectFactor = t->AngleFactor = 1.0;
    t->Aspect = 100;
    t->*MaskBrushTraits<B>::kStepValue = 12.5;
    t->*MaskBrushTraits<B>::kLast = cPointDevice();
}

// A new record's last steps: its curve, named after it, then its dab and
// table; false, the tool deleted, when out of memory.
template <class B>
bool MaskFinishNew(B* t, char const* name)
{
    t->Profile = new (std::nothrow) cProfile(cWString(name ? name : "", cWString::eDefault));
    if (!t->Profile) {
        t->Header.DeleteTool(&t->Header, 0);
        return false;
    }
    MaskDrawMask(t, 1, 1, 1);
    MaskBrushTraits<B>::FillTable(t);
    return true;
}

// After every change in the panel: the dab, the spacing and the preview.
template <class B>
void MaskPanelSettle(B* t)
{
    MaskDrawMask(t, 1, 1, 1);
    MaskBrushTraits<B>::Spacing(t);
    MaskPanelDrawMask(t);
}

template <class B>
void MaskPanelOpacity(HReq* req, B* t, MaskPanelKind<B> const& kind)
{
    AirPanelSetInt(req, 35, t->Opacity);
    if (kind.opacityFillsTable)
        MaskBrushTraits<B>::FillTable(t);
    if (t->Header.Dry)
        t->Header.Dry(nBrushPanel::Context(req), 0);
}

template <class B>
int MaskPanelDown(HReq* req, B* t, AIGadgetMsg* g, MaskPanelKind<B> const& kind)
{
    int result = 1;
    auto connection = [&](int& code) {
        code = GetTConnectionMode(code);
        SetTConnectionButton(req, g->id, code);
        result = 0;
    };
    switch (g->id) {
    case 17: connection(t->ConAspect); break;
    case 22: connection(t->ConAngle); break;
    case 27: connection(t->ConSize); break;
    case 32: connection(t->ConPower); break;
    case 21: CompassOpen(req, 21, t->Angle); break;
    default:
        if (kind.down)
            kind.down(req, t, g, result);
        break;
    }
    return result;
}

template <class B>
void MaskPanelUp(HReq* req, B* t, AIGadgetMsg* g, MaskPanelKind<B> const& kind)
{
    using T = MaskBrushTraits<B>;
    switch (g->id) {
    case 11:
        InstallProfLIST(t->Profile, kind.changeProfile, t);
        OpenEditProfile();
        break;
    case 15:
        t->Aspect = std::clamp(AITextButtonInt(req, 15, -1000000, 1000000), 1, 100);
        AirPanelSetInt(req, 15, t->Aspect);
        break;
    case 20:
        t->Angle = MaskTypedAngle(AITextButtonInt(req, 20, -1000000, 1000000));
        AirPanelSetInt(req, 20, t->Angle);
        break;
    case 21: CompassClose(); break;
    case 25:
        t->Radius = MaskClampRadius(AITextButtonReal(req, 25));
        AirPanelSetReal(req, 25, t->Radius);
        break;
    case 30:
        t->Power = std::clamp(AITextButtonInt(req, 30, -1000000, 1000000), 1, 100);
        AirPanelSetInt(req, 30, t->Power);
        break;
    case 35:
        t->Opacity = std::clamp(AITextButtonInt(req, 35, -1000000, 1000000), 1, 100);
        MaskPanelOpacity(req, t, kind);
        break;
    case 40:
        t->StepOn = !t->StepOn;
        AirPanelCheck(req, 40, t->StepOn);
        break;
    case 41:
        t->*T::kStepValue = std::max(AITextButtonReal(req, 41), 0.0);
        AirPanelSetReal(req, 41, t->*T::kStepValue);
        if (g->buttons == 4) {
            t->StepOn = 1;
            AirPanelCheck(req, 40, 1);
        }
        break;
    case 50:
        t->Dry = !t->Dry;
        AirPanelCheck(req, 50, t->Dry);
        if (t->Header.Dry)
            t->Header.Dry(nBrushPanel::Context(req), 0);
        break;
    case 60:
        if (t->Header.ResetParam)
            t->Header.ResetParam(&t->Header);
        break;
    default:
        if (kind.up)
            kind.up(req, t, g);
        break;
    }
}

template <class B>
void MaskPanelSlider(HReq* req, B* t, AIGadgetMsg* g, MaskPanelKind<B> const& kind)
{
    using T = MaskBrushTraits<B>;
    const int k = g->step;
    switch (g->id) {
    case 16:
        t->Aspect = std::clamp(t->Aspect + k, 1, 100);
        AirPanelSetInt(req, 15, t->Aspect);
        break;
    case 21: {
        int a = t->Angle + k;
        if (a >= 360)
            a = 0;
        else if (a < 0)
            a = 359;
        t->Angle = a;
        AirPanelSetInt(req, 20, a);
        CompassUpdate(a);
        break;
    }
    case 26:
        t->Radius = std::clamp(MaskClampRadius(t->Radius) + k * 0.5, 1.0, 1000.0);
        AirPanelSetReal(req, 25, t->Radius);
        break;
    case 31:
        t->Power = std::clamp(t->Power + k, 1, 100);
        AirPanelSetInt(req, 30, t->Power);
        break;
    case 36:
        t->Opacity = std::clamp(t->Opacity + k, 1, 100);
        MaskPanelOpacity(req, t, kind);
        break;
    case 42:
        t->*T::kStepValue = std::max(t->*T::kStepValue + k * 0.5, 0.0);
        AirPanelSetReal(req, 41, t->*T::kStepValue);
        t->StepOn = 1;
        AirPanelCheck(req, 40, 1);
        break;
    default:
        if (kind.slider)
            kind.slider(req, t, g);
        break;
    }
}

// The panel's message function, for a family whose record gives its kind.
template <class B>
int MaskPanelMessage(HReq* req, int message, void* data, MaskPanelKind<B> (*kindOf)(B const& t))
{
    using T = MaskBrushTraits<B>;
    B* t = T::Of(nBrushPanel::Context(req)->Tool);
    auto* g = static_cast<AIGadgetMsg*>(data);
    switch (message) {
    case kAIMsgAskClose:
        CloseEditProfile();
        if (t && t->*T::kPanel == req)
            t->*T::kPanel = nullptr;
        return 1;
    case kAIMsgValidateText: {
        auto* m = static_cast<AITextMsg*>(data);
        const int real = t ? kindOf(*t).realField : 0;
        if (m && (m->id == 15 || m->id == 20 || m->id == 30 || m->id == 35))
            AITextFilterIntegerPositif(m->text);
        else if (m && (m->id == 25 || m->id == 41 || (real && m->id == real)))
            AITextFilterReelPositif(m->text);
        return 1;
    }
    case kAIMsgGadgetDown:
        return g && t ? MaskPanelDown(req, t, g, kindOf(*t)) : 1;
    case kAIMsgGadgetUp:
        if (g && t) {
            MaskPanelUp(req, t, g, kindOf(*t));
            MaskPanelSettle(t);
        }
        return 1;
    case kAIMsgMiniSlider:
        if (g && t) {
            MaskPanelSlider(req, t, g, kindOf(*t));
            MaskPanelSettle(t);
        }
        return 1;
    default:
        return 1;
    }
}

// Opens the panel of the context's brush, or brings it to the front; message
// is the family's message function.
template <class B>
void MaskEditTool(ToolContext* ctx, int (*message)(HReq*, int, void*), MaskPanelKind<B> (*kindOf)(B const& t))
{
    using namespace nBrushPanel;
    using T = MaskBrushTraits<B>;
    B* t = MaskToolOf<B>(ctx);
    if (!t)
        return;
    if (t->*T::kPanel) {
        AIReqToFront(t->*T::kPanel, 1);
        return;
    }
    const MaskPanelKind<B> kind = kindOf(*t);
    InstallProfLIST(t->Profile, kind.changeProfile, t);
    const int rows = 6 + kind.opacity + (kind.beforeSize != nullptr) + (kind.afterOpacity != nullptr) +
                     (kind.afterDry != nullptr);
    HReq* r = AIOpenToolReq(78 + 20 * rows + 22, message);
    t->*T::kPanel = r;
    if (!r)
        return;
    r->userData = ctx;
    std::string title = GetLocalString(23200);
    title += " : ";
    title += t->Header.Name ? t->Header.Name : "";
    AIRenameReq(r, title.c_str());

    AIAddInvertButton(r, 10, 13, 5, 68, 68, nullptr);
    Info(r, 10, 23400);
    MaskPanelDrawMask(t);
    AIAddInvertButton(r, 11, 106, 5, 68, 68, nullptr);
    Info(r, 11, 23401);
    MaskPanelDrawLUT(t);
    int y = 78;
    // A setting the pen may drive: its label, connection and slider are
    // gadgets field + 3, + 2 and + 1.
    auto connected = [&](int field, int label, int info, int unit, int code, double value, bool real) {
        Flat(r, field + 3, y, label);
        Connection(r, field + 2, y, code);
        Field(r, field, y, info, unit);
        if (real)
            AirPanelSetReal(r, field, value);
        else
            AirPanelSetInt(r, field, int(value));
        Slider(r, field + 1, y);
        y += 20;
    };
    if (kind.beforeSize) {
        kind.beforeSize(r, t, y);
        y += 20;
    }
    connected(25, 23250, 23450, 0, t->ConSize, t->Radius, true);
    connected(30, 23251, 23451, 1050, t->ConPower, t->Power, false);
    if (kind.opacity) {
        Field(r, 35, y, 23452, 1050);
        AirPanelSetInt(r, 35, t->Opacity);
        AIAddInvertButton(r, kind.opacityLabel, 62, y, 19, 0, "");
        AISetButtonName(r, kind.opacityLabel, 4, "%s", GetLocalString(23252));
        Slider(r, 36, y);
        y += 20;
    }
    if (kind.afterOpacity) {
        kind.afterOpacity(r, t, y);
        y += 20;
    }
    connected(15, 23253, 23453, 1050, t->ConAspect, t->Aspect, false);
    connected(20, 23254, 23454, 1051, t->ConAngle, t->Angle, false);
    Check(r, 40, y, 23255, 23455, t->StepOn);
    Field(r, 41, y, 23403, 1050);
    AirPanelSetReal(r, 41, t->*T::kStepValue);
    Slider(r, 42, y);
    y += 20;
    Check(r, 50, y, 23256, 23456, t->Dry);
    y += 20;
    if (kind.afterDry) {
        kind.afterDry(r, ctx, t, y);
        y += 20;
    }
    AIAddActionButton(r, 60, 62, y, 112, 0, GetLocalString(23258));
    AISetButtonInfoEx(r, 60, GetLocalString(23458), "ResetTool");
}
