#include "tools/brushes/brushparams.h"

#include "core/clocale.h"
#include "core/textnumber.h"
#include "tools/brushes/airbrush.h"
#include "tools/brushes/brusheditpanel.h"
#include "tools/brushes/maskparams.h"
#include "tools/brushes/oil.h"
#include "tools/brushes/warp.h"
#include "tools/scriptreply.h"
#include "tools/tooldry.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace {

using Key = MaskKey<Airbrush16Tool>;

const Key kOilKeys[] = {
    {"Radius", &Airbrush16Tool::Radius, nullptr, "%f"},
    {"Power", nullptr, &Airbrush16Tool::Power},
    {"Grain", nullptr, &Airbrush16Tool::Grain},
    {"Dry", nullptr, &Airbrush16Tool::Dry},
    {"Opacity", nullptr, &Airbrush16Tool::Opacity},
    {"Angle", nullptr, &Airbrush16Tool::Angle},
    {"Aspect", nullptr, &Airbrush16Tool::Aspect},
    {"StepOn", nullptr, &Airbrush16Tool::StepOn},
    {"StepVal", &Airbrush16Tool::StepValue, nullptr, "%f"},
    {"Light", &Airbrush16Tool::Light, nullptr, "%f"},
    {"ConAspect", nullptr, &Airbrush16Tool::ConAspect},
    {"ConAngle", nullptr, &Airbrush16Tool::ConAngle},
    {"ConPower", nullptr, &Airbrush16Tool::ConPower},
    {"ConSize", nullptr, &Airbrush16Tool::ConSize},
};
const Key kWarpKeys[] = {
    {"Radius", &Airbrush16Tool::Radius, nullptr},
    {"Power", nullptr, &Airbrush16Tool::Power},
    {"Grain", nullptr, &Airbrush16Tool::Grain},
    {"Dry", nullptr, &Airbrush16Tool::Dry},
    {"Opacity", nullptr, &Airbrush16Tool::Opacity},
    {"Angle", nullptr, &Airbrush16Tool::Angle},
    {"Aspect", nullptr, &Airbrush16Tool::Aspect},
    {"StepOn", nullptr, &Airbrush16Tool::StepOn},
    {"StepVal", &Airbrush16Tool::StepValue, nullptr},
    {"ConAspect", nullptr, &Airbrush16Tool::ConAspect},
    {"ConAngle", nullptr, &Airbrush16Tool::ConAngle},
    {"ConPower", nullptr, &Airbrush16Tool::ConPower},
    {"ConSize", nullptr, &Airbrush16Tool::ConSize},
};

void ProfileChanged(Airbrush16Tool* t)
{
    // The oil and warp brushes' grain follows a new curve too.
    if (IsOilbrush(t) || IsWarpbrush(t))
        t->GrainSeed = std::rand();
    MaskProfileFollows(t);
}

bool OwnWord(Airbrush16Tool* t, char const* word, char const* arg, cScriptReply& reply)
{
    using nMaskParams::Prefix;
    HReq* panel = t->Panel;
    const bool oil = IsOilbrush(t), warp = IsWarpbrush(t);
    if (oil && Prefix(word, "grain", 4)) {
        reply.Add(ScriptFormat("grain %d ", t->Grain));
        t->Grain = std::clamp(TextInt(arg), 0, 3);
        ChangeGrainName(panel, t->Grain);
        MaskPanelDrawMask(t);
    } else if (oil && Prefix(word, "light", 5)) {
        reply.Add(ScriptFormat("light %f ", t->Light));
        t->Light = std::clamp(TextReal(arg), 1.0, 100.0);
        AirPanelSetReal(panel, 52, t->Light);
        ToolDry(0);
    } else if (!oil && !warp && Prefix(word, "gradient", 4)) {
        reply.Add(ScriptFormat("gradient %d ", t->Header.UseGradient));
        t->Header.UseGradient = TextInt(arg) != 0;
        AirPanelCheck(panel, 51, t->Header.UseGradient);
        ToolDry(3);
    } else {
        return false;
    }
    return true;
}

void DryAll(Airbrush16Tool*)
{
    ToolDry(0);
}

void OilStep(Airbrush16Tool* t)
{
    t->StepDistance = t->StepOn ? t->Radius * t->StepValue / 100 : 0.0;
}

void OilLine(Airbrush16Tool* t)
{
    DrawAirMask(t, 1, 1, 1);
}

void OilGrain(Airbrush16Tool const* t, cScriptReply& reply)
{
    reply.Add(ScriptFormat("grain %d ", t->Grain));
}

// The oil and warp brushes have their own keys, modes and no gradient; the oil
// brush rebuilds its dab after a command line and the warp brush neither: both
// keep the step distance until it is next recomputed.
MaskSettingsKind<Airbrush16Tool> KindOf(Airbrush16Tool const* t)
{
    const bool oil = IsOilbrush(t), warp = IsWarpbrush(t);
    MaskSettingsKind<Airbrush16Tool> kind;
    kind.scriptWord = t->Kind->scriptWord;
    if (oil) {
        kind.keys = kOilKeys;
        kind.keyCount = std::size(kOilKeys);
    } else if (warp) {
        kind.keys = kWarpKeys;
        kind.keyCount = std::size(kWarpKeys);
    }
    kind.gradientKey = kind.fillOnLoad = !oil && !warp;
    kind.wholeLoadedStep = t->Kind->wholeLoadedStep;
    kind.opacityWord = !warp;
    kind.gradientBackup = !oil;
    kind.leadingSize = true;
    kind.lastValueStays = true;
    kind.leadingReply = oil ? "r %.2f " : "size %.2f ";
    kind.profileChanged = ProfileChanged;
    kind.word = OwnWord;
    if (oil) {
        kind.afterOpacity = DryAll;
        kind.afterStep = OilStep;
        kind.afterLine = OilLine;
        kind.backupFront = OilGrain;
    } else if (warp) {
        kind.afterLine = nullptr;
    }
    return kind;
}

void ResetGradient(Airbrush16Tool* t)
{
    t->Header.UseGradient = 0;
    AirPanelCheck(t->Panel, 51, 0);
    AirPanelTraceGradient(t);
    ToolDry(3);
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
    return MaskSaveParam(tool, prefs, section, KindOf);
}

int AirLoadParam(NewTool* tool, cConfigPrefs* prefs, char const* section)
{
    return MaskLoadParam(tool, prefs, section, KindOf);
}

void AirResetParam(NewTool* tool)
{
    if (Airbrush16Tool* t = AsAirbrush(tool)) {
        const AirbrushKind& kind = *t->Kind;
        MaskResetParam(t, {kind.radius, kind.power, kind.opacity, kind.conPower, 1}, ResetGradient);
    }
}

int AirToolCMD(NewTool* tool, char const* command, char* replyText, int replySize)
{
    return MaskToolCMD(tool, command, replyText, replySize, KindOf);
}
