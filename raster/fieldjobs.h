// The parallel jobs behind the resampling field transfers. Each is built on the
// caller's stack, run with Apply and destroyed; while it runs it is read-only and
// each run writes only its own destination rows and scratch lines.
#pragma once

#include "core/parallelprocess.h"
#include "raster/field.h"
#include "raster/fieldrows.h"

namespace nField {

// Bilinear resample of the source into destination rows, taken in slices of rows.
class cBlitBilinear : public nOS::cParallelProcess {
public:
    // stop, when given, is asked once a row; true leaves the rows not yet made.
    cBlitBilinear(const RGBABlock* src, eFieldPosition srcPos, RGBABlock* dst, eFieldPosition dstPos,
                  float startX, float startY, int x, int y, int width, int height, float stepX, float stepY,
                  bool (*stop)() = nullptr);
    ~cBlitBilinear() override = default;
    // Destination rows max(y, 0) to min(y + height - 1, destination height - 1).
    void Apply() override;
    // Destination rows first to last.
    void Run(int first, int last) override;
    using nOS::cParallelProcess::Run;

private:
    const RGBABlock* mSrc;
    eFieldPosition mSrcPos;
    RGBABlock* mDst;
    eFieldPosition mDstPos;
    float mStartY;
    int mX, mY, mWidth, mHeight;
    float mStepY;
    cLinePlan mLine;
    bool (*mStop)();
};

// Bilinear resample laid over the destination; rows 0 to height - 1 of the rectangle.
class cBlendBilinear : public nOS::cParallelProcess {
public:
    // stop, when given, is asked once a row; true leaves the rows not yet laid over.
    cBlendBilinear(const RGBABlock* src, eFieldPosition srcPos, RGBABlock* dst, eFieldPosition dstPos, int x,
                   int y, int width, int height, int opacity, int halfTurn, float stepX, float stepY,
                   float startX, bool (*stop)() = nullptr);
    ~cBlendBilinear() override = default;
    void Apply() override;
    void Run(int first, int last) override;
    using nOS::cParallelProcess::Run;

private:
    const RGBABlock* mSrc;
    eFieldPosition mSrcPos;
    RGBABlock* mDst;
    eFieldPosition mDstPos;
    int mX, mY, mWidth, mHeight;
    int mOpacity;
    int mHalfTurn;
    float mStepY;
    cLinePlan mLine;
    bool (*mStop)();
};

// Area-averaging shrink: rows 0 to height - 1 of the destination rectangle, each the
// mean of the source rows under it, resampled across.
class cBlitTrilinear : public nOS::cParallelProcess {
public:
    // stop, when given, is asked once a row and every 256 source rows; true
    // leaves the rows not yet made.
    cBlitTrilinear(const RGBABlock* src, eFieldPosition srcPos, RGBABlock* dst, eFieldPosition dstPos, int x,
                   int y, int width, int height, bool (*stop)() = nullptr);
    ~cBlitTrilinear() override = default;
    void Apply() override;
    void Run(int first, int last) override;
    using nOS::cParallelProcess::Run;

private:
    const RGBABlock* mSrc;
    eFieldPosition mSrcPos;
    RGBABlock* mDst;
    eFieldPosition mDstPos;
    int mX, mY, mWidth, mHeight;
    bool (*mStop)();
};

// Area-averaging (or, with the grow flag, row-interpolating) resample laid over the
// destination.
class cBlendTrilinear : public nOS::cParallelProcess {
public:
    // stop, when given, is asked once a row and, where it averages, every 256
    // source rows; true leaves the rows not yet laid over.
    cBlendTrilinear(const RGBABlock* src, eFieldPosition srcPos, RGBABlock* dst, eFieldPosition dstPos, int x,
                    int y, int width, int height, int opacity, float stepX, float stepY, int span, float startX,
                    bool grow, bool (*stop)() = nullptr);
    ~cBlendTrilinear() override = default;
    void Apply() override;
    void Run(int first, int last) override;
    using nOS::cParallelProcess::Run;

private:
    const RGBABlock* mSrc;
    eFieldPosition mSrcPos;
    RGBABlock* mDst;
    eFieldPosition mDstPos;
    int mX, mY, mWidth, mHeight;
    int mOpacity;
    float mStepY;
    int mSpan;
    float mStartX;
    unsigned char mGrow;
    bool (*mStop)();
};

} // namespace nField
