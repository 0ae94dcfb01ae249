/*
 * Names the path interpolation modes and lets the user pick one from a popup, using consecutive
 * text numbers, so mode 2 has text 25892.
 */
#include "core/localstring.h"
#include "keyframes/keyinterp.h"
#include "requester/popup.h"
#include "requester/poptool.h"

namespace {

constexpr int kModeText = 25890; // 25890 + mode

} // namespace

char const* GetPathInterpolationName(ePathInterpolation mode)
{
    if (mode < ePathLinear || mode > ePathSmooth)
        return "";
    return GetLocalString(kModeText + mode);
}

ePathInterpolation OpenPathInterpolationMenu(ePathInterpolation current)
{
    PopTool pop;
    for (int mode = ePathLinear; mode <= ePathSmooth; ++mode)
        pop.AddLine(GetLocalString(kModeText + mode), mode, (mode == current ? kPopChecked : 0) | kPopNotPath,
                    nullptr);
    // A current mode out of range preselects 0; a negative answer means nothing was chosen and
    // keeps the mode.
    int const chosen = AIOpenPopup(pop.GetPop(), current >= ePathLinear && current <= ePathSmooth ? current : 0);
    return chosen < 0 ? current : static_cast<ePathInterpolation>(chosen);
}
