#include "tools/brushes/brushparams.h"
#include "core/textnumber.h"
#include "tools/commandwords.h"

#include "core/clocale.h"
#include "core/mbstring.h"
#include "core/profile.h"
#include "core/wstring.h"
#include "tools/brushes/airbrush.h"
#include "tools/brushes/brusheditpanel.h"
#include "tools/brushes/oil.h"
#include "tools/brushes/warp.h"
#include "tools/brushes/paramtext.h"
#include "tools/drawmodes.h"
#include "tools/penconnection.h"
#include "tools/scriptreply.h"
#include "tools/tooldry.h"
#include "tools/toolhooks.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <strings.h>

namespace {

using nParamText::ConnectionName;
using nParamText::ProfileText;


constexpr int kValueSize = 512;
constexpr int kWordSize = kCommandWordSize;

cWString W(char const* text)
{
    return cWString(text, cWString::eDefault);
}

// The keys in the order they are written and read.
enum class eKind { kReal, kInt, kStepVal };
struct Key {
    char const* name;
    eKind kind;
    double Airbrush16Tool::*real;
    int Airbrush16Tool::*integer;
    char const* format = "%.2f"; // reals
};
const Key kKeys[] = {
    {"Radius", eKind::kReal, &Airbrush16Tool::Radius, nullptr},
    {"Power", eKind::kInt, nullptr, &Airbrush16Tool::Power},
    {"Opacity", eKind::kInt, nullptr, &Airbrush16Tool::Opacity},
    {"Dry", eKind::kInt, nullptr, &Airbrush16Tool::Dry},
    {"Angle", eKind::kInt, nullptr, &Airbrush16Tool::Angle},
    {"Aspect", eKind::kInt, nullptr, &Airbrush16Tool::Aspect},
    {"StepOn", eKind::kInt, nullptr, &Airbrush16Tool::StepOn},
    {"StepVal", eKind::kStepVal, &Airbrush16Tool::StepValue, nullptr},
    {"ConAspect", eKind::kInt, nullptr, &Airbrush16Tool::ConAspect},
    {"ConAngle", eKind::kInt, nullptr, &Airbrush16Tool::ConAngle},
    {"ConPower", eKind::kInt, nullptr, &Airbrush16Tool::ConPower},
    {"ConSize", eKind::kInt, nullptr, &Airbrush16Tool::ConSize},
};
const Key kOilKeys[] = {
    {"Radius", eKind::kReal, &Airbrush16Tool::Radius, nullptr, "%f"},
    {"Power", eKind::kInt, nullptr, &Airbrush16Tool::Power},
    {"Grain", eKind::kInt, nullptr, &Airbrush16Tool::Grain},
    {"Dry", eKind::kInt, nullptr, &Airbrush16Tool::Dry},
    {"Opacity", eKind::kInt, nullptr, &Airbrush16Tool::Opacity},
    {"Angle", eKind::kInt, nullptr, &Airbrush16Tool::Angle},
    {"Aspect", eKind::kInt, nullptr, &Airbrush16Tool::Aspect},
    {"StepOn", eKind::kInt, nullptr, &Airbrush16Tool::StepOn},
    {"StepVal", eKind::kStepVal, &Airbrush16Tool::StepValue, nullptr, "%f"},
    {"Light", eKind::kReal, &Airbrush16Tool::Light, nullptr, "%f"},
    {"ConAspect", eKind::kInt, nullptr, &Airbrush16Tool::ConAspect},
    {"ConAngle", eKind::kInt, nullptr, &Airbrush16Tool::ConAngle},
    {"ConPower", eKind::kInt, nullptr, &Airbrush16Tool::ConPower},
    {"ConSize", eKind::kInt, nullptr, &Airbrush16Tool::ConSize},
};
const Key kWarpKeys[] = {
    {"Radius", eKind::kReal, &Airbrush16Tool::Radius, nullptr},
    {"Power", eKind::kInt, nullptr, &Airbrush16Tool::Power},
    {"Grain", eKind::kInt, nullptr, &Airbrush16Tool::Grain},
    {"Dry", eKind::kInt, nullptr, &Airbrush16Tool::Dry},
    {"Opacity", eKind::kInt, nullptr, &Airbrush16Tool::Opacity},
    {"Angle", eKind::kInt, nullptr, &Airbrush16Tool::Angle},
    {"Aspect", eKind::kInt, nullptr, &Airbrush16Tool::Aspect},
    {"StepOn", eKind::kInt, nullptr, &Airbrush16Tool::StepOn},
    {"StepVal", eKind::kStepVal, &Airbrush16Tool::StepValue, nullptr},
    {"ConAspect", eKind::kInt, nullptr, &Airbrush16Tool::ConAspect},
    {"ConAngle", eKind::kInt, nullptr, &Airbrush16Tool::ConAngle},
    {"ConPower", eKind::kInt, nullptr, &Airbrush16Tool::ConPower},
    {"ConSize", eKind::kInt, nullptr, &Airbrush16Tool::ConSize},
};

struct KeyList {
    Key const* keys;
    std::size_t count;
};

KeyList KeysOf(Airbrush16Tool const* t)
{
    if (IsOilbrush(t))
        return {kOilKeys, std::size(kOilKeys)};
    if (IsWarpbrush(t))
        return {kWarpKeys, std::size(kWarpKeys)};
    return {kKeys, std::size(kKeys)};
}

// The oil and warp brushes have their own modes and no gradient.
bool HasGradient(Airbrush16Tool const* t)
{
    return !IsOilbrush(t) && !IsWarpbrush(t);
}

bool Exact(char const* word, char const* name)
{
    return strcasecmp(word, name) == 0;
}

bool Prefix(char const* word, char const* name, int n)
{
    return strncasecmp(word, name, std::size_t(n)) == 0;
}

void ProfileChanged(Airbrush16Tool* t)
{
    if (!HasGradient(t))
        t->GrainSeed = std::rand();
    DrawAirMask(t, 1, 1, 1);
    AirPanelDrawLUT(t);
    AirPanelDrawMask(t);
}

void Backup(Airbrush16Tool* t, cScriptReply& reply)
{
    std::string name = t->Header.Name ? t->Header.Name : "";
    std::replace(name.begin(), name.end(), '"', '\'');
    char const* mode = ToolGetDrawModeNameI18N(&t->Header);
    const bool oil = IsOilbrush(t), warp = IsWarpbrush(t);
    reply.Add(t->Kind->scriptWord);
    reply.Add(" ");
    if (oil)
        reply.Add(ScriptFormat("grain %d ", t->Grain));
    reply.Add(ScriptFormat("mode \"%s\" ", mode ? mode : ""));
    reply.Add("name \"" + name + "\" ");
    reply.Add(ScriptFormat("size %f power %d ", t->Radius, t->Power));
    if (!warp)
        reply.Add(ScriptFormat("opacity %d ", t->Opacity));
    reply.Add(ScriptFormat("aspect %d angle %d step %f dry %d ", t->Aspect, t->Angle, t->StepOn * t->StepValue, t->Dry));
    if (!oil)
        reply.Add(ScriptFormat("gradient %d ", t->Header.UseGradient));
    reply.Add("con_size " + ConnectionName(t->ConSize) + " ");
    reply.Add("con_power " + ConnectionName(t->ConPower) + " ");
    reply.Add("con_angle " + ConnectionName(t->ConAngle) + " ");
    reply.Add("con_aspect " + ConnectionName(t->ConAspect) + " ");
    reply.Add("profile \"" + ProfileText(t->Profile) + "\" ");
}

} // namespace

