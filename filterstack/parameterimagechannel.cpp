/*
 * Holds a static image channel choice, of which only the number is saved; Load builds a fresh
 * value from that number.
 */
#include "filterstack/parameterimagechannel.h"

#include "core/fileconfig.h"

namespace nFilterStack {

cParameterImageChannel::cParameterImageChannel(cFilter* filter, cWString const& name, cImageChannel const& value,
                                               eDisplay display, cWString const& help)
    : cSimpleParameter<cImageChannel>(filter, name, value, eImageChannel, true, 0, display, help, cWString(),
                                      cImageChannel())
{
    AppendKeyID(0, 0);
}

// There is no channel to write to, so the value is only announced, to the widget first and then
// through ValueChanged.
void cParameterImageChannel::ValueKey()
{
    CallUpdateGUICB(eValueChanged);
    ValueChanged();
}

bool cParameterImageChannel::AdjustValue(cImageChannel& v) const
{
    if (v.kind >= 0 && v.kind <= 5)
        return true;
    // A kind of 7 becomes 0, and false tells the caller that the value was altered. DoName follows
    // each change of kind, here and in Load.
    v.kind = 0;
    v.DoName();
    return false;
}

bool cParameterImageChannel::Save(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    config->Set(section, prefix + L"_channel", mValue.kind);
    return cParameter::Save(config, section, prefix);
}

bool cParameterImageChannel::Load(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    cImageChannel v;
    v.kind = config->Get(section, prefix + L"_channel", 0);
    v.DoName();
    Value(v);
    return cParameter::Load(config, section, prefix);
}

} // namespace nFilterStack
