// The settings the mask brushes share (maskbrush.h): their configuration keys,
// reset values, script command words and backup line. A family's own keys,
// words and steps come in through its MaskSettingsKind.
#pragma once

#include "core/profile.h"
#include "core/textnumber.h"
#include "core/wstring.h"
#include "tools/brushes/maskpanel.h"
#include "tools/brushes/paramtext.h"
#include "tools/commandwords.h"
#include "tools/drawmodes.h"
#include "tools/penconnection.h"
#include "tools/scriptreply.h"
#include "tools/toolhooks.h"

#include <array>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <string>
#include <strings.h>
#include <type_traits>

// One configuration key: a real or an int field of the record.
template <class B>
struct MaskKey {
    char const* name;
    double B::*real;
    int B::*integer;
    char const* format = "%.2f"; // reals
};

// The keys both families write, in the order they are written and read.
template <class B>
inline const std::array<MaskKey<B>, 12> kMaskKeys = {{
    {"Radius", &B::Radius, nullptr},
    {"Power", nullptr, &B::Power},
    {"Opacity", nullptr, &B::Opacity},
    {"Dry", nullptr, &B::Dry},
    {"Angle", nullptr, &B::Angle},
    {"Aspect", nullptr, &B::Aspect},
    {"StepOn", nullptr, &B::StepOn},
    {"StepVal", MaskBrushTraits<B>::kStepValue, nullptr},
    {"ConAspect", nullptr, &B::ConAspect},
    {"ConAngle", nullptr, &B::ConAngle},
    {"ConPower", nullptr, &B::ConPower},
    {"ConSize", nullptr, &B::ConSize},
}};

// How a family's tool keeps and takes its settings besides the shared ones.
template <class B>
struct MaskSettingsKind {
    char const* scriptWord = "";                 // the backup line's first word
    MaskKey<B> const* keys = kMaskKeys<B>.data(); // the configuration keys, in order
    std::size_t keyCount = kMaskKeys<B>.size();
    bool nameRequired = false;    // a section without its name is damaged: refused, the tool untouched
    bool gradientKey = false;     // the "Gradient" key is kept
    bool wholeLoadedStep = false; // a loaded step distance is truncated to pixels
    bool fillOnLoad = true;       // a load refills the opacity table
    bool opacityWord = true;      // the "opacity" word, and its place in the backup line
    bool gradientBackup = true;   // the backup line holds "gradient"
    bool leadingSize = false;     // a number before the words sets the size (1 .. 100)
    bool lastValueStays = false;  // a word at the end of the line takes the value before it, else an empty one
    char const* leadingReply = "size %.2f ";
    void (*profileChanged)(B* t) = MaskProfileFollows<B>;
    // The family's own words, tried after the shared ones: true when taken.
    bool (*word)(B* t, char const* word, char const* arg, cScriptReply& reply) = nullptr;
    void (*afterOpacity)(B* t) = nullptr;
    void (*afterStep)(B* t) = nullptr;
    void (*afterLine)(B* t) = MaskBrushTraits<B>::Spacing; // once the words are run
    void (*backupFront)(B const* t, cScriptReply& reply) = nullptr; // after the first word
};

// The reset values of a family's brush.
struct MaskDefaults {
    double radius;
    int power;
    int opacity;
    int conPower;
    int stepOn;
};

