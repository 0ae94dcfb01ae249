/*
 * Keeps a number in three places in step: the cached mValue, one or two channels of the filter's
 * key list, and the saved configuration. MakeKeys takes the channel ids and must run before the
 * other channel work. ValueKey then writes mValue out, KeysChanged reads it back, adjusts it and
 * tells the widget and the listener, and RenderTime loads the value of one moment silently. A
 * static parameter skips the channels, so its ValueKey gives the notices itself.
 */
#include "filterstack/parameterdouble.h"

#include "core/fileconfig.h"
#include "core/mbstring.h"
#include "core/profile.h"
#include "filterstack/channelops.h"
#include "keyframes/autokey.h"
#include "keyframes/keylist.h"
#include "keyframes/keyrecords.h"

namespace nFilterStack {

namespace {

// Channel writes and reads of one double; the writes hold AutoCreateKey at 0.
void MakeChannel(KeyList* l, int id, cWString const& name, double v)
{
    // Id 0 means the component has no channel. The variation parameter's ChannelID answers 0 for a
    // missing id, and such a write is dropped here.
    if (!l || id == 0)
        return;
    cNoAutoKey noAuto;
    l->ops.addparams(l, id, cMBString(name).Chars(), kKeyScalar, v);
}

// Changes the channel's value without asking for a key; KeyChannel is the variant that also adds
// one.
void WriteChannel(KeyList* l, int id, double v)
{
    if (!l || id == 0)
        return;
    cNoAutoKey noAuto;
    l->ops.setval(l, id, v);
}

void KeyChannel(KeyList* l, int id, double v)
{
    if (!l || id == 0)
        return;
    cNoAutoKey noAuto;
    // addkey is given no value, so the channel must already hold v when the key is added.
    l->ops.setval(l, id, v);
    l->ops.addkey(l, id);
}

bool ReadChannel(KeyList* l, int id, double& v)
{
    return nChannel::Read(l, id, kKeyScalar, &v);
}

bool ReadChannelAt(KeyList* l, int id, double time, double& v)
{
    return nChannel::ReadAt(l, id, time, kKeyScalar, &v);
}

// The list's refresh held while several channels are written: the notice that
// reads them back comes once, after the last write.
struct cChannelsLocked {
    // A null list is accepted and makes both ends do nothing, so callers can pass Keys()
    // unchecked.
    explicit cChannelsLocked(KeyList* list) : l(list)
    {
        if (l)
            kl_lockrefresh(l);
    }
    ~cChannelsLocked()
    {
        if (l)
            kl_unlockrefresh(l);
    }
    // A copy would unlock the same list a second time, so copying is ruled out.
    cChannelsLocked(cChannelsLocked const&) = delete;
    cChannelsLocked& operator=(cChannelsLocked const&) = delete;
    // Callers write through this pointer, so the list they change is the one they locked.
    KeyList* l;
};

} // namespace

// ---- cParameterDouble

cParameterDouble::cParameterDouble(cFilter* filter, cWString const& name, double value, bool isStatic, int keyId,
                                   eDisplay display, cWString const& help, cWString const& unit, double step)
    : cSimpleParameter<double>(filter, name, value, eDouble, isStatic, keyId, display, help, unit, step)
{
    AppendKeyID(keyId, 0);
}

void cParameterDouble::MakeKeys(cArray<int> ids)
{
    // There is no test for a static parameter here: the channel is made whenever there is a list
    // and a nonzero id, starting at the current value.
    mKeyIDs = ids;
    MakeChannel(Keys(), MainKeyID(), mName, mValue);
}

void cParameterDouble::CreateKey()
{
    if (mStatic)
        return;
    KeyChannel(Keys(), MainKeyID(), mValue);
    // A key was just set at the current time, so the state is known without searching. The value
    // itself is unchanged, and this method reports only eKeysChanged.
    mKeyState = kKeyHere;
    CallUpdateGUICB(eKeysChanged);
}

// Only the static branch notifies from here. For an animated parameter the write goes to the
// channel, and the widget and listener hear of it when KeysChanged reads it back.
void cParameterDouble::ValueKey()
{
    if (mStatic) {
        CallUpdateGUICB(eValueChanged);
        ValueChanged();
        return;
    }
    WriteChannel(Keys(), MainKeyID(), mValue);
}

void cParameterDouble::KeysChanged()
{
    if (mStatic)
        return;
    cParameter::KeysChanged();
    // Reading into a local keeps an unadjusted number out of mValue. When the read answers false,
    // mValue stays as it was, but the notices below still go out.
    double v = mValue;
    if (ReadChannel(Keys(), MainKeyID(), v)) {
        // The correction goes into mValue only; the channel isn't rewritten. With bounds 0 to 100
        // and 120 in the channel, mValue becomes 100 while the channel keeps 120.
        AdjustValue(v);
        mValue = v;
    }
    CallUpdateGUICB(eValueChanged);
    ValueChanged();
}

// Overwrites mValue with the value at keyTime and tells nobody, unlike KeysChanged. The frame time
// plays no part.
void cParameterDouble::RenderTime(double keyTime, double)
{
    if (mStatic)
        return;
    double v = mValue;
    if (ReadChannelAt(Keys(), MainKeyID(), keyTime, v)) {
        AdjustValue(v);
        mValue = v;
    }
}

// Answers for any time without moving the parameter: v is a local, and mValue serves only as the
// starting value and as the answer for a static parameter.
double cParameterDouble::ValueTime(double time) const
{
    double v = mValue;
    if (mStatic)
        return v;
    if (ReadChannelAt(Keys(), MainKeyID(), time, v))
        AdjustValue(v);
    return v;
}

bool cParameterDouble::Save(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    config->Set(section, prefix + L"_value", Value());
    config->Set(section, prefix + L"_scalefactor", mScaleFactor);
    return cParameter::Save(config, section, prefix);
}

bool cParameterDouble::Load(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    // A missing entry leaves the current value in force, whereas a missing scale factor goes back
    // to 1.0.
    Value(config->Get(section, prefix + L"_value", mValue));
    mScaleFactor = config->Get(section, prefix + L"_scalefactor", 1.0);
    // Value ran before the new scale factor was stored, so the widget is told again now that both
    // are in place.
    CallUpdateGUICB(eValueChanged);
    return cParameter::Load(config, section, prefix);
}

// ---- cParameterBoundedDouble

cParameterBoundedDouble::cParameterBoundedDouble(cFilter* filter, cWString const& name, double value, double minimum,
                                                 double maximum, bool isStatic, int keyId, eDisplay display,
                                                 cWString const& help, cWString const& unit, double step)
    : cParameterDouble(filter, name, value, isStatic, keyId, display, help, unit, step), mMinimum(minimum),
      mMaximum(maximum)
{
}

// Answers true when v was already within the bounds and false when it had to be moved. With bounds
// 0 to 10, 10 passes as it is, while 12 becomes 10 and gives false.
bool cParameterBoundedDouble::AdjustValue(double& v) const
{
    if (v >= mMinimum && v <= mMaximum)
        return true;
    if (v < mMinimum)
        v = mMinimum;
    if (v > mMaximum)
        v = mMaximum;
    return false;
}

void cParameterBoundedDouble::Bounds(double minimum, double maximum)
{
    // A reversed pair leaves the old bounds and value alone. Equal bounds are accepted and leave a
    // single permitted value.
    if (minimum > maximum)
        return;
    mMinimum = minimum;
    mMaximum = maximum;
    // Both bounds must be stored before this, because AdjustValue reads them. After Bounds(0, 5) a
    // value of 8 becomes 5.
    Value(mValue);
}

// ---- cParameterAngle

cParameterAngle::cParameterAngle(cFilter* filter, cWString const& name, double const& value, bool isStatic, int keyId,
                                 eDisplay display, cWString const& help)
    : cSimpleParameter<double>(filter, name, value, eAngle, isStatic, keyId, display, help, cWString(), 1.0)
{
    AppendKeyID(keyId, 5);
}

void cParameterAngle::MakeKeys(cArray<int> ids)
{
    mKeyIDs = ids;
    // Only the first id is translated, and from the number handed in: ids[0] = 2 gives -65543 -
    // 512 = -66055. An empty array has nothing to translate.
    if (mKeyIDs.Count() > 0)
        mKeyIDs[0] = ChannelID(ids[0]);
    MakeChannel(Keys(), MainKeyID(), mName, mValue);
}

void cParameterAngle::CreateKey()
{
    if (mStatic)
        return;
    KeyChannel(Keys(), MainKeyID(), mValue);
    mKeyState = kKeyHere;
    CallUpdateGUICB(eKeysChanged);
}

void cParameterAngle::ValueKey()
{
    if (mStatic) {
        CallUpdateGUICB(eValueChanged);
        ValueChanged();
        return;
    }
    WriteChannel(Keys(), MainKeyID(), mValue);
}

// Works as in cParameterDouble, on the translated channel: a failed read keeps mValue, and the
// notices go out either way.
void cParameterAngle::KeysChanged()
{
    if (mStatic)
        return;
    cParameter::KeysChanged();
    double v = mValue;
    if (ReadChannel(Keys(), MainKeyID(), v)) {
        AdjustValue(v);
        mValue = v;
    }
    CallUpdateGUICB(eValueChanged);
    ValueChanged();
}

void cParameterAngle::RenderTime(double keyTime, double)
{
    if (mStatic)
        return;
    double v = mValue;
    if (ReadChannelAt(Keys(), MainKeyID(), keyTime, v)) {
        AdjustValue(v);
        mValue = v;
    }
}

double cParameterAngle::ValueTime(double time) const
{
    double v = mValue;
    if (!mStatic && ReadChannelAt(Keys(), MainKeyID(), time, v))
        AdjustValue(v);
    return v;
}

bool cParameterAngle::Save(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    config->Set(section, prefix + L"_value", Value());
    return cParameter::Save(config, section, prefix);
}

bool cParameterAngle::Load(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    // A missing entry gives 0.0 here, not the current angle as cParameterDouble would keep.
    Value(config->Get(section, prefix + L"_value", 0.0));
    return cParameter::Load(config, section, prefix);
}

// ---- cParameterBoundedDoubleVariation

cParameterBoundedDoubleVariation::cParameterBoundedDoubleVariation(cFilter* filter, cWString const& name,
                                                                   cDoubleVariation value, double minimum,
                                                                   double maximum, bool isStatic, int keyId,
                                                                   eDisplay display, cWString const& help,
                                                                   cWString const& unit)
    : cSimpleParameter<cDoubleVariation>(filter, name, value, eDoubleVariation, isStatic, keyId, display, help, unit,
                                         cDoubleVariation{0.0, 0.0}),
      mMinimum(minimum), mMaximum(maximum), mProfile(new cProfile(0))
{
    // One call for each channel, value then variation, matching ChannelID(0) and ChannelID(1). The
    // keyId argument isn't used for either.
    AppendKeyID(0, 0);
    AppendKeyID(0, 0);
}

cParameterBoundedDoubleVariation::cParameterBoundedDoubleVariation(
    cFilter* filter, cWString const& name, cDoubleVariation value, cProfile const& profile, double minimum,
    double maximum, bool isStatic, int keyId, eDisplay display, cWString const& help, cWString const& unit)
    : cSimpleParameter<cDoubleVariation>(filter, name, value, eDoubleVariation, isStatic, keyId, display, help, unit,
                                         cDoubleVariation{0.0, 0.0}),
      mMinimum(minimum), mMaximum(maximum), mProfile(profile.Clone())
{
    // The profile was cloned above, so the caller keeps its own and later changes to one don't
    // reach the other.
    AppendKeyID(0, 0);
    AppendKeyID(0, 0);
}

cParameterBoundedDoubleVariation::~cParameterBoundedDoubleVariation()
{
    // This has to stand where core/profile.h is included: the header only declares cProfile, and
    // deleting an incomplete type would not run its destructor properly.
    delete mProfile;
}

// Only the value is held to the bounds. With bounds 0 to 10, {12, 50} becomes {10, 50} and the
// answer is false.
bool cParameterBoundedDoubleVariation::AdjustValue(cDoubleVariation& v) const
{
    if (v.value >= mMinimum && v.value <= mMaximum)
        return true;
    if (v.value < mMinimum)
        v.value = mMinimum;
    if (v.value > mMaximum)
        v.value = mMaximum;
    return false;
}

void cParameterBoundedDoubleVariation::MakeKeys(cArray<int> ids)
{
    // ChannelID looks ids up in mKeyIDs, so they must be stored before the channels are made. If
    // just one id came, ChannelID(1) is 0 and the variation gets no channel.
    mKeyIDs = ids;
    KeyList* l = Keys();
    MakeChannel(l, ChannelID(0), mName, mValue.value);
    MakeChannel(l, ChannelID(1), mName + L" Variation", mValue.variation);
}

void cParameterBoundedDoubleVariation::CreateKey()
{
    if (mStatic)
        return;
    cChannelsLocked locked(Keys());
    // The pair is copied before the first write, because KeysChanged replaces mValue from the
    // channels. With {5, 2} to write over {3, 1}, a read-back between the writes would turn mValue
    // into {5, 1} and lose the 2.
    cDoubleVariation const v = mValue;
    KeyChannel(locked.l, ChannelID(0), v.value);
    KeyChannel(locked.l, ChannelID(1), v.variation);
    mKeyState = kKeyHere;
    // The lock is still held here; it ends with the scope, after the key state is set and the
    // widget told.
    CallUpdateGUICB(eKeysChanged);
}

void cParameterBoundedDoubleVariation::ValueKey()
{
    if (mStatic) {
        CallUpdateGUICB(eValueChanged);
        ValueChanged();
        return;
    }
    // Taken after the static branch has returned, since that branch writes no channel.
    cChannelsLocked locked(Keys());
    cDoubleVariation const v = mValue;
    WriteChannel(locked.l, ChannelID(0), v.value);
    WriteChannel(locked.l, ChannelID(1), v.variation);
}

void cParameterBoundedDoubleVariation::KeysChanged()
{
    if (mStatic)
        return;
    cParameter::KeysChanged();
    KeyList* l = Keys();
    // The two reads are independent, and their answers aren't tested. Starting from the current
    // pair means a component that a read doesn't fill keeps its present value.
    cDoubleVariation v = mValue;
    ReadChannel(l, ChannelID(0), v.value);
    ReadChannel(l, ChannelID(1), v.variation);
    AdjustValue(v);
    mValue = v;
    CallUpdateGUICB(eValueChanged);
    ValueChanged();
}

void cParameterBoundedDoubleVariation::RenderTime(double keyTime, double)
{
    if (mStatic)
        return;
    KeyList* l = Keys();
    cDoubleVariation v = mValue;
    ReadChannelAt(l, ChannelID(0), keyTime, v.value);
    ReadChannelAt(l, ChannelID(1), keyTime, v.variation);
    // Runs once on the complete pair, even if neither channel could be read.
    AdjustValue(v);
    mValue = v;
}

cDoubleVariation cParameterBoundedDoubleVariation::ValueTime(double time) const
{
    cDoubleVariation v = mValue;
    if (mStatic)
        return v;
    KeyList* l = Keys();
    ReadChannelAt(l, ChannelID(0), time, v.value);
    ReadChannelAt(l, ChannelID(1), time, v.variation);
    AdjustValue(v);
    return v;
}

bool cParameterBoundedDoubleVariation::Save(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    cDoubleVariation const v = Value();
    config->Set(section, prefix + L"_value", v.value);
    config->Set(section, prefix + L"_variation", v.variation);
    mProfile->SaveSub(config, section, prefix + L"_profile");
    return cParameter::Save(config, section, prefix);
}

bool cParameterBoundedDoubleVariation::Load(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    // The fields have no default values, so both must be filled before Value gets the pair. One
    // call sets them together.
    cDoubleVariation v;
    v.value = config->Get(section, prefix + L"_value", 0.0);
    v.variation = config->Get(section, prefix + L"_variation", 0.0);
    Value(v);
    (void)mProfile->LoadSub(config, section, prefix + L"_profile"); // none: the curve stays
    return cParameter::Load(config, section, prefix);
}

} // namespace nFilterStack
