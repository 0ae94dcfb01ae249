/*
 * Finds layers by following a project's linked list and reads single values from them, without
 * changing the project. Most functions first replace a null project or layer by the current one,
 * and answer null or 0 when there is none either. The list joins the mLinks members, and LayerOf
 * leads from such a link back to its layer.
 */
#include "project/layerfind.h"

#include "core/vllist.h"
#include "project/layer.h"
#include "project/multiproject.h"

namespace {

cMultiProject* ProjectOr(cMultiProject* project)
{
    return project ? project : cMultiProject::Current();
}

// A given layer is returned as it is, without a check that it belongs to the project.
cLayer* LayerOr(cMultiProject* project, cLayer* layer)
{
    if (layer)
        return layer;
    project = ProjectOr(project);
    return project ? project->mCurrentLayer : nullptr;
}

} // namespace

cLayer* PUGetFirstLayer(cMultiProject* project)
{
    project = ProjectOr(project);
    return project ? LayerOf(project->mLayers->mFirst) : nullptr;
}

cLayer* PUGetLastLayer(cMultiProject* project)
{
    project = ProjectOr(project);
    return project ? LayerOf(project->mLayers->mLast) : nullptr;
}

cLayer* PUGetCurrentLayer(cMultiProject* project)
{
    project = ProjectOr(project);
    return project ? project->mCurrentLayer : nullptr;
}

int PUGetCurrentImageNum(cMultiProject* project)
{
    project = ProjectOr(project);
    return project ? project->CurrentFrame() : 0;
}

// Null means the current layer here, not the end of the list. A loop must therefore stop at a null
// result; passing it back in would go on from the current layer's neighbour.
cLayer* PUGetNextLayer(cMultiProject* project, cLayer* layer)
{
    layer = LayerOr(project, layer);
    return layer ? LayerOf(layer->mLinks.mNext) : nullptr;
}

cLayer* PUGetPrevLayer(cMultiProject* project, cLayer* layer)
{
    layer = LayerOr(project, layer);
    return layer ? LayerOf(layer->mLinks.mPrevious) : nullptr;
}

int PUGetLayerPos(cMultiProject* project, cLayer* layer)
{
    project = ProjectOr(project);
    layer = LayerOr(project, layer);
    if (!project)
        return 0;
    int index = 0;
    for (cLayer* l = project->FirstLayer(); l; l = cMultiProject::NextLayer(l), ++index)
        if (l == layer)
            return index;
    return 0;
}

cLayer* PUFindLayerFromPos(cMultiProject* project, int index)
{
    project = ProjectOr(project);
    if (!project || index < 0)
        return nullptr;
    cLayer* l = project->FirstLayer();
    // Also ends when the list runs out: with three layers, index 2 gives the last one and index 3
    // null.
    for (; l && index > 0; --index)
        l = cMultiProject::NextLayer(l);
    return l;
}

cLayer* PUFindLayerFromID(cMultiProject* project, int id)
{
    project = ProjectOr(project);
    if (!project)
        return nullptr;
    // 0 never reaches the search, so it cannot serve as the identifier of a particular layer.
    if (id == 0)
        return project->mCurrentLayer;
    for (cLayer* l = project->FirstLayer(); l; l = cMultiProject::NextLayer(l))
        if (l->mID == id)
            return l;
    return nullptr;
}

int PUGetLayerID(cLayer* layer)
{
    layer = LayerOr(nullptr, layer);
    return layer ? layer->mID : 0;
}

// Does not fall back to the current layer as PUGetLayerID does, so null stays recognisable.
int PUGetLayerIDWithCheck(cLayer* layer)
{
    return layer ? layer->mID : -1;
}

int PUGetLayerType(cLayer* layer)
{
    layer = LayerOr(nullptr, layer);
    return layer ? layer->mType : 0;
}

int PUGetLayerFlags(cMultiProject* project, cLayer* layer)
{
    layer = LayerOr(project, layer);
    return layer ? layer->mFlags : 0;
}

double PUGetLayerDensity(cLayer* layer)
{
    layer = LayerOr(nullptr, layer);
    // The divisor is a double, which keeps the fraction: 255 gives 1.0 and 51 gives 0.2.
    return layer ? layer->mDensity / 255.0 : 0.0;
}

std::int64_t PUSizeOfLayer(cLayer* layer)
{
    layer = LayerOr(nullptr, layer);
    return layer ? layer->SizeOf() + static_cast<std::int64_t>(sizeof(cLayer)) : 0;
}
