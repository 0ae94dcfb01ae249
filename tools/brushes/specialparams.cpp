#include "tools/brushes/specialparams.h"

#include "tools/brushes/maskparams.h"
#include "tools/brushes/special.h"

namespace {

// Every section this brush writes holds its name: one without is damaged and
// refused, the tool left as it was.
MaskSettingsKind<Specialbrush16Tool> KindOf(Specialbrush16Tool const*)
{
    MaskSettingsKind<Specialbrush16Tool> kind;
    kind.scriptWord = "vl_specialbrush";
    kind.nameRequired = true;
    return kind;
}

} // namespace

int SpecialSaveParam(NewTool* tool, cConfigPrefs* prefs, char const* section)
{
    return MaskSaveParam(tool, prefs, section, KindOf);
}

int SpecialLoadParam(NewTool* tool, cConfigPrefs* prefs, char const* section)
{
    return MaskLoadParam(tool, prefs, section, KindOf);
}

void SpecialResetParam(NewTool* tool)
{
    if (Specialbrush16Tool* t = AsSpecialbrush(tool))
        MaskResetParam(t, {20.0, 50, 100, 0, 0}, nullptr);
}

int SpecialToolCMD(NewTool* tool, char const* command, char* replyText, int replySize)
{
    return MaskToolCMD(tool, command, replyText, replySize, KindOf);
}
