// The bevel engine: lights the rims of the alpha shapes as if raised. An inner
// bevel tints the inside of a shape near its edge towards a highlight colour on
// one side and a shadow colour on the other; an outer bevel lays the two colours
// behind the image just outside the edge. The constructor renders dst from src
// (two different blocks of one size); blur and shading run over the rows in
// parallel.
#pragma once

#include "core/parallelprocess.h"
#include "core/pixel.h"
#include "filterstack/filters/stylize/bevelblur.h"
#include "filterstack/filters/stylize/bevelmaps.h"

#include <cstddef>
#include <cstdint>

struct RGBABlock;

class cRenderBevel : public nOS::cParallelProcess {
public:
    using cCoord = std::int32_t;

    // Angles in radians, intensities and rounding as fractions (1 = 100 %), colours
    // premultiplied. Neither inner nor outer: dst is not written. Images smaller
    // than 2 x 2 get a copy of the source. A map the block budget refuses leaves
    // dst unwritten (Refused).
    cRenderBevel(RGBABlock* dst, RGBABlock const* src, double azimuth, double elevation, double width, int softness,
                 double highlightIntensity, double shadowIntensity, double rounding, Pixel highlight, Pixel shadow,
                 double aspect, bool inner, bool outer);
    ~cRenderBevel() override;

    void Apply() override;
    void Run(int first, int last) override;
    using nOS::cParallelProcess::Run;

    // The bytes of a map refused, 0 when dst was rendered.
    std::uint64_t Refused() const { return mRefused; }

    // The profile: the normal's elevation, in radians, by distance index 0 to 1024.
    static void BuildProfile(float rounding, float (&table)[1025]);

private:
    // out may be map.
    void Premultiply(cCoord const* map, cCoord* out, bool outside) const;
    // False, the map as it was, when the blur's map is refused.
    bool Blur(nFilterStack::nBevel::tMap& map);
    // Takes a map of the source's size; false, the refusal kept, when refused.
    bool Take(nFilterStack::nBevel::tMap& map);
    // The sine and cosine of the light's angle to a slope, kept by the slope's
    // two differences: many pixels share the few slopes of a rim.
    class cTurns {
    public:
        void Of(cCoord down, cCoord across, float azimuth, float& sine, float& cosine);

    private:
        struct cEntry {
            cCoord down = 0, across = 0;
            float sine = 0, cosine = 0;
            bool filled = false;
        };
        static constexpr unsigned kSlots = 1024;
        cEntry mEntries[kSlots];
    };
    void ApplyBlend(int row, cTurns& turns) const;
    // The shading of one 2 x 2 neighbourhood of a map: q (the square of the
    // normal's component across the light axis), the distance index d, and
    // whether on the shadow side. A row's neighbourhoods repeat over flat ground:
    // the last one is kept with its answer.
    struct cShade {
        cCoord key[3] = {-1, 0, 0}; // distance index, vertical and horizontal differences
        float q = 0;
        int d = 0;
        bool shadowSide = false;
    };
    void Shade(cCoord const* map, int x, int y, cShade& shade, cTurns& turns) const;
    // The shading of a new neighbourhood.
    void Slope(int idx, cCoord down, cCoord across, cShade& shade, cTurns& turns) const;

    bool mInner, mOuter;
    float mAzimuth, mWidth, mSoftness, mAspect;
    RGBABlock* mDst;
    RGBABlock const* mSrc;
    int mHighlightStrength, mShadowStrength;
    Pixel mHighlight, mShadow;
    float mSine = 0, mCosine = 1;
    float mProfile[1025];
    float mProfileCos[1025], mProfileSin[1025];
    nFilterStack::nBevel::cDiscBlur mBlur;
    cCoord* mScratch = nullptr;       // the blur's output
    cCoord const* mCurrent = nullptr; // the map the blur reads
    nFilterStack::nBevel::tMap mInnerMap, mOuterMap; // source-sized, null when not drawn
    std::size_t mMapCount = 0;
    std::uint64_t mRefused = 0;
    int mPhase = -1;
};
