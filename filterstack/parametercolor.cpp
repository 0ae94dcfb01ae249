/*
 * Carries a colour between a Pixel and one channel of four doubles. Writing splits the pixel into
 * its components, and reading gets a whole Pixel back and passes it through AdjustValue, which is
 * where the opaque class forces its alpha. The two public classes differ here only in the type
 * they pass on and in that adjustment.
 */
#include "filterstack/parametercolor.h"

#include "core/fileconfig.h"
#include "filterstack/channelops.h"

namespace nFilterStack {

cParameterPixel::cParameterPixel(cFilter* filter, cWString const& name, Pixel value, eType type, bool isStatic,
                                 int keyId, eDisplay display, cWString const& help)
    : cSimpleParameter<Pixel>(filter, name, value, type, isStatic, keyId, display, help, cWString(), 0)
{
    AppendKeyID(keyId, 6);
}

double cParameterPixel::ChannelAlpha() const
{
    // For the opaque type the pixel's own alpha byte is ignored, so a value that was never
    // adjusted still keys 255.
    return mType == eColor ? 255.0 : double(nPixel::Alpha(mValue));
}

void cParameterPixel::MakeKeys(cArray<int> ids)
{
    mKeyIDs = ids;
    // Expects the plain counter, not an id already converted: n = 2 becomes -65544 - 512 = -66056,
    // and converting that again would name another channel. Only the first id is converted; with
    // an empty list the main id is 0.
    if (mKeyIDs.Count() > 0)
        mKeyIDs[0] = ChannelID(ids[0]);
    nChannel::Add(Keys(), MainKeyID(), mName, kKeyColour, double(nPixel::Red(mValue)), double(nPixel::Green(mValue)),
                  double(nPixel::Blue(mValue)), ChannelAlpha());
}

void cParameterPixel::CreateKey()
{
    if (mStatic)
        return;
    nChannel::Key(Keys(), MainKeyID(), double(nPixel::Red(mValue)), double(nPixel::Green(mValue)),
                  double(nPixel::Blue(mValue)), ChannelAlpha());
    mKeyState = kKeyHere;
    CallUpdateGUICB(eKeysChanged);
}

void cParameterPixel::ValueKey()
{
    if (mStatic) {
        CallUpdateGUICB(eValueChanged);
        ValueChanged();
        return;
    }
    // No callback is called on this path; for an animated colour they are called from KeysChanged.
    nChannel::Write(Keys(), MainKeyID(), double(nPixel::Red(mValue)), double(nPixel::Green(mValue)),
                    double(nPixel::Blue(mValue)), ChannelAlpha());
}

void cParameterPixel::KeysChanged()
{
    if (mStatic)
        return;
    cParameter::KeysChanged();
    // Starts from the current colour, which stays in place when the read fails; the callbacks run
    // either way.
    Pixel v = mValue;
    if (nChannel::Read(Keys(), MainKeyID(), kKeyColour, &v)) {
        AdjustValue(v);
        mValue = v;
    }
    CallUpdateGUICB(eValueChanged);
    ValueChanged();
}

void cParameterPixel::RenderTime(double keyTime, double)
{
    if (mStatic)
        return;
    Pixel v = mValue;
    if (nChannel::ReadAt(Keys(), MainKeyID(), keyTime, kKeyColour, &v)) {
        AdjustValue(v);
        mValue = v;
    }
}

Pixel cParameterPixel::ValueTime(double time) const
{
    Pixel v = mValue;
    // A static colour, or one whose channel gives nothing, is returned as it stands, without
    // adjustment.
    if (!mStatic && nChannel::ReadAt(Keys(), MainKeyID(), time, kKeyColour, &v))
        AdjustValue(v);
    return v;
}

bool cParameterPixel::Save(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    config->SetPixel(section, prefix + L"_value", Value());
    return cParameter::Save(config, section, prefix);
}

bool cParameterPixel::Load(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    // Without the entry the colour stays as it is.
    Value(config->GetPixel(section, prefix + L"_value", mValue));
    return cParameter::Load(config, section, prefix);
}

cParameterColor::cParameterColor(cFilter* filter, cWString const& name, Pixel const& value, bool isStatic,
                                 int keyId, eDisplay display, cWString const& help)
    : cParameterPixel(filter, name, value, eColor, isStatic, keyId, display, help)
{
}

bool cParameterColor::AdjustValue(Pixel& v) const
{
    // The result tells whether the colour was already valid: true leaves it untouched, false means
    // it was changed. Alpha is the lowest byte, so 0x11223380 becomes 0x112233ff and the other
    // components keep their bits.
    if (nPixel::Alpha(v) == 255)
        return true;
    v |= 0xffu;
    return false;
}

cParameterColorAlpha::cParameterColorAlpha(cFilter* filter, cWString const& name, Pixel const& value, bool isStatic,
                                           int keyId, eDisplay display, cWString const& help)
    : cParameterPixel(filter, name, value, eColorAlpha, isStatic, keyId, display, help)
{
}

} // namespace nFilterStack
