// A levels mapping whose four source and four destination points are each
// keyed in a channel of their own; the mode (the count of points in use) is
// saved, the points live in the channels. While the filter renders, the
// parameter lends its widget the image being filtered.
#pragma once

#include "filterstack/histogram.h"
#include "filterstack/channelparameter.h"

struct RGBABlock;

namespace nFilterStack {

class cParameterHistogram : public cChannelParameter<cHistogram, int, 8> {
public:
    cParameterHistogram(cFilter* filter, cWString const& name, cHistogram const& value, bool isStatic,
                        eDisplay display, cWString const& help);

    // Lends the block to the widget for one update call; nothing without a widget.
    void Recompute(RGBABlock const* block);
    RGBABlock const* Block() const { return mBlock; }
    bool LogDisplay() const { return mLogDisplay; }
    void LogDisplay(bool on) { mLogDisplay = on; }

    [[nodiscard]] bool Load(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    [[nodiscard]] bool Save(cFileConfig* config, cWString const& section, cWString const& prefix) override;

private:
    char const* ChannelName(int i) const override;
    // Channel i: source point i for 0 to 3, destination point i - 4 for 4 to 7.
    int Number(cHistogram const& h, int i) const override { return i < 4 ? h.PointSrc(i) : h.PointDst(i - 4); }
    // The eight channels into the histogram through its setters, in order; a
    // channel missing keeps its point.
    void Read(double time, bool atTime, cHistogram& h) const override;

    bool mLogDisplay = true;
    RGBABlock const* mBlock = nullptr;
};

} // namespace nFilterStack
