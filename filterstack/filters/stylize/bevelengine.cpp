/*
 * Renders the lit rims during construction: a distance map is taken from the source, weighted by
 * alpha for each side, blurred, then turned into shading that is blended into dst. Blur and blend
 * share one row-parallel Run, with mPhase choosing between them, so mPhase and the map pointers
 * must be set before RunMulti. When a block is refused, mRefused keeps the byte count and dst
 * stays unwritten. The destructor hands the maps to KeepMap.
 */
#include "filterstack/filters/stylize/bevelengine.h"

#include "filterstack/filters/effects/parallelrows.h"
#include "filterstack/filters/stylize/bevelblur.h"
#include "filterstack/filters/stylize/beveldistance.h"
#include "filterstack/filters/stylize/bevelmaps.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace nBevelEngine {

constexpr float kHalfPi = 1.5707964f;

// Fixed point with 256 as 1, so 0.5 gives 128. The cap of 32768 keeps ApplyBlend's largest
// product, 255 * 256 * 32768 = 2139095040, within a signed int. Infinity and NaN give 0, not the
// cap.
int Strength(double intensity)
{
    if (!std::isfinite(intensity) || intensity <= 0)
        return 0;
    return int(std::min(intensity * 256.0, 32768.0));
}

} // namespace nBevelEngine

// Fills the slope angle for each of the 1025 distance steps. Rounding 0 gives a plateau at half of
// kHalfPi with short ramps at both ends, rounding 1 a straight ramp. Either way entry 0 is 0 and
// entry 1024 is kHalfPi.
void cRenderBevel::BuildProfile(float rounding, float (&t)[1025])
{
    for (float& v : t)
        v = 0.5f;
    for (int i = 0; i < 4; ++i)
        t[i] = t[i] * float(i) * 0.25f;
    // Reads the entries set by the loop above, so it has to follow it. The tail falls from 1 at
    // entry 1024 through 0.75 at 1020 to 0.5625 at 1017, next to the 0.5 plateau.
    for (int k = 0; k < 8; ++k)
        t[1024 - k] = t[k] + (1.0f - t[k]) * (1.0f - float(k) / 8.0f);
    for (int i = 0; i <= 1024; ++i) {
        t[i] = (float(i) / 1024.0f) * rounding + (1.0f - rounding) * t[i];
        t[i] = t[i] * nBevelEngine::kHalfPi;
    }
}

cRenderBevel::cRenderBevel(RGBABlock* dst, RGBABlock const* src, double azimuth, double elevation, double width,
                           int softness, double highlightIntensity, double shadowIntensity, double rounding,
                           Pixel highlight, Pixel shadow, double aspect, bool inner, bool outer)
    : mInner(inner), mOuter(outer), mAzimuth(float(azimuth)), mWidth(float(width)), mSoftness(float(softness)),
      mAspect(float(aspect)), mDst(dst), mSrc(src), mHighlightStrength(nBevelEngine::Strength(highlightIntensity)),
      mShadowStrength(nBevelEngine::Strength(shadowIntensity)), mHighlight(highlight), mShadow(shadow)
{
    if (!inner && !outer)
        return;
    if (!src || !dst || src == dst || src->width != dst->width || src->height != dst->height || src->width < 1 ||
        src->height < 1)
        return;
    // Shade reads a 2 x 2 block of the map, which a single row or column can't supply.
    if (src->width < 2 || src->height < 2) {
        std::memcpy(dst->pixels, src->pixels, sizeof(Pixel) * std::size_t(src->width) * std::size_t(src->height));
        return;
    }
    if (!std::isfinite(mAzimuth))
        mAzimuth = 0;
    float const e = std::isfinite(float(elevation)) ? float(elevation) : 0.0f;
    mSine = std::sin(e);
    mCosine = std::cos(e);
    // With width 0 DistanceMap fills the map with 65536, so no pixel counts as near an edge.
    if (!std::isfinite(mWidth) || mWidth < 0)
        mWidth = 0;
    mWidth = std::min(mWidth, 1e5f);
    if (!std::isfinite(mAspect) || mAspect <= 0)
        mAspect = 1;
    float r = float(rounding);
    if (!std::isfinite(r))
        r = 0;
    BuildProfile(r, mProfile);
    for (int i = 0; i <= 1024; ++i) {
        mProfileCos[i] = std::cos(mProfile[i]);
        mProfileSin[i] = std::sin(mProfile[i]);
    }

    mMapCount = std::size_t(src->width) * std::size_t(src->height);
    nFilterStack::nBevel::tMap& work = inner ? mInnerMap : mOuterMap;
    if (!Take(work))
        return;
    mRefused = nFilterStack::nBevel::DistanceMap(src, mWidth, mAspect, work.As<cCoord>());
    if (mRefused)
        return;
    mBlur = nFilterStack::nBevel::cDiscBlur(mSoftness, mAspect);
    // One distance map serves both sides. The outer map must be derived first, because the inner
    // pass then overwrites the shared distances in place.
    if (inner && outer) {
        if (!Take(mOuterMap))
            return;
        Premultiply(mInnerMap.As<cCoord>(), mOuterMap.As<cCoord>(), true);
    } else if (outer) {
        Premultiply(mOuterMap.As<cCoord>(), mOuterMap.As<cCoord>(), true);
    }
    if (inner)
        Premultiply(mInnerMap.As<cCoord>(), mInnerMap.As<cCoord>(), false);
    if ((inner && !Blur(mInnerMap)) || (outer && !Blur(mOuterMap)))
        return;
    Apply();
}

