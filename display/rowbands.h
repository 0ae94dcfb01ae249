// Rows first..last cut into bands of `band` rows, spread over the processors:
// fn(y0, y1) for each band (inclusive); the bands of a slice run in order, so that
// a band's rows stay in the cache between the passes made over them.
#pragma once

#include "core/runparallel.h"

#include <algorithm>

template <class F>
void RowBands(int first, int last, int band, F&& fn)
{
    if (first > last)
        return;
    band = std::max(band, 1);
    struct cData {
        F* fn;
        int first, last, band;
    } data{&fn, first, last, band};
    auto run = [](void*, int b0, int b1, void* p) {
        cData const& d = *static_cast<cData*>(p);
        for (int b = b0; b <= b1; ++b) {
            const int y0 = d.first + b * d.band;
            (*d.fn)(y0, std::min(y0 + d.band - 1, d.last));
        }
        return 0;
    };
    cRunParallel job(run, 0, (last - first) / band, &data);
    job.Apply();
}
