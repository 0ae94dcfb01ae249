#include "tools/brushes/pentoolpanel.h"

#include "blend/toolcontext.h"
#include "colour/gradient.h"
#include "core/clocale.h"
#include "core/localstring.h"
#include "core/textnumber.h"
#include "core/wstring.h"
#include "project/himage.h"
#include "raster/pointdevice.h"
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
#include "tools/brushes/pentool.h"
#include "tools/brushes/proportional.h"
#include "tools/brushes/panelrows.h"
#include "tools/brushes/paramtext.h"
#include "tools/drawmodes.h"
#include "tools/penconnection.h"
#include "tools/scriptreply.h"
#include "tools/tooldry.h"
#include "tools/toolhooks.h"
#include "tools/toolsettings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

using namespace nBrushPanel;

namespace {

using nParamText::ConnectionName;


constexpr int kWordSize = 4096;

cWString W(char const* text)
{
    return cWString(text, cWString::eDefault);
}

bool Prefix(char const* word, char const* name, int n)
{
    return strncasecmp(word, name, std::size_t(n)) == 0;
}

void SetRadius(PenFamily& f, double value, double lowest)
{
    *f.radius = std::clamp(value, lowest, 1000.0);
    AirPanelSetReal(*f.panel, 25, *f.radius);
}

void SetPower(PenFamily& f, int value)
{
    *f.power = std::clamp(value, 1, 100);
    AirPanelSetInt(*f.panel, 30, *f.power);
}

void SetOpacity(PenFamily& f, int value)
{
    *f.opacity = std::clamp(value, 1, 100);
    AirPanelSetInt(*f.panel, 35, *f.opacity);
    PenFillTable(f.table, *f.opacity);
}

void DryTool(PenFamily& f, ToolContext* ctx)
{
    if (f.header->Dry && ctx && ctx->Tool == f.header)
        f.header->Dry(ctx, 0);
}

void Backup(PenFamily& f, cScriptReply& reply)
{
    std::string name = f.header->Name ? f.header->Name : "";
    std::replace(name.begin(), name.end(), '"', '\'');
    char const* mode = ToolGetDrawModeNameI18N(f.header);
    reply.Add(f.scriptWord);
    reply.Add(" ");
    reply.Add(ScriptFormat("mode \"%s\" ", mode ? mode : ""));
    reply.Add("name \"" + name + "\" ");
    if (f.radius)
        reply.Add(ScriptFormat("size %f ", *f.radius));
    reply.Add(ScriptFormat("power %d opacity %d dry %d aaliasing %d gradient %d ", *f.power, *f.opacity, *f.dry,
                     *f.aliasing, f.header->UseGradient));
    if (f.conSize)
        reply.Add("con_size " + ConnectionName(*f.conSize) + " ");
    reply.Add("con_power " + ConnectionName(*f.conPower) + " ");
}

void ChangeSize(ToolContext* ctx, int which, int sign)
{
    PenFamily f;
    if (!ctx || !PenFamilyOf(ctx->Tool, &f))
        return;
    if (which == 0 && f.radius) {
        *f.radius = std::clamp(*f.radius + 0.5 * sign, 0.1, 1000.0);
        AirPanelSetReal(*f.panel, 25, *f.radius);
    } else if (which == 1) {
        *f.power = std::clamp(*f.power + sign, 0, 100);
        AirPanelSetInt(*f.panel, 30, *f.power);
    }
}

// The pen panels' connection button sits one pixel further left, one wider.
void PenConnectionRow(HReq* r, int id, int y, int code)
{
    AIAddDragButton(r, id, 61, y, 20, 0, "");
    SetTConnectionButton(r, id, code);
    Info(r, id, 23402);
}

void GadgetUp(HReq* req, PenFamily& f, AIGadgetMsg* g)
{
    ToolContext* ctx = Context(req);
    switch (g->id) {
    case 25:
        if (f.radius)
            SetRadius(f, AITextButtonReal(req, 25), 0.1);
        break;
    case 30: SetPower(f, AITextButtonInt(req, 30, -1000000, 1000000)); break;
    case 35:
        SetOpacity(f, AITextButtonInt(req, 35, -1000000, 1000000));
        DryTool(f, ctx);
        break;
    case 50:
        *f.dry = !*f.dry;
        AirPanelCheck(req, 50, *f.dry);
        DryTool(f, ctx);
        break;
    case 51:
        f.header->UseGradient = !f.header->UseGradient;
        AirPanelCheck(req, 51, f.header->UseGradient);
        ToolDry(3);
        break;
    case 52:
        if (f.header->UseGradient && g->buttons == 2)
            nToolHooks::KeyAction("Key_OpenGradient");
        break;
    case 53:
        *f.aliasing = !*f.aliasing;
        AirPanelCheck(req, 53, *f.aliasing);
        DryTool(f, ctx);
        break;
    case 60:
        if (f.header->ResetParam)
            f.header->ResetParam(f.header);
        break;
    default: break;
    }
}

void MiniSlider(HReq* req, PenFamily& f, AIGadgetMsg* g)
{
    const int k = g->step;
    switch (g->id) {
    case 26:
        if (f.radius)
            SetRadius(f, *f.radius + k * 0.5, 0.5);
        break;
    case 31: SetPower(f, *f.power + k); break;
    case 37:
        SetOpacity(f, *f.opacity + k);
        DryTool(f, Context(req));
        break;
    default: break;
    }
}

} // namespace

