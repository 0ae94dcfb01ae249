/*
 * Adjusts tone, saturation and hue of premultiplied pixels, from a source block or in place.
 * Render turns the parameters into a tone table, an addend and an angle, and hands them to a row
 * worker that threads run band by band. Each band goes through a one-pass vector function where
 * the processor has one, else through unmultiply, tone, saturation with hue, and premultiply in
 * that order. The static steps work on straight colours, with alpha in the low byte left as it is.
 */
#include "filterstack/filters/colour/coloradjust.h"

#include "blend/rowisa.h"
#include "core/parallelprocess.h"
#include "core/widevectors.h"
#include "filterstack/filters/colour/adjustrow_avx2.h"
#include "filterstack/filters/colour/adjustrow_avx512.h"
#include "filterstack/filters/keying/keyingframe.h"
#include "filterstack/parameterdouble.h"
#include "raster/colourspace.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

namespace nFilterStack {

VELMORA_FILTER_REGISTER(cFSFColorAdjust, "ColorAdjust")

namespace {

int Clamp255(int v)
{
    return v < 0 ? 0 : v > 255 ? 255 : v;
}

// A percentage fit for the conversion to an integer: within -100 .. 100, 0 for no number.
double Percent(double v)
{
    v = FiniteOr(v, 0.0);
    return v < -100.0 ? -100.0 : v > 100.0 ? 100.0 : v;
}

// Colour adjust's memo of each thread (kept so that a render neither makes
// nor wipes one), and whether a run on the thread is using it.
struct cThreadMemo {
    std::unique_ptr<cAdjustMemo> memo;
    bool busy = false;
};
thread_local cThreadMemo tMemo;

// Unmultiply, the three steps and premultiply, row band by row band: on
// 512-bit or 256-bit vectors in one pass from the source, else in runs short
// enough to stay in the first-level cache between the steps.
class cAdjustRows : public nOS::cParallelProcess {
public:
    cAdjustRows(RGBABlock const* src, RGBABlock* dst, unsigned char const* tone, int saturation, float hue)
        : mSource(src), mBlock(dst), mTone(tone), mSaturation(saturation), mHue(hue)
    {
        mToneIdentity = true;
        // The entries are tested rather than the parameters, so settings that cancel out also skip
        // the tone step.
        for (int i = 0; i < 256; ++i)
            mToneIdentity = mToneIdentity && tone[i] == i;
        float const turn = hue * 0.0027777778f;
        mTurn = turn;
        // A whole number of turns changes nothing: 0 and 360 degrees both leave a fraction of 0
        // here. DoHueRotation makes the same test.
        mRotate = std::isfinite(hue) && turn - std::floor(turn) != 0.0f;
        bool const avx2 = nRowIsa::Level() == nRowIsa::kAVX2;
        mRow = avx2 && nWideVectors::Enabled() && nAdjustAvx512::Available() ? nAdjustAvx512::AdjustRow
               : avx2 && nAdjustAvx2::Available()                           ? nAdjustAvx2::AdjustRow
                                                                            : nullptr;
    }
    // The range counts bands, not rows: a height of 33 gives (33 - 1) / 16 = 2, so bands 0 to 2,
    // the last with a single row.
    void Apply() override { RunMulti(0, (mBlock->height - 1) / kBandRows); }
    // Bands of rows handed out one at a time, so that the processors finish
    // together however the picture's work lies; one memo for all a thread takes.
    void Run(int, int) override
    {
        // The thread's memo, kept from render to render (a new stamp forgets
        // its colours), or one of the run's own where the thread's is in use.
        struct cUse {
            cAdjustMemo* memo = nullptr;
            std::unique_ptr<cAdjustMemo> own;
            ~cUse()
            {
                // A run with a memo of its own leaves the flag alone, because it belongs to the
                // outer run on this thread that set it.
                if (memo && !own)
                    tMemo.busy = false;
            }
        } use;
        if (mRow) {
            if (tMemo.busy) {
                use.own = std::make_unique<cAdjustMemo>();
                use.memo = use.own.get();
            } else {
                if (!tMemo.memo)
                    tMemo.memo = std::make_unique<cAdjustMemo>();
                // Set after the allocation, so that a failed one does not leave the memo marked as
                // in use.
                tMemo.busy = true;
                use.memo = tMemo.memo.get();
            }
            // Remembered results hold for one set of tone, addend and turn, so the memo has to be
            // emptied before the first row of a render with other values.
            use.memo->Clear();
        }
        for (;;) {
            mLock.Lock();
            // Taken under the lock, so no two threads get the same band. Each thread ends by
            // drawing a number past the last band, which leaves the counter beyond it.
            int64_t const band = mNext++;
            mLock.Unlock();
            if (band > mLast)
                break;
            int const first = static_cast<int>(band) * kBandRows;
            Band(first, std::min(first + kBandRows, mBlock->height) - 1, use.memo);
        }
    }

