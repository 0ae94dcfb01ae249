/*
 * Makes a layer of the project's size, names it and links it into the project's list; the numbered
 * forms leave the choice of name to cDefaultLayerNames.
 */
#include "project/newlayer.h"

#include "project/intern/defaultlayername.h"
#include "project/layer.h"
#include "project/layeredit.h"
#include "project/multiproject.h"

std::string NumberedLayerName(int n)
{
    return cDefaultLayerNames::Name(n);
}

cLayer* PUNewNamedLayer(cMultiProject* project, cLayer* after, int type, char const* name)
{
    // A null project means the current one; when there is none either, nothing is made and the
    // answer is null.
    if (!project)
        project = cMultiProject::Current();
    if (!project)
        return nullptr;
    cLayer* layer = new cLayer(project, project->mWidth, project->mHeight, type);
    layer->mThumbnail = 1;
    PUSetLayerName(layer, name ? name : "");
    VLListInsertEntry(project->mLayers, after ? &after->mLinks : nullptr, &layer->mLinks);
    ++project->mLayerCount;
    return layer;
}

cLayer* PUNewLayerEx(cMultiProject* project, cLayer* after, int type)
{
    return cDefaultLayerNames(project).NewLayer(after, type);
}

cLayer* PUNewLayer(cMultiProject* project, cLayer* after)
{
    return PUNewLayerEx(project, after, kLayerStill);
}
