#include "projectfile/psdload.h"

#include "display/maxizoom.h"
#include "formats/psd.h"
#include "project/editundo.h"
#include "project/layer.h"
#include "project/layerattr.h"
#include "project/layerchange.h"
#include "project/layerfind.h"
#include "project/multiproject.h"
#include "project/newlayer.h"
#include "project/projectchange.h"
#include "project/projectname.h"
#include "project/puredraw.h"
#include "project/undolist.h"
#include "raster/blockcopy.h"
#include "raster/rgbablock.h"

#include <cstring>
#include <memory>

namespace {

struct BlockFree {
    void operator()(RGBABlock* block) const { rgbablock_free(block); }
};

// The layer's image: the document-sized picture with the layer at its place.
void StoreImage(cMultiProject* project, cLayer* layer, RGBABlock const* image, int left, int top)
{
    std::unique_ptr<RGBABlock, BlockFree> full(AllocBlock(project->mWidth, project->mHeight));
    if (!full)
        return;
    HClipBlockBlock(image, 0, 0, full.get(), left, top, image->width, image->height);
    layer->Compress(full.get(), layer->Start(), nullptr);
    if (project == cMultiProject::Current() && layer == PUGetCurrentLayer(project))
        PUPostProjectChange();
}

} // namespace

namespace {

// Reads the document's layers into the project: the first into its current layer
// when takeFirst, the others into new layers. While the project is not current
// (being built aside) nothing of the current one is touched: no undo step, no
// change of its current layer. 0, or -1 after the reader's warning.
int ReadLayers(char const* path, cMultiProject* project, bool takeFirst)
{
    bool const current = project == cMultiProject::Current();
    int layers = 0;
    int result = ReadPhotoshopLayers(
        path, [&](int, int, int count) { return (layers = count) >= 0; },
        [&](cPsdLayer& record) {
            cLayer* layer = nullptr;
            if (takeFirst) {
                layer = PUGetCurrentLayer(project);
                takeFirst = false;
            } else if ((layer = PUNewLayer(project, nullptr))) {
                if (current) {
                    MakeUndoNewLayer(layer);
                    PUChangeCurrentLayer(layer, layer->Start());
                } else {
                    project->mCurrentLayer = layer;
                    project->mCurrentImage = layer->Start();
                }
            }
            if (!layer)
                return false;
            int const kept = CutAtCharacter(record.name.c_str(), cLayer::kNameSize - 1);
            std::memcpy(layer->mName, record.name.c_str(), std::size_t(kept));
            layer->mName[kept] = 0;
            layer->mDensity = record.opacity;
            if (record.hidden)
                layer->mFlags |= 1;
            if (record.block)
                StoreImage(project, layer, record.block, record.left, record.top);
            return true;
        });
    if (result == 0 && layers == 0) {
        // No layers: the merged image goes to the current layer.
        std::unique_ptr<RGBABlock, BlockFree> merged(AllocBlock(project->mWidth, project->mHeight));
        result = merged ? LoadPhotoshopBlock(path, merged.get(), 0) : -1;
        if (result == 0)
            if (cLayer* layer = PUGetCurrentLayer(project))
                StoreImage(project, layer, merged.get(), 0, 0);
    }
    return result == 0 ? 0 : -1;
}

} // namespace

int LoadPhotoshopProject(char const* path, int newProject)
{
    int width = 0, height = 0, depth = 0;
    if (!path || TestPhotoshop(path, &width, &height, &depth) != 0)
        return -1;
    if (!newProject) {
        cMultiProject* const project = cMultiProject::Current();
        return project ? ReadLayers(path, project, false) : -1;
    }
    // The new project is built aside and becomes current only once the document
    // was read whole: a damaged one leaves the current project as it was.
    // A size refused is said by MultiProject_Alloc.
    cMultiProject* const project = MultiProject_Alloc(width, height, path, 30.0, 1.0, 0, 0);
    if (!project)
        return -1;
    if (ReadLayers(path, project, true) != 0 || !MultiProject_Change(project->mID)) {
        MultiProject_Delete(project);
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
