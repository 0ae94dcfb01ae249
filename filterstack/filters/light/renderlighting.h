// The lighting engine: every destination pixel is the sum of the selected
// lights on the source pixel (straight alpha), over the base pixel, clamped
// and premultiplied by the source's alpha. Rows are spread over the
// processors; construction renders at once.
#pragma once

#include "core/parallelprocess.h"
#include "filterstack/filters/light/lighting.h"
#include "raster/field.h"

#include <vector>

struct RGBABlock;

namespace nFilterStack {

class cRenderContext;
struct cSpotOnRow;

class cRenderLighting : public nOS::cParallelProcess {
public:
    // mode 1: every light but the one whose id is index (-1 keeps all); mode 0:
    // only that light, pixels outside its cone keeping the base; other modes:
    // no light. base may be dst, or null for a black base. Rows of the field
    // only; the others stay.
    cRenderLighting(RGBABlock const* base, RGBABlock const* src, RGBABlock* dst, int index, int mode,
                    std::vector<cLighting> const& lights, cRenderContext const& context,
                    nField::eFieldPosition field);

    void Apply() override;
    void Run(int first, int last) override;
    using nOS::cParallelProcess::Run;

private:
    bool Selected(cLighting const& light) const;
    // One row over a black base from the premultiplied source: the ambient
    // lights, then each spot over the columns its cone can reach.
    void BlackBaseRow(int y, Pixel const* source, std::vector<float>& scratch,
                      std::vector<cSpotOnRow>& spots) const;
    // A spot on row y: the columns its cone may reach (a pixel wider than
    // exact) and the parts of its vectors that do not change with x.
    cSpotOnRow OnRow(cLighting const& light, int y) const;

    RGBABlock const* mBase;
    RGBABlock const* mSource;
    RGBABlock* mDestination;
    int mIndex;
    int mMode;
    int mWidth;
    int mHeight;
    std::vector<cLighting> mLights;
    cRenderContext const& mContext;
    nField::eFieldPosition mField;
    double mAspect;
    // The ambient lights of mLights in order.
    std::vector<cLighting const*> mAmbient;
};

} // namespace nFilterStack