namespace nMaskParams {

inline cWString W(char const* text)
{
    return cWString(text, cWString::eDefault);
}

inline bool Exact(char const* word, char const* name)
{
    return strcasecmp(word, name) == 0;
}

inline bool Prefix(char const* word, char const* name, int n)
{
    return strncasecmp(word, name, std::size_t(n)) == 0;
}

inline std::string ModeName(NewTool* tool)
{
    char const* mode = ToolGetDrawModeNameI18N(tool);
    return mode ? mode : "";
}

template <class B>
std::string Formatted(B const* t, MaskKey<B> const& k)
{
    return k.integer ? ScriptFormat("%d", t->*k.integer) : ScriptFormat(k.format, t->*k.real);
}

// The line that sets the tool back as it is when run as a command.
template <class B>
void Backup(B* t, cScriptReply& reply, MaskSettingsKind<B> const& kind)
{
    using nParamText::ConnectionName;
    std::string name = t->Header.Name ? t->Header.Name : "";
    // A quote in the name would end the phrase early when the line is replayed.
    std::replace(name.begin(), name.end(), '"', '\'');
    reply.Add(kind.scriptWord);
    reply.Add(" ");
    if (kind.backupFront)
        kind.backupFront(t, reply);
    reply.Add("mode \"" + ModeName(&t->Header) + "\" ");
    reply.Add("name \"" + name + "\" ");
    reply.Add(ScriptFormat("size %f power %d ", t->Radius, t->Power));
    if (kind.opacityWord)
        reply.Add(ScriptFormat("opacity %d ", t->Opacity));
    reply.Add(ScriptFormat("aspect %d angle %d step %f dry %d ", t->Aspect, t->Angle,
                           t->StepOn * (t->*MaskBrushTraits<B>::kStepValue), t->Dry));
    if (kind.gradientBackup)
        reply.Add(ScriptFormat("gradient %d ", t->Header.UseGradient));
    reply.Add("con_size " + ConnectionName(t->ConSize) + " ");
    reply.Add("con_power " + ConnectionName(t->ConPower) + " ");
    reply.Add("con_angle " + ConnectionName(t->ConAngle) + " ");
    reply.Add("con_aspect " + ConnectionName(t->ConAspect) + " ");
    reply.Add("profile \"" + nParamText::ProfileText(t->Profile) + "\" ");
}

} // namespace nMaskParams

// The family's kind of a record of it.
template <class B>
using MaskKindOf = MaskSettingsKind<B> (*)(B const* t);

template <class B>
int MaskSaveParam(NewTool* tool, cConfigPrefs* prefs, char const* section, MaskKindOf<B> kindOf)
{
    using nMaskParams::W;
    B* t = MaskBrushTraits<B>::Of(tool);
    if (!t || !section)
        return 0;
    const MaskSettingsKind<B> kind = kindOf(t);
    const cWString s = W(section);
    // The name, which the tool bins show, goes with the settings.
    nToolHooks::SaveConfigPrefsString(prefs, s, L"Name", W(tool->Name ? tool->Name : ""));
    for (std::size_t i = 0; i < kind.keyCount; ++i)
        nToolHooks::SaveConfigPrefsString(prefs, s, W(kind.keys[i].name),
                                          W(nMaskParams::Formatted(t, kind.keys[i]).c_str()));
    if (kind.gradientKey)
        nToolHooks::SaveConfigPrefsString(prefs, s, L"Gradient", W(ScriptFormat("%d", tool->UseGradient).c_str()));
    nToolHooks::SaveConfigPrefsString(prefs, s, L"Mode", W(ScriptFormat("%d", tool->DrawMode).c_str()));
    if (cFileConfig* file = nToolHooks::FileConfig(prefs))
        t->Profile->SaveSub(file, s, cWString());
    return 1;
}

