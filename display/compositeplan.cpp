#include "display/compositeplan.h"

#include "display/generatedisplay.h"

#include "blend/blendpixels.h"
#include "blend/pixelmix.h"
#include "core/parallelprocess.h"
#include "core/processlock.h"
#include "project/checkerboard.h"
#include "project/layer.h"
#include "project/layerdisplay.h"
#include "project/layerrules.h"
#include "project/multiproject.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cstring>

static_assert(cCompositePlan::kPieceTiles <= cPackAnim::kBandPieceTiles);

void cCompositePlan::Clear()
{
    mSteps.emplace_back(kClear);
}

void cCompositePlan::Copy(cLayer* layer, int frame, bool scale)
{
    cStep s(scale ? kCopyScaled : kCopy);
    s.layer = layer;
    s.frame = frame;
    mSteps.push_back(s);
}

void cCompositePlan::Blend(cLayer* layer, int frame, double factor)
{
    cStep s(kBlend);
    s.layer = layer;
    s.frame = frame;
    s.factor = factor;
    mSteps.push_back(s);
}

void cCompositePlan::Tint(cLayer* layer, int frame, float density, Pixel colour)
{
    cStep s(kTint);
    s.layer = layer;
    s.frame = frame;
    s.factor = density;
    s.c1 = colour;
    mSteps.push_back(s);
}

void cCompositePlan::Background(int mode, Pixel c1, Pixel c2)
{
    if (mode != 1 && mode != 2)
        return;
    cStep s(kBackground);
    s.mode = mode;
    s.c1 = c1;
    s.c2 = c2;
    mSteps.push_back(s);
}

bool cCompositePlan::Fits() const
{
    return mProject && mBlock && mBlock->pixels && mBlock->width == mProject->mWidth &&
           mBlock->height == mProject->mHeight;
}

bool cCompositePlan::OpenBands()
{
    for (cStep& s : mSteps)
        if (s.layer && !s.bands.Open(mProject, s.layer, s.frame))
            return false;
    return true;
}

void cCompositePlan::RunWhole()
{
    for (cStep const& s : mSteps) {
        switch (s.kind) {
        case kClear:
            mBlock->Clear();
            break;
        case kCopy:
        case kCopyScaled:
            PUCopyProjectLayerImage(mProject, s.layer, s.frame, mBlock);
            if (s.kind == kCopyScaled && s.layer->mDensity < 255)
                ChangeDensitePixel(mBlock->pixels, mBlock->pixels, mBlock->width, mBlock->height, 0, 0,
                                   s.layer->mDensity);
            break;
        case kBlend:
            PUBlendProjectLayerImage(mProject, s.layer, s.frame, mBlock, s.factor);
            break;
        case kTint:
            BlendColorPelure(mProject, s.layer, mBlock, s.frame, float(s.factor), s.c1);
            break;
        case kBackground:
            DUBlendBackGroundMode(mBlock, s.mode, 0, s.c1, s.c2);
            break;
        }
    }
}

namespace {

// A tinted onion frame laid from the rectangles of the layer's picture as they unpack.
struct cTint {
    RGBABlock* block;
    int step;
    Pixel colour;
};

void LayTint(void* data, int x, int y, int w, int h, Pixel const* src, int stride)
{
    cTint const& t = *static_cast<cTint*>(data);
    w = std::min(w, t.block->width - x);
    h = std::min(h, t.block->height - y);
    for (int row = 0; row < h && x >= 0 && y >= 0; ++row)
        BlendPixels_DensityColor(src + std::size_t(row) * std::size_t(stride),
                                 t.block->pixels + std::size_t(y + row) * std::size_t(t.block->width) + x, w, t.step,
                                 t.colour);
}

} // namespace