int AirFormat(char* buffer, int size, char const* format, ...)
{
    if (!buffer || size < 1)
        return 0;
    nOS::cCLocale c;
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, std::size_t(size), format, args);
    va_end(args);
    return std::clamp(n, 0, size - 1);
}

int AirSaveParam(NewTool* tool, cConfigPrefs* prefs, char const* section)
{
    Airbrush16Tool* t = AsAirbrush(tool);
    if (!t || !section)
        return 0;
    const cWString s = W(section);
    // The name, which the tool bins show, goes with the settings.
    nToolHooks::SaveConfigPrefsString(prefs, s, L"Name", W(tool->Name ? tool->Name : ""));
    const KeyList keys = KeysOf(t);
    for (std::size_t i = 0; i < keys.count; ++i) {
        const Key& k = keys.keys[i];
        const std::string v = k.integer ? ScriptFormat("%d", t->*k.integer) : ScriptFormat(k.format, t->*k.real);
        nToolHooks::SaveConfigPrefsString(prefs, s, W(k.name), W(v.c_str()));
    }
    if (HasGradient(t))
        nToolHooks::SaveConfigPrefsString(prefs, s, L"Gradient", W(ScriptFormat("%d", tool->UseGradient).c_str()));
    nToolHooks::SaveConfigPrefsString(prefs, s, L"Mode", W(ScriptFormat("%d", tool->DrawMode).c_str()));
    if (cFileConfig* file = nToolHooks::FileConfig(prefs))
        t->Profile->SaveSub(file, s, cWString());
    return 1;
}

