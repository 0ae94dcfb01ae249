#include "projectfile/psdload.h"

#include "core/localstring.h"
#include "core/savebreak.h"
#include "core/warn.h"
#include "display/compositeplan.h"
#include "display/maxizoom.h"
#include "formats/psd.h"
#include "project/editundo.h"
#include "project/layer.h"
#include "project/layerattr.h"
#include "project/layerchange.h"
#include "project/layeredit.h"
#include "project/layerfind.h"
#include "project/multiproject.h"
#include "project/outsidesizes.h"
#include "project/packanim.h"
#include "project/projectchange.h"
#include "project/projectname.h"
#include "project/puredraw.h"
#include "project/undolist.h"
#include "raster/blockcopy.h"
#include "raster/blocklimits.h"
#include "raster/rectfill.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct BlockFree {
    void operator()(RGBABlock* block) const { rgbablock_free(block); }
};

// The layers a document's records become, in work that grows with the records:
// one page of the project's size for all of them, taken through the budget, on
// which each record's pixels are laid at their place, stored and cleared again.
// A new layer shares the tiles of a clear page wherever its record lays nothing,
// so that only the tiles the record covers are packed and held.
class cLayerMaker {
public:
    explicit cLayerMaker(cMultiProject* project) : mProject(project) {}

    // The page, cleared; null with the refusal kept (Refusal).
    RGBABlock* Page()
    {
        if (!mPage && !mRefused) {
            mPage.reset(AllocOutsideBlock(mProject->mWidth, mProject->mHeight));
            if (!mPage)
                Refuse();
        }
        return mPage.get();
    }

    // A new layer at the top of the project, sharing the clear page; null when
    // none can be made.
    cLayer* New()
    {
        if (!mClear) {
            if (!Page())
                return nullptr;
            auto clear = std::make_unique<cLayer>(mProject, mProject->mWidth, mProject->mHeight);
            clear->mThumbnail = 1;
            if (!clear->Compress(mPage.get(), clear->Start(), nullptr)) {
                Refuse();
                return nullptr;
            }
            mClear = std::move(clear);
        }
        cLayer* layer = new cLayer(*mClear);
        PUInsertLayer(mProject, nullptr, layer);
        return layer;
    }

    // The record's pixels into the layer at its place: only the tiles they touch
    // for a layer made by New, the whole page for another. False after the
    // refusal is kept.
    bool Store(cLayer* layer, RGBABlock const* image, int left, int top, bool shared)
    {
        RGBABlock* page = Page();
        if (!page)
            return false;
        long long const x0 = std::max<long long>(left, 0), y0 = std::max<long long>(top, 0);
        long long const x1 = std::min<long long>((long long)left + image->width, page->width);
        long long const y1 = std::min<long long>((long long)top + image->height, page->height);
        if (x0 >= x1 || y0 >= y1)
            return true; // nothing of it lies on the page
        if (image != page)
            HClipBlockBlock(image, 0, 0, page, left, top, image->width, image->height);
        int const tile = cPackAnim::kTileSize;
        int const across = (page->width + tile - 1) / tile;
        int const down = (page->height + tile - 1) / tile;
        mDirty.assign(std::size_t(across) * std::size_t(down), 0);
        for (long long ty = y0 / tile; ty <= (y1 - 1) / tile; ++ty)
            for (long long tx = x0 / tile; tx <= (x1 - 1) / tile; ++tx)
                mDirty[std::size_t(ty * across + tx)] = 1;
        bool const stored = layer->Compress(page, layer->Start(), shared ? mDirty.data() : nullptr) != 0;
        HRectBlock(page, int(x0), int(y0), int(x1 - 1), int(y1 - 1), 0);
        if (mProject == cMultiProject::Current() && layer == PUGetCurrentLayer(mProject))
            PUPostProjectChange();
        if (!stored)
            Refuse();
        return stored;
    }

    // Why a layer could not be made (none while every one could).
    cLoadRefusal const& Refusal() const { return mRefusal; }

private:
    // Memory for a page's layer is short: kept once.
    void Refuse()
    {
        if (!mRefused)
            mRefusal = MemoryRefusal(BlockBytes(mProject->mWidth, mProject->mHeight), mProject->mWidth,
                                     mProject->mHeight);
        mRefused = true;
    }

