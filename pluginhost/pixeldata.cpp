// Page pixels for plug-ins (codes 140 and 141) and run-length packing (428 and
// 429). A plug-in buffer keeps its geometry: element (row j, column i) of the
// requested rectangle lies at j × (width + modulo) + i.
#include "pluginhost/dispatcher.h"
#include "pluginhost/filterrun.h"
#include "pluginhost/hosthooks.h"
#include "pluginhost/hostpage.h"
#include "pluginhost/pixelrect.h"
#include "formats/deeppack.h"
#include "project/multiproject.h"
#include "project/puredraw.h"
#include "raster/rgbablock.h"

#include <cstring>

namespace {

// The block a read takes its pixels from; null when there is none.
RGBABlock* Source(int source)
{
    cHostPage const page = nHost::Page();
    switch (source) {
    case -4:
        return nHost::BrushImage();
    case -3: {
        // A filter run changed images since the composite was made.
        if (PIDisplayStale) {
            PUGenerateDisplay(0);
            PIDisplayStale = 0;
        }
        cMultiProject* project = cMultiProject::Current();
        return project ? project->mWork : nullptr;
    }
    case -2:
        return page.undo;
    case -1:
        return page.spare;
    case 0:
        return page.page;
    case 1:
        return (page.displayFlags & ((1u << 7) | (1u << 10))) ? page.front : nullptr;
    case 2:
        return page.pageBlock;
    case 3:
        return (page.displayFlags & ((1u << 8) | (1u << 10))) ? page.back : nullptr;
    default:
        return nullptr;
    }
}

} // namespace

bool cPixelRect::Clip(int left, int top, int right, int bottom)
{
    // Columns and rows outside [left, right) x [top, bottom) are dropped; the
    // buffer position of the first one kept follows.
    if (x < left) {
        skipX += left - x;
        w -= left - x;
        x = left;
    }
    if (y < top) {
        skipY += top - y;
        h -= top - y;
        y = top;
    }
    if (x + w > right)
        w = right - x;
    if (y + h > bottom)
        h = bottom - y;
    return w > 0 && h > 0;
}

intptr_t GereCB_ReadLayerData(PIFilter*, intptr_t* block)
{
    auto* buffer = reinterpret_cast<Pixel*>(block[0]);
    RGBABlock* src = Source(int(block[6]));
    if (!buffer || !src || !src->pixels)
        return 0;
    cPixelRect r(block);
    if (r.pitch < 0 || !r.Clip(0, 0, src->width, src->height))
        return 0;
    for (int j = 0; j < r.h; ++j)
        std::memcpy(buffer + r.Offset(j), src->pixels + std::size_t(r.y + j) * std::size_t(src->width) + r.x,
                    std::size_t(r.w) * sizeof(Pixel));
    return 1;
}

intptr_t GereCB_WriteLayerData(PIFilter* filter, intptr_t* block)
{
    cHostPage const page = nHost::Page();
    RGBABlock* dst = page.page;
    if (!dst || !dst->pixels)
        return 0;
    cPixelRect r(block);
    if (r.pitch < 0 || !r.Clip(0, 0, dst->width, dst->height))
        return 0;
    if (!r.Clip(int(filter->x0), int(filter->y0), int(filter->x1) + 1, int(filter->y1) + 1))
        return 0;
    auto const* buffer = reinterpret_cast<Pixel const*>(block[0]);
    if (buffer && buffer != dst->pixels)
        for (int j = 0; j < r.h; ++j)
            std::memcpy(dst->pixels + std::size_t(r.y + j) * std::size_t(dst->width) + r.x, buffer + r.Offset(j),
                        std::size_t(r.w) * sizeof(Pixel));
    if (block[6] && !PIFilterRunning)
        if (cMultiProject* project = cMultiProject::Current())
            project->RefreshArea(r.x, r.y, r.w, r.h, 0);
    nHost::FaitSizeUndo(r.x, r.y, r.x + r.w, r.y + r.h);
    return 1;
}

intptr_t GereCB_PackRLE(intptr_t* block)
{
    auto const* src = reinterpret_cast<Pixel const*>(block[0]);
    auto* dst = reinterpret_cast<signed char*>(block[1]);
    int const count = int(block[2]);
    if (!src || !dst || count < 1)
        return 0;
    return DeepPack(src, dst, count);
}

intptr_t GereCB_UnpackRLE(intptr_t* block)
{
    auto const* src = reinterpret_cast<signed char const*>(block[0]);
    auto* dst = reinterpret_cast<unsigned char*>(block[1]);
    intptr_t const count = block[2];
    if (!src || !dst || count < 1)
        return 0;
    intptr_t done = 0;
    intptr_t read = 0;
    while (done < count) {
        int const n = src[read++];
        if (n == -128)
            continue;
        if (n >= 0) {
            // n + 1 literal pixels, as many as the count still takes.
            intptr_t const take = std::min<intptr_t>(n + 1, count - done);
            std::memcpy(dst + done * 4, src + read, std::size_t(take) * 4);
            read += intptr_t(n + 1) * 4;
            done += take;
        } else {
            intptr_t const take = std::min<intptr_t>(1 - n, count - done);
            for (intptr_t k = 0; k < take; ++k)
                std::memcpy(dst + (done + k) * 4, src + read, 4);
            read += 4;
            done += take;
        }
    }
    return read;
}
