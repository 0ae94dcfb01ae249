/*
 * Turns an image into a half tone screen in place, starting from the constructor. It places each
 * pixel in a turned and jittered grid of cells, asks a spot function how far the pixel is covered
 * at a threshold taken from its tone, and mixes the result with the original colour. Jitter comes
 * from a fixed random table read through a shared atomic counter. A render reserves its reads
 * before the rows are spread over threads, so each pixel's reads depend only on its position and
 * the reserved start. Rows go through an AVX2 routine if there is one, else through the scalar
 * templates.
 */
#include "filterstack/filters/stylize/halftoneengine.h"

#include "core/cpuinfo.h"
#include "core/parallelprocess.h"
#include "filterstack/filters/stylize/halftonerow.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <iterator>
#include <mutex>

namespace nHalfToneEngine {

using tSpot = double (*)(double, double, double);

// Indexed by the type's number, as is kSpotPhases, so both must keep the enum's order. Entries 5
// and 6 share lineSpot and differ only in phase.
tSpot const kSpots[8] = {cRenderHalfTone::dotSpot,  cRenderHalfTone::softSpot,  cRenderHalfTone::blokSpot,
                         cRenderHalfTone::xSpot,    cRenderHalfTone::scaleSpot, cRenderHalfTone::lineSpot,
                         cRenderHalfTone::lineSpot, cRenderHalfTone::xhatchSpot};
// The shift, in cells, given to odd rows of cells: 0.5 staggers them like bricks, 0 lines them up.
double const kSpotPhases[8] = {0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.0, 0.0};

constexpr int kRandStep = 2;
constexpr long kRandSeed = 10400313;
constexpr float kInv255 = 1.0f / 255.0f;
constexpr double kInv255Wide = 0.00392156862654;

float sgRandomFractions[cRenderHalfTone::kRandomSize];
// The fractions in the order of the reads: read n takes entry n mod 4113, and
// the first entries again after the end, so that the reads of a run of kRun
// pixels lie in one piece.
constexpr int kRun = 256;
// The tail is 512 entries long because a run of 256 pixels takes two reads per pixel.
float sgReadOrder[cRenderHalfTone::kRandomSize + 2 * kRun];
std::once_flag sgFilled;
// Reads taken since start-up; the read n uses entry (2 + 2 n) mod 4113, which is
// where the table's index, moved by two after each read and wrapped when it
// passes the end, stands.
std::atomic<std::int64_t> sgReads{0};

// Knuth's subtractive generator: modulus 10^9, seed constant 161803398.
class cRan3 {
public:
    explicit cRan3(long seed)
    {
        // For the seed used here this is 161803398 - 10400313 = 151403085, which is also the value
        // put in entry 55.
        long mj = std::labs(kSeed - std::labs(seed)) % kBig;
        mA[55] = mj;
        long mk = 1;
        for (int i = 1; i <= 54; ++i) {
            // Multiplying by 21 modulo 55 scatters the filling order over entries 1 to 54, each
            // hit once. Entry 0 stays unused, as the indices run from 1 to 55.
            int const ii = (21 * i) % 55;
            mA[ii] = mk;
            mk = mj - mk;
            if (mk < 0)
                mk += kBig;
            mj = mA[ii];
        }
        for (int k = 1; k <= 4; ++k)
            for (int i = 1; i <= 55; ++i) {
                // Four passes stir the table before the first value is drawn. The partner lies 31
                // entries on, wrapping within 1 to 55: entry 1 pairs with 32.
                mA[i] -= mA[1 + (i + 30) % 55];
                if (mA[i] < 0)
                    mA[i] += kBig;
            }
    }
    double Next()
    {
        if (++mNext == 56)
            mNext = 1;
        if (++mNextP == 56)
            mNextP = 1;
        // Both operands lie in 0 to 999999999, so adding kBig once is enough to bring a negative
        // difference back into range.
        long mj = mA[mNext] - mA[mNextP];
        if (mj < 0)
            mj += kBig;
        mA[mNext] = mj;
        return double(mj) * 1e-9;
    }

private:
    static constexpr long kBig = 1000000000;
    static constexpr long kSeed = 161803398;
    long mA[56] = {};
    // Next moves both indices before reading, so the first value is entry 1 minus entry 32.
    int mNext = 0;
    int mNextP = 31;
};

// Coverage for a distance m from the shape's middle line at threshold t. With t 0.4, m 0.1 gives
// 1, m 0.3 gives 0.2 and m 0.5 gives 0.
double Spot(double t, double m)
{
    if (m > t)
        return 0;
    if (m < 0.5 * t)
        return 1;
    return 2 * (t - m);
}

// Rows spread over the processors; each pixel's reads are where the one-thread
// order puts them, so the result does not depend on the split.
class cScreenRows : public nOS::cParallelProcess {
public:
    // Keeps the engine by reference, so the engine must outlive the run; first is the read number
    // reserved for the block's first pixel.
    cScreenRows(cRenderHalfTone const& engine, RGBABlock* block, std::int64_t first)
        : mEngine(engine), mBlock(block), mFirst(first)
    {
    }
    void Apply() override { RunMulti(0, mBlock->height - 1); }
    void Run(int first, int last) override { mEngine.ScreenRows(mBlock, first, last, mFirst); }
    using nOS::cParallelProcess::Run;

private:
    cRenderHalfTone const& mEngine;
    RGBABlock* mBlock;
    std::int64_t mFirst;
};

double Finite(double v)
{
    return std::isfinite(v) ? v : 0.0;
}

} // namespace nHalfToneEngine