bool PenFamilyOf(NewTool* tool, PenFamily* out)
{
    if (Penbrush16Tool* t = AsPen(tool)) {
        *out = PenFamily{tool,       &t->Radius,        &t->ConSize, &t->Power,        &t->Opacity,
                         &t->Dry,    &t->Aliasing,      &t->ConPower, &t->EraseOnBlend, &t->Panel,
                         t->OpacityTable, "vl_penbrush", 147};
        return true;
    }
    if (Propbrush16Tool* t = AsProp(tool)) {
        *out = PenFamily{tool,       nullptr,      nullptr,      &t->Power,        &t->Opacity,
                         &t->Dry,    &t->Aliasing, &t->ConPower, &t->EraseOnBlend, &t->Panel,
                         t->OpacityTable, "vl_propelling", 127};
        return true;
    }
    return false;
}

void PenFillTable(unsigned char* table, int opacity)
{
    const double o = std::clamp(opacity, 0, 100) * 0.01;
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<unsigned char>(i * o);
}

int PenFamilySaveParam(NewTool* tool, cConfigPrefs* prefs, char const* section)
{
    PenFamily f;
    if (!PenFamilyOf(tool, &f) || !section)
        return 0;
    const cWString s = W(section);
    auto put = [&](char const* key, std::string const& v) {
        nToolHooks::SaveConfigPrefsString(prefs, s, W(key), W(v.c_str()));
    };
    // The name, which the tool bins show, goes with the settings.
    put("Name", tool->Name ? tool->Name : "");
    if (f.radius)
        put("Radius", ScriptFormat("%.2f", *f.radius));
    put("Power", ScriptFormat("%d", *f.power));
    put("Opacity", ScriptFormat("%d", *f.opacity));
    put("Dry", ScriptFormat("%d", *f.dry));
    put("ConPower", ScriptFormat("%d", *f.conPower));
    if (f.conSize)
        put("ConSize", ScriptFormat("%d", *f.conSize));
    put("Gradient", ScriptFormat("%d", tool->UseGradient));
    put("Aliasing", ScriptFormat("%d", *f.aliasing));
    put("Mode", ScriptFormat("%d", tool->DrawMode));
    return 1;
}

int PenFamilyLoadParam(NewTool* tool, cConfigPrefs* prefs, char const* section)
{
    PenFamily f;
    if (!PenFamilyOf(tool, &f) || !section)
        return 0;
    const cWString s = W(section);
    char value[512];
    auto read = [&](char const* key, std::string const& def) {
        value[0] = 0;
        nToolHooks::LoadConfigPrefsString(prefs, s, W(key), value, W(def.c_str()), sizeof value);
        value[sizeof value - 1] = 0;
    };
    auto integer = [&](char const* key, int* field) {
        read(key, ScriptFormat("%d", *field));
        *field = TextInt(value);
    };
    read("Name", tool->Name ? tool->Name : "");
    if (value[0] && (!tool->Name || std::strcmp(value, tool->Name) != 0))
        if (char* name = ToolStrDup(value)) {
            std::free(tool->Name);
            tool->Name = name;
        }
    if (f.radius) {
        read("Radius", ScriptFormat("%.2f", *f.radius));
        *f.radius = TextReal(value);
    }
    integer("Power", f.power);
    integer("Opacity", f.opacity);
    integer("Dry", f.dry);
    integer("ConPower", f.conPower);
    if (f.conSize)
        integer("ConSize", f.conSize);
    integer("Gradient", &tool->UseGradient);
    integer("Aliasing", f.aliasing);
    integer("Mode", &tool->DrawMode);
    PenFillTable(f.table, *f.opacity);
    return 1;
}

