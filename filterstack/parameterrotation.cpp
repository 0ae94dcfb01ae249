/*
 * Animates a rotation angle in one scalar channel, while the align part of the value stays outside
 * the channel and is just stored, saved and loaded. ValueKey and CreateKey write the angle;
 * KeysChanged, RenderTime and ValueTime read it back over a copy of the stored value. The three
 * concrete classes share all of this and differ here in the type they pass, which picks the id
 * counter.
 */
#include "filterstack/parameterrotation.h"

#include "core/fileconfig.h"
#include "filterstack/channelops.h"

namespace nFilterStack {

namespace {

// The filter's id counter of each rotation kind.
int CounterType(cParameter::eType type)
{
    switch (type) {
    case cParameter::eRotationH: return 3;
    case cParameter::eRotationP: return 4;
    // Reached by eRotationB, and by any other type passed in.
    default: return 5;
    }
}

} // namespace

cParameterRotationHPB::cParameterRotationHPB(cFilter* filter, cWString const& name, cRotationAlign const& value,
                                             bool isStatic, int keyId, eDisplay display, eType type,
                                             cWString const& help)
    : cSimpleParameter<cRotationAlign>(filter, name, value, type, isStatic, keyId, display, help, cWString(),
                                       cRotationAlign())
{
    AppendKeyID(keyId, CounterType(type));
}

void cParameterRotationHPB::MakeChannel(cArray<int> const& ids, int base)
{
    mKeyIDs = ids;
    // Each kind brings its own base, and ids lie 256 apart: base 100 with ids[0] = 2 gives -100 -
    // 512 = -612. An empty array leaves nothing to convert.
    if (mKeyIDs.Count() > 0)
        mKeyIDs[0] = -base - 256 * ids[0];
    nChannel::Add(Keys(), MainKeyID(), mName, kKeyScalar, mValue.angle);
}

void cParameterRotationHPB::CreateKey()
{
    if (mStatic)
        return;
    nChannel::Key(Keys(), MainKeyID(), mValue.angle);
    mKeyState = kKeyHere;
    CallUpdateGUICB(eKeysChanged);
}

// An animated angle is just written to its channel, and the notices come from KeysChanged; a
// static one has to raise them itself.
void cParameterRotationHPB::ValueKey()
{
    if (mStatic) {
        CallUpdateGUICB(eValueChanged);
        ValueChanged();
        return;
    }
    nChannel::Write(Keys(), MainKeyID(), mValue.angle);
}

void cParameterRotationHPB::KeysChanged()
{
    if (mStatic)
        return;
    cParameter::KeysChanged();
    // Starting from the stored value keeps align, as the read fills in the angle alone. A failed
    // read leaves mValue alone, but the notices are still raised.
    cRotationAlign v = mValue;
    if (nChannel::Read(Keys(), MainKeyID(), kKeyScalar, &v.angle)) {
        AdjustValue(v);
        mValue = v;
    }
    CallUpdateGUICB(eValueChanged);
    ValueChanged();
}

// Replaces the stored angle for the frame being rendered and raises no notices.
void cParameterRotationHPB::RenderTime(double keyTime, double)
{
    if (mStatic)
        return;
    cRotationAlign v = mValue;
    if (nChannel::ReadAt(Keys(), MainKeyID(), keyTime, kKeyScalar, &v.angle)) {
        AdjustValue(v);
        mValue = v;
    }
}

cRotationAlign cParameterRotationHPB::ValueTime(double time) const
{
    cRotationAlign v = mValue;
    if (!mStatic && nChannel::ReadAt(Keys(), MainKeyID(), time, kKeyScalar, &v.angle))
        AdjustValue(v);
    return v;
}

// A locked rotation passes its own value on instead of returning early, so the base class call
// still runs. The lock holds align as well as the angle.
void cParameterRotationHPB::ValueGUI(cRotationAlign v)
{
    cSimpleParameter<cRotationAlign>::ValueGUI(mLocked ? mValue : v);
}

bool cParameterRotationHPB::Save(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    cRotationAlign const v = Value();
    config->Set(section, prefix + L"_angle", v.angle);
    config->Set(section, prefix + L"_align", v.align);
    return cParameter::Save(config, section, prefix);
}

bool cParameterRotationHPB::Load(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    // The present value supplies the defaults, so a missing entry leaves its part unchanged,
    // unlike the points, which fall back to 0.
    cRotationAlign v = mValue;
    v.angle = config->Get(section, prefix + L"_angle", v.angle);
    v.align = config->Get(section, prefix + L"_align", v.align);
    Value(v);
    return cParameter::Load(config, section, prefix);
}

cParameterRotationH::cParameterRotationH(cFilter* filter, cWString const& name, cRotationAlign const& value,
                                         bool isStatic, int keyId, eDisplay display, cWString const& help)
    : cParameterRotationHPB(filter, name, value, isStatic, keyId, display, eRotationH, help)
{
}

cParameterRotationP::cParameterRotationP(cFilter* filter, cWString const& name, cRotationAlign const& value,
                                         bool isStatic, int keyId, eDisplay display, cWString const& help)
    : cParameterRotationHPB(filter, name, value, isStatic, keyId, display, eRotationP, help)
{
}

cParameterRotationB::cParameterRotationB(cFilter* filter, cWString const& name, cRotationAlign const& value,
                                         bool isStatic, int keyId, eDisplay display, cWString const& help)
    : cParameterRotationHPB(filter, name, value, isStatic, keyId, display, eRotationB, help)
{
}

} // namespace nFilterStack