float const* cRenderHalfTone::RandomFractions()
{
    // call_once lets several threads construct engines at the same time. The row functions index
    // the tables directly, so this must have run before them, which the constructor sees to.
    std::call_once(nHalfToneEngine::sgFilled, [] {
        nHalfToneEngine::cRan3 generator(nHalfToneEngine::kRandSeed);
        for (float& f : nHalfToneEngine::sgRandomFractions)
            f = float(generator.Next());
        // Read 0 takes entry 2, read 2055 entry 4112 and read 2056 entry 1. As the size is odd,
        // steps of two reach every entry before repeating.
        for (int n = 0; n < int(std::size(nHalfToneEngine::sgReadOrder)); ++n)
            nHalfToneEngine::sgReadOrder[n] =
                nHalfToneEngine::sgRandomFractions[(2 + nHalfToneEngine::kRandStep * (n % kRandomSize)) % kRandomSize];
    });
    return nHalfToneEngine::sgRandomFractions;
}

std::int64_t cRenderHalfTone::RandAt()
{
    return (2 + nHalfToneEngine::kRandStep * (nHalfToneEngine::sgReads.load() % kRandomSize)) % kRandomSize;
}

void cRenderHalfTone::RandAt(std::int64_t at)
{
    // The read count whose index is at (2 is invertible modulo the odd size).
    std::int64_t const k = ((at % kRandomSize) + kRandomSize - 2) % kRandomSize;
    // Halves k modulo the odd size: an odd k is made even by adding the size first. For at 5, k is
    // 3 and the count is (3 + 4113) / 2 = 2058, which leads back to entry 5.
    nHalfToneEngine::sgReads.store((k % 2 == 0 ? k : k + kRandomSize) / 2);
}

std::int64_t cRenderHalfTone::TakeReads(std::int64_t count)
{
    // Returns the count before the addition, so renders running at once get separate stretches of
    // reads, and a later render goes on where the last one stopped.
    return nHalfToneEngine::sgReads.fetch_add(count);
}

float cRenderHalfTone::RandomRead(std::int64_t read)
{
    return RandomFractions()[(2 + nHalfToneEngine::kRandStep * (read % kRandomSize)) % kRandomSize];
}

