/*
 * Folds 20 levels curves, five channels in four sets, into four byte tables, and keeps the
 * displayed histogram up to date. Render first calls ComputeHistoParams, then builds the tables
 * and applies them through cRenderLUT. On the interface thread the histogram is counted directly;
 * a render on another thread leaves a copy of the input in mPending, which PostedHistogram
 * collects later. mPendingLock covers that hand-over.
 */
#include "filterstack/filters/colour/levels.h"

#include "filterstack/filters/colour/renderlut.h"
#include "filterstack/histogram.h"
#include "filterstack/parametergroup.h"
#include "filterstack/parameterhistogram.h"
#include "filterstack/parametersmhrange.h"
#include "platform/eventloop.h"
#include "project/projecthooks.h"
#include "raster/rgbablock.h"

#include <cstring>

namespace nFilterStack {

VELMORA_FILTER_REGISTER(cFSFHistogram, "Histogram")

namespace {

// The piecewise-linear curve of a levels value; a point count outside 2 .. 4
// (a damaged value) takes the three points of the default.
cTransferFunction LevelsCurve(cHistogram const& value)
{
    // After this line h.mode is 2 .. 4, so the arrays of four hold all points. Positions go from
    // bytes to fractions, for example 51 to 0.2.
    cHistogram const h = cHistogram::ValidMode(value.mode) ? value : cHistogram();
    double xs[4], ys[4];
    for (int k = 0; k < h.mode; ++k) {
        xs[k] = h.src[k] * 0.00392156862745098;
        ys[k] = h.dst[k] * 0.00392156862745098;
    }
    return cTransferFunction(cTransferFunction::eSpline, h.mode, xs, ys);
}

} // namespace

cFSFHistogram::cFSFHistogram(cStack* stack)
    : cFilter(stack, RegistryName(), FilterDisplayName("Histogram"), true)
{
    setTabs = new cParameterGroupEnum(this, FilterText(42010), 0, cParameter::eDisplayTabsGroupEnum, FilterText(42059));
    AddParameter(setTabs);
    for (int s = 0; s < kSets; ++s) {
        sets[s] = new cParameterGroupEnum(this, FilterText(42015 + s), 0, cParameter::eDisplayTabsGroupEnum,
                                          FilterText(42055 + s));
        setTabs->AddParameter(sets[s]);
        for (int c = 0; c < kChannels; ++c) {
            // The display kind is found by adding c, so the display values from
            // eDisplayHistogramLuma on must keep the channel order.
            levels[s][c] = new cParameterHistogram(this, FilterText(42020 + c), cHistogram(), false,
                                                   cParameter::eDisplay(cParameter::eDisplayHistogramLuma + c),
                                                   FilterText(42050));
            sets[s]->AddParameter(levels[s][c]);
        }
    }
    range = AddToneRange(this, 42010, 42051, &rangeGroup);
    // The filter works in place and overwrites its input, so the histogram needs this copy from
    // before the render.
    GrabRenderBuffer(eGrabBefore);
    // Filters are made on the interface thread, which alone touches the post-event list.
    mInterfaceThread = std::this_thread::get_id();
    // If registration fails, mPosted stays false and ComputeHistoParams counts on the calling
    // thread, as no callback would ever collect a waiting copy.
    mPosted = nProjectHooks::AIRegisterPostEvent(cFunctor0(this, &cFSFHistogram::PostedHistogram)) != 0;
}

cFSFHistogram::~cFSFHistogram()
{
    // The callback is removed before mPending is deleted, so it is not left registered for a
    // filter that is gone.
    if (mPosted)
        nProjectHooks::AIUnregisterPostEvent(cFunctor0(this, &cFSFHistogram::PostedHistogram));
    delete mPending;
}

void cFSFHistogram::ResetAllValues()
{
    cFilter::ResetAllValues();
    for (auto& set : levels)
        for (cParameterHistogram* p : set) {
            p->Value(cHistogram());
            p->LogDisplay(true);
        }
    range->Value(cSMHRange());
}

void cFSFHistogram::ComputeHistoParams()
{
    RGBABlock const* kept = BufferBeforeRender();
    if (!kept)
        return;
    if (std::this_thread::get_id() == mInterfaceThread || !mPosted) {
        RecomputeVisible(kept);
        return;
    }
    {
        // The lock is held through the copying, so PostedHistogram cannot take a half-filled
        // block. It ends with this scope, before PostTick.
        std::lock_guard<std::mutex> lock(mPendingLock);
        // A waiting copy of the same size is overwritten, so only the latest input gets counted;
        // one of another size has to be replaced.
        if (mPending && (mPending->width != kept->width || mPending->height != kept->height)) {
            delete mPending;
            mPending = nullptr;
        }
        if (!mPending)
            mPending = new (std::nothrow) RGBABlock(kept->width, kept->height, false);
        if (mPending)
            std::memcpy(mPending->pixels, kept->pixels, sizeof(Pixel) * std::size_t(kept->width) * kept->height);
    }
    // The interface thread takes it at its next wait.
    PostTick();
}

// Counts only the channel whose tab is open in the open set. Both tab values serve as array
// indices, so one out of range ends the call without counting.
void cFSFHistogram::RecomputeVisible(RGBABlock const* block)
{
    int const s = setTabs->Value();
    if (s < 0 || s >= kSets)
        return;
    int const c = sets[s]->Value();
    if (c >= 0 && c < kChannels)
        levels[s][c]->Recompute(block);
}

void cFSFHistogram::PostedHistogram()
{
    RGBABlock* block;
    {
        std::lock_guard<std::mutex> lock(mPendingLock);
        // Taking the pointer and clearing the member makes this call the owner of the block. The
        // slow count then runs without the lock, and a render can store its next input meanwhile.
        // With nothing waiting, the block is null and the delete does nothing.
        block = mPending;
        mPending = nullptr;
    }
    if (block)
        RecomputeVisible(block);
    delete block;
}

void cFSFHistogram::BuildTables(int tables[4][256])
{
    mWeights.Assign(range->Value());
    cTransferFunction curves[kSets][kChannels];
    for (int s = 0; s < kSets; ++s)
        for (int c = 0; c < kChannels; ++c)
            curves[s][c] = LevelsCurve(levels[s][c]->Value());
    // The all-tones curve first; its result decides the weights of the tonal sets.
    auto combined = [&](int c, double x) {
        // If set 0 turns 0.2 into 0.6, both the weights and the tonal curves are taken at 0.6. An
        // input can thus move from the shadows into another range.
        double const y = curves[0][c](x);
        double wsh, wmid, whi;
        mWeights.At(y, &wsh, &wmid, &whi);
        return (wsh * curves[1][c](y) + wmid * curves[2][c](y)) + whi * curves[3][c](y);
    };
    for (int i = 0; i < 256; ++i) {
        double const x = i / 255.0;
        // Table c uses channel c + 1, because channel 0 is luminance. The colour's own curves run
        // first and the luminance curves on their unrounded result; only the end is cut to a byte.
        // Alpha takes no luminance pass.
        for (int c = 0; c < 3; ++c)
            tables[c][i] = cToneWeights::TableEntry(combined(0, combined(c + 1, x)));
        tables[3][i] = cToneWeights::TableEntry(combined(4, x));
    }
}

void cFSFHistogram::Render(RGBABlock* dst, cRenderContext const&)
{
    // Runs before the size check because it reads the kept input and not dst.
    ComputeHistoParams();
    if (!dst || dst->width < 1 || dst->height < 1)
        return;
    int tables[4][256];
    BuildTables(tables);
    cRenderLUT::OnStraightColours(dst, tables[0], tables[1], tables[2], tables[3]);
}

} // namespace nFilterStack
