#include "tools/brushes/specialparams.h"
#include "core/textnumber.h"
#include "tools/commandwords.h"

#include "core/clocale.h"
#include "core/mbstring.h"
#include "core/profile.h"
#include "core/wstring.h"
#include "tools/brushes/special.h"
#include "tools/brushes/specialpanel.h"
#include "tools/brushes/paramtext.h"
#include "tools/drawmodes.h"
#include "tools/penconnection.h"
#include "tools/scriptreply.h"
#include "tools/toolhooks.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

namespace {

using nParamText::ConnectionName;
using nParamText::ProfileText;


constexpr int kWordSize = kCommandWordSize;

cWString W(char const* text)
{
    return cWString(text, cWString::eDefault);
}

std::string ModeName(NewTool* tool)
{
    char const* mode = ToolGetDrawModeNameI18N(tool);
    return mode ? mode : "";
}

// The keys in the order they are written and read.
struct Key {
    char const* name;
    double Specialbrush16Tool::*real;
    int Specialbrush16Tool::*integer;
};
const Key kKeys[] = {
    {"Radius", &Specialbrush16Tool::Radius, nullptr},
    {"Power", nullptr, &Specialbrush16Tool::Power},
    {"Opacity", nullptr, &Specialbrush16Tool::Opacity},
    {"Dry", nullptr, &Specialbrush16Tool::Dry},
    {"Angle", nullptr, &Specialbrush16Tool::Angle},
    {"Aspect", nullptr, &Specialbrush16Tool::Aspect},
    {"StepOn", nullptr, &Specialbrush16Tool::StepOn},
    {"StepVal", &Specialbrush16Tool::StepVal, nullptr},
    {"ConAspect", nullptr, &Specialbrush16Tool::ConAspect},
    {"ConAngle", nullptr, &Specialbrush16Tool::ConAngle},
    {"ConPower", nullptr, &Specialbrush16Tool::ConPower},
    {"ConSize", nullptr, &Specialbrush16Tool::ConSize},
};

std::string Formatted(Specialbrush16Tool const* t, Key const& k)
{
    return k.integer ? ScriptFormat("%d", t->*k.integer) : ScriptFormat("%.2f", t->*k.real);
}

bool Exact(char const* word, char const* name)
{
    return strcasecmp(word, name) == 0;
}

bool Prefix(char const* word, char const* name, int n)
{
    return strncasecmp(word, name, std::size_t(n)) == 0;
}

void ProfileChanged(Specialbrush16Tool* t)
{
    SpecialPanelDrawLUT(t);
    DrawSpecialMask(t, 1, 1, 1);
    SpecialPanelDrawMask(t);
}

void Backup(Specialbrush16Tool* t, cScriptReply& reply)
{
    std::string name = t->Header.Name ? t->Header.Name : "";
    // A quote in the name would end the phrase early when the line is replayed.
    std::replace(name.begin(), name.end(), '"', '\'');
    reply.Add("vl_specialbrush ");
    reply.Add("mode \"" + ModeName(&t->Header) + "\" ");
    reply.Add("name \"" + name + "\" ");
    reply.Add(ScriptFormat("size %f ", t->Radius));
    reply.Add(ScriptFormat("power %d opacity %d aspect %d angle %d ", t->Power, t->Opacity, t->Aspect, t->Angle));
    reply.Add(ScriptFormat("step %f ", t->StepOn * t->StepVal));
    reply.Add(ScriptFormat("dry %d ", t->Dry));
    reply.Add(ScriptFormat("gradient %d ", t->Header.UseGradient));
    reply.Add("con_size " + ConnectionName(t->ConSize) + " ");
    reply.Add("con_power " + ConnectionName(t->ConPower) + " ");
    reply.Add("con_angle " + ConnectionName(t->ConAngle) + " ");
    reply.Add("con_aspect " + ConnectionName(t->ConAspect) + " ");
    reply.Add("profile \"" + ProfileText(t->Profile) + "\" ");
}

} // namespace

