#include "filterstack/parameterquaternion.h"

#include "core/fileconfig.h"
#include "filterstack/channelaccess.h"

namespace nFilterStack {

namespace {

char const* const kQuaternionChannels[4] = {"X", "Y", "Z", "W"};
wchar_t const* const kQuaternionEntries[4] = {L"_x", L"_y", L"_z", L"_w"};

} // namespace

double& cParameterQuaternion::Component(cQuaternion& q, int i)
{
    return i == 0 ? q.x : i == 1 ? q.y : i == 2 ? q.z : q.w;
}

cParameterQuaternion::cParameterQuaternion(cFilter* filter, cWString const& name, cQuaternion const& value,
                                           bool isStatic, int keyId, eDisplay display, cWString const& help)
    : cSimpleParameter<cQuaternion>(filter, name, value, eQuaternion, isStatic, keyId, display, help, cWString(),
                                    cQuaternion(0.01, 0.01, 0.01, 0.01))
{
    AppendKeyID(keyId, 0);
    for (int i = 1; i < 4; ++i)
        AppendKeyID(0, 0);
}

void cParameterQuaternion::MakeKeys(cArray<int> ids)
{
    mKeyIDs = ids;
    KeyList* l = Keys();
    cKeysLocked locked(l);
    for (int i = 0; i < 4; ++i)
        nChannel::AddDouble(l, Channel(i), kQuaternionChannels[i], Component(mValue, i));
}

void cParameterQuaternion::CreateKey()
{
    if (mStatic)
        return;
    KeyList* l = Keys();
    {
        cKeysLocked locked(l);
        for (int i = 0; i < 4; ++i)
            nChannel::SetDouble(l, Channel(i), Component(mValue, i), true);
    }
    mKeyState = kKeyHere;
    CallUpdateGUICB(eKeysChanged);
}

void cParameterQuaternion::ValueKey()
{
    if (mStatic) {
        CallUpdateGUICB(eValueChanged);
        ValueChanged();
        return;
    }
    KeyList* l = Keys();
    cKeysLocked locked(l);
    for (int i = 0; i < 4; ++i)
        nChannel::SetDouble(l, Channel(i), Component(mValue, i), false);
}

bool cParameterQuaternion::Read(double time, bool atTime, cQuaternion& q) const
{
    KeyList* l = Keys();
    cQuaternion r = q;
    for (int i = 0; i < 4; ++i) {
        double& c = Component(r, i);
        if (!(atTime ? nChannel::GetDoubleAt(l, Channel(i), time, c) : nChannel::GetDouble(l, Channel(i), c)))
            return false;
    }
    AdjustValue(r);
    q = r;
    return true;
}

void cParameterQuaternion::KeysChanged()
{
    if (mStatic)
        return;
    cParameter::KeysChanged();
    (void)Read(0.0, false, mValue); // without channels the value stays
    CallUpdateGUICB(eValueChanged);
    ValueChanged();
}

void cParameterQuaternion::RenderTime(double keyTime, double)
{
    if (!mStatic)
        (void)Read(keyTime, true, mValue); // without channels the value stays
}

cQuaternion cParameterQuaternion::ValueTime(double time) const
{
    cQuaternion q = mValue;
    if (!mStatic)
        (void)Read(time, true, q); // without channels the value stays
    return q;
}

bool cParameterQuaternion::Save(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    for (int i = 0; i < 4; ++i)
        config->Set(section, prefix + kQuaternionEntries[i], Component(mValue, i));
    return cParameter::Save(config, section, prefix);
}

bool cParameterQuaternion::Load(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    cQuaternion q;
    for (int i = 0; i < 4; ++i)
        Component(q, i) = config->Get(section, prefix + kQuaternionEntries[i], Component(q, i));
    Value(q);
    return cParameter::Load(config, section, prefix);
}

} // namespace nFilterStack