// The clamped type indexes both spot tables, so mType must be declared before mPhase and mSpot:
// members are initialised in declaration order. The mode is not clamped; an unknown one falls to
// the default case in Screen.
cRenderHalfTone::cRenderHalfTone(RGBABlock* block, double cellsAcross, double cellsDown, double jitterAcross,
                                 double jitterDown, double angleDegrees, eType type, eMode mode, double mix)
    : mCellsAcross(nHalfToneEngine::Finite(cellsAcross)), mCellsDown(nHalfToneEngine::Finite(cellsDown)),
      mJitterAcross(nHalfToneEngine::Finite(jitterAcross)), mJitterDown(nHalfToneEngine::Finite(jitterDown)),
      mMix(std::clamp(nHalfToneEngine::Finite(mix), 0.0, 1.0)), mType(eType(std::clamp(int(type), 0, kLastType))),
      mPhase(nHalfToneEngine::kSpotPhases[mType]), mSpot(nHalfToneEngine::kSpots[mType]), mMode(mode),
      mAngle(nHalfToneEngine::Finite(angleDegrees) * 0.017453292519943295)
{
    mCos = std::cos(mAngle);
    mSin = std::sin(mAngle);
    RandomFractions();
    // With no block or an empty one, no reads are taken, and the object can still serve Evaluate.
    if (!block || block->width < 1 || block->height < 1)
        return;
    // Two reads per pixel, across and down, widened to 64 bits before multiplying. A 100 by 50
    // block takes 10000.
    std::int64_t const reads = 2 * std::int64_t(block->width) * block->height;
    nHalfToneEngine::cScreenRows rows(*this, block, TakeReads(reads));
    rows.Apply();
}

void cRenderHalfTone::Evaluate(Pixel* pixel, double u, double v, std::int64_t read) const
{
    // Screens one pixel with the same pair of reads that the row functions would give it, calling
    // the shape through a pointer.
    Screen(pixel, u, v, RandomRead(read), RandomRead(read + 1), mSpot);
}

template <class Spot>
void cRenderHalfTone::ScreenRows(RGBABlock* block, int first, int last, std::int64_t firstRead, Spot spot) const
{
    int const w = block->width;
    float const iw = 1.0f / float(w), ih = 1.0f / float(block->height);
    for (int y = first; y <= last; ++y) {
        Pixel* row = block->pixels + long(y) * w;
        double const v = double(float(y) * ih);
        // The table index of the row's first read, then two entries on per read.
        std::int64_t const read = firstRead + 2 * std::int64_t(y) * w;
        int at = int((2 + nHalfToneEngine::kRandStep * (read % kRandomSize)) % kRandomSize);
        auto next = [&at] {
            float const f = nHalfToneEngine::sgRandomFractions[at];
            at += nHalfToneEngine::kRandStep;
            // The index moves by two from below the size, so one subtraction is enough.
            if (at >= kRandomSize)
                at -= kRandomSize;
            return f;
        };
        for (int x = 0; x < w; ++x) {
            float const jx = next();
            float const jy = next();
            // The position is worked out in float and only then widened, as v is above.
            Screen(row + x, double(float(x) * iw), v, jx, jy, spot);
        }
    }
}

void cRenderHalfTone::ScreenRowsWith(nHalfToneRow::tScreenRun run, RGBABlock* block, int first, int last,
                                     std::int64_t firstRead) const
{
    // Filled by position, so the order must follow the fields of cScreen.
    nHalfToneRow::cScreen const screen{mCellsAcross, mCellsDown, mJitterAcross, mJitterDown, mMix,  mCos,
                                       mSin,         mAngle != 0, mPhase,      int(mType),   int(mMode)};
    int const w = block->width;
    float const iw = 1.0f / float(w), ih = 1.0f / float(block->height);
    for (int y = first; y <= last; ++y) {
        Pixel* row = block->pixels + long(y) * w;
        double const v = double(float(y) * ih);
        // Reads in order from the row's first one; a run never passes the
        // table's repeated tail.
        int at = int((firstRead + 2 * std::int64_t(y) * w) % kRandomSize);
        for (int x = 0; x < w; x += nHalfToneEngine::kRun) {
            int const n = std::min(nHalfToneEngine::kRun, w - x);
            run(screen, row + x, x, n, iw, v, nHalfToneEngine::sgReadOrder + at);
            at = (at + 2 * n) % kRandomSize;
        }
    }
}