int SpecialSaveParam(NewTool* tool, cConfigPrefs* prefs, char const* section)
{
    Specialbrush16Tool* t = AsSpecialbrush(tool);
    if (!t || !section)
        return 0;
    const cWString s = W(section);
    // The name, which the tool bins show, goes with the settings.
    nToolHooks::SaveConfigPrefsString(prefs, s, L"Name", W(tool->Name ? tool->Name : ""));
    for (Key const& k : kKeys)
        nToolHooks::SaveConfigPrefsString(prefs, s, W(k.name), W(Formatted(t, k).c_str()));
    nToolHooks::SaveConfigPrefsString(prefs, s, L"Mode", W(ScriptFormat("%d", tool->DrawMode).c_str()));
    if (cFileConfig* file = nToolHooks::FileConfig(prefs))
        t->Profile->SaveSub(file, s, cWString());
    return 1;
}

int SpecialLoadParam(NewTool* tool, cConfigPrefs* prefs, char const* section)
{
    Specialbrush16Tool* t = AsSpecialbrush(tool);
    if (!t || !section)
        return 0;
    const cWString s = W(section);
    char value[512];
    auto read = [&](char const* key, std::string const& def) {
        value[0] = 0;
        nToolHooks::LoadConfigPrefsString(prefs, s, W(key), value, W(def.c_str()), sizeof value);
        value[sizeof value - 1] = 0;
    };
    // Every section this brush writes holds its name: one without is damaged
    // and refused, the tool left as it was.
    read("Name", "");
    if (!value[0])
        return 0;
    if (!tool->Name || std::strcmp(value, tool->Name) != 0)
        if (char* name = ToolStrDup(value)) {
            std::free(tool->Name);
            tool->Name = name;
        }
    for (Key const& k : kKeys) {
        read(k.name, Formatted(t, k));
        if (k.integer)
            t->*k.integer = TextInt(value);
        else
            t->*k.real = TextReal(value);
        if (k.real == &Specialbrush16Tool::StepVal)
            t->Step = t->StepVal * t->Radius / 100 * t->StepOn;
    }
    read("Mode", ScriptFormat("%d", tool->DrawMode));
    tool->DrawMode = TextInt(value);
    if (cFileConfig* file = nToolHooks::FileConfig(prefs))
        (void)t->Profile->LoadSub(file, s, cWString()); // none stored: the curve stays
    DrawSpecialMask(t, 1, 1, 1);
    SpecialFillTable(t);
    return 1;
}

void SpecialResetParam(NewTool* tool)
{
    Specialbrush16Tool* t = AsSpecialbrush(tool);
    if (!t)
        return;
    HReq* p = t->PanelReq;
    t->Radius = 20.0;
    SpecialPanelSetReal(p, 25, t->Radius);
    t->Power = 50;
    SpecialPanelSetInt(p, 30, t->Power);
    t->Opacity = 100;
    SpecialPanelSetInt(p, 35, t->Opacity);
    t->ConAspect = 0;
    SetTConnectionButton(p, 17, 0);
    t->ConAngle = 0;
    SetTConnectionButton(p, 22, 0);
    t->ConPower = 0;
    SetTConnectionButton(p, 32, 0);
    t->ConSize = 0;
    SetTConnectionButton(p, 27, 0);
    t->Aspect = 100;
    SpecialPanelSetInt(p, 15, t->Aspect);
    t->Angle = 0;
    SpecialPanelSetInt(p, 20, t->Angle);
    t->StepOn = 0;
    SpecialPanelCheck(p, 40, 0);
    t->Dry = 0;
    SpecialPanelCheck(p, 50, 0);
    t->StepVal = 12.5;
    SpecialPanelSetReal(p, 41, t->StepVal);
    t->Step = t->Radius * t->StepVal / 100;
    t->Profile->Reset();
    SpecialPanelProfileReset(t);
    DrawSpecialMask(t, 1, 1, 1);
    SpecialFillTable(t);
}

