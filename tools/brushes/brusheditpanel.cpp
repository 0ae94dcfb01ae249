#include "tools/brushes/brusheditpanel.h"

#include "blend/toolcontext.h"
#include "colour/curves/profileeditor.h"
#include "colour/gradient.h"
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
#include "requester/aipopup.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "requester/reqpos.h"
#include "requester/reqsyscalls.h"
#include "requester/textfilters.h"
#include "tools/brushes/airbrush.h"
#include "tools/brushes/brushparams.h"
#include "tools/brushes/panelrows.h"
#include "tools/brushes/oil.h"
#include "tools/brushes/warp.h"
#include "tools/brushshape.h"
#include "tools/compass.h"
#include "tools/penconnection.h"
#include "tools/tooldry.h"
#include "tools/toolhooks.h"
#include "tools/toolsettings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using namespace nBrushPanel;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kPreviewSize = 64;


Airbrush16Tool* Tool(HReq* req)
{
    return AsAirbrush(Context(req)->Tool);
}

// The family's panels: the oil brush's adds grain and light rows, the warp
// brush's has no opacity and no gradient.
enum class ePanel { Air, Oil, Warp };

ePanel PanelOf(const Airbrush16Tool* t)
{
    return t->Kind == &kOilbrushKind ? ePanel::Oil : t->Kind == &kWarpbrushKind ? ePanel::Warp : ePanel::Air;
}

void DryTool(HReq* req, Airbrush16Tool* t)
{
    if (t->Header.Dry)
        t->Header.Dry(Context(req), 0);
}

void ChooseGrain(HReq* req, Airbrush16Tool* t)
{
    PopTool pop;
    for (int g = 0; g < 4; ++g)
        pop.AddLine(GetLocalString(23281 + g), g, g == t->Grain ? kPopChecked : 0, nullptr);
    const int chosen = AIOpenPopup(pop.GetPop(), std::clamp(t->Grain, 0, 3));
    if (chosen < 0 || chosen > 3)
        return;
    t->Grain = chosen;
    ChangeGrainName(req, chosen);
}


// Settles the dab and the spacing after any change in the panel.
void Settle(Airbrush16Tool* t)
{
    DrawAirMask(t, 1, 1, 1);
    AirStepDistance(t);
    AirPanelDrawMask(t);
}

void OpacityChanged(HReq* req, Airbrush16Tool* t)
{
    AirPanelSetInt(req, 35, t->Opacity);
    // The oil brush's dry rebuilds its tables.
    if (PanelOf(t) != ePanel::Oil)
        AirFillTable(t);
    DryTool(req, t);
}

void LightChanged(HReq* req, Airbrush16Tool* t, double light)
{
    t->Light = std::clamp(light, 1.0, 100.0);
    AirPanelSetReal(req, 52, t->Light);
    DryTool(req, t);
}

void GadgetDown(HReq* req, Airbrush16Tool* t, AIGadgetMsg* g, int& result)
{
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
    case 45:
        if (PanelOf(t) == ePanel::Oil) {
            ChooseGrain(req, t);
            result = 0;
        }
        break;
    case 52:
        if (PanelOf(t) == ePanel::Air && t->Header.UseGradient && g->buttons == 1)
            ChooseGradient();
        break;
    default: break;
    }
}

void GadgetUp(HReq* req, Airbrush16Tool* t, AIGadgetMsg* g)
{
    switch (g->id) {
    case 11:
        InstallProfLIST(t->Profile, AirChangeProfile, t);
        OpenEditProfile();
        break;
    case 15:
        t->Aspect = std::clamp(AITextButtonInt(req, 15, -1000000, 1000000), 1, 100);
        AirPanelSetInt(req, 15, t->Aspect);
        break;
    case 20: {
        int a = AITextButtonInt(req, 20, -1000000, 1000000);
        if (a > 359)
            a -= 360;
        else if (a < 0)
            a += 360;
        t->Angle = a;
        AirPanelSetInt(req, 20, a);
        break;
    }
    case 21: CompassClose(); break;
    case 25:
        t->Radius = std::clamp(AITextButtonReal(req, 25), 1.0, 1000.0);
        AirPanelSetReal(req, 25, t->Radius);
        break;
    case 30:
        t->Power = std::clamp(AITextButtonInt(req, 30, -1000000, 1000000), 1, 100);
        AirPanelSetInt(req, 30, t->Power);
        break;
    case 35:
        t->Opacity = std::clamp(AITextButtonInt(req, 35, -1000000, 1000000), 1, 100);
        OpacityChanged(req, t);
        break;
    case 40:
        t->StepOn = !t->StepOn;
        AirPanelCheck(req, 40, t->StepOn);
        break;
    case 41:
        t->StepValue = std::max(AITextButtonReal(req, 41), 0.0);
        AirPanelSetReal(req, 41, t->StepValue);
        if (g->buttons == 4) {
            t->StepOn = 1;
            AirPanelCheck(req, 40, 1);
        }
        break;
    case 50:
        t->Dry = !t->Dry;
        AirPanelCheck(req, 50, t->Dry);
        if (t->Header.Dry)
            t->Header.Dry(Context(req), 0);
        break;
    case 51:
        t->Header.UseGradient = !t->Header.UseGradient;
        AirPanelCheck(req, 51, t->Header.UseGradient);
        ToolDry(3);
        break;
    case 52:
        if (PanelOf(t) == ePanel::Oil)
            LightChanged(req, t, AITextButtonReal(req, 52));
        else if (t->Header.UseGradient && g->buttons == 2)
            nToolHooks::KeyAction("Key_OpenGradient");
        break;
    case 60:
        if (t->Header.ResetParam)
            t->Header.ResetParam(&t->Header);
        break;
    default: break;
    }
}

