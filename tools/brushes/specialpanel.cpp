#include "tools/brushes/specialpanel.h"

#include "blend/toolcontext.h"
#include "colour/curves/profileeditor.h"
#include "core/localstring.h"
#include "core/profile.h"
#include "core/wstring.h"
#include "platform/textdrawing.h"
#include "project/himage.h"
#include "raster/maskblock.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"
#include "requester/aitextbutton.h"
#include "requester/hreq.h"
#include "requester/reqpos.h"
#include "requester/reqsyscalls.h"
#include "requester/textfilters.h"
#include "tools/brushes/brusheditpanel.h"
#include "tools/brushes/brushparams.h"
#include "tools/brushes/panelrows.h"
#include "tools/brushes/special.h"
#include "tools/brushshape.h"
#include "tools/compass.h"
#include "tools/penconnection.h"
#include "tools/toolsettings.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace nBrushPanel;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kPreviewSize = 64;



// After every change in the panel: the dab, the spacing and the preview.
void Settle(Specialbrush16Tool* t)
{
    DrawSpecialMask(t, 1, 1, 1);
    SpecialStepDistance(t);
    SpecialPanelDrawMask(t);
}

void OpacityChanged(HReq* req, Specialbrush16Tool* t)
{
    SpecialPanelSetInt(req, 35, t->Opacity);
    SpecialFillTable(t);
    if (t->Header.Dry)
        t->Header.Dry(Context(req), 0);
}

int GadgetDown(HReq* req, Specialbrush16Tool* t, AIGadgetMsg* g)
{
    auto connection = [&](int& code) {
        code = GetTConnectionMode(code);
        SetTConnectionButton(req, g->id, code);
        return 0;
    };
    switch (g->id) {
    case 17: return connection(t->ConAspect);
    case 22: return connection(t->ConAngle);
    case 27: return connection(t->ConSize);
    case 32: return connection(t->ConPower);
    case 21: CompassOpen(req, 21, t->Angle); return 1;
    default: return 1;
    }
}

void GadgetUp(HReq* req, Specialbrush16Tool* t, AIGadgetMsg* g)
{
    switch (g->id) {
    case 11:
        InstallProfLIST(t->Profile, SpecialChangeProfile, t);
        OpenEditProfile();
        break;
    case 15:
        t->Aspect = std::clamp(AITextButtonInt(req, 15, -1000000, 1000000), 1, 100);
        SpecialPanelSetInt(req, 15, t->Aspect);
        break;
    case 20:
        t->Angle = SpecialTypedAngle(AITextButtonInt(req, 20, -1000000, 1000000));
        SpecialPanelSetInt(req, 20, t->Angle);
        break;
    case 21: CompassClose(); break;
    case 25:
        t->Radius = SpecialClampRadius(AITextButtonReal(req, 25));
        SpecialPanelSetReal(req, 25, t->Radius);
        break;
    case 30:
        t->Power = std::clamp(AITextButtonInt(req, 30, -1000000, 1000000), 1, 100);
        SpecialPanelSetInt(req, 30, t->Power);
        break;
    case 35:
        t->Opacity = std::clamp(AITextButtonInt(req, 35, -1000000, 1000000), 1, 100);
        OpacityChanged(req, t);
        break;
    case 40:
        t->StepOn = !t->StepOn;
        SpecialPanelCheck(req, 40, t->StepOn);
        break;
    case 41: {
        const double v = AITextButtonReal(req, 41);
        t->StepVal = std::isfinite(v) ? std::max(v, 0.0) : 0.0;
        SpecialPanelSetReal(req, 41, t->StepVal);
        if (g->buttons == 4) {
            t->StepOn = 1;
            SpecialPanelCheck(req, 40, 1);
        }
        break;
    }
    case 50:
        t->Dry = !t->Dry;
        SpecialPanelCheck(req, 50, t->Dry);
        if (t->Header.Dry)
            t->Header.Dry(Context(req), 0);
        break;
    case 60:
        if (t->Header.ResetParam)
            t->Header.ResetParam(&t->Header);
        break;
    default: break;
    }
}

