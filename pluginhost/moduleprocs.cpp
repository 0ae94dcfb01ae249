/*
 * Provides two fixed tables of words through which plug-ins call host functions, and the small
 * functions that fit host services to them. A plug-in finds a function by its position, so entries
 * must keep their places. Both tables are static and stay valid for the whole run; callers must
 * not free them.
 */
#include "pluginhost/moduleprocs.h"

#include "core/warn.h"
#include "platform/eventloop.h"
#include "platform/quitflag.h"
#include "project/multiproject.h"
#include "requester/numberrequest.h"
#include "requester/textrequest.h"
#include "requester/workgauge.h"

#include <algorithm>
#include <cstdlib>

namespace {

template <class F> intptr_t W(F* fn)
{
    return reinterpret_cast<intptr_t>(fn);
}

int Warn(char const* text)
{
    return HWarn(text);
}

int Demand(char const* text, char const* first, char const* second)
{
    return HDemande(text, first, second) ? 1 : 0;
}

int TextRequest(char const* title, char* buffer, int size)
{
    return HTextRequest(title, buffer, size);
}

} // namespace

int UserStop()
{
    TakeQuitSignal();
    return NeedConfirmQuit() ? 1 : 0;
}

void PICallbacks_UpdateDisplay(int x0, int y0, int x1, int y1)
{
    // The corners may come in either order and both belong to the area: x from 10 to 4 becomes 4
    // with a width of 7.
    if (x0 > x1)
        std::swap(x0, x1);
    if (y0 > y1)
        std::swap(y0, y1);
    if (cMultiProject* project = cMultiProject::Current())
        project->RefreshArea(x0, y0, x1 - x0 + 1, y1 - y0 + 1, 0);
}

EMPILayer* PILayer_New(int width, int height)
{
    if (width < 1 || height < 1)
        return nullptr;
    // Record and pixels are two separate malloc blocks, which PILayer_Delete releases with free.
    // The pixels, four bytes each, are not initialised, and if their allocation fails the record
    // is released too.
    auto* layer = static_cast<EMPILayer*>(std::malloc(sizeof(EMPILayer)));
    if (!layer)
        return nullptr;
    layer->width = width;
    layer->height = height;
    layer->pixels = static_cast<uint32_t*>(std::malloc(std::size_t(width) * std::size_t(height) * 4));
    if (!layer->pixels) {
        std::free(layer);
        return nullptr;
    }
    return layer;
}

void PILayer_Delete(EMPILayer* layer)
{
    // Null is accepted; otherwise the pixels go first, because their address is read from the
    // record.
    if (!layer)
        return;
    std::free(layer->pixels);
    std::free(layer);
}

int PILayer_Get(void*) { return 0; }
int PILayer_Select(void*) { return 0; }
int PILayer_GetProp(void*) { return 0; }
int PILayer_SetProp(void*) { return 0; }

intptr_t const* PICallbackProcs()
{
    static intptr_t const procs[16] = {1,        0,           W(WorkOn),         W(TraceWork),
                                       W(WorkOff), W(Warn),    W(Demand),         W(HIntRequest),
                                       W(TextRequest), W(PICallbacks_UpdateDisplay), W(UserStop), 0,
                                       0,        0,           0,                 0};
    return procs;
}

intptr_t const* PILayerProcs()
{
    static intptr_t const procs[8] = {1,
                                      0,
                                      W(PILayer_Get),
                                      W(PILayer_Select),
                                      W(PILayer_GetProp),
                                      W(PILayer_SetProp),
                                      W(PILayer_New),
                                      W(PILayer_Delete)};
    return procs;
}
