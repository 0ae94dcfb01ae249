/*
 * Formats one layer of the current project as a single line of fields in a fixed order, which a
 * reader can tell apart only by position.
 */
#include "project/layerinfo.h"

#include "project/layer.h"
#include "project/layerfind.h"
#include "project/layerrules.h"
#include "project/multiproject.h"

#include <cstdio>

namespace {

// The blanks around each word are the separators of the reply, as the format string has none at
// that place.
char const* TypeWord(int type)
{
    switch (type) {
    case kLayerAnimation: return " Sequence ";
    case kLayerXSheet: return " XSheet ";
    case kLayerVideo: return " Video ";
    default: return " Image ";
    }
}

char const* StencilWord(int flags)
{
    // The inverted flag counts only together with the stencil flag; alone it reads "off".
    if ((flags & kLayerStencil) && (flags & kLayerInvertedStencil))
        return "invert";
    return (flags & kLayerStencil) ? "on" : "off";
}

} // namespace

int PUGetLayerIDInfoString(int id, char* text, std::size_t size)
{
    if (!text || size == 0)
        return 0;
    text[0] = 0;
    cMultiProject* project = cMultiProject::Current();
    cLayer* layer = project ? PUFindLayerFromID(project, id) : nullptr;
    if (!layer)
        return 0;
    const bool editable = layer->Usable();
    // A visible animation layer "Sky" at position 1, density 255, frames 0 to 9, begins: ON 1 255
    // "Sky" Sequence 0 9.
    std::snprintf(text, size, "%s %d %d \"%s\"%s%d %d %d %d %d %d %s",
                  (layer->mFlags & kLayerHidden) ? "OFF" : "ON", PUGetLayerPos(project, layer),
                  layer->mDensity, layer->mName, TypeWord(layer->mType), layer->Start(),
                  layer->Stop(), layer->mWord12a, layer->mWord12b, layer->mSelected,
                  editable ? 1 : 0, StencilWord(layer->mFlags));
    return 1;
}
