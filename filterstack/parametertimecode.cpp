#include "filterstack/parametertimecode.h"

#include "core/fileconfig.h"
#include "filterstack/channelops.h"

namespace nFilterStack {

cParameterTimeCode::cParameterTimeCode(cFilter* filter, cWString const& name, int value, bool isStatic, int keyId,
                                       eDisplay display, cWString const& help)
    : cSimpleParameter<int>(filter, name, value, eTimeCode, isStatic, keyId, display, help, cWString(), 1)
{
    AppendKeyID(keyId, 0);
}

void cParameterTimeCode::MakeKeys(cArray<int> ids)
{
    mKeyIDs = ids;
    nChannel::Add(Keys(), MainKeyID(), mName, kKeyInt, mValue);
}

void cParameterTimeCode::CreateKey()
{
    if (mStatic)
        return;
    nChannel::Key(Keys(), MainKeyID(), mValue);
    mKeyState = kKeyHere;
    CallUpdateGUICB(eKeysChanged);
}

void cParameterTimeCode::ValueKey()
{
    if (mStatic) {
        CallUpdateGUICB(eValueChanged);
        ValueChanged();
        return;
    }
    nChannel::Write(Keys(), MainKeyID(), mValue);
}

void cParameterTimeCode::KeysChanged()
{
    if (mStatic)
        return;
    cParameter::KeysChanged();
    int v = mValue;
    if (nChannel::Read(Keys(), MainKeyID(), &v)) {
        AdjustValue(v);
        mValue = v;
    }
    CallUpdateGUICB(eValueChanged);
    ValueChanged();
}

void cParameterTimeCode::RenderTime(double keyTime, double)
{
    if (mStatic)
        return;
    int v = mValue;
    if (nChannel::ReadAt(Keys(), MainKeyID(), keyTime, &v)) {
        AdjustValue(v);
        mValue = v;
    }
}

int cParameterTimeCode::ValueTime(double time) const
{
    int v = mValue;
    if (!mStatic && nChannel::ReadAt(Keys(), MainKeyID(), time, &v))
        AdjustValue(v);
    return v;
}

bool cParameterTimeCode::Save(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    config->Set(section, prefix + L"_value", Value());
    return cParameter::Save(config, section, prefix);
}

bool cParameterTimeCode::Load(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    Value(config->Get(section, prefix + L"_value", 0));
    return cParameter::Load(config, section, prefix);
}

} // namespace nFilterStack
