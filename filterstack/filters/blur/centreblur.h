// Centre blur: a zoom blur. Pixels within a radius of the centre stay sharp;
// every pixel beyond becomes the mean of the source pixels on a segment from it
// towards the centre, longer with its distance beyond the radius and with the
// amount. Field by field in interlaced projects; the stack panel's preview
// computes every second column. Centre and radius are dragged on the canvas.
#pragma once

#include "core/parallelprocess.h"
#include "core/pixel.h"
#include "filterstack/filterclass.h"

namespace nFilterStack {

class cParameterBoundedDouble;
class cParameterPoint2;

class cFSFCenterBlur : public cFilter, public nOS::cParallelProcess {
    VELMORA_FILTER_CLASS(cFSFCenterBlur)
public:
    explicit cFSFCenterBlur(cStack* stack);
    ~cFSFCenterBlur() override = default;

    void ResetAllValues() override;
    // The centre goes back to the project's centre; the others stay.
    void ResetParameter(cParameter* parameter) override;
    bool IsInPlace() const override { return false; }
    void Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context) override;
    using cFilter::Render;
    // A motion path on the centre and a radius around it.
    cMetaContext* InstallMeta() override;

    void Apply() override;
    void Run(int row) override;
    using nOS::cParallelProcess::Run;

    cParameterPoint2* centre = nullptr;
    cParameterBoundedDouble* amount = nullptr; // per cent, 0 .. 10000
    cParameterBoundedDouble* radius = nullptr; // pixels, 0 .. 10000

private:
    void Pass(RGBABlock const* src, RGBABlock* dst, nField::eFieldPosition field, cRenderContext const& context);
    Pixel Blurred(int x, int row, double dy) const;

    RGBABlock const* mSrc = nullptr;
    RGBABlock* mDst = nullptr;
    double mCx = 0.0;
    double mCy = 0.0;
    double mR = 0.0;
    double mR2 = 0.0;
    double mK = 0.0;
    double mAspect = 1.0;
    nField::eFieldPosition mField = nField::kFrame;
    bool mPreview = false;
    cRenderContext const* mContext = nullptr;
};

} // namespace nFilterStack
