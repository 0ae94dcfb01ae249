// Directional blur: each pixel the mean of evenly spaced samples along a
// segment of keyable length and angle centred on it, field by field in
// interlaced projects. Length and angle are dragged on the canvas from an
// anchor point kept for the canvas only.
#pragma once

#include "core/parallelprocess.h"
#include "filterstack/filterclass.h"

#include <vector>

namespace nFilterStack {

class cParameterAngle;
class cParameterBoundedDouble;
class cParameterPoint2;

class cFSFDirectionalBlur : public cFilter, public nOS::cParallelProcess {
    VELMORA_FILTER_CLASS(cFSFDirectionalBlur)
public:
    explicit cFSFDirectionalBlur(cStack* stack);
    ~cFSFDirectionalBlur() override = default;

    void ResetAllValues() override;
    bool IsInPlace() const override { return false; }
    void Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context) override;
    using cFilter::Render;
    // A point handle on the anchor and an angle handle whose arrow is the length.
    cMetaContext* InstallMeta() override;

    // The blur of one pass: angle in radians, length in pixels (limited to the
    // width), pixel aspect (0 or below counts as 1), the rows of one field.
    void LineBlur(RGBABlock* dst, RGBABlock const* src, double angle, double length, double aspect,
                  nField::eFieldPosition position, cRenderContext const& context);

    void Apply() override;
    // A band of destination rows, one row of sums at a time.
    void Run(int first, int last) override;
    using nOS::cParallelProcess::Run;

    cParameterBoundedDouble* length = nullptr; // pixels, 0 .. 10000
    cParameterAngle* angle = nullptr;          // degrees
    cParameterPoint2* anchor = nullptr;        // where the handles stand; never rendered

private:
    template <class Sum>
    void Rows(int first, int last);

    RGBABlock* mDst = nullptr;
    RGBABlock const* mSrc = nullptr;
    nField::eFieldPosition mField = nField::kFrame;
    cRenderContext const* mContext = nullptr;
    // The samples as runs of neighbouring columns on one row: row shift and
    // the first and last column shifts.
    struct cRun {
        int dy, lo, hi;
    };
    std::vector<cRun> mRuns;
    int mSamples = 1;
};

} // namespace nFilterStack
