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
#include "raster/blocklimits.h"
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
    layer->Compress(full.get(), layer->mStart, nullptr);
    if (layer == PUGetCurrentLayer(project))
        PUPostProjectChange();
}

} // namespace

int LoadPhotoshopProject(char const* path, int newProject)
{
    int width = 0, height = 0, depth = 0;
    if (!path || TestPhotoshop(path, &width, &height, &depth) != 0)
        return -1;
    cMultiProject* project = cMultiProject::Current();
    if (newProject) {
        project = MultiProject_NewEx(width, height, path, 30.0, 1.0, 0, 0);
        if (!project)
            return -1;
        OpenMultiMaxiZoom();
        PUChangeBGColor(1, nPixel::Make(255, 255, 255, 255), 0, 0);
        PUChangeBGMode(2);
    }
    if (!project)
        return -1;

    bool takeCurrent = newProject != 0;
    int layers = 0;
    int result = ReadPhotoshopLayers(
        path, [&](int, int, int count) { return (layers = count) >= 0; },
        [&](cPsdLayer& record) {
            cLayer* layer = nullptr;
            if (takeCurrent) {
                layer = PUGetCurrentLayer(project);
                takeCurrent = false;
            } else if ((layer = PUNewLayer(project, nullptr))) {
                MakeUndoNewLayer(layer);
                PUChangeCurrentLayer(layer, layer->mStart);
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
    if (newProject) {
        SetProjectName(path);
        ULReset();
        PUGenerateDisplay(1);
        PURedrawInterface(false);
    }
    return result == 0 ? 0 : -1;
}
