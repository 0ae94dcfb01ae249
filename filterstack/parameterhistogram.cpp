#include "filterstack/parameterhistogram.h"

#include "core/fileconfig.h"
#include "filterstack/channelaccess.h"

namespace nFilterStack {

namespace {

char const* const kNames[8] = {"Source 0",      "Source 1",      "Source 2",      "Source 3",
                               "Destination 0", "Destination 1", "Destination 2", "Destination 3"};
int const kDefaultMode = 3;

} // namespace

cParameterHistogram::cParameterHistogram(cFilter* filter, cWString const& name, cHistogram const& value,
                                         bool isStatic, eDisplay display, cWString const& help)
    : cSimpleParameter<cHistogram>(filter, name, value, eHistogram, isStatic, 0, display, help, cWString(),
                                   cHistogram())
{
    for (int i = 0; i < 8; ++i)
        AppendKeyID(0, 0);
}

void cParameterHistogram::Recompute(RGBABlock const* block)
{
    if (!mUpdateGUI)
        return;
    mBlock = block;
    CallUpdateGUICB(eValueChanged);
    mBlock = nullptr;
}

void cParameterHistogram::MakeKeys(cArray<int> ids)
{
    mKeyIDs = ids;
    KeyList* l = Keys();
    cKeysLocked locked(l);
    for (int i = 0; i < 8; ++i)
        nChannel::AddInt(l, Channel(i), kNames[i], Point(mValue, i));
}

void cParameterHistogram::CreateKey()
{
    if (mStatic)
        return;
    KeyList* l = Keys();
    {
        cKeysLocked locked(l);
        for (int i = 0; i < 8; ++i)
            nChannel::SetInt(l, Channel(i), Point(mValue, i), true);
    }
    mKeyState = kKeyHere;
    CallUpdateGUICB(eKeysChanged);
}

void cParameterHistogram::ValueKey()
{
    if (mStatic) {
        CallUpdateGUICB(eValueChanged);
        ValueChanged();
        return;
    }
    KeyList* l = Keys();
    cKeysLocked locked(l);
    for (int i = 0; i < 8; ++i)
        nChannel::SetInt(l, Channel(i), Point(mValue, i), false);
}

void cParameterHistogram::Read(bool atTime, double time, cHistogram& h) const
{
    KeyList* l = Keys();
    for (int i = 0; i < 8; ++i) {
        int v = Point(h, i);
        bool const ok = atTime ? nChannel::GetIntAt(l, Channel(i), time, v) : nChannel::GetInt(l, Channel(i), v);
        if (!ok)
            continue;
        if (i < 4)
            h.PointSrc(i, v);
        else
            h.PointDst(i - 4, v);
    }
    AdjustValue(h);
}

void cParameterHistogram::KeysChanged()
{
    if (mStatic)
        return;
    cParameter::KeysChanged();
    Read(false, 0.0, mValue);
    CallUpdateGUICB(eValueChanged);
    ValueChanged();
}

void cParameterHistogram::RenderTime(double keyTime, double)
{
    if (!mStatic)
        Read(true, keyTime, mValue);
}

cHistogram cParameterHistogram::ValueTime(double time) const
{
    cHistogram h = mValue;
    if (!mStatic)
        Read(true, time, h);
    return h;
}

bool cParameterHistogram::Save(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    config->Set(section, prefix + L"mode", static_cast<int>(mValue.Mode()));
    return cParameter::Save(config, section, prefix);
}

bool cParameterHistogram::Load(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    cHistogram h = mValue;
    // A mode outside 2 to 4 would count points past the four: it takes the default.
    int mode = config->Get(section, prefix + L"mode", kDefaultMode);
    if (!cHistogram::ValidMode(mode))
        mode = kDefaultMode;
    h.Mode(static_cast<cHistogram::eHistogramMode>(mode));
    Value(h);
    return cParameter::Load(config, section, prefix);
}

} // namespace nFilterStack
