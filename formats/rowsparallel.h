// Rows of an image spread over the processors: f(first, last) on each slice.
#pragma once

#include "core/runparallel.h"

template <class F> void ForEachRowSlice(int rows, F const& f)
{
    if (rows <= 0)
        return;
    if (rows < 8) {
        f(0, rows - 1);
        return;
    }
    cRunParallel run(
        [](void*, int first, int last, void* data) {
            (*static_cast<F const*>(data))(first, last);
            return 0;
        },
        0, rows - 1, const_cast<void*>(static_cast<void const*>(&f)));
    run.Apply();
}
