// Rows first..last cut into bands of `band` rows, spread over the processors:
// fn(y0, y1) for each band (inclusive); the bands of a slice run in order, so that
// a band's rows stay in the cache between the passes made over them. A slice takes at
// least kRowBandsPerSlice bands: the callers' bands are of about 16,384 pixels, and
// passes that mostly move memory gain nothing from threads woken for less.
#pragma once

#include "core/cpuinfo.h"
#include "core/runparallel.h"

#include <algorithm>
#include <cstdint>

constexpr int kRowBandsPerSlice = 16;

template <class F>
void RowBands(int first, int last, int band, F&& fn)
{
    if (first > last)
        return;
    band = std::max(band, 1);
    const int bands = (last - first) / band + 1;
    const int slices = std::max(1, std::min(bands / kRowBandsPerSlice, nOS::nCPUInfo::ProcessorCount()));
    struct cData {
        F* fn;
        int first, last, band, bands, slices;
    } data{&fn, first, last, band, bands, slices};
    auto run = [](void*, int s0, int s1, void* p) {
        cData const& d = *static_cast<cData*>(p);
        const int b0 = int(std::int64_t(s0) * d.bands / d.slices), b1 = int(std::int64_t(s1 + 1) * d.bands / d.slices);
        for (int b = b0; b < b1; ++b) {
            const int y0 = d.first + b * d.band;
            (*d.fn)(y0, std::min(y0 + d.band - 1, d.last));
        }
        return 0;
    };
    cRunParallel job(run, 0, slices - 1, &data);
    job.Apply();
}