void MiniSlider(HReq* req, Airbrush16Tool* t, AIGadgetMsg* g)
{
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
        t->Radius = std::clamp(AirClampRadius(t->Radius) + k * 0.5, 1.0, 1000.0);
        AirPanelSetReal(req, 25, t->Radius);
        break;
    case 31:
        t->Power = std::clamp(t->Power + k, 1, 100);
        AirPanelSetInt(req, 30, t->Power);
        break;
    case 36:
        t->Opacity = std::clamp(t->Opacity + k, 1, 100);
        OpacityChanged(req, t);
        break;
    case 42:
        t->StepValue = std::max(t->StepValue + k * 0.5, 0.0);
        AirPanelSetReal(req, 41, t->StepValue);
        t->StepOn = 1;
        AirPanelCheck(req, 40, 1);
        break;
    case 53:
        if (PanelOf(t) == ePanel::Oil)
            LightChanged(req, t, std::floor(t->Light) + k);
        break;
    default: break;
    }
}

} // namespace

void AirPanelSetInt(HReq* req, int id, int value)
{
    if (!req)
        return;
    char b[32];
    AirFormat(b, sizeof b, "%d", value);
    AISetTextButton(req, id, cWString(b, cWString::eDefault));
}

void AirPanelSetReal(HReq* req, int id, double value)
{
    if (!req)
        return;
    char b[64];
    AirFormat(b, sizeof b, "%.2f", value);
    AISetTextButton(req, id, cWString(b, cWString::eDefault));
}

void AirPanelCheck(HReq* req, int id, int on)
{
    if (req)
        AIChangeCheckBox(req, id, on ? 1 : 0);
}

void AirPanelShowRadius(Airbrush16Tool* tool)
{
    if (!tool->Panel)
        return;
    AirPanelSetReal(tool->Panel, 25, tool->Radius);
    AirPanelDrawMask(tool);
}

RGBABlock* AirMaskImage(Airbrush16Tool* tool, int size, int* scale)
{
    if (!tool->Dab)
        return nullptr;
    RGBABlock* image = AllocBlock(size, size);
    if (!image)
        return nullptr;
    for (int i = 0; i < size * size; ++i)
        image->pixels[i] = nPixel::Make(255, 255, 255, 255);
    const int m = tool->Kind->previewFromWidth ? tool->Dab->width : std::max(tool->Dab->width, tool->Dab->height);
    const int n = std::max(1, (m + size - 1) / size);
    const double power = tool->Power / 100.0;
    const double gain = 1 - (1 - power) * (1 - power) * (1 - power);
    const double radius = double(m) / n * 0.5;
    const double aspect = tool->Aspect / 100.0, angle = tool->Angle * kPi / 180.0;
    MaskBlock* dab = tool->Grain ? MakeGrainShapeRatioAngleEx(tool->Profile, std::clamp(gain, 0.0, 1.0), radius, aspect,
                                                              angle, AirGrainRadius(tool->Grain),
                                                              AirClampRadius(tool->Radius), tool->GrainSeed, 1.0)
                                 : MakeToolsShapeRatioAngleEx(tool->Profile, std::clamp(gain, 0.0, 1.0), radius,
                                                              aspect, angle, 1.0);
    if (dab) {
        const int ox = std::max(0, (size - dab->width) / 2), oy = std::max(0, (size - dab->height) / 2);
        for (int y = 0; y < std::min(dab->height, size - oy); ++y)
            for (int x = 0; x < std::min(dab->width, size - ox); ++x) {
                const unsigned v = 255 - (dab->rows[y][x] >> 8);
                image->rows[y + oy][x + ox] = nPixel::Make(255, v, v, v);
            }
        FreeMaskBlock(dab);
    }
    if (n != 1) {
        char label[32];
        AirFormat(label, sizeof label, "1:%d", n);
        HTextTrans(image, 2, 54, cWString(label, cWString::eDefault), nPixel::Make(255, 255, 0, 0));
    }
    if (scale)
        *scale = n;
    return image;
}

