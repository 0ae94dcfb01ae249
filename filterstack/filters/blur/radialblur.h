// RadialBlur: a spin blur about a centre. Every pixel becomes the average of
// the source along the arc through it about the centre, the arc's angle
// growing with the amount (100 percent: 45 degrees). Final renders sample the
// arc carefully (one sample per pixel of arc); previews trace chords of it and
// give one result per column pair.
#pragma once

#include "core/parallelprocess.h"
#include "core/pixel.h"
#include "filterstack/filterclass.h"
#include "raster/field.h"

struct RGBABlock;

namespace nFilterStack {

class cParameterBoundedDouble;
class cParameterPoint2;

class cFSFRadialBlur : public cFilter, public nOS::cParallelProcess {
    VELMORA_FILTER_CLASS(cFSFRadialBlur)
public:
    explicit cFSFRadialBlur(cStack* stack);
    ~cFSFRadialBlur() override = default;

    void ResetAllValues() override;
    void ResetParameter(cParameter* parameter) override;
    bool IsInPlace() const override { return false; }
    void Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context) override;
    using cFilter::Render;
    cMetaContext* InstallMeta() override;

    // One pass over the rows of a field position (all rows for kFrame).
    void Radial(RGBABlock* dst, RGBABlock const* src, double cx, double cy, double amount, double aspect,
                bool quality, nField::eFieldPosition field, cRenderContext const& context);
    void Apply() override;
    void Run(int row) override;
    using nOS::cParallelProcess::Run;
    // The careful average along the arc of total angle a through pixel (x, y).
    [[nodiscard]] Pixel ReadArcAA(int x, int y, float a) const;

    cParameterPoint2* centre = nullptr;
    cParameterBoundedDouble* amount = nullptr; // percent, 0 .. 200

private:
    // The chord average for the column pair ending at x of a row (fast path).
    [[nodiscard]] Pixel ReadChords(int x, int row, float h) const;
    float Cos(float angle) const;
    float Sin(float angle) const;
    int Direction(float angle) const;

    RGBABlock* mDst = nullptr;
    RGBABlock const* mSrc = nullptr;
    float mCx = 0;
    float mCy = 0;
    float mFraction = 0;
    float mAspect = 1;
    float mInverseAspect = 1;
    bool mQuality = true;
    // The most samples on each side of a careful arc, and chords of a fast one.
    double mMostSamples = 0;
    double mMostChords = 0;
    float mTable[1025][2] = {};
    nField::eFieldPosition mField = nField::kFrame;
    cRenderContext const* mContext = nullptr;
};

} // namespace nFilterStack
