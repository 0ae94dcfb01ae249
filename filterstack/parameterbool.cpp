/*
 * Keeps a switch in step with one stepped integer channel. ValueKey and CreateKey push the value
 * into the channel, while KeysChanged and RenderTime pull it back. A static switch bypasses the
 * channel in all of these, and its ValueKey runs the callbacks directly.
 */
#include "filterstack/parameterbool.h"

#include "core/fileconfig.h"
#include "filterstack/channelops.h"

namespace nFilterStack {

cParameterBool::cParameterBool(cFilter* filter, cWString const& name, bool value, bool isStatic, int keyId,
                               eDisplay display, cWString const& help)
    : cSimpleParameter<bool>(filter, name, value, eBool, isStatic, keyId, display, help, cWString(), true)
{
    AppendKeyID(keyId, 0);
}

void cParameterBool::MakeKeys(cArray<int> ids)
{
    // The given ids replace the one from the constructor, so the channel is made under the first
    // of them and starts with the current value.
    mKeyIDs = ids;
    nChannel::Add(Keys(), MainKeyID(), mName, kKeyStepped, int(mValue));
}

void cParameterBool::CreateKey()
{
    if (mStatic)
        return;
    nChannel::Key(Keys(), MainKeyID(), int(mValue));
    mKeyState = kKeyHere;
    CallUpdateGUICB(eKeysChanged);
}

void cParameterBool::ValueKey()
{
    if (mStatic) {
        CallUpdateGUICB(eValueChanged);
        ValueChanged();
        return;
    }
    nChannel::Write(Keys(), MainKeyID(), int(mValue));
}

void cParameterBool::KeysChanged()
{
    if (mStatic)
        return;
    cParameter::KeysChanged();
    int v = 0;
    // Any nonzero integer reads as on, so 2 gives true. If the read fails the old value stays, but
    // the callbacks below still run.
    if (nChannel::Read(Keys(), MainKeyID(), kKeyStepped, &v)) {
        bool b = v != 0;
        AdjustValue(b);
        mValue = b;
    }
    CallUpdateGUICB(eValueChanged);
    ValueChanged();
}

void cParameterBool::RenderTime(double keyTime, double)
{
    if (mStatic)
        return;
    int v = 0;
    // Overwrites the current value without running the callbacks, unlike KeysChanged.
    if (nChannel::ReadAt(Keys(), MainKeyID(), keyTime, kKeyStepped, &v)) {
        bool b = v != 0;
        AdjustValue(b);
        mValue = b;
    }
}

bool cParameterBool::ValueTime(double time) const
{
    // Works on a copy, so asking for another time leaves the current value alone.
    bool b = mValue;
    int v = 0;
    if (!mStatic && nChannel::ReadAt(Keys(), MainKeyID(), time, kKeyStepped, &v)) {
        b = v != 0;
        AdjustValue(b);
    }
    return b;
}

bool cParameterBool::Save(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    config->Set(section, prefix + L"_value", Value());
    return cParameter::Save(config, section, prefix);
}

bool cParameterBool::Load(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    // A missing entry switches the parameter off rather than keeping its value.
    Value(config->Get(section, prefix + L"_value", false));
    return cParameter::Load(config, section, prefix);
}

} // namespace nFilterStack
