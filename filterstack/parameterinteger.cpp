/*
 * Keeps an integer in mValue and, unless it is static, in one key channel as well. CreateKey and
 * ValueKey write to the channel, KeysChanged and RenderTime read it back into mValue, and
 * ValueTime reads without storing. Each value read passes through AdjustValue, which the bounded
 * variant overrides to clamp it.
 */
#include "filterstack/parameterinteger.h"

#include "core/fileconfig.h"
#include "filterstack/channelops.h"

namespace nFilterStack {

cParameterInteger::cParameterInteger(cFilter* filter, cWString const& name, int value, bool isStatic, int keyId,
                                     eDisplay display, cWString const& help, cWString const& unit)
    : cParameterInteger(filter, name, value, eInteger, isStatic, keyId, display, help, unit)
{
}

cParameterInteger::cParameterInteger(cFilter* filter, cWString const& name, int value, eType type, bool isStatic,
                                     int keyId, eDisplay display, cWString const& help, cWString const& unit)
    : cSimpleParameter<int>(filter, name, value, type, isStatic, keyId, display, help, unit, 1)
{
    AppendKeyID(keyId, 0);
}

void cParameterInteger::MakeKeys(cArray<int> ids)
{
    mKeyIDs = ids;
    nChannel::Add(Keys(), MainKeyID(), mName, kKeyInt, mValue);
}

void cParameterInteger::CreateKey()
{
    if (mStatic)
        return;
    nChannel::Key(Keys(), MainKeyID(), mValue);
    mKeyState = kKeyHere;
    CallUpdateGUICB(eKeysChanged);
}

void cParameterInteger::ValueKey()
{
    // A static value has no key to write, so the change is announced directly; a keyed one is only
    // written to its channel here.
    if (mStatic) {
        CallUpdateGUICB(eValueChanged);
        ValueChanged();
        return;
    }
    nChannel::Write(Keys(), MainKeyID(), mValue);
}

void cParameterInteger::KeysChanged()
{
    if (mStatic)
        return;
    cParameter::KeysChanged();
    int v = mValue;
    // When the read fails, mValue stays as it was, but the widget and ValueChanged are still
    // notified.
    if (nChannel::Read(Keys(), MainKeyID(), kKeyInt, &v)) {
        AdjustValue(v);
        mValue = v;
    }
    CallUpdateGUICB(eValueChanged);
    ValueChanged();
}

// Stores the value for the rendered time without notifying the widget, unlike KeysChanged.
void cParameterInteger::RenderTime(double keyTime, double)
{
    if (mStatic)
        return;
    int v = mValue;
    if (nChannel::ReadAt(Keys(), MainKeyID(), keyTime, kKeyInt, &v)) {
        AdjustValue(v);
        mValue = v;
    }
}

int cParameterInteger::ValueTime(double time) const
{
    // A static parameter or a failed read answers the stored value; mValue itself never changes
    // here.
    int v = mValue;
    if (!mStatic && nChannel::ReadAt(Keys(), MainKeyID(), time, kKeyInt, &v))
        AdjustValue(v);
    return v;
}

bool cParameterInteger::Save(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    config->Set(section, prefix + L"_value", Value());
    return cParameter::Save(config, section, prefix);
}

bool cParameterInteger::Load(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    Value(config->Get(section, prefix + L"_value", 0));
    return cParameter::Load(config, section, prefix);
}

cParameterBoundedInteger::cParameterBoundedInteger(cFilter* filter, cWString const& name, int value, int minimum,
                                                   int maximum, bool isStatic, int keyId, eDisplay display,
                                                   cWString const& help, cWString const& unit)
    : cParameterInteger(filter, name, value, isStatic, keyId, display, help, unit), mMinimum(minimum),
      mMaximum(maximum)
{
}

bool cParameterBoundedInteger::AdjustValue(int& v) const
{
    if (v >= mMinimum && v <= mMaximum)
        return true;
    // With limits 0 and 10, 14 becomes 10 and -3 becomes 0, both answering false.
    v = v < mMinimum ? mMinimum : mMaximum;
    return false;
}

void cParameterBoundedInteger::Bounds(int minimum, int maximum)
{
    // Reversed limits are ignored and the old ones stay, since the clamp relies on minimum not
    // exceeding maximum.
    if (minimum > maximum)
        return;
    mMinimum = minimum;
    mMaximum = maximum;
    // The current value was accepted under the old limits, so it goes through the setter again.
    Value(mValue);
}

} // namespace nFilterStack