// Missing keys keep the field; values are taken unchecked, as stored.
template <class B>
int MaskLoadParam(NewTool* tool, cConfigPrefs* prefs, char const* section, MaskKindOf<B> kindOf)
{
    using nMaskParams::W;
    using T = MaskBrushTraits<B>;
    B* t = T::Of(tool);
    if (!t || !section)
        return 0;
    const MaskSettingsKind<B> kind = kindOf(t);
    const cWString s = W(section);
    char value[512];
    auto read = [&](char const* key, std::string const& def) {
        value[0] = 0;
        nToolHooks::LoadConfigPrefsString(prefs, s, W(key), value, W(def.c_str()), sizeof value);
        value[sizeof value - 1] = 0;
    };
    read("Name", kind.nameRequired ? "" : tool->Name ? tool->Name : "");
    if (kind.nameRequired && !value[0])
        return 0;
    if (value[0] && (!tool->Name || std::strcmp(value, tool->Name) != 0))
        if (char* name = ToolStrDup(value)) {
            std::free(tool->Name);
            tool->Name = name;
        }
    for (std::size_t i = 0; i < kind.keyCount; ++i) {
        const MaskKey<B>& k = kind.keys[i];
        read(k.name, nMaskParams::Formatted(t, k));
        if (k.integer)
            t->*k.integer = TextInt(value);
        else
            t->*k.real = TextReal(value);
        if (k.real == T::kStepValue) {
            const double v = t->*T::kStepValue;
            t->*T::kStepDistance = kind.wholeLoadedStep ? std::floor(t->StepOn * v * t->Radius / 100)
                                                        : t->StepOn * (v * t->Radius / 100);
        }
    }
    if (kind.gradientKey) {
        read("Gradient", ScriptFormat("%d", tool->UseGradient));
        tool->UseGradient = TextInt(value);
    }
    read("Mode", ScriptFormat("%d", tool->DrawMode));
    tool->DrawMode = TextInt(value);
    if (cFileConfig* file = nToolHooks::FileConfig(prefs))
        (void)t->Profile->LoadSub(file, s, cWString()); // none: the curve stays
    MaskDrawMask(t, 1, 1, 1);
    if (kind.fillOnLoad)
        T::FillTable(t);
    return 1;
}

// The reset values, the panel following; afterDry (when given) resets the
// family's own settings once dry is off, before the spacing and the curve.
template <class B>
void MaskResetParam(B* t, MaskDefaults const& d, void (*afterDry)(std::type_identity_t<B>* t))
{
    using T = MaskBrushTraits<B>;
    HReq* p = t->*T::kPanel;
    t->Radius = d.radius;
    AirPanelSetReal(p, 25, t->Radius);
    t->Power = d.power;
    AirPanelSetInt(p, 30, t->Power);
    t->Opacity = d.opacity;
    AirPanelSetInt(p, 35, t->Opacity);
    t->ConAspect = 0;
    SetTConnectionButton(p, 17, 0);
    t->ConAngle = 0;
    SetTConnectionButton(p, 22, 0);
    t->ConPower = d.conPower;
    SetTConnectionButton(p, 32, t->ConPower);
    t->ConSize = 0;
    SetTConnectionButton(p, 27, 0);
    t->Aspect = 100;
    AirPanelSetInt(p, 15, t->Aspect);
    t->Angle = 0;
    AirPanelSetInt(p, 20, t->Angle);
    t->StepOn = d.stepOn;
    AirPanelCheck(p, 40, t->StepOn);
    t->Dry = 0;
    AirPanelCheck(p, 50, 0);
    if (afterDry)
        afterDry(t);
    t->*T::kStepValue = 12.5;
    AirPanelSetReal(p, 41, t->*T::kStepValue);
    t->*T::kStepDistance = t->Radius * t->*T::kStepValue / 100;
    t->Profile->Reset();
    MaskPanelProfileReset(t);
    MaskDrawMask(t, 1, 1, 1);
    T::FillTable(t);
    MaskPanelDrawMask(t);
}

