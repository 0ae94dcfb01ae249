/*
 * Works out which image a layer contributes at a frame, reads, blends or visits that image, and
 * computes the frame range of a project. The three picture functions first ask PUIsImageDisplayed,
 * which leaves the decision to LayerImageAtFrame, and then pass the resulting image number to the
 * layer. Null arguments are resolved at the top of a function, project before layer, because
 * LayerOr here takes the project as given and does not fall back to the current one.
 */
#include "project/layerdisplay.h"

#include "project/layer.h"
#include "project/layerrules.h"
#include "project/multiproject.h"
#include "raster/field.h"
#include "raster/rgbablock.h"

#include <memory>
#include <new>

namespace {

cMultiProject* ProjectOr(cMultiProject* project)
{
    return project ? project : cMultiProject::Current();
}

cLayer* LayerOr(cMultiProject* project, cLayer* layer)
{
    return layer ? layer : project ? project->mCurrentLayer : nullptr;
}

// The current layer of the project, or else of the current project.
cLayer* RangeLayer(cMultiProject* project)
{
    if (project && project->mCurrentLayer)
        return project->mCurrentLayer;
    cMultiProject* current = cMultiProject::Current();
    return current ? current->mCurrentLayer : nullptr;
}

// Outside display mode 1 the current layer alone decides. In mode 1 the current layer counts even
// when hidden, the others only when visible: a hidden current layer at 5 to 10 and a visible one
// at 2 to 7 give first 2 and last 10. With no layer to ask, the answer is 0.
template <class Pick>
int ProjectRange(cMultiProject* project, Pick pick, bool last)
{
    project = ProjectOr(project);
    cLayer* current = RangeLayer(project);
    if (!project || project->mDisplayMode != 1)
        return current ? pick(current) : 0;
    int value = current ? pick(current) : 0;
    bool any = current != nullptr;
    for (cLayer* l = project->FirstLayer(); l; l = cMultiProject::NextLayer(l)) {
        if (l->mFlags & kLayerHidden)
            continue;
        const int v = pick(l);
        // Without a current layer, value still holds its initial 0, so the first visible layer is
        // taken unconditionally; otherwise a lone layer from 3 to 8 would report 0 as its first
        // frame.
        if (!any || (last ? v > value : v < value))
            value = v;
        any = true;
    }
    return value;
}

} // namespace

int PUIsImageDisplayed(cMultiProject* project, cLayer* layer, int frame, int* image, bool* swap)
{
    project = ProjectOr(project);
    layer = LayerOr(project, layer);
    if (!layer) {
        if (swap)
            *swap = false;
        return 0;
    }
    return LayerImageAtFrame(layer->Start(), layer->Stop(), layer->mBefore, layer->mAfter, frame,
                             project ? project->mFieldOrder : 0, image, swap);
}

int ProjectGetFirstImageNum(cMultiProject* project)
{
    return ProjectRange(project, [](cLayer* l) { return l->Start(); }, false);
}

int ProjectGetLastImageNum(cMultiProject* project)
{
    return ProjectRange(project, [](cLayer* l) { return l->Stop(); }, true);
}

int GetFirstImageNum()
{
    return ProjectGetFirstImageNum(cMultiProject::Current());
}

int GetLastImageNum()
{
    return ProjectGetLastImageNum(cMultiProject::Current());
}

int PUFirstImage(cMultiProject* project)
{
    project = ProjectOr(project);
    // In display mode 1 playback begins at 0 wherever the layers start. Otherwise a negative start
    // is raised to 0, so -3 gives 0 and 4 stays 4.
    if (!project || project->mDisplayMode == 1)
        return 0;
    cLayer* l = project->mCurrentLayer;
    return l && l->Start() > 0 ? l->Start() : 0;
}

int PULastImage(cMultiProject* project)
{
    project = ProjectOr(project);
    if (!project)
        return 0;
    int last = 0;
    if (project->mDisplayMode == 1)
        last = ProjectGetLastImageNum(project);
    else if (project->mCurrentLayer)
        last = project->mCurrentLayer->Stop();
    return last > 0 ? last : 0;
}

int PUGetLayerStart(cLayer* layer)
{
    layer = layer ? layer : RangeLayer(nullptr);
    return layer ? layer->Start() : 0;
}

int PUGetLayerStop(cLayer* layer)
{
    layer = layer ? layer : RangeLayer(nullptr);
    return layer ? layer->Stop() : 0;
}

int PUCopyProjectLayerImage(cMultiProject* project, cLayer* layer, int frame, RGBABlock* block)
{
    project = ProjectOr(project);
    layer = LayerOr(project, layer);
    if (!project || !layer || !block || block->width != project->mWidth ||
        block->height != project->mHeight)
        return 0;
    int image = 0;
    bool swap = false;
    if (!PUIsImageDisplayed(project, layer, frame, &image, &swap)) {
        block->Clear();
        return 1;
    }
    // An image shown while running backwards needs its two fields exchanged. It is read into a
    // temporary block and each field is then written to the other's position. When the temporary
    // cannot be had, control falls through to the plain read, without the exchange.
    if (swap) {
        std::unique_ptr<RGBABlock> temp(new (std::nothrow) RGBABlock(block->width, block->height, false));
        if (temp && temp->pixels) {
            const int result = layer->DisplayRead(temp.get(), image);
            nField::Blit(temp.get(), nField::eFieldPosition(2), block, nField::eFieldPosition(1));
            nField::Blit(temp.get(), nField::eFieldPosition(1), block, nField::eFieldPosition(2));
            return result;
        }
    }
    return layer->DisplayRead(block, image);
}

int PUVisitProjectLayerImage(cMultiProject* project, cLayer* layer, int frame,
                             void (*visit)(void*, int, int, int, int, std::uint32_t const*, int), void* data)
{
    project = ProjectOr(project);
    layer = LayerOr(project, layer);
    if (!project || !layer || !visit)
        return -1;
    int image = 0;
    bool swap = false;
    // DisplayVisit is not told about the exchange of fields, so a picture that needs it is turned
    // down before visit is called.
    if (!PUIsImageDisplayed(project, layer, frame, &image, &swap) || swap)
        return -1;
    return layer->DisplayVisit(image, visit, data);
}

int PUBlendProjectLayerImage(cMultiProject* project, cLayer* layer, int frame, RGBABlock* block,
                             double factor)
{
    project = ProjectOr(project);
    layer = LayerOr(project, layer);
    if (!project || !layer || !block || block->width != project->mWidth ||
        block->height != project->mHeight)
        return 0;
    int image = 0;
    bool swap = false;
    if (!PUIsImageDisplayed(project, layer, frame, &image, &swap))
        return 1;
    const int opacity = LayerBlendOpacity(factor);
    if (swap) {
        std::unique_ptr<RGBABlock> temp(new (std::nothrow) RGBABlock(block->width, block->height, false));
        // Unlike the copy, the blend gives up here with 0, and the block has not been touched yet.
        if (!temp || !temp->pixels)
            return 0;
        const int result = layer->DisplayRead(temp.get(), image);
        nField::Blend(temp.get(), nField::eFieldPosition(2), block, nField::eFieldPosition(1), opacity);
        nField::Blend(temp.get(), nField::eFieldPosition(1), block, nField::eFieldPosition(2), opacity);
        return result;
    }
    return layer->DisplayBlend(block, image, opacity);
}