void cRenderHalfTone::ScreenRows(RGBABlock* block, int first, int last, std::int64_t firstRead) const
{
    // Chosen once per process, on the first call.
    static nHalfToneRow::tScreenRun const vectorRun =
        nOS::nCPUInfo::HasAVX2() ? nHalfToneRow::ScreenRunAVX2() : nullptr;
    if (vectorRun)
        return ScreenRowsWith(vectorRun, block, first, last, firstRead);
    // The spot shape chosen once for the rows, so that it is inlined.
    switch (mType) {
    case eDot:
        return ScreenRows(block, first, last, firstRead, [](double x, double y, double t) { return dotSpot(x, y, t); });
    case eSoftDot:
        return ScreenRows(block, first, last, firstRead,
                          [](double x, double y, double t) { return softSpot(x, y, t); });
    case eSquare:
        return ScreenRows(block, first, last, firstRead,
                          [](double x, double y, double t) { return blokSpot(x, y, t); });
    case eCross:
        return ScreenRows(block, first, last, firstRead, [](double x, double y, double t) { return xSpot(x, y, t); });
    case eScale:
        return ScreenRows(block, first, last, firstRead,
                          [](double x, double y, double t) { return scaleSpot(x, y, t); });
    case eLines:
    // Both line types use the same shape; the stagger comes from mPhase in Screen.
    case eStraightLines:
        return ScreenRows(block, first, last, firstRead,
                          [](double x, double y, double t) { return lineSpot(x, y, t); });
    default:
        return ScreenRows(block, first, last, firstRead,
                          [](double x, double y, double t) { return xhatchSpot(x, y, t); });
    }
}

template <class Spot>
void cRenderHalfTone::Screen(Pixel* pixel, double u, double v, float jitterX, float jitterY, Spot spot) const
{
    Pixel const p = *pixel;
    unsigned const a = nPixel::Alpha(p);
    unsigned char const R = static_cast<unsigned char>(nPixel::Red(p)),
                        G = static_cast<unsigned char>(nPixel::Green(p)),
                        B = static_cast<unsigned char>(nPixel::Blue(p));
    float const r = float(R) * nHalfToneEngine::kInv255, g = float(G) * nHalfToneEngine::kInv255,
                b = float(B) * nHalfToneEngine::kInv255;
    double X = u * mCellsAcross, Y = v * mCellsDown;
    // Jitter is measured in cells and pushes one way only, from 0 up to the set amount.
    X += double(jitterX) * mJitterAcross;
    Y += double(jitterY) * mJitterDown;
    double Xs = X, Ys = Y;
    // At angle 0 the formulas would give Ys = -Y, so skipping them also keeps the rows in their
    // direct order. At 90 degrees Xs becomes Y and Ys becomes X.
    if (mAngle != 0) {
        Xs = X * mCos + Y * mSin;
        Ys = X * mSin - Y * mCos;
    }
    // The limit keeps the value within a 64-bit long before the cast; beyond it the row counts as
    // 0.
    long const row = std::isfinite(Ys) && std::fabs(Ys) < 9e18 ? long(Ys) : 0;
    double const fy = Ys - std::floor(Ys);
    // Comparing with 0 rather than 1 also catches negative odd rows, whose remainder is -1. The
    // shift must come before fx is taken.
    if (mPhase != 0 && row % 2 != 0)
        Xs += mPhase;
    double const fx = Xs - std::floor(Xs);
    float const k = float(1.0 - mMix);

    double R1 = r, G1 = g, B1 = b;
    switch (mMode) {
    case eGrey: {
        double const L = 0.3 * r + 0.59 * g + 0.11 * b;
        // The threshold is the weighted brightness, so white spots on black grow as the pixel gets
        // lighter.
        R1 = G1 = B1 = spot(fx, fy, L);
        break;
    }
    case eBrightness: {
        unsigned char h, s, vv, R8, G8, B8;
        RGB_2_HSV(R, G, B, &h, &s, &vv);
        // The spot is dark here and grows as the pixel darkens: value 51 gives t of about 0.8.
        // Around it stands the pixel's hue and saturation at full value.
        double const t = 1 - vv * nHalfToneEngine::kInv255Wide;
        HSV_2_RGB(h, s, 255, &R8, &G8, &B8);
        float const q = float(1.0 - spot(fx, fy, t));
        R1 = (float(R8) * nHalfToneEngine::kInv255) * q;
        G1 = (float(G8) * nHalfToneEngine::kInv255) * q;
        B1 = (float(B8) * nHalfToneEngine::kInv255) * q;
        break;
    }
    case eColour: {
        double const L = 0.3 * r + 0.59 * g + 0.11 * b;
        // Keeps the pixel's colour inside the spot and fades to black outside; lighter pixels get
        // larger spots.
        float const q = float(spot(fx, fy, L));
        R1 = r * q;
        G1 = g * q;
        B1 = b * q;
        break;
    }
    case eInvertedColour: {
        double const L = 0.3 * r + 0.59 * g + 0.11 * b;
        // The colour sits inside the spot and white outside, and the spot shrinks as the pixel
        // gets lighter.
        double const q = spot(fx, fy, 1 - L);
        R1 = float(r * q + (1 - q));
        G1 = float(g * q + (1 - q));
        B1 = float(b * q + (1 - q));
        break;
    }
    case eSaturation: {
        unsigned char h, s, vv, R8, G8, B8;
        RGB_2_HSV(R, G, B, &h, &s, &vv);
        // The spot is a grey of the pixel's value and grows as saturation falls; outside it the
        // hue is fully saturated at the same value.
        double const t = 1 - s * nHalfToneEngine::kInv255Wide;
        double const w = vv * nHalfToneEngine::kInv255Wide;
        HSV_2_RGB(h, 255, vv, &R8, &G8, &B8);
        double const q = spot(fx, fy, t);
        R1 = double(float(R8) * nHalfToneEngine::kInv255) * (1 - q) + w * q;
        G1 = double(float(G8) * nHalfToneEngine::kInv255) * (1 - q) + w * q;
        B1 = double(float(B8) * nHalfToneEngine::kInv255) * (1 - q) + w * q;
        break;
    }
    default: break;
    }
    auto channel = [&](float c, double screened) {
        double const value = 255.0 * (double(c * k) + screened * mMix);
        // Written so that a NaN gives 0, and capped at 255 before the cast.
        long const t = value > 0 ? long(std::min(value, 255.0)) : 0;
        // No channel may exceed alpha, as premultiplied pixels require: with alpha 128 a result of
        // 200 is stored as 128.
        return unsigned(std::min<long>(long(a), t));
    };
    *pixel = nPixel::Make(a, channel(r, R1), channel(g, G1), channel(b, B1));
}