void PenFamilyResetParam(NewTool* tool)
{
    PenFamily f;
    if (!PenFamilyOf(tool, &f))
        return;
    HReq* p = *f.panel;
    if (f.radius) {
        *f.radius = 5.0;
        AirPanelSetReal(p, 25, 5.0);
    }
    *f.power = 100;
    AirPanelSetInt(p, 30, 100);
    *f.opacity = 100;
    AirPanelSetInt(p, 35, 100);
    *f.conPower = 10;
    SetTConnectionButton(p, 32, 10);
    if (f.conSize) {
        *f.conSize = 10;
        SetTConnectionButton(p, 27, 10);
    }
    tool->UseGradient = 0;
    AirPanelCheck(p, 51, 0);
    if (p)
        PenTraceGradient(Context(p));
    ToolDry(3);
    *f.aliasing = 1;
    AirPanelCheck(p, 53, 1);
    *f.dry = 0;
    AirPanelCheck(p, 50, 0);
    PenFillTable(f.table, *f.opacity);
}

int PenFamilyToolCMD(NewTool* tool, char const* command, char* replyText, int replySize)
{
    cScriptReply reply(replyText, replySize);
    PenFamily f;
    if (!PenFamilyOf(tool, &f) || !command)
        return 0;
    char const* p = command;
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    if (f.radius && std::isdigit(static_cast<unsigned char>(*p))) {
        reply.Add(ScriptFormat("size %.2f ", *f.radius));
        *f.radius = std::clamp(TextReal(p), 0.5, 100.0);
        AirPanelSetReal(*f.panel, 25, *f.radius);
        while (std::isdigit(static_cast<unsigned char>(*p)))
            ++p;
    }
    if (strcasecmp(p, "backup") == 0) {
        Backup(f, reply);
        return 1;
    }
    std::string word(kWordSize, '\0'), arg(kWordSize, '\0');
    HReq* panel = *f.panel;
    while (*p) {
        char const* next = ParseToolCMD(p, word.data(), kWordSize);
        if (!next)
            break;
        p = next;
        arg[0] = 0;
        if (char const* after = ParseToolCMD(p, arg.data(), kWordSize))
            p = after;
        char const* k = word.c_str();
        char const* v = arg.c_str();
        if (strcasecmp(k, "reset") == 0) {
            PenFamilyResetParam(tool);
        } else if (strcasecmp(k, "mode") == 0) {
            char const* mode = ToolGetDrawModeNameI18N(tool);
            reply.Add(ScriptFormat("mode \"%s\" ", mode ? mode : ""));
            ToolCMDDrawMode(tool, v);
        } else if (f.radius && Prefix(k, "size", 4)) {
            reply.Add(ScriptFormat("size %f ", *f.radius));
            SetRadius(f, TextReal(v), 0.1);
        } else if (Prefix(k, "power", 5)) {
            reply.Add(ScriptFormat("power %d ", *f.power));
            SetPower(f, TextInt(v));
        } else if (Prefix(k, "opacity", 7)) {
            reply.Add(ScriptFormat("opacity %d ", *f.opacity));
            SetOpacity(f, TextInt(v));
        } else if (Prefix(k, "dry", 3)) {
            reply.Add(ScriptFormat("dry %d ", *f.dry));
            *f.dry = TextInt(v) != 0;
            AirPanelCheck(panel, 50, *f.dry);
        } else if (Prefix(k, "aaliasing", f.radius ? 3 : 5)) {
            reply.Add(ScriptFormat("aaliasing %d ", *f.aliasing));
            *f.aliasing = TextInt(v) != 0;
            AirPanelCheck(panel, 53, *f.aliasing);
        } else if (Prefix(k, "gradient", 4)) {
            reply.Add(ScriptFormat("gradient %d ", tool->UseGradient));
            tool->UseGradient = TextInt(v) != 0;
            AirPanelCheck(panel, 51, tool->UseGradient);
            ToolDry(3);
        } else if (f.conSize && Prefix(k, "con_size", 8)) {
            reply.Add("con_size " + ConnectionName(*f.conSize) + " ");
            *f.conSize = MakeTConnection(v);
            SetTConnectionButton(panel, 27, *f.conSize);
        } else if (Prefix(k, "con_power", 8)) {
            reply.Add("con_power " + ConnectionName(*f.conPower) + " ");
            *f.conPower = MakeTConnection(v);
            SetTConnectionButton(panel, 32, *f.conPower);
        }
    }
    return 1;
}

void PenFamilyIncrease(ToolContext* ctx, int which)
{
    ChangeSize(ctx, which, 1);
}

void PenFamilyDecrease(ToolContext* ctx, int which)
{
    ChangeSize(ctx, which, -1);
}

int PenFamilyInfoSizeText(NewTool* tool, char* buffer, int size)
{
    PenFamily f;
    if (!PenFamilyOf(tool, &f) || !buffer || size < 1)
        return 0;
    if (f.radius)
        AirFormat(buffer, size, "%.1f", *f.radius);
    else
        AirFormat(buffer, size, "%d", *f.power);
    return 1;
}

