// Maxima of a row of samples over windows of any length, for dilations: the
// row is loaded once into a table of maxima over runs of 1, 2, 4, ... samples,
// and the maximum over any window is then the larger of two table entries.
// Samples outside the row count as 0. Internal to raster/.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

template <typename S>
class cWindowMax {
public:
    // Windows of at most maxLen samples that start and end at most reach
    // samples beside the positions 0 .. width - 1.
    cWindowMax(int width, int reach, int maxLen)
        : mWidth(width), mReach(reach), mEnd(width + reach + maxLen), mLevels(1)
    {
        while ((2 << (mLevels - 1)) <= maxLen)
            ++mLevels;
        mStride = std::size_t(mEnd) + mReach;
        mTable.assign(mStride * mLevels, S(0));
    }

    // Loads a row of `length` samples.
    void Load(const S* row, int length)
    {
        S* t = Level(0);
        const int n = std::min(length, mEnd);
        std::copy(row, row + n, t);
        if (mLoaded > n)
            std::fill(t + n, t + mLoaded, S(0));
        mLoaded = n;
        for (int k = 1; k < mLevels; ++k) {
            const S* a = Level(k - 1);
            const S* b = a + (1 << (k - 1));
            S* d = Level(k);
            const int end = mEnd - (1 << k) + 1;
            for (int x = -mReach; x < end; ++x)
                d[x] = std::max(a[x], b[x]);
        }
    }

    // acc[x] = max(acc[x], row[x + first .. x + first + len - 1]) for x in 0 .. width - 1;
    // 1 <= len <= maxLen, and the window lies within reach.
    void Apply(S* acc, int first, int len) const
    {
        int k = 0;
        while ((2 << k) <= len)
            ++k;
        const S* a = Level(k) + first;
        const S* b = a + (len - (1 << k));
        for (int x = 0; x < mWidth; ++x)
            acc[x] = std::max(acc[x], std::max(a[x], b[x]));
    }

    // The loaded row, readable from -reach to width + reach - 1.
    const S* Row() const { return Level(0); }

private:
    S* Level(int k) { return mTable.data() + std::size_t(k) * mStride + mReach; }
    const S* Level(int k) const { return mTable.data() + std::size_t(k) * mStride + mReach; }

    int mWidth;
    int mReach;
    int mEnd;     // level 0 holds positions -reach .. mEnd - 1
    int mLevels;
    std::size_t mStride;
    int mLoaded = 0;
    std::vector<S> mTable;
};
