/*
 * Spreads one range over four scalar channels and puts it together again. The index 0 to 3 ties
 * everything together: Component, the channel names and the key ids share the same order. Writing
 * goes channel by channel with mWriting raised, so that KeysChanged does not read the channels
 * back until the last one is written. Reading collects all four bounds before it builds a range.
 * The picker at the end holds only pointers to such ranges.
 */
#include "filterstack/parametercolorrange.h"

#include "core/fileconfig.h"
#include "filterstack/channelops.h"

namespace nFilterStack {

namespace {

cColorChannelRange const kStep = [] {
    cColorChannelRange r;
    r.softnessIn = 0.3;
    r.toleranceIn = 0.5;
    r.toleranceOut = 0.5;
    r.softnessOut = 0.7;
    r.active = true;
    return r;
}();

wchar_t const* const kChannelNames[4] = {L"Softness In", L"Tolerance In", L"Tolerance Out", L"Softness Out"};

// Any index other than 0, 1 or 2 gives the outer softness, so callers must stay within 0 to 3.
double Component(cColorChannelRange const& r, int i)
{
    switch (i) {
    case 0: return r.softnessIn;
    case 1: return r.toleranceIn;
    case 2: return r.toleranceOut;
    default: return r.softnessOut;
    }
}

} // namespace

cParameterColorChannelRange::cParameterColorChannelRange(cFilter* filter, cWString const& name,
                                                         cColorChannelRange const& value, bool isStatic,
                                                         eDisplay display, cWString const& help)
    : cSimpleParameter<cColorChannelRange>(filter, name, value, eColorChannelRange, isStatic, 0, display, help,
                                           cWString(), kStep)
{
    // Four placeholder ids, one for each bound; until MakeKeys replaces them ChannelID gives 0 for
    // every index.
    for (int i = 0; i < 4; ++i)
        AppendKeyID(0, 0);
}

void cParameterColorChannelRange::MakeKeys(cArray<int> ids)
{
    mKeyIDs = ids;
    KeyList* l = Keys();
    // Ids are taken by position. With a list of only two, channels 2 and 3 would both get id 0.
    for (int i = 0; i < 4; ++i)
        nChannel::Add(l, ChannelID(i), cWString(kChannelNames[i]), kKeyScalar, Component(mValue, i));
}

void cParameterColorChannelRange::CreateKey()
{
    if (mStatic)
        return;
    KeyList* l = Keys();
    // The copy keeps the four keys from one and the same range, even if mValue is reassigned from
    // the channels during the writes.
    cColorChannelRange const v = mValue;
    mWriting = true;
    for (int i = 0; i < 3; ++i)
        nChannel::Key(l, ChannelID(i), Component(v, i));
    // The flag must drop before the fourth key, so that a KeysChanged caused by it is handled and
    // sees all four new bounds.
    mWriting = false;
    nChannel::Key(l, ChannelID(3), Component(v, 3));
    mKeyState = kKeyHere;
    CallUpdateGUICB(eKeysChanged);
}

void cParameterColorChannelRange::ValueKey()
{
    if (mStatic) {
        CallUpdateGUICB(eValueChanged);
        ValueChanged();
        return;
    }
    KeyList* l = Keys();
    cColorChannelRange const v = mValue;
    // Without the flag a half-written range could be read back into mValue. With tolerance out
    // raised from 0.5 to 0.9 while the channel of softness out still holds 0.6, the bounds would
    // be out of order.
    mWriting = true;
    for (int i = 0; i < 3; ++i)
        nChannel::Write(l, ChannelID(i), Component(v, i));
    mWriting = false;
    nChannel::Write(l, ChannelID(3), Component(v, 3));
}

cColorChannelRange cParameterColorChannelRange::Read(bool atTime, double time) const
{
    KeyList* l = Keys();
    double bounds[4];
    for (int i = 0; i < 4; ++i) {
        bounds[i] = Component(mValue, i);
        // Without the channel the bound stays the value's.
        if (atTime)
            (void)nChannel::ReadAt(l, ChannelID(i), time, kKeyScalar, &bounds[i]);
        else
            (void)nChannel::Read(l, ChannelID(i), kKeyScalar, &bounds[i]);
    }
    // Start from the bounds read: setters applied to the previous range would
    // hold a rising bound below the old ones.
    cColorChannelRange v = mValue;
    // The active flag has no channel, so it comes along with the copy of mValue. The setters below
    // then run on the new bounds to keep them in order.
    v.softnessIn = bounds[0];
    v.toleranceIn = bounds[1];
    v.toleranceOut = bounds[2];
    v.softnessOut = bounds[3];
    v.SoftnessIn(bounds[0]);
    v.ToleranceIn(bounds[1]);
    v.ToleranceOut(bounds[2]);
    v.SoftnessOut(bounds[3]);
    return v;
}

void cParameterColorChannelRange::KeysChanged()
{
    if (mStatic || mWriting)
        return;
    cParameter::KeysChanged();
    cColorChannelRange v = Read(false, 0.0);
    AdjustValue(v);
    mValue = v;
    CallUpdateGUICB(eValueChanged);
    ValueChanged();
}

void cParameterColorChannelRange::RenderTime(double keyTime, double)
{
    if (mStatic)
        return;
    // Replaces the current range for rendering but runs no callbacks, so the widget is not told.
    // ValueTime does the same read without storing it.
    cColorChannelRange v = Read(true, keyTime);
    AdjustValue(v);
    mValue = v;
}

cColorChannelRange cParameterColorChannelRange::ValueTime(double time) const
{
    if (mStatic)
        return mValue;
    cColorChannelRange v = Read(true, time);
    AdjustValue(v);
    return v;
}

bool cParameterColorChannelRange::Save(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    cColorChannelRange const v = Value();
    config->Set(section, prefix + L"_softness_in", v.softnessIn);
    config->Set(section, prefix + L"_tolerance_in", v.toleranceIn);
    config->Set(section, prefix + L"_tolerance_out", v.toleranceOut);
    config->Set(section, prefix + L"_softness_out", v.softnessOut);
    // The flag goes to the file here because the saved channels do not carry it.
    config->Set(section, prefix + L"_active", v.active);
    return cParameter::Save(config, section, prefix);
}

bool cParameterColorChannelRange::Load(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    // Fields are filled directly, and Value gets the finished range in one call. A missing entry
    // gives 0 or inactive instead of keeping the present setting.
    cColorChannelRange v;
    v.softnessIn = config->Get(section, prefix + L"_softness_in", 0.0);
    v.toleranceIn = config->Get(section, prefix + L"_tolerance_in", 0.0);
    v.toleranceOut = config->Get(section, prefix + L"_tolerance_out", 0.0);
    v.softnessOut = config->Get(section, prefix + L"_softness_out", 0.0);
    v.active = config->Get(section, prefix + L"_active", false);
    Value(v);
    return cParameter::Load(config, section, prefix);
}

cParameterColorRangePicker::cParameterColorRangePicker(cFilter* filter, eDisplay display, cWString const& help)
    : cParameter(filter, cWString(), eColorRangePicker, true, 0, display, help, cWString())
{
    AppendKeyID(0, 0);
}

void cParameterColorRangePicker::SetChannels(cParameterColorChannelRange* c0, cParameterColorChannelRange* c1,
                                             cParameterColorChannelRange* c2)
{
    // The pointers are stored as given, so each range must stay alive for as long as it is reached
    // through Channel.
    mChannels[0] = c0;
    mChannels[1] = c1;
    mChannels[2] = c2;
}

} // namespace nFilterStack
