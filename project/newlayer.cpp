#include "project/newlayer.h"

#include "core/localstring.h"
#include "project/layer.h"
#include "project/layeredit.h"
#include "project/multiproject.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

bool NameTaken(cMultiProject* project, char const* name)
{
    for (cLayer* l = project->FirstLayer(); l; l = cMultiProject::NextLayer(l))
        if (strcasecmp(l->mName, name) == 0)
            return true;
    return false;
}

} // namespace

cLayer* PUNewNamedLayer(cMultiProject* project, cLayer* after, int type, char const* name)
{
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
    if (!project)
        project = cMultiProject::Current();
    if (!project)
        return nullptr;
    char const* base = GetLocalString(25090);
    char name[cLayer::kNameSize];
    for (int n = 1;; ++n) {
        // The text is cut so that the number always fits: a cut number would repeat.
        std::snprintf(name, sizeof(name), "%.*s %d", int(sizeof(name)) - 13, base, n);
        if (!NameTaken(project, name))
            break;
    }
    return PUNewNamedLayer(project, after, type, name);
}

cLayer* PUNewLayer(cMultiProject* project, cLayer* after)
{
    return PUNewLayerEx(project, after, 1);
}