int AirLoadParam(NewTool* tool, cConfigPrefs* prefs, char const* section)
{
    Airbrush16Tool* t = AsAirbrush(tool);
    if (!t || !section)
        return 0;
    const cWString s = W(section);
    char value[kValueSize];
    auto read = [&](char const* key, std::string const& def) {
        value[0] = 0;
        nToolHooks::LoadConfigPrefsString(prefs, s, W(key), value, W(def.c_str()), sizeof value);
        value[sizeof value - 1] = 0;
    };
    read("Name", tool->Name ? tool->Name : "");
    if (value[0] && (!tool->Name || std::strcmp(value, tool->Name) != 0))
        if (char* name = ToolStrDup(value)) {
            std::free(tool->Name);
            tool->Name = name;
        }
    const KeyList keys = KeysOf(t);
    for (std::size_t i = 0; i < keys.count; ++i) {
        const Key& k = keys.keys[i];
        read(k.name, k.integer ? ScriptFormat("%d", t->*k.integer) : ScriptFormat(k.format, t->*k.real));
        if (k.integer)
            t->*k.integer = TextInt(value);
        else
            t->*k.real = TextReal(value);
        if (k.kind == eKind::kStepVal) {
            const double d = t->StepOn * (t->StepValue * t->Radius / 100);
            t->StepDistance = t->Kind->wholeLoadedStep ? std::floor(t->StepOn * t->StepValue * t->Radius / 100) : d;
        }
    }
    if (HasGradient(t)) {
        read("Gradient", ScriptFormat("%d", tool->UseGradient));
        tool->UseGradient = TextInt(value);
    }
    read("Mode", ScriptFormat("%d", tool->DrawMode));
    tool->DrawMode = TextInt(value);
    if (cFileConfig* file = nToolHooks::FileConfig(prefs))
        (void)t->Profile->LoadSub(file, s, cWString()); // none stored: the curve stays
    DrawAirMask(t, 1, 1, 1);
    // The oil and warp brushes leave their tables for the next dry.
    if (HasGradient(t))
        AirFillTable(t);
    return 1;
}

