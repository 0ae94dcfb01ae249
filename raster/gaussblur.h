// Separable truncated-Gaussian blur of an RGBA image in place, one pass along
// the rows and one along the columns, each spread over the processors.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/parallelprocess.h"
#include "core/pixel.h"

struct RGBABlock;

class cFastGauss2 : public nOS::cParallelProcess {
public:
    // What a tap outside the line reads.
    enum eBorderMode : int {
        kBorderZero = 0,   // nothing: edges fade towards transparent
        kBorderExtend = 1, // the edge sample
        kBorderWrap = 2    // the sample from the other end of the line
    };

    // Unnormalised sums of one pixel, in the byte order of Pixel.
    struct cCol {
        std::int64_t a, r, g, b;
    };

    // Blurs the block: the radii are clamped to 0 .. line length - 2 and the
    // whole blur runs here (Apply). A radius of 0 skips its pass.
    cFastGauss2(RGBABlock* block, double rx, double ry, eBorderMode border);
    ~cFastGauss2() override;

    void Apply() override;
    // The row pass or the column pass over items first .. last; during Apply, every
    // slice takes chunks of the pass's items in turn until none is left instead.
    void Run(int first, int last) override;
    using nOS::cParallelProcess::Run;

    void CreateTableX();
    void CreateTableY();

    // Convolves `length` contiguous pixels with the weights (taps on each side,
    // tap 0 the centre) into out, by the object's border rule.
    void GaussLine(cCol* out, const Pixel* line, const unsigned short* weights, int taps, int length) const;

    void RenderX(int first, int last);
    void RenderY(int first, int last);

    double RadiusX() const { return mRadiusX; }
    double RadiusY() const { return mRadiusY; }
    int TapsX() const { return mTapsX; }
    int TapsY() const { return mTapsY; }
    std::int64_t SumX() const { return mSumX; }
    std::int64_t SumY() const { return mSumY; }

private:
    RGBABlock* mBlock;
    double mRadiusX;
    double mRadiusY;
    eBorderMode mBorder;
    unsigned short* mTableX = nullptr;
    int mTapsX = 0;
    std::int64_t mSumX = 0;
    unsigned short* mTableY = nullptr;
    int mTapsY = 0;
    std::int64_t mSumY = 0;
    std::uint8_t mPass = 0;
    // The pass Apply runs: items 0 .. mItems - 1 in chunks of mChunk, the first mSkew short
    // of a whole one; the next one to take.
    int mItems = 0;
    int mChunk = 0;
    int mSkew = 0;
    std::atomic<int> mNextChunk{0};
};

// Blurs with border 1 (edge extended) when mode is not 0, else border 0.
void GaussianBlurMode(double rx, double ry, RGBABlock* block, int mode);
// GaussianBlurMode with mode 1.
void GaussianBlur(double rx, double ry, RGBABlock* block);
