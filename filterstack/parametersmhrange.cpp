/*
 * Holds four fractional limits in one value and moves them to and from channels and settings by an
 * index from 0 to 3. Component ties that index to a field, and the channel names and entry
 * suffixes follow the same order. Channel readings pass through Order before they reach the range.
 */
#include "filterstack/parametersmhrange.h"

#include "core/fileconfig.h"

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
    : cChannelParameter(filter, name, value, eSMHRange, isStatic, 0, display, help, cSMHRange())
{
}

void cParameterSMHRange::Order(cSMHRange& r, double const k[4])
{
    // Each bound uses fields already updated below it and old ones above it. From 0, 0.5, 0.5, 1
    // the readings 0.2, 0.7, 0.8, 0.9 give 0.2, 0.5, 0.8, 0.9: 0.7 is held by the old midtonesMax.
    r.shadows = std::min(r.midtonesMin, std::max(0.0, k[0]));
    r.midtonesMin = std::max(r.shadows, std::min(r.midtonesMax, k[1]));
    r.midtonesMax = std::max(r.midtonesMin, std::min(r.highlights, k[2]));
    r.highlights = std::max(r.midtonesMax, std::min(1.0, k[3]));
}

char const* cParameterSMHRange::ChannelName(int i) const
{
    return kNames[i];
}

double cParameterSMHRange::Number(cSMHRange const& range, int i) const
{
    // Component needs a range it may write to, hence the copy.
    cSMHRange r = range;
    return Component(r, i);
}

void cParameterSMHRange::Read(double time, bool atTime, cSMHRange& range) const
{
    double k[4];
    for (int i = 0; i < 4; ++i) {
        // Collected aside, so a failed Get leaves the range untouched.
        k[i] = Component(range, i);
        if (!Get(i, atTime, time, k[i]))
            return;
    }
    Order(range, k);
    AdjustValue(range);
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
    // A missing entry reads as 0, not as the default of the struct.
    for (int i = 0; i < 4; ++i)
        Component(r, i) = config->Get(section, prefix + kEntries[i], 0.0);
    Value(r);
    return cParameter::Load(config, section, prefix);
}

} // namespace nFilterStack
