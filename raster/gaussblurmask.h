// Separable truncated-Gaussian blur of a 16-bit mask in place; the sums are
// wide enough for any radius.
#pragma once

#include <cstdint>

#include "core/parallelprocess.h"

struct MaskBlock;

class cFastGaussMask : public nOS::cParallelProcess {
public:
    // What a tap outside the line reads.
    enum eBorderMode {
        kBorderZero = 0,   // nothing: edges fade towards no coverage
        kBorderExtend = 1, // the edge sample
        kBorderWrap = 2    // the sample from the other end of the line
    };

    // Unnormalised sum of one sample.
    struct cCol {
        std::uint64_t v;
    };

    // Blurs the whole mask: radii clamped to 0 .. line length - 2; a radius of
    // 0 skips its pass.
    cFastGaussMask(MaskBlock* mask, double rx, double ry, eBorderMode border);
    ~cFastGaussMask() override;

    // Row pass over the rows of the rectangle, then column pass over its
    // columns; each line is blurred along its whole length.
    void Apply() override;
    void Run(int first, int last) override;
    using nOS::cParallelProcess::Run;

    void CreateTableX();
    void CreateTableY();

    // Convolves `length` contiguous samples into out by the object's border rule.
    void GaussLine(cCol* out, const unsigned short* line, const unsigned short* weights, int taps,
                   int length) const;

    void RenderX(int first, int last);
    void RenderY(int first, int last);

    double RadiusX() const { return mRadiusX; }
    double RadiusY() const { return mRadiusY; }
    std::int64_t SumX() const { return mSumX; }
    std::int64_t SumY() const { return mSumY; }

private:
    MaskBlock* mMask;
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
    std::int32_t mRectX = 0;
    std::int32_t mRectY = 0;
    std::int32_t mRectW = 0;
    std::int32_t mRectH = 0;
};

// Blurs the whole mask with border 0.
void GaussianBlurMask(double rx, double ry, MaskBlock* mask);
