// Resampling engines that move pixels continuously: panning (an image or an
// 8-bit mask shifted by a possibly fractional offset, empty space coming in or
// the picture wrapping round), the tornado (a disc twisted round its centre,
// fully at the centre and not at all at the rim) and the wave (a disc rippled
// along its radii). Each runs its destination rows over the processors in its
// constructor and again through Apply. Source and destination are distinct
// blocks of the same size.
#pragma once

#include "core/parallelprocess.h"
#include "raster/field.h"

#include <vector>

struct RGBABlock;
struct ByteBlock;

class cRenderPanning : public nOS::cParallelProcess {
public:
    // Positive offsets move the content right and down. With field 1 or 2 only
    // that field's rows are written, each reading its own field.
    cRenderPanning(RGBABlock const* src, RGBABlock* dst, double dx, double dy, int tile, int subPixel,
                   nField::eFieldPosition field);
    // The mask form: without sub-pixel it moves by the floor of each offset;
    // with it, each byte is the truncated interpolation of the two source bytes
    // around the fractional position.
    cRenderPanning(ByteBlock const* src, ByteBlock* dst, double dx, double dy, int tile, int subPixel);

    void Apply() override;
    void Run(int first, int last) override;
    using nOS::cParallelProcess::Run;

    // One wrapped bilinear mask sample at column x, row y, weights fx, fy of the
    // sample itself against its right and lower neighbours.
    [[nodiscard]] static double ReadPanTileSubByte(ByteBlock const* mask, int x, int y, double fx, double fy);

private:
    void ImageRows(int first, int last);
    void ByteRows(int first, int last);
    // The image offset as the rows use it (rounded without sub-pixel).
    void ImageOffset(double& ox, double& oy) const;
    // Per destination column of a resampled image: the two source columns
    // (-1: a transparent neighbour, or the whole column when the first) and the
    // weight of the right one in 256ths; made once per run.
    void MakeColumns();

    RGBABlock* mDstImage = nullptr;
    RGBABlock const* mSrcImage = nullptr;
    ByteBlock* mDstMask = nullptr;
    ByteBlock const* mSrcMask = nullptr;
    bool mImage = false;
    bool mTile = false;
    bool mSubPixel = false;
    double mOffsetX = 0;
    double mOffsetY = 0;
    nField::eFieldPosition mField = nField::kFrame;
    std::vector<int> mCol0, mCol1, mColW;
};

class cRenderTornado : public nOS::cParallelProcess {
public:
    // angle in degrees; aspect multiplies vertical distances. A radius of 0 or
    // less writes nothing. Pixels outside the disc keep what they held.
    cRenderTornado(RGBABlock const* src, RGBABlock* dst, double radius, double cx, double cy, double angle,
                   nField::eFieldPosition field, double aspect);

    void Apply() override;
    void Run(int first, int last) override;
    using nOS::cParallelProcess::Run;

private:
    RGBABlock const* mSrc;
    RGBABlock* mDst;
    double mRadius, mCx, mCy, mAngle;
    nField::eFieldPosition mField;
    double mAspect;
};

class cRenderWave : public nOS::cParallelProcess {
public:
    // phase in degrees; frequency in whole waves between centre and rim;
    // amplitude a fraction. A radius of exactly 0 writes nothing; a negative one
    // counts as its absolute value. Inside the disc's box and outside the disc
    // the source is copied; outside the box nothing is written.
    cRenderWave(RGBABlock const* src, RGBABlock* dst, double radius, double cx, double cy, double phase,
                double frequency, double amplitude, nField::eFieldPosition field, double aspect);

    void Apply() override;
    void Run(int first, int last) override;
    using nOS::cParallelProcess::Run;

private:
    RGBABlock const* mSrc;
    RGBABlock* mDst;
    double mRadius, mCx, mCy, mPhase, mFrequency, mAmplitude;
    nField::eFieldPosition mField;
    double mAspect;
};
