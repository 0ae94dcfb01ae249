// Levels ("Histogram"): piecewise-linear curves through two to four points per
// channel (luminance, red, green, blue, alpha), for all tones and blended over
// shadows, midtones and highlights, folded into one table per channel.
#pragma once

#include "filterstack/filterclass.h"
#include "filterstack/filters/colour/toneweights.h"

#include <mutex>
#include <thread>

namespace nFilterStack {

class cParameterGroup;
class cParameterGroupEnum;
class cParameterHistogram;
class cParameterSMHRange;

class cFSFHistogram : public cFilter {
    VELMORA_FILTER_CLASS(cFSFHistogram)
public:
    enum { kSets = 4, kChannels = 5 }; // all tones, shadows, midtones, highlights; luma, red, green, blue, alpha

    explicit cFSFHistogram(cStack* stack);
    ~cFSFHistogram() override;

    void ResetAllValues() override;
    bool IsInPlace() const override { return true; }
    void Render(RGBABlock* dst, cRenderContext const& context) override;

    // The histogram of the levels in view is recounted from the kept input: at
    // once on the interface thread (the one that made the filter); from another
    // thread a copy of the input waits for the next event of the interface.
    void ComputeHistoParams();
    // The tables of the current values (red, green, blue, alpha).
    void BuildTables(int tables[4][256]);

    cParameterGroupEnum* setTabs = nullptr;
    cParameterGroupEnum* sets[kSets] = {};
    cParameterHistogram* levels[kSets][kChannels] = {};
    cParameterGroup* rangeGroup = nullptr;
    cParameterSMHRange* range = nullptr;

private:
    void RecomputeVisible(RGBABlock const* block);
    void PostedHistogram();

    cToneWeights mWeights;
    std::thread::id mInterfaceThread;
    std::mutex mPendingLock;
    RGBABlock* mPending = nullptr; // the input of the last render off the interface thread
    bool mPosted = false; // the post-event callback is registered
};

} // namespace nFilterStack
