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
#include "tools/brushes/maskpanel.h"
#include "tools/brushes/panelrows.h"
#include "tools/brushes/oil.h"
#include "tools/brushes/warp.h"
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

// The family's panels: the oil brush's adds grain and light rows, the warp
// brush's has no opacity and no gradient.
enum class ePanel { Air, Oil, Warp };

ePanel PanelOf(const Airbrush16Tool* t)
{
    return t->Kind == &kOilbrushKind ? ePanel::Oil : t->Kind == &kWarpbrushKind ? ePanel::Warp : ePanel::Air;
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

void LightChanged(HReq* req, Airbrush16Tool* t, double light)
{
    t->Light = std::clamp(light, 1.0, 100.0);
    AirPanelSetReal(req, 52, t->Light);
    if (t->Header.Dry)
        t->Header.Dry(Context(req), 0);
}

void GrainRow(HReq* r, Airbrush16Tool* t, int y)
{
    AIAddFlatButton(r, 46, 7, y, 50, 0, "");
    AISetButtonName(r, 46, 2, "%s", GetLocalString(23280));
    AIAddPopupButton(r, 45, 62, y, 112, 0, "");
    Info(r, 45, 23480);
    ChangeGrainName(r, t->Grain);
}

void LightRow(HReq* r, Airbrush16Tool* t, int y)
{
    Field(r, 52, y, 23460, 1050);
    AirPanelSetReal(r, 52, t->Light);
    AIAddInvertButton(r, 54, 62, y, 19, 0, "");
    AISetButtonName(r, 54, 4, "%s", GetLocalString(23260));
    Slider(r, 53, y);
}

void GradientRow(HReq* r, ToolContext* ctx, Airbrush16Tool* t, int y)
{
    Check(r, 51, y, 23257, 23457, t->Header.UseGradient);
    AIAddInvertButton(r, 52, 84, y, 90, 0, nullptr);
    Info(r, 52, 23404);
    AISetRightButtonMode(r, 52, 1);
    AirTraceGradient(ctx);
}

void GadgetDown(HReq* req, Airbrush16Tool* t, AIGadgetMsg* g, int& result)
{
    switch (g->id) {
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
    default: break;
    }
}

void MiniSlider(HReq* req, Airbrush16Tool* t, AIGadgetMsg* g)
{
    if (g->id == 53 && PanelOf(t) == ePanel::Oil)
        LightChanged(req, t, std::floor(t->Light) + g->step);
}

MaskPanelKind<Airbrush16Tool> KindOf(Airbrush16Tool const& t)
{
    const ePanel panel = PanelOf(&t);
    MaskPanelKind<Airbrush16Tool> kind;
    kind.changeProfile = AirChangeProfile;
    kind.opacity = panel != ePanel::Warp;
    kind.opacityLabel = panel == ePanel::Oil ? 37 : 38;
    // The oil brush's dry rebuilds its tables.
    kind.opacityFillsTable = panel != ePanel::Oil;
    kind.realField = panel == ePanel::Oil ? 52 : 0;
    if (panel == ePanel::Oil) {
        kind.beforeSize = GrainRow;
        kind.afterOpacity = LightRow;
    }
    if (panel == ePanel::Air)
        kind.afterDry = GradientRow;
    kind.down = GadgetDown;
    kind.up = GadgetUp;
    kind.slider = MiniSlider;
    return kind;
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

RGBABlock* AirMaskImage(Airbrush16Tool* tool, int size, int* scale)
{
    return MaskImage(tool, size, scale);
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

void AirChangeProfile(void* data)
{
    auto* tool = static_cast<Airbrush16Tool*>(data);
    if (PanelOf(tool) == ePanel::Warp)
        tool->GrainSeed = std::rand();
    MaskProfileFollows(tool);
}

void EditAirTool(ToolContext* ctx)
{
    MaskEditTool(ctx, AirPanelMessage, KindOf);
}

int AirPanelMessage(HReq* req, int message, void* data)
{
    return MaskPanelMessage(req, message, data, KindOf);
}