void AirResetParam(NewTool* tool)
{
    Airbrush16Tool* t = AsAirbrush(tool);
    if (!t)
        return;
    HReq* p = t->Panel;
    const AirbrushKind& kind = *t->Kind;
    t->Radius = kind.radius;
    AirPanelSetReal(p, 25, t->Radius);
    t->Power = kind.power;
    AirPanelSetInt(p, 30, t->Power);
    t->Opacity = kind.opacity;
    AirPanelSetInt(p, 35, t->Opacity);
    t->ConAspect = 0;
    SetTConnectionButton(p, 17, 0);
    t->ConAngle = 0;
    SetTConnectionButton(p, 22, 0);
    t->ConPower = kind.conPower;
    SetTConnectionButton(p, 32, t->ConPower);
    t->ConSize = 0;
    SetTConnectionButton(p, 27, 0);
    t->Aspect = 100;
    AirPanelSetInt(p, 15, t->Aspect);
    t->Angle = 0;
    AirPanelSetInt(p, 20, t->Angle);
    t->StepOn = 1;
    AirPanelCheck(p, 40, 1);
    t->Dry = 0;
    AirPanelCheck(p, 50, 0);
    tool->UseGradient = 0;
    AirPanelCheck(p, 51, 0);
    AirPanelTraceGradient(t);
    ToolDry(3);
    t->StepValue = 12.5;
    AirPanelSetReal(p, 41, t->StepValue);
    t->StepDistance = t->Radius * t->StepValue / 100;
    t->Profile->Reset();
    AirPanelProfileReset(t);
    DrawAirMask(t, 1, 1, 1);
    AirFillTable(t);
    AirPanelDrawMask(t);
}