void cRenderHalfTone::RGB_2_HSV(unsigned char r, unsigned char g, unsigned char b, unsigned char* h, unsigned char* s,
                                unsigned char* v)
{
    int const mx = std::max({int(r), int(g), int(b)}), mn = std::min({int(r), int(g), int(b)});
    *h = 0;
    *s = 0;
    *v = static_cast<unsigned char>(mx);
    // Black returns here with hue and saturation 0, which also avoids dividing by mx below.
    if (mx + mn == 0)
        return;
    int const d = mx - mn;
    // A fully saturated colour gives 256, which would wrap to 0 in a byte, hence the cap.
    int const sat = (256 * d) / mx;
    *s = static_cast<unsigned char>(sat >= 256 ? 255 : sat);
    if (d == 0)
        return;
    // Distances of each channel from the largest, scaled so that the smallest channel gets 256. A
    // grey has left already, so d is not 0.
    int const rc = (256 * (mx - r)) / d, gc = (256 * (mx - g)) / d, bc = (256 * (mx - b)) / d;
    int H;
    // The hue circle is about 1536 steps, 256 per sector, divided by 6 to fit a byte. Orange (255,
    // 128, 0) has gc 127 and gives 128 / 6 = 21; pure red gives 1536 / 6 = 256, which the mask
    // wraps to 0.
    if (r == mx)
        H = g == mn ? 1280 + bc : 255 - gc;
    else if (g == mx)
        H = b == mn ? 255 + rc : 768 - bc;
    else
        H = r == mn ? 768 + gc : 1280 - rc;
    *h = static_cast<unsigned char>((H / 6) & 255);
}