// Needs mMapCount set. A false return has already recorded the refused bytes, so callers just
// stop.
bool cRenderBevel::Take(nFilterStack::nBevel::tMap& map)
{
    map = nFilterStack::nBevel::TakeMap(mMapCount);
    if (map.Empty())
        mRefused = BlockBufferBytes(mMapCount, sizeof(cCoord), 0);
    return !map.Empty();
}

// Also runs after the constructor's early returns, when one or both maps were never taken.
cRenderBevel::~cRenderBevel()
{
    nFilterStack::nBevel::KeepMap(std::move(mInnerMap), mMapCount);
    nFilterStack::nBevel::KeepMap(std::move(mOuterMap), mMapCount);
}

void cRenderBevel::Apply()
{
    mPhase = 1;
    RunMulti(0, mDst->height - 1);
}

void cRenderBevel::Run(int first, int last)
{
    if (mPhase == 0) {
        std::vector<cCoord> steps(std::size_t(mSrc->width));
        for (int row = first; row <= last; ++row)
            mBlur.Row(row, mCurrent, mSrc->width, mSrc->height, mScratch + long(row) * mSrc->width, steps.data());
    } else if (mPhase == 1) {
        // Of writes to its cache, so each range of rows gets its own and threads never share
        // entries.
        auto turns = std::make_unique<cTurns>();
        for (int row = first; row <= last; ++row)
            ApplyBlend(row, *turns);
    }
}

// Scales each entry by alpha / 255, or by (255 - alpha) / 255 outside, rounded without a division:
// alpha 128 and entry 32768 give 16448. An entry depends only on its own index, so out may be map
// itself.
void cRenderBevel::Premultiply(cCoord const* map, cCoord* out, bool outside) const
{
    int const w = mSrc->width;
    Pixel const* const pixels = mSrc->pixels;
    unsigned const flip = outside ? 255u : 0u;
    nFilterStack::ForParallelRows(mSrc->height, [=](int first, int last) {
        std::size_t const begin = std::size_t(first) * std::size_t(w), end = std::size_t(last + 1) * std::size_t(w);
        for (std::size_t i = begin; i < end; ++i) {
            unsigned const a = nPixel::Alpha(pixels[i]) ^ flip; // 255 - alpha outside
            cCoord const t = cCoord(a) * map[i] + 128;
            out[i] = (t + (t >> 8)) >> 8;
        }
    });
}

// Returns false only when the block is refused; a softness of 1 or less leaves the map as it is. A
// separate block is needed because each blurred row still reads unblurred neighbouring rows.
bool cRenderBevel::Blur(nFilterStack::nBevel::tMap& map)
{
    if (!(mSoftness > 1) || mBlur.Count() <= 1)
        return true;
    // Into a block of its own, which then stands for the map.
    nFilterStack::nBevel::tMap blurred;
    if (!Take(blurred))
        return false;
    mPhase = 0;
    mCurrent = map.As<cCoord>();
    mScratch = blurred.As<cCoord>();
    RunMulti(0, mDst->height - 1);
    std::swap(map, blurred);
    nFilterStack::nBevel::KeepMap(std::move(blurred), mMapCount);
    return true;
}

// A cache with one entry per slot. Both differences are compared in full, so a collision costs a
// recomputation, never a wrong angle. The azimuth isn't part of the key: one cTurns must serve a
// single azimuth.
void cRenderBevel::cTurns::Of(cCoord down, cCoord across, float azimuth, float& sine, float& cosine)
{
    unsigned const slot = ((unsigned(down) * 0x9e3779b1u) ^ unsigned(across)) % kSlots;
    cEntry& e = mEntries[slot];
    if (!e.filled || e.down != down || e.across != across) {
        float const phi = float(std::atan2(double(down), double(across))) - azimuth;
        e.down = down;
        e.across = across;
        e.sine = std::sin(phi);
        e.cosine = std::cos(phi);
        e.filled = true;
    }
    sine = e.sine;
    cosine = e.cosine;
}

void cRenderBevel::Slope(int idx, cCoord down, cCoord across, cShade& shade, cTurns& turns) const
{
    float sine = std::sin(0.0f), cosine = std::cos(0.0f); // beyond the rim the slope is flat
    if (idx < 1024)
        turns.Of(down, across, mAzimuth, sine, cosine);
    float const ct = mProfileCos[idx];
    float const nx = sine * ct, ny = cosine * ct, nz = mProfileSin[idx];
    // Turns the unit normal by the elevation. What q leaves over is the square of nx * mCosine -
    // mSine * nz, whose sign picks the side. At elevation 0, a 45 degree slope with sine 1 gives q
    // of about 0.5 on the shadow side.
    float const along = nz * mCosine + nx * mSine;
    shade.q = 1.0f - (along * along + ny * ny);
    shade.d = idx;
    shade.shadowSide = nx * mCosine - mSine * nz >= 0;
}

