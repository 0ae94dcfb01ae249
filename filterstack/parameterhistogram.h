// A levels mapping whose four source and four destination points are each
// keyed in a channel of their own; the mode (the count of points in use) is
// saved, the points live in the channels. While the filter renders, the
// parameter lends its widget the image being filtered.
#pragma once

#include "filterstack/histogram.h"
#include "filterstack/simpleparameter.h"

struct RGBABlock;

namespace nFilterStack {

class cParameterHistogram : public cSimpleParameter<cHistogram> {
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
    void MakeKeys(cArray<int> ids) override;
    void KeysChanged() override;
    void CreateKey() override;
    void ValueKey() override;
    void RenderTime(double keyTime, double frameTime) override;
    cHistogram ValueTime(double time) const override;

private:
    int Channel(int i) const { return i < mKeyIDs.Count() ? mKeyIDs[i] : 0; }
    // Channel i: source point i for 0 to 3, destination point i - 4 for 4 to 7.
    static int Point(cHistogram const& h, int i) { return i < 4 ? h.PointSrc(i) : h.PointDst(i - 4); }
    // The eight channels into the histogram through its setters, in order.
    void Read(bool atTime, double time, cHistogram& h) const;

    bool mLogDisplay = true;
    RGBABlock const* mBlock = nullptr;
};

} // namespace nFilterStack
