#include "filterstack/parametersmhrange.h"

#include "core/fileconfig.h"
#include "filterstack/channelaccess.h"

#include <algorithm>

namespace nFilterStack {

namespace {

char const* const kNames[4] = {"Shadows", "MidTones Min", "MidTones Max", "HighLights"};
wchar_t const* const kEntries[4] = {L"_shadows", L"_midtones_min", L"_midtones_max", L"_highlights"};

double& Component(cSMHRange& r, int i)
{
    return i == 0 ? r.shadows : i == 1 ? r.midtonesMin : i == 2 ? r.midtonesMax : r.highlights;
}

} // namespace

cParameterSMHRange::cParameterSMHRange(cFilter* filter, cWString const& name, cSMHRange const& value, bool isStatic,
                                       eDisplay display, cWString const& help)
    : cSimpleParameter<cSMHRange>(filter, name, value, eSMHRange, isStatic, 0, display, help, cWString(), cSMHRange())
{
    for (int i = 0; i < 4; ++i)
        AppendKeyID(0, 0);
}

void cParameterSMHRange::Order(cSMHRange& r, double const k[4])
{
    r.shadows = std::min(r.midtonesMin, std::max(0.0, k[0]));
    r.midtonesMin = std::max(r.shadows, std::min(r.midtonesMax, k[1]));
    r.midtonesMax = std::max(r.midtonesMin, std::min(r.highlights, k[2]));
    r.highlights = std::max(r.midtonesMax, std::min(1.0, k[3]));
}

void cParameterSMHRange::MakeKeys(cArray<int> ids)
{
    mKeyIDs = ids;
    KeyList* l = Keys();
    cKeysLocked locked(l);
    for (int i = 0; i < 4; ++i)
        nChannel::AddDouble(l, Channel(i), kNames[i], Component(mValue, i));
}

void cParameterSMHRange::CreateKey()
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

void cParameterSMHRange::ValueKey()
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

bool cParameterSMHRange::Read(double time, bool atTime, cSMHRange& range) const
{
    KeyList* l = Keys();
    double k[4];
    for (int i = 0; i < 4; ++i) {
        k[i] = Component(range, i);
        bool const ok = atTime ? nChannel::GetDoubleAt(l, Channel(i), time, k[i])
                               : nChannel::GetDouble(l, Channel(i), k[i]);
        if (!ok)
            return false;
    }
    Order(range, k);
    AdjustValue(range);
    return true;
}

void cParameterSMHRange::KeysChanged()
{
    if (mStatic)
        return;
    cParameter::KeysChanged();
    (void)Read(0.0, false, mValue); // without channels the value stays
    CallUpdateGUICB(eValueChanged);
    ValueChanged();
}

void cParameterSMHRange::RenderTime(double keyTime, double)
{
    if (!mStatic)
        (void)Read(keyTime, true, mValue); // without channels the value stays
}

cSMHRange cParameterSMHRange::ValueTime(double time) const
{
    cSMHRange r = mValue;
    if (!mStatic)
        (void)Read(time, true, r); // without channels the value stays
    return r;
}

bool cParameterSMHRange::Save(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    for (int i = 0; i < 4; ++i)
        config->Set(section, prefix + kEntries[i], Component(mValue, i));
    return cParameter::Save(config, section, prefix);
}

bool cParameterSMHRange::Load(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    cSMHRange r;
    for (int i = 0; i < 4; ++i)
        Component(r, i) = config->Get(section, prefix + kEntries[i], 0.0);
    Value(r);
    return cParameter::Load(config, section, prefix);
}

} // namespace nFilterStack