    cMultiProject* mProject;
    std::unique_ptr<RGBABlock, BlockFree> mPage;
    // A layer of the clear page, never in the project: the tiles new layers share.
    std::unique_ptr<cLayer> mClear;
    std::vector<unsigned char> mDirty;
    bool mRefused = false;
    cLoadRefusal mRefusal;
};

// Reads the document's layers into the project: the first into its current layer
// when takeFirst, the others into new layers. While the project is not current
// (being built aside) nothing of the current one is touched: no undo step, no
// change of its current layer. Each layer is counted at what it becomes, a layer
// of the project's size, and what showing it takes. Why not (the reader's
// refusal or its own; a pending quit stops the reading as damaged), saying nothing.
cLoadRefusal ReadLayers(char const* path, cMultiProject* project, bool takeFirst)
{
    bool const current = project == cMultiProject::Current();
    cLayerMaker maker(project);
    int layers = 0;
    bool failed = false;
    cLoadRefusal result = ReadPhotoshopLayers(
        path, [&](int, int, int count) { return (layers = count) >= 0; },
        [&](cPsdLayer& record) {
            cLayer* layer = nullptr;
            bool const shared = !takeFirst;
            if (takeFirst) {
                layer = PUGetCurrentLayer(project);
                takeFirst = false;
            } else if ((layer = maker.New())) {
                if (current) {
                    MakeUndoNewLayer(layer);
                    PUChangeCurrentLayer(layer, layer->Start());
                } else {
                    project->mCurrentLayer = layer;
                    (void)project->SetCurrentFrame(layer->Start()); // a frame of the layer's range
                }
            }
            if (!layer) {
                failed = true;
                return false;
            }
            int const kept = CutAtCharacter(record.name.c_str(), cLayer::kNameSize - 1);
            std::memcpy(layer->mName, record.name.c_str(), std::size_t(kept));
            layer->mName[kept] = 0;
            layer->mDensity = record.opacity;
            if (record.hidden)
                layer->mFlags |= kLayerHidden;
            if (record.block && !maker.Store(layer, record.block, record.left, record.top, shared)) {
                failed = true;
                return false;
            }
            return true;
        },
        LayerHoldBytes(project->mWidth, project->mHeight) +
            cCompositePlan::LayerBytes(project->mWidth, project->mHeight));
    if (failed)
        return maker.Refusal() ? maker.Refusal() : RefuseDamaged();
    if (!result && layers == 0) {
        // No layers: the merged image goes to the current layer.
        RGBABlock* const page = maker.Page();
        result = page ? ReadPhotoshop(path, page) : maker.Refusal();
        if (!result)
            if (cLayer* layer = PUGetCurrentLayer(project))
                if (!maker.Store(layer, page, 0, 0, false))
                    result = maker.Refusal();
    }
    return result;
}

} // namespace

int LoadPhotoshopProject(char const* path, int newProject)
{
    int width = 0, height = 0, depth = 0;
    if (!path || TestPhotoshop(path, &width, &height, &depth) != 0)
        return -1;
    if (!newProject) {
        cMultiProject* const project = cMultiProject::Current();
        if (!project)
            return -1;
        cLoadRefusal const refusal = ReadLayers(path, project, false);
        if (refusal && !LoadBreakPending())
            WarnLoadRefusal(refusal);
        return refusal ? -1 : 0;
    }
    // The new project is built aside and becomes current only once the document
    // was read whole: a damaged one leaves the current project as it was.
    // A size refused is said by MultiProject_Alloc.
    cMultiProject* const project = MultiProject_Alloc(width, height, path, 30.0, 1.0, 0, 0);
    if (!project)
        return -1;
    cLoadBreakMark const reading;
    cLoadRefusal const refusal = ReadLayers(path, project, true);
    if (refusal || !MultiProject_Change(project->mID)) {
        MultiProject_Delete(project);
        // Stopped by a quit, the reading is said to have stopped.
        if (!reading.Whole())
            HWarn(GetLocalString(3335));
        else
            WarnLoadRefusal(refusal);
        return -1;
    }
    project->mSavedChangeCount = project->mChangeCount;
    OpenMultiMaxiZoom();
    PUChangeBGColor(1, nPixel::Make(255, 255, 255, 255), 0, 0);
    PUChangeBGMode(2);
    SetProjectName(path);
    ULReset();
    PUGenerateDisplay(1);
    PURedrawInterface(false);
    return 0;
}