int AirToolCMD(NewTool* tool, char const* command, char* replyText, int replySize)
{
    cScriptReply reply(replyText, replySize);
    Airbrush16Tool* t = AsAirbrush(tool);
    if (!t || !command)
        return 0;
    char const* p = command;
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    const bool oil = IsOilbrush(t), warp = IsWarpbrush(t);
    if (std::isdigit(static_cast<unsigned char>(*p))) {
        reply.Add(ScriptFormat(oil ? "r %.2f " : "size %.2f ", t->Radius));
        t->Radius = std::clamp(TextReal(p), 1.0, 100.0);
        AirPanelSetReal(t->Panel, 25, t->Radius);
        while (std::isdigit(static_cast<unsigned char>(*p)))
            ++p;
    }
    if (strcasecmp(p, "backup") == 0) {
        Backup(t, reply);
        return 1;
    }
    cCommandWords const words = ThreadCommandWords();
    char* const word = words.first;
    char* const arg = words.second;
    if (!word || !arg)
        return 0;
    arg[0] = 0;
    HReq* panel = t->Panel;
    while (*p) {
        char const* next = ParseToolCMD(p, word, kWordSize);
        if (!next)
            break;
        p = next;
        if (char const* after = ParseToolCMD(p, arg, kWordSize))
            p = after;
        if (Exact(word, "reset")) {
            if (tool->ResetParam)
                tool->ResetParam(tool);
        } else if (Exact(word, "mode")) {
            char const* mode = ToolGetDrawModeNameI18N(tool);
            reply.Add(ScriptFormat("mode \"%s\" ", mode ? mode : ""));
            ToolCMDDrawMode(tool, arg);
        } else if (Exact(word, "saveprofile")) {
            const int ok = t->Profile->Save(W(arg)) ? 1 : 0;
            reply.Add(ScriptFormat("saveprof %d ", ok));
        } else if (Exact(word, "profile")) {
            t->Profile->FromString(W(arg));
            ProfileChanged(t);
            reply.Add("profile \"" + ProfileText(t->Profile) + "\" ");
        } else if (Exact(word, "loadprofile")) {
            const int ok = t->Profile->Load(W(arg)) ? 1 : 0;
            ProfileChanged(t);
            reply.Add(ScriptFormat("loadprof %d ", ok));
        } else if (Prefix(word, "size", 4)) {
            reply.Add(ScriptFormat("size %f ", t->Radius));
            const double v = TextReal(arg);
            t->Radius = std::isnan(v) ? 1.0 : std::clamp(v, 1.0, 1000.0);
            AirPanelSetReal(panel, 25, t->Radius);
        } else if (Prefix(word, "power", 5)) {
            reply.Add(ScriptFormat("power %d ", t->Power));
            t->Power = std::clamp(TextInt(arg), 1, 100);
            AirPanelSetInt(panel, 30, t->Power);
        } else if (!warp && Prefix(word, "opacity", 7)) {
            reply.Add(ScriptFormat("opacity %d ", t->Opacity));
            t->Opacity = std::clamp(TextInt(arg), 1, 100);
            AirFillTable(t);
            AirPanelSetInt(panel, 35, t->Opacity);
            if (oil)
                ToolDry(0);
        } else if (Prefix(word, "aspect", 6)) {
            reply.Add(ScriptFormat("aspect %d ", t->Aspect));
            t->Aspect = std::clamp(TextInt(arg), 1, 100);
            AirPanelSetInt(panel, 15, t->Aspect);
        } else if (Prefix(word, "angle", 5)) {
            reply.Add(ScriptFormat("angle %d ", t->Angle));
            t->Angle = TextInt(arg) % 360;
            AirPanelSetInt(panel, 20, t->Angle);
        } else if (Prefix(word, "step", 4)) {
            reply.Add(ScriptFormat("step %f ", t->StepOn * t->StepValue));
            const double v = TextReal(arg);
            if (v != 0.0 && !std::isnan(v)) {
                t->StepOn = 1;
                t->StepValue = std::max(v, 0.0);
                AirPanelSetReal(panel, 41, t->StepValue);
                AirPanelCheck(panel, 40, 1);
            } else {
                t->StepOn = 0;
                AirPanelCheck(panel, 40, 0);
            }
            if (oil)
                t->StepDistance = t->StepOn ? t->Radius * t->StepValue / 100 : 0.0;
        } else if (Prefix(word, "dry", 3)) {
            reply.Add(ScriptFormat("dry %d ", t->Dry));
            t->Dry = TextInt(arg) != 0;
            AirPanelCheck(panel, 50, t->Dry);
        } else if (oil && Prefix(word, "grain", 4)) {
            reply.Add(ScriptFormat("grain %d ", t->Grain));
            t->Grain = std::clamp(TextInt(arg), 0, 3);
            ChangeGrainName(panel, t->Grain);
            AirPanelDrawMask(t);
        } else if (oil && Prefix(word, "light", 5)) {
            reply.Add(ScriptFormat("light %f ", t->Light));
            const double v = TextReal(arg);
            t->Light = std::isnan(v) ? 1.0 : std::clamp(v, 1.0, 100.0);
            AirPanelSetReal(panel, 52, t->Light);
            ToolDry(0);
        } else if (!oil && !warp && Prefix(word, "gradient", 4)) {
            reply.Add(ScriptFormat("gradient %d ", tool->UseGradient));
            tool->UseGradient = TextInt(arg) != 0;
            AirPanelCheck(panel, 51, tool->UseGradient);
            ToolDry(3);
        } else if (Prefix(word, "con_size", 8)) {
            reply.Add("con_size " + ConnectionName(t->ConSize) + " ");
            t->ConSize = MakeTConnection(arg);
            SetTConnectionButton(panel, 27, t->ConSize);
        } else if (Prefix(word, "con_power", 8)) {
            reply.Add("con_power " + ConnectionName(t->ConPower) + " ");
            t->ConPower = MakeTConnection(arg);
            SetTConnectionButton(panel, 32, t->ConPower);
        } else if (Prefix(word, "con_angle", 8)) {
            reply.Add("con_angle " + ConnectionName(t->ConAngle) + " ");
            t->ConAngle = MakeTConnection(arg);
            SetTConnectionButton(panel, 22, t->ConAngle);
        } else if (Prefix(word, "con_aspect", 8)) {
            reply.Add("con_aspect " + ConnectionName(t->ConAspect) + " ");
            t->ConAspect = MakeTConnection(arg);
            SetTConnectionButton(panel, 17, t->ConAspect);
        }
    }
    // The oil brush rebuilds its dab after the line and the warp brush
    // neither: both keep the step distance until it is next recomputed.
    if (oil)
        DrawAirMask(t, 1, 1, 1);
    else if (!warp)
        AirStepDistance(t);
    return 1;
}