void cRenderHalfTone::HSV_2_RGB(unsigned char h, unsigned char s, unsigned char v, unsigned char* r, unsigned char* g,
                                unsigned char* b)
{
    if (v == 0) {
        *r = *g = *b = 0;
        return;
    }
    // The hue splits into a sector from 0 to 5 and a fraction in 256ths. Hue 85 at s and v 255
    // gives sector 1, fraction 254 and a 254, so the result is (3, 255, 1); shifting by 8 instead
    // of dividing by 255 keeps p at 1.
    int const a = (s * v) >> 8, p = v - a, sector = (6 * h) >> 8, frac = (6 * h) & 255;
    int const f = (a * frac) >> 8, up = p + f, down = v - f;
    int rgb[3];
    switch (sector) {
    case 0: rgb[0] = v, rgb[1] = up, rgb[2] = p; break;
    case 1: rgb[0] = down, rgb[1] = v, rgb[2] = p; break;
    case 2: rgb[0] = p, rgb[1] = v, rgb[2] = up; break;
    case 3: rgb[0] = p, rgb[1] = down, rgb[2] = v; break;
    case 4: rgb[0] = up, rgb[1] = p, rgb[2] = v; break;
    default: rgb[0] = v, rgb[1] = p, rgb[2] = down; break;
    }
    *r = static_cast<unsigned char>(rgb[0]);
    *g = static_cast<unsigned char>(rgb[1]);
    *b = static_cast<unsigned char>(rgb[2]);
}

double cRenderHalfTone::dotSpot(double x, double y, double t)
{
    // The factor makes a cell's corner lie at about 0.6, so from t of about 0.7 the dot fills the
    // whole cell.
    double const d = 0.85 * std::sqrt((x - 0.5) * (x - 0.5) + (y - 0.5) * (y - 0.5));
    if (d > t)
        return 0;
    // A soft edge 0.1 wide: at t 0.4, d 0.35 gives 0.5.
    if (d > t - 0.1)
        return 10 * (t - d);
    return 1;
}

double cRenderHalfTone::softSpot(double x, double y, double t)
{
    double const d = 0.85 * std::sqrt((x - 0.5) * (x - 0.5) + (y - 0.5) * (y - 0.5));
    if (d > t)
        return 0;
    if (d < 0.5 * t)
        return 1;
    // The slope covers the outer half of the radius: at t 0.6, d 0.5 gives 0.2.
    return 2 * (t - d);
}

double cRenderHalfTone::blokSpot(double x, double y, double t)
{
    double const m = std::max(std::fabs(x - 0.5), std::fabs(y - 0.5));
    // A hard-edged square of side t: at 0.5 it covers 0.25 to 0.75 both ways.
    return 2 * m <= t ? 1 : 0;
}

double cRenderHalfTone::xSpot(double x, double y, double t)
{
    // Takes the nearer of the cell's two diagonals, measured as a difference of coordinates.
    return nHalfToneEngine::Spot(t, std::min(std::fabs(x - y), std::fabs(x + y - 1)));
}

double cRenderHalfTone::scaleSpot(double x, double y, double t)
{
    // Distance from the middle of the edge y = 0, scaled by the square root of 2. Coverage grows
    // inward from an outer arc as t rises: t 0.5 covers distances from 0.5 to about 0.997, and
    // points further out stay 0.
    double const d = 1.414213562 * std::sqrt((x - 0.5) * (x - 0.5) + y * y);
    if (d > 1.41)
        return 0;
    return d > 1.414213562 - t * 1.414213562 ? 1 : 0;
}

double cRenderHalfTone::lineSpot(double x, double, double t)
{
    // y plays no part, so the band runs the full height of the cell around x 0.5.
    return nHalfToneEngine::Spot(t, std::fabs(x - 0.5));
}

double cRenderHalfTone::xhatchSpot(double x, double y, double t)
{
    // The smaller distance wins, so the two bands join into a cross without adding up where they
    // meet.
    return nHalfToneEngine::Spot(t, std::min(std::fabs(x - 0.5), std::fabs(y - 0.5)));
}
