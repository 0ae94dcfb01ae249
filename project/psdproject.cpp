#include "project/psdproject.h"

#include "core/localstring.h"
#include "formats/psd.h"
#include "project/layer.h"
#include "project/layerdisplay.h"
#include "project/layerfind.h"
#include "project/multiproject.h"
#include "project/projecthooks.h"
#include "project/workgauge.h"

#include <cstring>
#include <vector>

int SauveProjectPhotoshop(char const* path, cMultiProject* project, int frame)
{
    if (!path || !project)
        return -1;
    // Bottom layer first.
    std::vector<cLayer*> layers;
    for (cLayer* l = PUGetLastLayer(project); l && int(layers.size()) < project->mLayerCount;
         l = PUGetPrevLayer(project, l))
        layers.push_back(l);
    bool const gauge = !nWorkGauge::IsOn();
    if (gauge)
        nWorkGauge::On(GetLocalString(2447));
    int const result = SavePhotoshopLayers(
        path, project->mWidth, project->mHeight, int(layers.size()),
        [&](int i, RGBABlock* work, cPsdLayerOut& out) {
            cLayer* l = layers[std::size_t(i)];
            out.name.assign(l->mName, strnlen(l->mName, sizeof l->mName));
            out.opacity = l->mDensity;
            out.hidden = (l->mFlags & kLayerHidden) != 0;
            if (work)
                PUCopyProjectLayerImage(project, l, frame, work);
            return true;
        },
        [&](RGBABlock* work) { nProjectHooks::DUMakeDisplayImageToBlock(work, project, frame, 1); },
        [](int step, int steps) { nWorkGauge::Trace(step, steps); });
    if (gauge)
        nWorkGauge::Off();
    return result;
}