int SpecialToolCMD(NewTool* tool, char const* command, char* replyText, int replySize)
{
    cScriptReply reply(replyText, replySize);
    Specialbrush16Tool* t = AsSpecialbrush(tool);
    if (!t || !command)
        return 0;
    char const* p = command;
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    if (strcasecmp(p, "backup") == 0) {
        Backup(t, reply);
        return 1;
    }
    cCommandWords const words = ThreadCommandWords();
    char* const word = words.first;
    char* const arg = words.second;
    if (!word || !arg)
        return 0;
    HReq* panel = t->PanelReq;
    while (*p) {
        char const* next = ParseToolCMD(p, word, kWordSize);
        if (!next)
            break;
        p = next;
        // A word at the end of the line has an empty value.
        arg[0] = 0;
        if (char const* after = ParseToolCMD(p, arg, kWordSize))
            p = after;
        if (Exact(word, "reset")) {
            SpecialResetParam(tool);
        } else if (Exact(word, "mode")) {
            reply.Add("mode \"" + ModeName(tool) + "\" ");
            ToolCMDDrawMode(tool, arg);
        } else if (Exact(word, "saveprofile")) {
            reply.Add(ScriptFormat("saveprof %d ", t->Profile->Save(W(arg)) ? 1 : 0));
        } else if (Exact(word, "loadprofile")) {
            const int ok = t->Profile->Load(W(arg)) ? 1 : 0;
            ProfileChanged(t);
            reply.Add(ScriptFormat("loadprof %d ", ok));
        } else if (Exact(word, "profile")) {
            t->Profile->FromString(W(arg));
            ProfileChanged(t);
            reply.Add("profile \"" + ProfileText(t->Profile) + "\" ");
        } else if (Prefix(word, "size", 4)) {
            reply.Add(ScriptFormat("size %f ", t->Radius));
            t->Radius = SpecialClampRadius(TextReal(arg));
            SpecialPanelSetReal(panel, 25, t->Radius);
        } else if (Prefix(word, "power", 5)) {
            reply.Add(ScriptFormat("power %d ", t->Power));
            t->Power = std::clamp(TextInt(arg), 1, 100);
            SpecialPanelSetInt(panel, 30, t->Power);
        } else if (Prefix(word, "opacity", 7)) {
            reply.Add(ScriptFormat("opacity %d ", t->Opacity));
            t->Opacity = std::clamp(TextInt(arg), 1, 100);
            SpecialPanelSetInt(panel, 35, t->Opacity);
            SpecialFillTable(t);
        } else if (Prefix(word, "aspect", 6)) {
            reply.Add(ScriptFormat("aspect %d ", t->Aspect));
            t->Aspect = std::clamp(TextInt(arg), 1, 100);
            SpecialPanelSetInt(panel, 15, t->Aspect);
        } else if (Prefix(word, "angle", 5)) {
            reply.Add(ScriptFormat("angle %d ", t->Angle));
            t->Angle = TextInt(arg) % 360;
            SpecialPanelSetInt(panel, 20, t->Angle);
        } else if (Prefix(word, "step", 4)) {
            reply.Add(ScriptFormat("step %f ", t->StepOn * t->StepVal));
            const double v = TextReal(arg);
            if (v == 0.0) {
                t->StepOn = 0;
                SpecialPanelCheck(panel, 40, 0);
            } else {
                t->StepOn = 1;
                t->StepVal = std::max(v, 0.0);
                SpecialPanelSetReal(panel, 41, t->StepVal);
                SpecialPanelCheck(panel, 40, 1);
            }
            SpecialStepDistance(t);
        } else if (Prefix(word, "dry", 3)) {
            reply.Add(ScriptFormat("dry %d ", t->Dry));
            t->Dry = TextInt(arg) != 0;
            SpecialPanelCheck(panel, 50, t->Dry);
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
    // The spacing follows a new radius as well.
    SpecialStepDistance(t);
    return 1;
}