    using nOS::cParallelProcess::Run;

private:
    static constexpr int kBandRows = 16;

    // The memo is null without the one-pass rows.
    void Band(int first, int last, cAdjustMemo* memo)
    {
        constexpr int kRun = 2048;
        long const at = static_cast<long>(first) * mBlock->width;
        Pixel const* from = mSource->pixels + at;
        Pixel* p = mBlock->pixels + at;
        long const n = static_cast<long>(last - first + 1) * mBlock->width;
        // The band is one unbroken strip of pixels, so runs cross row ends. At a width of 1000,
        // sixteen rows make seven runs of 2048 and one of 1664.
        for (long done = 0; done < n; done += kRun) {
            int const k = static_cast<int>(n - done < kRun ? n - done : kRun);
            Pixel* run = p + done;
            if (mRow) {
                mRow(from + done, run, k, mToneIdentity ? nullptr : mTone, mSaturation, mTurn, mRotate, *memo);
                continue;
            }
            // The source is read here alone; the later steps work in place on the destination,
            // which is why both may be the same block.
            UnmultiplyRGBA(from + done, run, k);
            if (!mToneIdentity)
                cFSFColorAdjust::DoRGBLUT(run, k, mTone);
            cFSFColorAdjust::DoSaturationAndHue(run, k, mSaturation, mHue);
            PremultiplyRGBA(run, run, k);
        }
    }