// Runs the words of a script command; replies go into replyText (replySize
// bytes, cut to fit), each word's old value, so that the reply run again puts
// it back. Returns 1, or 0 without a brush of the family or without words.
template <class B>
int MaskToolCMD(NewTool* tool, char const* command, char* replyText, int replySize, MaskKindOf<B> kindOf)
{
    using namespace nMaskParams;
    using nParamText::ConnectionName;
    using T = MaskBrushTraits<B>;
    cScriptReply reply(replyText, replySize);
    B* t = T::Of(tool);
    if (!t || !command)
        return 0;
    const MaskSettingsKind<B> kind = kindOf(t);
    char const* p = command;
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    HReq* panel = t->*T::kPanel;
    if (kind.leadingSize && std::isdigit(static_cast<unsigned char>(*p))) {
        reply.Add(ScriptFormat(kind.leadingReply, t->Radius));
        t->Radius = std::clamp(TextReal(p), 1.0, 100.0);
        AirPanelSetReal(panel, 25, t->Radius);
        while (std::isdigit(static_cast<unsigned char>(*p)))
            ++p;
    }
    if (strcasecmp(p, "backup") == 0) {
        Backup(t, reply, kind);
        return 1;
    }
    cCommandWords const words = ThreadCommandWords();
    char* const word = words.first;
    char* const arg = words.second;
    if (!word || !arg)
        return 0;
    double& stepValue = t->*T::kStepValue;
    arg[0] = 0;
    while (*p) {
        char const* next = ParseToolCMD(p, word, kCommandWordSize);
        if (!next)
            break;
        p = next;
        if (!kind.lastValueStays)
            arg[0] = 0;
        if (char const* after = ParseToolCMD(p, arg, kCommandWordSize))
            p = after;
        if (Exact(word, "reset")) {
            if (tool->ResetParam)
                tool->ResetParam(tool);
        } else if (Exact(word, "mode")) {
            reply.Add("mode \"" + ModeName(tool) + "\" ");
            ToolCMDDrawMode(tool, arg);
        } else if (Exact(word, "saveprofile")) {
            reply.Add(ScriptFormat("saveprof %d ", t->Profile->Save(W(arg)) ? 1 : 0));
        } else if (Exact(word, "loadprofile")) {
            const int ok = t->Profile->Load(W(arg)) ? 1 : 0;
            kind.profileChanged(t);
            reply.Add(ScriptFormat("loadprof %d ", ok));
        } else if (Exact(word, "profile")) {
            t->Profile->FromString(W(arg));
            kind.profileChanged(t);
            reply.Add("profile \"" + nParamText::ProfileText(t->Profile) + "\" ");
        } else if (Prefix(word, "size", 4)) {
            reply.Add(ScriptFormat("size %f ", t->Radius));
            t->Radius = MaskClampRadius(TextReal(arg));
            AirPanelSetReal(panel, 25, t->Radius);
        } else if (Prefix(word, "power", 5)) {
            reply.Add(ScriptFormat("power %d ", t->Power));
            t->Power = std::clamp(TextInt(arg), 1, 100);
            AirPanelSetInt(panel, 30, t->Power);
        } else if (kind.opacityWord && Prefix(word, "opacity", 7)) {
            reply.Add(ScriptFormat("opacity %d ", t->Opacity));
            t->Opacity = std::clamp(TextInt(arg), 1, 100);
            T::FillTable(t);
            AirPanelSetInt(panel, 35, t->Opacity);
            if (kind.afterOpacity)
                kind.afterOpacity(t);
        } else if (Prefix(word, "aspect", 6)) {
            reply.Add(ScriptFormat("aspect %d ", t->Aspect));
            t->Aspect = std::clamp(TextInt(arg), 1, 100);
            AirPanelSetInt(panel, 15, t->Aspect);
        } else if (Prefix(word, "angle", 5)) {
            reply.Add(ScriptFormat("angle %d ", t->Angle));
            t->Angle = TextInt(arg) % 360;
            AirPanelSetInt(panel, 20, t->Angle);
        } else if (Prefix(word, "step", 4)) {
            reply.Add(ScriptFormat("step %f ", t->StepOn * stepValue));
            const double v = TextReal(arg);
            if (v != 0.0) {
                t->StepOn = 1;
                stepValue = std::max(v, 0.0);
                AirPanelSetReal(panel, 41, stepValue);
                AirPanelCheck(panel, 40, 1);
            } else {
                t->StepOn = 0;
                AirPanelCheck(panel, 40, 0);
            }
            if (kind.afterStep)
                kind.afterStep(t);
        } else if (Prefix(word, "dry", 3)) {
            reply.Add(ScriptFormat("dry %d ", t->Dry));
            t->Dry = TextInt(arg) != 0;
            AirPanelCheck(panel, 50, t->Dry);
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
        } else if (kind.word) {
            kind.word(t, word, arg, reply);
        }
    }
    if (kind.afterLine)
        kind.afterLine(t);
    return 1;
}