RGBABlock* AirCurveImage(cProfile* profile, int size)
{
    RGBABlock* image = AllocBlock(size, size);
    if (!image)
        return nullptr;
    for (int i = 0; i < size * size; ++i)
        image->pixels[i] = nPixel::Make(255, 255, 255, 255);
    std::vector<unsigned short> table(std::size_t(size) + 2, 0);
    if (profile)
        profile->BuildLUT(table.data(), size);
    for (int c = 0; c < size; ++c) {
        const int h = std::min(size, int((65535 - table[std::size_t(c)]) * long(size) / 65535));
        for (int y = 0; y < h; ++y)
            image->rows[y][size - 1 - c] = nPixel::Make(255, 0, 0, 0);
    }
    return image;
}

RGBABlock* AirGradientImage(const Pixel* colours)
{
    RGBABlock* image = AllocBlock(90, 20);
    if (!image || !colours)
        return image;
    for (int y = 0; y < 20; ++y)
        for (int i = 0; i < 90; ++i)
            image->rows[y][i] = colours[256 * i / 90];
    return image;
}

void AirPanelDrawMask(Airbrush16Tool* tool)
{
    if (!tool->Panel || !tool->Dab)
        return;
    if (RGBABlock* image = AirMaskImage(tool, kPreviewSize, nullptr))
        AIChangeButtonImage(tool->Panel, 10, image, 0);
}

void AirPanelDrawLUT(Airbrush16Tool* tool)
{
    if (!tool->Panel)
        return;
    if (RGBABlock* image = AirCurveImage(tool->Profile, kPreviewSize))
        AIChangeButtonImage(tool->Panel, 11, image, 0);
}

void AirTraceGradient(ToolContext* ctx)
{
    Airbrush16Tool* tool = ctx ? AsAirbrush(ctx->Tool) : nullptr;
    if (!tool || !tool->Panel || PanelOf(tool) != ePanel::Air)
        return;
    if (tool->Header.UseGradient && ctx->GradientColor) {
        if (RGBABlock* image = AirGradientImage(ctx->GradientColor))
            AIChangeButtonImage(tool->Panel, 52, image, 4);
    } else {
        AIChangeButtonImage(tool->Panel, 52, nullptr, 0);
    }
}

void AirPanelTraceGradient(Airbrush16Tool* tool)
{
    if (tool->Panel)
        AirTraceGradient(Context(tool->Panel));
}

void AirPanelProfileReset(Airbrush16Tool* tool)
{
    RedrawProfilePanel();
    AirPanelDrawLUT(tool);
}

void AirChangeProfile(void* data)
{
    auto* tool = static_cast<Airbrush16Tool*>(data);
    if (PanelOf(tool) == ePanel::Warp)
        tool->GrainSeed = std::rand();
    AirPanelDrawLUT(tool);
    DrawAirMask(tool, 1, 1, 1);
    AirPanelDrawMask(tool);
}

