// Rows first..last cut into bands of `band` rows, spread over the processors: fn(y0, y1)
// for each band (inclusive), every pass over a band's rows made while they are in the
// cache. The bands are handed out one at a time, so that a thread that starts late (a
// worker still waking) takes one band rather than a share of them all.
#pragma once

#include "core/parallelprocess.h"

#include <algorithm>

template <class F>
void RowBands(int first, int last, int band, F&& fn)
{
    if (first > last)
        return;
    band = std::max(band, 1);
    class cBands : public nOS::cParallelProcess {
    public:
        cBands(F& fn, int first, int last, int band) : mFn(fn), mFirstRow(first), mLastRow(last), mBand(band) {}
        void Apply() override { RunMulti(0, (mLastRow - mFirstRow) / mBand); }
        void Run(int b) override
        {
            const int y0 = mFirstRow + b * mBand;
            mFn(y0, std::min(y0 + mBand - 1, mLastRow));
        }
        using nOS::cParallelProcess::Run;

    private:
        F& mFn;
        int mFirstRow, mLastRow, mBand;
    };
    cBands job(fn, first, last, band);
    job.Apply();
}