void cCompositePlan::RunPiece(int band, int col, int count)
{
    const int T = cPackAnim::kTileSize;
    const int W = mBlock->width;
    const int x = col * T, y = band * T;
    const int w = std::min(count * T, W - x), h = std::min(T, mBlock->height - y);
    if (w < 1 || h < 1)
        return;
    Pixel* px = mBlock->pixels + std::size_t(y) * std::size_t(W) + x;
    const int gap = W - w;
    for (cStep const& s : mSteps) {
        switch (s.kind) {
        case kClear:
            for (int row = 0; row < h; ++row)
                std::memset(px + std::size_t(row) * std::size_t(W), 0, sizeof(Pixel) * std::size_t(w));
            break;
        case kCopy:
        case kCopyScaled:
            s.bands.Copy(mBlock, band, col, count);
            if (s.kind == kCopyScaled && s.layer->mDensity < 255)
                ChangeDensitePixel(px, px, w, h, gap, gap, s.layer->mDensity);
            break;
        case kBlend:
            s.bands.Blend(mBlock, band, col, count, LayerBlendOpacity(s.factor));
            break;
        case kTint:
            if (s.bands.Shown()) {
                cTint tint{mBlock, int(float(s.factor) * 256), s.c1};
                s.bands.Visit(band, col, count, LayTint, &tint);
            }
            break;
        case kBackground:
            if (s.mode == 1)
                AeroAlphaMixColor(s.c1, px, px, w, h, gap, gap);
            else
                Alpha2DamierColor(px, px, w, h, gap, gap, x, y, s.c1, s.c2);
            break;
        }
    }
}

// The pieces of every plan, handed out one at a time: pictures are uneven.
class cCompositePlan::cPieces : public nOS::cParallelProcess {
public:
    cPieces(cCompositePlan* const* plans, int count) : mPlans(plans)
    {
        RGBABlock const* b = plans[0]->mBlock;
        const int T = cPackAnim::kTileSize;
        const int across = (b->width + T - 1) / T;
        mDown = (b->height + T - 1) / T;
        mPer = (across + kPieceTiles - 1) / kPieceTiles;
        // Pieces of equal width, none wider than kPieceTiles.
        mTiles = (across + mPer - 1) / mPer;
        mAcross = across;
        mItems = count * mDown * mPer;
    }
    void Apply() override { RunMulti(0, mItems - 1); }
    void Run(int item) override
    {
        const int perPlan = mDown * mPer;
        cCompositePlan* plan = mPlans[item / perPlan];
        const int k = item % perPlan;
        const int col = (k % mPer) * mTiles;
        plan->RunPiece(k / mPer, col, std::min(mTiles, mAcross - col));
    }
    using nOS::cParallelProcess::Run;

private:
    cCompositePlan* const* mPlans;
    int mDown = 0, mPer = 1, mTiles = 1, mAcross = 0, mItems = 0;
};

void cCompositePlan::Run(cCompositePlan* const* plans, int count)
{
    // Plans of the project's size go by pieces together (blocks of one size); any other
    // runs whole, where reading a layer into it does nothing.
    std::vector<cCompositePlan*> run, whole;
    for (int i = 0; i < count; ++i) {
        if (!plans[i] || plans[i]->mSteps.empty())
            continue;
        (plans[i]->Fits() ? run : whole).push_back(plans[i]);
    }
    bool pieces = !run.empty();
    for (std::size_t i = 1; pieces && i < run.size(); ++i)
        pieces = run[i]->mBlock->width == run[0]->mBlock->width && run[i]->mBlock->height == run[0]->mBlock->height;
    if (pieces) {
        nOS::cLockGuard guard(cPackAnim::Lock());
        for (cCompositePlan* p : run)
            pieces = pieces && p->OpenBands();
        if (pieces) {
            cPieces job(run.data(), int(run.size()));
            job.Apply();
        }
    }
    if (!pieces)
        whole.insert(whole.end(), run.begin(), run.end());
    for (cCompositePlan* p : whole)
        p->RunWhole();
    for (int i = 0; i < count; ++i)
        if (plans[i])
            plans[i]->mSteps.clear();
}