void EditAirTool(ToolContext* ctx)
{
    Airbrush16Tool* t = ctx ? AsAirbrush(ctx->Tool) : nullptr;
    if (!t)
        return;
    if (t->Panel) {
        AIReqToFront(t->Panel, 1);
        return;
    }
    InstallProfLIST(t->Profile, AirChangeProfile, t);
    const ePanel kind = PanelOf(t);
    HReq* r = AIOpenToolReq(kind == ePanel::Oil ? 280 : kind == ePanel::Warp ? 220 : 260, AirPanelMessage);
    t->Panel = r;
    if (!r)
        return;
    r->userData = ctx;
    std::string title = GetLocalString(23200);
    title += " : ";
    title += t->Header.Name ? t->Header.Name : "";
    AIRenameReq(r, title.c_str());

    AIAddInvertButton(r, 10, 13, 5, 68, 68, nullptr);
    Info(r, 10, 23400);
    AirPanelDrawMask(t);
    AIAddInvertButton(r, 11, 106, 5, 68, 68, nullptr);
    Info(r, 11, 23401);
    AirPanelDrawLUT(t);
    int y = 78;
    if (kind == ePanel::Oil) {
        AIAddFlatButton(r, 46, 7, y, 50, 0, "");
        AISetButtonName(r, 46, 2, "%s", GetLocalString(23280));
        AIAddPopupButton(r, 45, 62, y, 112, 0, "");
        Info(r, 45, 23480);
        ChangeGrainName(r, t->Grain);
        y += 20;
    }
    Flat(r, 28, y, 23250);
    Connection(r, 27, y, t->ConSize);
    Field(r, 25, y, 23450, 0);
    AirPanelSetReal(r, 25, t->Radius);
    Slider(r, 26, y);
    y += 20;
    Flat(r, 33, y, 23251);
    Connection(r, 32, y, t->ConPower);
    Field(r, 30, y, 23451, 1050);
    AirPanelSetInt(r, 30, t->Power);
    Slider(r, 31, y);
    y += 20;
    if (kind != ePanel::Warp) {
        Field(r, 35, y, 23452, 1050);
        AirPanelSetInt(r, 35, t->Opacity);
        const int label = kind == ePanel::Oil ? 37 : 38;
        AIAddInvertButton(r, label, 62, y, 19, 0, "");
        AISetButtonName(r, label, 4, "%s", GetLocalString(23252));
        Slider(r, 36, y);
        y += 20;
    }
    if (kind == ePanel::Oil) {
        Field(r, 52, y, 23460, 1050);
        AirPanelSetReal(r, 52, t->Light);
        AIAddInvertButton(r, 54, 62, y, 19, 0, "");
        AISetButtonName(r, 54, 4, "%s", GetLocalString(23260));
        Slider(r, 53, y);
        y += 20;
    }
    Flat(r, 18, y, 23253);
    Connection(r, 17, y, t->ConAspect);
    Field(r, 15, y, 23453, 1050);
    AirPanelSetInt(r, 15, t->Aspect);
    Slider(r, 16, y);
    y += 20;
    Flat(r, 23, y, 23254);
    Connection(r, 22, y, t->ConAngle);
    Field(r, 20, y, 23454, 1051);
    AirPanelSetInt(r, 20, t->Angle);
    Slider(r, 21, y);
    y += 20;
    Check(r, 40, y, 23255, 23455, t->StepOn);
    Field(r, 41, y, 23403, 1050);
    AirPanelSetReal(r, 41, t->StepValue);
    Slider(r, 42, y);
    y += 20;
    Check(r, 50, y, 23256, 23456, t->Dry);
    y += 20;
    if (kind == ePanel::Air) {
        Check(r, 51, y, 23257, 23457, t->Header.UseGradient);
        AIAddInvertButton(r, 52, 84, y, 90, 0, nullptr);
        Info(r, 52, 23404);
        AISetRightButtonMode(r, 52, 1);
        AirTraceGradient(ctx);
        y += 20;
    }
    AIAddActionButton(r, 60, 62, y, 112, 0, GetLocalString(23258));
    AISetButtonInfoEx(r, 60, GetLocalString(23458), "ResetTool");
}

int AirPanelMessage(HReq* req, int message, void* data)
{
    Airbrush16Tool* t = Tool(req);
    auto* g = static_cast<AIGadgetMsg*>(data);
    switch (message) {
    case kAIMsgAskClose:
        CloseEditProfile();
        if (t && t->Panel == req)
            t->Panel = nullptr;
        return 1;
    case kAIMsgValidateText: {
        auto* m = static_cast<AITextMsg*>(data);
        const bool oil = t && PanelOf(t) == ePanel::Oil;
        if (m && (m->id == 15 || m->id == 20 || m->id == 30 || m->id == 35))
            AITextFilterIntegerPositif(m->text);
        else if (m && (m->id == 25 || m->id == 41 || (oil && m->id == 52)))
            AITextFilterReelPositif(m->text);
        return 1;
    }
    case kAIMsgGadgetDown: {
        int result = 1;
        if (g && t)
            GadgetDown(req, t, g, result);
        return result;
    }
    case kAIMsgGadgetUp:
        if (!g || !t)
            return 1;
        GadgetUp(req, t, g);
        Settle(t);
        return 1;
    case kAIMsgMiniSlider:
        if (!g || !t)
            return 1;
        MiniSlider(req, t, g);
        Settle(t);
        return 1;
    default:
        return 1;
    }
}
