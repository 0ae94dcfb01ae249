/*
 * Connects image and sequence sources to the parameter machinery: settings, change notices and,
 * for the image source, one integer channel. The source objects save and load their own fields,
 * then the base class handles its part. A static image source reports changes through ValueKey and
 * a keyed one through KeysChanged, so one change of either kind is not announced by both.
 */
#include "filterstack/parametersource.h"

#include "core/mbstring.h"
#include "filterstack/channelaccess.h"

namespace nFilterStack {

// ---- cParameterImageSource

cParameterImageSource::cParameterImageSource(cFilter* filter, cWString const& name, cImageSource const& value,
                                             bool isStatic, int keyId, eDisplay display, cWString const& help)
    : cSimpleParameter<cImageSource>(filter, name, value, eImageSource, isStatic, keyId, display, help, cWString(),
                                     cImageSource())
{
    AppendKeyID(keyId, 0);
}

void cParameterImageSource::MakeKeys(cArray<int> ids)
{
    mKeyIDs = ids;
    // The channel exists to carry keys; its number starts at 0 and never selects a source.
    nChannel::AddInt(Keys(), MainKeyID(), cMBString(mName).Chars(), 0);
}

void cParameterImageSource::ValueKey()
{
    // With keys, a new value is neither keyed nor announced here; KeysChanged does the announcing.
    if (!mStatic)
        return;
    CallUpdateGUICB(eValueChanged);
    ValueChanged();
}

void cParameterImageSource::KeysChanged()
{
    if (mStatic)
        return;
    cParameter::KeysChanged();
    CallUpdateGUICB(eValueChanged);
    ValueChanged();
}

void cParameterImageSource::RenderTime(double, double frameTime)
{
    // Set before the static test, because an unkeyed source must follow the rendered frame too.
    mValue.Time(frameTime);
    if (mStatic)
        return;
    int ignored = 0;
    // The channel is read at the frame time and the result dropped, as the source does not depend
    // on it.
    nChannel::GetIntAt(Keys(), MainKeyID(), frameTime, ignored);
}

cImageSource cParameterImageSource::ValueTime(double time) const
{
    // The time is set on a copy, so asking about another frame leaves the value used for rendering
    // alone.
    cImageSource v = mValue;
    v.Time(time);
    return v;
}

bool cParameterImageSource::Save(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    mValue.Save(config, section, prefix);
    return cParameter::Save(config, section, prefix);
}

bool cParameterImageSource::Load(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    // Loading starts from the current value and goes through Value, so mValue is not changed field
    // by field.
    cImageSource v = mValue;
    v.Load(config, section, prefix);
    Value(v);
    return cParameter::Load(config, section, prefix);
}

// ---- cParameterSequenceSource

cParameterSequenceSource::cParameterSequenceSource(cFilter* filter, cWString const& name,
                                                   cSequenceSource const& value, eDisplay display,
                                                   cWString const& help)
    : cSimpleParameter<cSequenceSource>(filter, name, value, eSequenceSource, true, 0, display, help, cWString(),
                                        cSequenceSource())
{
}

void cParameterSequenceSource::ValueKey()
{
    CallUpdateGUICB(eValueChanged);
    ValueChanged();
}

bool cParameterSequenceSource::Save(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    mValue.Save(config, section, prefix);
    return cParameter::Save(config, section, prefix);
}

bool cParameterSequenceSource::Load(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    mValue.Load(config, section, prefix);
    // The source is loaded in place; the copy gives Value an argument separate from the member it
    // sets.
    cSequenceSource const copy = mValue;
    Value(copy);
    return cParameter::Load(config, section, prefix);
}

} // namespace nFilterStack
