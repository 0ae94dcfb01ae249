/*
 * Fills a histogram value from its key channels, saves and loads its mode, and lends an image
 * block to the widget. Read overwrites only the points whose channel answers, and Save and Load
 * handle the mode before passing on to the base class.
 */
#include "filterstack/parameterhistogram.h"

#include "core/fileconfig.h"

namespace nFilterStack {

namespace {

char const* const kNames[8] = {"Source 0",      "Source 1",      "Source 2",      "Source 3",
                               "Destination 0", "Destination 1", "Destination 2", "Destination 3"};
int const kDefaultMode = 3;

} // namespace

cParameterHistogram::cParameterHistogram(cFilter* filter, cWString const& name, cHistogram const& value,
                                         bool isStatic, eDisplay display, cWString const& help)
    : cChannelParameter(filter, name, value, eHistogram, isStatic, 0, display, help, cHistogram())
{
}

void cParameterHistogram::Recompute(RGBABlock const* block)
{
    if (!mUpdateGUI)
        return;
    mBlock = block;
    CallUpdateGUICB(eValueChanged);
    // The block is borrowed, so the pointer is dropped as soon as the callback returns, and Block
    // answers null outside it.
    mBlock = nullptr;
}

char const* cParameterHistogram::ChannelName(int i) const
{
    return kNames[i];
}

void cParameterHistogram::Read(double time, bool atTime, cHistogram& h) const
{
    for (int i = 0; i < 8; ++i) {
        int v = Number(h, i);
        if (!Get(i, atTime, time, v))
            continue;
        if (i < 4)
            h.PointSrc(i, v);
        else
            h.PointDst(i - 4, v);
    }
    // Adjusted once after the loop, so the check sees the full set of points and not a
    // half-updated one. Channel 5, for instance, has set destination point 1 by then.
    AdjustValue(h);
}

bool cParameterHistogram::Save(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    config->Set(section, prefix + L"mode", static_cast<int>(mValue.Mode()));
    return cParameter::Save(config, section, prefix);
}

bool cParameterHistogram::Load(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    // Starts from a copy of the present value, so that loading a mode does not reset the points.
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
