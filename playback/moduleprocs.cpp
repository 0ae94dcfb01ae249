/*
 * Hands modules their host services as two constant tables. Most callback entries point straight
 * at host functions, while small adapters here fit the others to the signatures and int answers
 * the tables want. Layers come and go as a pair: PILayer_New charges the pixels to the block
 * budget and PILayer_Delete gives the same amount back.
 */
#include "playback/moduleprocs.h"

#include "core/warn.h"
#include "platform/eventloop.h"
#include "platform/quitflag.h"
#include "project/multiproject.h"
#include "raster/blockbudget.h"
#include "raster/blocklimits.h"
#include "requester/numberrequest.h"
#include "requester/textrequest.h"
#include "requester/workgauge.h"

#include <algorithm>
#include <cstddef>
#include <new>

namespace {

int Demand(char const* text, char const* first, char const* second)
{
    return HDemande(text, first, second) ? 1 : 0;
}

// The bytes of a layer's pixels.
std::uint64_t LayerBytes(EMPILayer const* layer)
{
    // Widened before multiplying, so that large sizes do not overflow int; 1920 x 1080 gives
    // 8,294,400 bytes. The charge and its return both come from here and must agree.
    return std::uint64_t(layer->width) * std::uint64_t(layer->height) * sizeof(std::uint32_t);
}

} // namespace

int UserStop()
{
    TakeQuitSignal();
    return NeedConfirmQuit() ? 1 : 0;
}

void PICallbacks_UpdateDisplay(int x0, int y0, int x1, int y1)
{
    if (x0 > x1)
        std::swap(x0, x1);
    if (y0 > y1)
        std::swap(y0, y1);
    // The corners are inclusive, hence the + 1: x from 10 to 19 refreshes 10 columns. Without a
    // current project nothing happens.
    if (cMultiProject* project = cMultiProject::Current())
        project->RefreshArea(x0, y0, x1 - x0 + 1, y1 - y0 + 1, 0);
}

EMPILayer* PILayer_New(int width, int height)
{
    // Sizes come from the files the modules read.
    if (!BlockSizeAllowed(width, height))
        return nullptr;
    auto* layer = new (std::nothrow) EMPILayer;
    if (!layer)
        return nullptr;
    layer->width = width;
    layer->height = height;
    // The layer's pixels, taken through the block budget as a block's are.
    std::uint64_t const bytes = LayerBytes(layer);
    // Charged before allocating. Every failure after this point has to return these bytes as well
    // as free the layer.
    if (!TakeBlockBytes(bytes)) {
        delete layer;
        return nullptr;
    }
    // The trailing () zeroes the pixels, so a new layer never shows old memory.
    layer->pixels = new (std::nothrow) std::uint32_t[std::size_t(width) * std::size_t(height)]();
    if (!layer->pixels) {
        ReturnBlockBytes(bytes);
        delete layer;
        return nullptr;
    }
    return layer;
}

void PILayer_Delete(EMPILayer* layer)
{
    if (!layer)
        return;
    // The amount is worked out again from width and height, so these must still be what
    // PILayer_New set.
    if (layer->pixels)
        ReturnBlockBytes(LayerBytes(layer));
    delete[] layer->pixels;
    delete layer;
}

int PILayer_Get(void*) { return 0; }
int PILayer_Select(void*) { return 0; }
int PILayer_GetProp(void*) { return 0; }
int PILayer_SetProp(void*) { return 0; }

EMPICallbackProcs const* PICallbackProcs()
{
    // Built on the first call; the pointer stays valid for the rest of the process.
    static EMPICallbackProcs const procs = {.workOn = WorkOn,
                                            .traceWork = TraceWork,
                                            .workOff = WorkOff,
                                            .warn = HWarn,
                                            .demande = Demand,
                                            .intRequest = HIntRequest,
                                            .textRequest = HTextRequest,
                                            .updateDisplay = PICallbacks_UpdateDisplay,
                                            .userStop = UserStop};
    return &procs;
}

EMPILayerProcs const* PILayerProcs()
{
    static EMPILayerProcs const procs = {.getLayer = PILayer_Get,
                                         .selectLayer = PILayer_Select,
                                         .getProp = PILayer_GetProp,
                                         .setProp = PILayer_SetProp,
                                         .newLayer = PILayer_New,
                                         .freeLayer = PILayer_Delete};
    return &procs;
}
