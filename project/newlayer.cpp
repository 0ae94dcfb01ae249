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

std::string NumberedLayerName(int n)
{
    char name[cLayer::kNameSize];
    // A cut number would repeat.
    std::snprintf(name, sizeof(name), "%.*s %d", int(sizeof(name)) - 13, GetLocalString(25090), n);
    return name;
}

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
    std::string name;
    for (int n = 1;; ++n) {
        name = NumberedLayerName(n);
        if (!NameTaken(project, name.c_str()))
            break;
    }
    return PUNewNamedLayer(project, after, type, name.c_str());
}

cLayer* PUNewLayer(cMultiProject* project, cLayer* after)
{
    return PUNewLayerEx(project, after, 1);
}