void MiniSlider(HReq* req, Specialbrush16Tool* t, AIGadgetMsg* g)
{
    const int d = g->step;
    switch (g->id) {
    case 16:
        t->Aspect = std::clamp(t->Aspect + d, 1, 100);
        SpecialPanelSetInt(req, 15, t->Aspect);
        break;
    case 21: {
        int a = t->Angle + d;
        if (a >= 360)
            a = 0;
        else if (a < 0)
            a = 359;
        t->Angle = a;
        SpecialPanelSetInt(req, 20, a);
        CompassUpdate(a);
        break;
    }
    case 26:
        t->Radius = std::clamp(SpecialClampRadius(t->Radius) + d * 0.5, 1.0, 1000.0);
        SpecialPanelSetReal(req, 25, t->Radius);
        break;
    case 31:
        t->Power = std::clamp(t->Power + d, 1, 100);
        SpecialPanelSetInt(req, 30, t->Power);
        break;
    case 36:
        t->Opacity = std::clamp(t->Opacity + d, 1, 100);
        OpacityChanged(req, t);
        break;
    case 42:
        t->StepVal = std::max(t->StepVal + d * 0.5, 0.0);
        SpecialPanelSetReal(req, 41, t->StepVal);
        t->StepOn = 1;
        SpecialPanelCheck(req, 40, 1);
        break;
    default: break;
    }
}

} // namespace

int SpecialTypedAngle(int a)
{
    if (a > 359)
        return a - 360;
    if (a < 0)
        return a + 360;
    return a;
}

void SpecialPanelSetInt(HReq* req, int id, int value)
{
    AirPanelSetInt(req, id, value);
}

void SpecialPanelSetReal(HReq* req, int id, double value)
{
    AirPanelSetReal(req, id, value);
}

void SpecialPanelCheck(HReq* req, int id, int on)
{
    AirPanelCheck(req, id, on);
}

void SpecialPanelShowRadius(Specialbrush16Tool* tool)
{
    if (!tool->PanelReq)
        return;
    SpecialPanelSetReal(tool->PanelReq, 25, tool->Radius);
    SpecialPanelDrawMask(tool);
}