void PenFamilyDown(ToolContext* ctx, cPointDevice* sample, int)
{
    PenFamily f;
    if (!ctx || !sample || !PenFamilyOf(ctx->Tool, &f))
        return;
    *f.eraseOnBlend = (sample->Buttons & 2) && *f.dry ? 1 : 0;
}

void PenFamilyUp(ToolContext* ctx, cPointDevice*, int)
{
    PenFamily f;
    if (ctx && PenFamilyOf(ctx->Tool, &f) && *f.dry && f.header->Dry)
        f.header->Dry(ctx, 0);
}

void PenTraceGradient(ToolContext* ctx)
{
    PenFamily f;
    if (!ctx || !PenFamilyOf(ctx->Tool, &f) || !*f.panel)
        return;
    if (f.header->UseGradient && ctx->GradientColor) {
        if (RGBABlock* image = AirGradientImage(ctx->GradientColor))
            AIChangeButtonImage(*f.panel, 52, image, 4);
    } else {
        AIChangeButtonImage(*f.panel, 52, nullptr, 0);
    }
}

void EditPenTool(ToolContext* ctx)
{
    PenFamily f;
    if (!ctx || !PenFamilyOf(ctx->Tool, &f))
        return;
    if (*f.panel) {
        AIReqToFront(*f.panel, 1);
        return;
    }
    HReq* r = AIOpenToolReq(f.panelHeight, PenPanelMessage);
    *f.panel = r;
    if (!r)
        return;
    r->userData = ctx;
    std::string title = GetLocalString(23200);
    title += " : ";
    title += f.header->Name ? f.header->Name : "";
    AIRenameReq(r, title.c_str());
    int y = 5;
    if (f.radius) {
        Flat(r, 28, y, 23250);
        PenConnectionRow(r, 27, y, *f.conSize);
        Field(r, 25, y, 23450, 0);
        AirPanelSetReal(r, 25, *f.radius);
        AIAddMiniSlider(r, 26, 155, y, "");
        y += 20;
    }
    Flat(r, 33, y, 23251);
    PenConnectionRow(r, 32, y, *f.conPower);
    Field(r, 30, y, 23451, 1050);
    AirPanelSetInt(r, 30, *f.power);
    AIAddMiniSlider(r, 31, 155, y, "");
    y += 20;
    Field(r, 35, y, 23452, 1050);
    AirPanelSetInt(r, 35, *f.opacity);
    AIAddInvertButton(r, 36, 62, y, 19, 0, "");
    AISetButtonName(r, 36, 4, "%s", GetLocalString(23252));
    AIAddMiniSlider(r, 37, 155, y, "");
    y += 20;
    Check(r, 50, y, 23256, 23456, *f.dry);
    y += 20;
    Check(r, 51, y, 23257, 23457, f.header->UseGradient);
    AIAddInvertButton(r, 52, 84, y, 90, 0, nullptr);
    Info(r, 52, 23404);
    AISetRightButtonMode(r, 52, 1);
    PenTraceGradient(ctx);
    y += 20;
    Check(r, 53, y, 23259, 23459, *f.aliasing);
    y += 20;
    AIAddActionButton(r, 60, 62, y, 112, 0, GetLocalString(23258));
    AISetButtonInfoEx(r, 60, GetLocalString(23458), "ResetTool");
}

int PenPanelMessage(HReq* req, int message, void* data)
{
    PenFamily f;
    const bool have = PenFamilyOf(Context(req)->Tool, &f);
    auto* g = static_cast<AIGadgetMsg*>(data);
    switch (message) {
    case kAIMsgAskClose:
        if (have && *f.panel == req)
            *f.panel = nullptr;
        return 1;
    case kAIMsgValidateText: {
        auto* m = static_cast<AITextMsg*>(data);
        if (!m)
            return 1;
        // The proportional brush's fields take positive reals, read as integers.
        const bool proportional = have && !f.radius;
        if (m->id == 25 || (proportional && (m->id == 30 || m->id == 35)))
            AITextFilterReelPositif(m->text);
        else if (m->id == 30 || m->id == 35)
            AITextFilterIntegerPositif(m->text);
        return 1;
    }
    case kAIMsgGadgetDown:
        if (!g || !have)
            return 1;
        if (g->id == 32 || (g->id == 27 && f.conSize)) {
            int& code = g->id == 32 ? *f.conPower : *f.conSize;
            code = GetTConnectionMode(code);
            SetTConnectionButton(req, g->id, code);
            return 0;
        }
        if (g->id == 52 && f.header->UseGradient && g->buttons == 1)
            ChooseGradient();
        return 1;
    case kAIMsgGadgetUp:
        if (g && have && g->id >= 25 && g->id <= 60)
            GadgetUp(req, f, g);
        return 1;
    case kAIMsgMiniSlider:
        if (g && have)
            MiniSlider(req, f, g);
        return 1;
    default: return 1;
    }
}
