/*
 * Stores the preserve-time flag beside an unnamed, static bool parameter that has no keys. A
 * change just updates the interface and then reports the new value, while Save and Load handle the
 * flag before the base class part.
 */
#include "filterstack/parameterstroke.h"

#include "core/fileconfig.h"
#include "core/localstring.h"

namespace nFilterStack {

cParameterStroke::cParameterStroke(cFilter* filter, eDisplay display)
    : cSimpleParameter<bool>(filter, cWString(), false, eStroke, true, 0, display,
                             cWString(GetLocalString(29478), cWString::eDefault), cWString(), true)
{
    AppendKeyID(0, 0);
}

void cParameterStroke::ValueKey()
{
    CallUpdateGUICB(eValueChanged);
    ValueChanged();
}

bool cParameterStroke::Save(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    config->Set(section, prefix + L"_preservetime", mPreserveTime);
    return cParameter::Save(config, section, prefix);
}

bool cParameterStroke::Load(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    // Settings without this entry turn the flag on, as in a new object.
    mPreserveTime = config->Get(section, prefix + L"_preservetime", true);
    return cParameter::Load(config, section, prefix);
}

} // namespace nFilterStack
