/*
 * Maps a quaternion onto four numbered components, so that one index selects the channel name, the
 * file entry and the field. The overrides of ChannelName, Number and Read give the channel base
 * class its access to them.
 */
#include "filterstack/parameterquaternion.h"

#include "core/fileconfig.h"

namespace nFilterStack {

namespace {

char const* const kQuaternionChannels[4] = {"X", "Y", "Z", "W"};
wchar_t const* const kQuaternionEntries[4] = {L"_x", L"_y", L"_z", L"_w"};

} // namespace

// Any index other than 0, 1 or 2 selects w, so callers must stay within 0 to 3.
double& cParameterQuaternion::Component(cQuaternion& q, int i)
{
    return i == 0 ? q.x : i == 1 ? q.y : i == 2 ? q.z : q.w;
}

cParameterQuaternion::cParameterQuaternion(cFilter* filter, cWString const& name, cQuaternion const& value,
                                           bool isStatic, int keyId, eDisplay display, cWString const& help)
    : cChannelParameter(filter, name, value, eQuaternion, isStatic, keyId, display, help,
                        cQuaternion(0.01, 0.01, 0.01, 0.01))
{
}

char const* cParameterQuaternion::ChannelName(int i) const
{
    return kQuaternionChannels[i];
}

double cParameterQuaternion::Number(cQuaternion const& q, int i) const
{
    // Component needs a non-const reference, hence the copy.
    cQuaternion c = q;
    return Component(c, i);
}

void cParameterQuaternion::Read(double time, bool atTime, cQuaternion& q) const
{
    // Collects into a copy: if Y fails after X was read, q still holds its old four components
    // instead of a mix of two rotations.
    cQuaternion r = q;
    for (int i = 0; i < 4; ++i)
        if (!Get(i, atTime, time, Component(r, i)))
            return;
    AdjustValue(r);
    q = r;
}

bool cParameterQuaternion::Save(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    for (int i = 0; i < 4; ++i)
        config->Set(section, prefix + kQuaternionEntries[i], Component(mValue, i));
    return cParameter::Save(config, section, prefix);
}

bool cParameterQuaternion::Load(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    // Missing entries fall back to the components of a default cQuaternion, not to the present
    // rotation.
    cQuaternion q;
    for (int i = 0; i < 4; ++i)
        Component(q, i) = config->Get(section, prefix + kQuaternionEntries[i], Component(q, i));
    Value(q);
    return cParameter::Load(config, section, prefix);
}

} // namespace nFilterStack