// Uses the block up and left of the pixel, moved inward on the first row and column. A mean of
// 32768 gives index 512. The key skips Slope while neighbouring pixels repeat the same values, so
// each map needs its own cShade.
inline void cRenderBevel::Shade(cCoord const* map, int x, int y, cShade& shade, cTurns& turns) const
{
    int const w = mSrc->width;
    int const c0 = x == 0 ? 0 : x - 1, c1 = x == 0 ? 1 : x;
    int const r0 = y == 0 ? 0 : y - 1, r1 = y == 0 ? 1 : y;
    cCoord const* m0 = map + long(r0) * w;
    cCoord const* m1 = map + long(r1) * w;
    int idx = ((m0[c0] + m0[c1] + m1[c0] + m1[c1]) >> 2) / 64;
    cCoord const down = m1[c0] - m0[c0], across = m0[c1] - m0[c0];
    if (idx >= 1024) {
        idx = 1024;
        if (shade.key[0] == 1024)
            return;
        shade.key[0] = 1024;
        shade.key[1] = shade.key[2] = 0;
    } else {
        if (idx < 0)
            idx = 0;
        if (shade.key[0] == idx && shade.key[1] == down && shade.key[2] == across)
            return;
        shade.key[0] = idx;
        shade.key[1] = down;
        shade.key[2] = across;
    }
    Slope(idx, down, across, shade, turns);
}

// Outer goes first: a partly covered pixel can get both rims, and the inner one is limited by the
// alpha the outer one has raised.
void cRenderBevel::ApplyBlend(int y, cTurns& turns) const
{
    int const w = mSrc->width;
    Pixel const* src = mSrc->pixels + long(y) * w;
    Pixel* dst = mDst->pixels + long(y) * w;
    cShade outer, inner;
    for (int x = 0; x < w; ++x) {
        Pixel const p = src[x];
        int const a = int(nPixel::Alpha(p));
        int ch[4] = {a, int(nPixel::Red(p)), int(nPixel::Green(p)), int(nPixel::Blue(p))};
        if (mOuter && a != 255) {
            Shade(mOuterMap.As<cCoord>(), x, y, outer, turns);
            float const q = outer.q;
            int const d = outer.d;
            bool const shadowSide = outer.shadowSide;
            // The outer rim fades with distance: q 1 at d 512 gives 128.
            int const v = int(q * (1.0f - float(d) / 1024.0f) * 256.0f);
            int const amount = std::min(v, 256);
            int k = 0;
            if (shadowSide)
                k = (amount * mShadowStrength) >> 8;
            else
                k = (amount * mHighlightStrength + 255) / 256;
            if (amount > 0 && k > 0) {
                Pixel const c = shadowSide ? mShadow : mHighlight;
                k = std::min(k, 255);
                // Weights the strength by the uncovered part of the pixel. With k 255 and a 0, t
                // is 255, and a colour alpha of 255 adds 254.
                int t = k * (255 - a) + 128;
                t = (t + (t >> 8)) >> 8;
                ch[0] = std::min(255, a + ((int(nPixel::Alpha(c)) * t) >> 8));
                ch[1] = std::min(255, ch[1] + ((int(nPixel::Red(c)) * t) >> 8));
                ch[2] = std::min(255, ch[2] + ((int(nPixel::Green(c)) * t) >> 8));
                ch[3] = std::min(255, ch[3] + ((int(nPixel::Blue(c)) * t) >> 8));
            }
        }
        if (mInner && a != 0) {
            Shade(mInnerMap.As<cCoord>(), x, y, inner, turns);
            bool const shadowSide = inner.shadowSide;
            // The highlight is scaled by alpha, while the shadow is doubled and capped instead.
            // With a 255, v 128 and strength 256, the highlight gets 127 and the shadow 256, cut
            // to 255 below.
            int const v = int(inner.q * 256.0f);
            int k = 0;
            if (!shadowSide)
                k = (a * v * mHighlightStrength) >> 16;
            else
                k = (std::min(2 * v, 256) * mShadowStrength) >> 8;
            if (v > 0 && k > 0) {
                Pixel const c = shadowSide ? mShadow : mHighlight;
                k = std::min(k, 255);
                int const top = ch[0];
                int const colour[3] = {int(nPixel::Red(c)), int(nPixel::Green(c)), int(nPixel::Blue(c))};
                // Moves each channel towards the colour and keeps it at or below alpha, which this
                // step leaves alone. The shift rounds down: at k 255, 200 towards 0 reaches 0, but
                // 0 towards 200 stops at 199.
                for (int i = 0; i < 3; ++i)
                    ch[i + 1] = std::clamp(ch[i + 1] + (((colour[i] - ch[i + 1]) * k) >> 8), 0, top);
            }
        }
        dst[x] = nPixel::Make(unsigned(ch[0]), unsigned(ch[1]), unsigned(ch[2]), unsigned(ch[3]));
    }
}