    // The blocks and the tone table are borrowed and have to outlive the last band.
    RGBABlock const* mSource;
    RGBABlock* mBlock;
    unsigned char const* mTone;
    bool mToneIdentity;
    int mSaturation;
    float mHue;
    // The one-pass rows take this fraction of a turn, the separate steps take mHue in degrees.
    float mTurn;
    bool mRotate;
    // The one-pass rows, or null for the steps one after another.
    void (*mRow)(Pixel const*, Pixel*, int, unsigned char const*, int, float, bool, cAdjustMemo&);
};

} // namespace

cFSFColorAdjust::cFSFColorAdjust(cStack* stack)
    : cFilter(stack, RegistryName(), FilterDisplayName("ColorAdjust"), true)
{
    auto percent = [this](int name, int help) {
        auto* p = new cParameterBoundedDouble(this, FilterText(name), 0.0, -100.0, 100.0, false, 0,
                                              cParameter::eDisplayDefault, FilterText(help), FilterText(1050), 1.0);
        AddParameter(p);
        return p;
    };
    brightness = percent(40810, 40850);
    contrast = percent(40811, 40851);
    saturation = percent(40812, 40852);
    // Neutral at 1.0, unlike the others, and bounded above 0 because the tone table divides by it.
    gamma = new cParameterBoundedDouble(this, FilterText(40813), 1.0, 0.01, 5.0, false, 0, cParameter::eDisplayDefault,
                                        FilterText(40853), cWString(), 0.1);
    AddParameter(gamma);
    hue = new cParameterAngle(this, FilterText(40814), 0.0, false, 0, cParameter::eDisplayDefault, FilterText(40854));
    AddParameter(hue);
}

void cFSFColorAdjust::ResetAllValues()
{
    cFilter::ResetAllValues();
    brightness->Value(0.0);
    contrast->Value(0.0);
    saturation->Value(0.0);
    gamma->Value(1.0);
    hue->Value(0.0);
}

void cFSFColorAdjust::BuildToneTable(double brightness, double contrast, double gamma, unsigned char* table)
{
    // Truncation works toward zero, so 50 gives 127 and -50 gives -127. 2.55 is held slightly low
    // in binary, so 100 gives 254, not 255.
    int const off = static_cast<int>(std::trunc(Percent(brightness) * 2.55));
    int const lo = static_cast<int>(std::trunc(Percent(contrast) * 2.55));
    int const hi = 255 - lo;
    double const g = std::isfinite(gamma) && gamma > 0.0 ? gamma : 1.0;
    for (int i = 0; i < 256; ++i) {
        int v = Clamp255(i + off);
        // The division is reached only with lo < v < hi, so its divisor is never 0. From a
        // contrast of 50 (lo 127, hi 128) upward the first two tests catch every value and the
        // curve is a hard step. At -50 (lo -127, hi 382) 0 becomes 63 and 255 becomes 191.
        if (v <= lo)
            v = 0;
        else if (v >= hi)
            v = 255;
        else
            v = Clamp255(((v - lo) * 255) / (hi - lo));
        // Zero is left out because it has no logarithm. The rest is v / 255 to the power 1 / g:
        // with g = 2, 64 becomes 127, and 255 stays.
        if (v != 0) {
            double const t = std::trunc(std::exp(std::log(v / 255.0) / g) * 255.0);
            v = t < 0.0 ? 0 : t > 255.0 ? 255 : static_cast<int>(t);
        }
        table[i] = static_cast<unsigned char>(v);
    }
}

int cFSFColorAdjust::SaturationAddend(double saturation)
{
    return static_cast<int>(std::trunc(Percent(saturation) * 2.55));
}

void cFSFColorAdjust::BuildSaturationTable(double saturation, unsigned char* table)
{
    int const add = SaturationAddend(saturation);
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<unsigned char>(Clamp255(i + add));
}

void cFSFColorAdjust::DoRGBLUT(Pixel* pixels, int n, unsigned char const* t)
{
    for (int i = 0; i < n; ++i) {
        Pixel const v = pixels[i];
        pixels[i] = (v & 0xFFu) | Pixel(t[(v >> 8) & 0xFFu]) << 8 | Pixel(t[(v >> 16) & 0xFFu]) << 16 |
                    Pixel(t[v >> 24]) << 24;
    }
}

void cFSFColorAdjust::DoSaturationLUT(Pixel* pixels, int n, unsigned char const* table)
{
    for (int i = 0; i < n; ++i) {
        Pixel const v = pixels[i];
        if (v == 0)
            continue;
        int c[3] = {int((v >> 8) & 0xFFu), int((v >> 16) & 0xFFu), int(v >> 24)};
        int hiI, loI, midI;
        if (c[0] >= c[1] && c[0] >= c[2]) {
            hiI = 0;
            loI = c[1] < c[2] ? 1 : 2;
        } else if (c[1] >= c[0] && c[1] >= c[2]) {
            hiI = 1;
            loI = c[0] < c[2] ? 0 : 2;
        } else {
            hiI = 2;
            loI = c[0] < c[1] ? 0 : 1;
        }
        // The largest and smallest are never the same channel, even on ties, so the three indices
        // add up to 3.
        midI = 3 - hiI - loI;
        int const max = c[hiI], min = c[loI], mid = c[midI];
        if (max == min)
            continue;
        // Colours are scaled by 256 from here on. d is the widest chroma possible at this
        // lightness, so chroma / d is the saturation and the table index stays within 255.
        int const s2 = max * 256 + min * 256;
        int const d = s2 < 130560 - s2 ? s2 : 130560 - s2;
        int const l = s2 >> 1;
        if (d == 0)
            continue;
        int const chroma = max * 256 - min * 256;
        // e is the new chroma. For 200, 120, 40 the index is 170; an entry of 220 gives e = 52800
        // and the colour 223, 120, 16. An unchanged entry of 170 gives 199, 120, 40, since the
        // shift divides by 256 and not 255, so an addend of 0 is not a step to skip.
        int const e = (d * table[(chroma * 255) / d]) >> 8;
        // The middle channel keeps its relative place between the other two, which holds the hue.
        // The product peaks at 32640 × 65025, just within a 32-bit int.
        c[midI] = (l - ((l - mid * 256) * e) / chroma) >> 8;
        c[hiI] = (l + (e >> 1)) >> 8;
        c[loI] = (l - (e >> 1)) >> 8;
        pixels[i] = (v & 0xFFu) | Pixel(c[0] & 0xFF) << 8 | Pixel(c[1] & 0xFF) << 16 | Pixel(c[2] & 0xFF) << 24;
    }
}

bool cFSFColorAdjust::RGB_to_HSL(float r, float g, float b, float* h, float* s, float* l)
{
    float const max = std::fmax(r, std::fmax(g, b));
    float const min = std::fmin(r, std::fmin(g, b));
    *l = (max + min) * 0.5f;
    if (max == min) {
        *h = 0.0f;
        *s = 0.0f;
        return false;
    }
    float const d = max - min;
    *s = *l <= 0.5f ? d / (max + min) : d / (2.0f - max - min);
    float deg;
    if (r == max)
        deg = (g - b) / d * 60.0f;
    else if (g == max)
        deg = ((b - r) / d + 2.0f) * 60.0f;
    else
        deg = ((r - g) / d + 4.0f) * 60.0f;
    // With red largest and blue above green the angle is negative: 1, 0, 0.5 gives -30, which
    // becomes 330.
    if (deg < 0.0f)
        deg += 360.0f;
    *h = deg * (1.0f / 360.0f);
    // A tiny negative angle plus 360 can round to a full turn, which has to read as 0.
    if (*h >= 1.0f)
        *h -= 1.0f;
    return true;
}

namespace {

float HueChannel(float p, float q, float angle)
{
    // One correction is enough, as callers pass an angle within 0 .. 360 shifted by at most 120.
    if (angle < 0.0f)
        angle += 360.0f;
    else if (angle >= 360.0f)
        angle -= 360.0f;
    if (angle < 60.0f)
        return p + (q - p) * angle * 0.016666668f;
    if (angle < 180.0f)
        return q;
    if (angle < 240.0f)
        return p + (q - p) * (240.0f - angle) * 0.016666668f;
    return p;
}

Pixel Byte(float v)
{
    float const t = std::trunc(v * 255.0f);
    // The bounds come before the conversion because rounding can push v slightly outside 0 .. 1,
    // and a negative float has no defined unsigned value.
    return t <= 0.0f ? 0u : t >= 255.0f ? 255u : Pixel(t);
}

} // namespace

void cFSFColorAdjust::DoHueRotation(Pixel* pixels, int n, float degrees)
{
    if (!std::isfinite(degrees))
        return;
    float const turn = degrees * 0.0027777778f;
    if (turn - std::floor(turn) == 0.0f)
        return;
    for (int i = 0; i < n; ++i) {
        Pixel const v = pixels[i];
        unsigned const r = (v >> 8) & 0xFFu, g = (v >> 16) & 0xFFu, b = v >> 24;
        if (v == 0 || (r == g && g == b))
            continue;
        float h, s, l;
        RGB_to_HSL(r * 0.003921569f, g * 0.003921569f, b * 0.003921569f, &h, &s, &l);
        float const t = h + turn;
        // Taking away the floor also wraps backward turns: 0.1 - 0.25 = -0.15 becomes 0.85.
        float const hh = t - std::floor(t);
        Pixel out;
        if (s == 0.0f) {
            Pixel const c = Byte(l);
            out = c * 0x01010100u;
        } else {
            // q and p are the largest and smallest channel again, so the turn only redistributes
            // them. At hd = 90 red reads 210, halfway down from q to p, green reads 90, which is
            // q, and blue reads -30, wrapped to 330, which is p.
            float const q = l <= 0.5f ? l * (1.0f + s) : l + s - l * s;
            float const p = 2.0f * l - q;
            float const hd = hh * 360.0f;
            out = Byte(HueChannel(p, q, hd + 120.0f)) << 8 | Byte(HueChannel(p, q, hd)) << 16 |
                  Byte(HueChannel(p, q, hd - 120.0f)) << 24;
        }
        pixels[i] = (v & 0xFFu) | out;
    }
}

void cFSFColorAdjust::Render(RGBABlock* dst, cRenderContext const& context)
{
    Render(dst, dst, context);
}

void cFSFColorAdjust::Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const&)
{
    if (!src || !dst || !src->pixels || !dst->pixels || dst->width < 1 || dst->height < 1)
        return;
    // The rows address both blocks with dst's width and height, so blocks of different sizes must
    // not reach them.
    if (src->width != dst->width || src->height != dst->height)
        return nKeying::CopySource(src, dst);
    // The worker keeps a pointer to this local table, so Apply must not return before the last
    // band is finished.
    unsigned char tone[256];
    BuildToneTable(brightness->Value(), contrast->Value(), gamma->Value(), tone);
    cAdjustRows rows(src, dst, tone, SaturationAddend(saturation->Value()), static_cast<float>(FiniteOr(hue->Value(), 0.0)));
    rows.Apply();
}

} // namespace nFilterStack