RGBABlock* SpecialMaskImage(Specialbrush16Tool* tool, int size, int* scale)
{
    if (!tool->Dab || size < 1)
        return nullptr;
    RGBABlock* image = AllocBlock(size, size);
    if (!image)
        return nullptr;
    image->Fill(nPixel::Make(255, 255, 255, 255));
    const int m = std::max(tool->Dab->width, tool->Dab->height);
    const int n = std::max(1, (m + size - 1) / size);
    const double q = 1 - std::clamp(tool->Power / 100.0, 0.0, 1.0);
    MaskBlock* dab = MakeToolsShapeRatioAngleEx(tool->Profile, 1 - q * q * q, double(m) / n * 0.5,
                                                tool->Aspect / 100.0, tool->Angle * kPi / 180.0, 1.0);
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

void SpecialPanelDrawMask(Specialbrush16Tool* tool)
{
    if (!tool->PanelReq)
        return;
    if (RGBABlock* image = SpecialMaskImage(tool, kPreviewSize, nullptr))
        AIChangeButtonImage(tool->PanelReq, 10, image, 0);
}

void SpecialPanelDrawLUT(Specialbrush16Tool* tool)
{
    if (!tool->PanelReq)
        return;
    if (RGBABlock* image = AirCurveImage(tool->Profile, kPreviewSize))
        AIChangeButtonImage(tool->PanelReq, 11, image, 0);
}

void SpecialPanelProfileReset(Specialbrush16Tool* tool)
{
    RedrawProfilePanel();
    SpecialPanelDrawLUT(tool);
}

void EditSpecialTool(ToolContext* ctx)
{
    Specialbrush16Tool* t = ctx ? AsSpecialbrush(ctx->Tool) : nullptr;
    if (!t)
        return;
    if (t->PanelReq) {
        AIReqToFront(t->PanelReq, 1);
        return;
    }
    InstallProfLIST(t->Profile, SpecialChangeProfile, t);
    HReq* r = AIOpenToolReq(240, SpecialPanelMessage);
    t->PanelReq = r;
    if (!r)
        return;
    r->userData = ctx;
    std::string title = GetLocalString(23200);
    title += " : ";
    title += t->Header.Name ? t->Header.Name : "";
    AIRenameReq(r, title.c_str());

    AIAddInvertButton(r, 10, 13, 5, 68, 68, nullptr);
    Info(r, 10, 23400);
    SpecialPanelDrawMask(t);
    AIAddInvertButton(r, 11, 106, 5, 68, 68, nullptr);
    Info(r, 11, 23401);
    SpecialPanelDrawLUT(t);
    Flat(r, 28, 78, 23250);
    Connection(r, 27, 78, t->ConSize);
    Field(r, 25, 78, 23450, 0);
    SpecialPanelSetReal(r, 25, t->Radius);
    Slider(r, 26, 78);
    Flat(r, 33, 98, 23251);
    Connection(r, 32, 98, t->ConPower);
    Field(r, 30, 98, 23451, 1050);
    SpecialPanelSetInt(r, 30, t->Power);
    Slider(r, 31, 98);
    Field(r, 35, 118, 23452, 1050);
    SpecialPanelSetInt(r, 35, t->Opacity);
    AIAddInvertButton(r, 38, 62, 118, 19, 0, "");
    AISetButtonName(r, 38, 4, "%s", GetLocalString(23252));
    Slider(r, 36, 118);
    Flat(r, 18, 138, 23253);
    Connection(r, 17, 138, t->ConAspect);
    Field(r, 15, 138, 23453, 1050);
    SpecialPanelSetInt(r, 15, t->Aspect);
    Slider(r, 16, 138);
    Flat(r, 23, 158, 23254);
    Connection(r, 22, 158, t->ConAngle);
    Field(r, 20, 158, 23454, 1051);
    SpecialPanelSetInt(r, 20, t->Angle);
    Slider(r, 21, 158);
    Check(r, 40, 178, 23255, 23455, t->StepOn);
    Field(r, 41, 178, 23403, 1050);
    SpecialPanelSetReal(r, 41, t->StepVal);
    Slider(r, 42, 178);
    Check(r, 50, 198, 23256, 23456, t->Dry);
    AIAddActionButton(r, 60, 62, 218, 112, 0, GetLocalString(23258));
    AISetButtonInfoEx(r, 60, GetLocalString(23458), "ResetTool");
}

int SpecialPanelMessage(HReq* req, int message, void* data)
{
    Specialbrush16Tool* t = AsSpecialbrush(Context(req)->Tool);
    auto* g = static_cast<AIGadgetMsg*>(data);
    switch (message) {
    case kAIMsgAskClose:
        CloseEditProfile();
        if (t && t->PanelReq == req)
            t->PanelReq = nullptr;
        return 1;
    case kAIMsgValidateText: {
        auto* m = static_cast<AITextMsg*>(data);
        if (m && (m->id == 15 || m->id == 20 || m->id == 30 || m->id == 35))
            AITextFilterIntegerPositif(m->text);
        else if (m && (m->id == 25 || m->id == 41))
            AITextFilterReelPositif(m->text);
        return 1;
    }
    case kAIMsgGadgetDown:
        return g && t ? GadgetDown(req, t, g) : 1;
    case kAIMsgGadgetUp:
        if (g && t) {
            GadgetUp(req, t, g);
            Settle(t);
        }
        return 1;
    case kAIMsgMiniSlider:
        if (g && t) {
            MiniSlider(req, t, g);
            Settle(t);
        }
        return 1;
    default:
        return 1;
    }
}
