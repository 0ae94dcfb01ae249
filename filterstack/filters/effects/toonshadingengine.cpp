#include "filterstack/filters/effects/toonshadingengine.h"

#include "core/cpuinfo.h"
#include "core/parallelprocess.h"
#include "core/profile.h"
#include "core/random.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

unsigned ToonDiv255(unsigned v)
{
    return ((v + 128) + ((v + 128) >> 8)) >> 8;
}

struct cToonStep {
    double x;
    double y;
};

class cRenderToonShading : public nOS::cParallelProcess {
public:
    RGBABlock const* source = nullptr;
    RGBABlock* destination = nullptr;
    double aspect = 1;
    double angle = 0;
    Pixel colour = 0;
    double size = 0;
    double spread = 0;
    int samples = 1;
    bool borderIsEdge = true;
    bool shadeOnly = false;
    nField::eFieldPosition field = nField::kFrame;
    float strength[4097] = {};
    std::vector<cToonStep> directions;

    // The jitter of a pixel comes from the generator of its band of rows,
    // seeded with the band's first and last row and drawn in row order. A
    // first run over the bands only draws, keeping each row's starting
    // generator; the rows are then shaded one at a time by whichever thread
    // is free, so that bands of unequal cost do not hold the others up.
    void Apply() override;
    void Run(int first, int last) override;
    void Run(int y) override;
    // The distance from p to the edge along at most m - 1 steps.
    double Projection(double px, double py, cToonStep const& step, int m) const;
    Pixel Compose(float t, Pixel src) const;

private:
    bool Worked(int y) const
    {
        return !((field == nField::kOddField && !(y & 1)) || (field == nField::kEvenField && (y & 1)));
    }
    // Row y, drawing from the generator.
    void Row(int y, RNG::MLCG& generator);
    // Draws as the rows first .. last do, keeping the generator at each row's start.
    void Plan(int first, int last);

    bool mPlanning = false;
    std::vector<RNG::MLCG> mRowStart;
};

void cRenderToonShading::Apply()
{
    int const h = destination->height;
    if (nOS::nCPUInfo::ProcessorCount() < 2) {
        // One band, as the runner makes it on one processor.
        RNG::MLCG generator(0, h - 1);
        for (int y = 0; y < h; ++y)
            Row(y, generator);
        return;
    }
    if (spread > 0) {
        mRowStart.assign(std::size_t(h), RNG::MLCG(0, 0));
        mPlanning = true;
        RunMulti(0, h - 1);
        mPlanning = false;
    }
    RunMulti(0, h - 1);
}

void cRenderToonShading::Run(int first, int last)
{
    if (mPlanning)
        Plan(first, last);
    else
        nOS::cParallelProcess::Run(first, last);
}

void cRenderToonShading::Run(int y)
{
    RNG::MLCG generator = spread > 0 ? mRowStart[std::size_t(y)] : RNG::MLCG(0, 0);
    Row(y, generator);
}

void cRenderToonShading::Plan(int first, int last)
{
    RNG::MLCG generator(first, last);
    int const w = source->width;
    for (int y = first; y <= last; ++y) {
        mRowStart[std::size_t(y)] = generator;
        if (!Worked(y))
            continue;
        Pixel const* in = source->pixels + long(y) * w;
        // Each covered pixel draws samples doubles of two values each.
        uint64_t covered = 0;
        for (int x = 0; x < w; ++x)
            covered += nPixel::Alpha(in[x]) != 0;
        generator.Discard(covered * uint64_t(samples) * 2);
    }
}

double cRenderToonShading::Projection(double px, double py, cToonStep const& step, int m) const
{
    if (m <= 1)
        return size;
    int const w = source->width, h = source->height;
    double qx = px, qy = py;
    unsigned previous = 255;
    // Each coordinate moves one way, so when the last sample lies inside
    // (with room for the rounding of the sums) every sample does.
    constexpr double kSlack = 1e-6;
    double const ex = px + (m - 1) * step.x, ey = py + (m - 1) * step.y;
    if (ex > -1 + kSlack && ex < w - kSlack && ey > -1 + kSlack && ey < h - kSlack) {
        for (int j = 1; j < m; ++j) {
            qx += step.x;
            qy += step.y;
            unsigned const a = nPixel::Alpha(source->pixels[long(qy) * w + long(qx)]);
            if (a <= 10)
                return std::hypot(px - qx, (py - qy) * aspect) - (1.0 - previous / 255.0);
            previous = a;
        }
        return size;
    }
    for (int j = 1; j < m; ++j) {
        qx += step.x;
        qy += step.y;
        // Truncation toward zero: (-1, 0) is column or row 0.
        if (!(qx > -1 && qx < w && qy > -1 && qy < h))
            return borderIsEdge ? std::hypot(px - qx, (py - qy) * aspect) : size;
        unsigned const a = nPixel::Alpha(source->pixels[long(qy) * w + long(qx)]);
        if (a <= 10)
            return std::hypot(px - qx, (py - qy) * aspect) - (1.0 - previous / 255.0);
        previous = a;
    }
    return size;
}

Pixel cRenderToonShading::Compose(float t, Pixel src) const
{
    unsigned const as = nPixel::Alpha(src);
    if (shadeOnly) {
        auto const a = unsigned(t * float(as));
        if (a == 0)
            return 0;
        if (a >= 255)
            return nPixel::Make(255, nPixel::Red(colour), nPixel::Green(colour), nPixel::Blue(colour));
        return nPixel::Make(a, ToonDiv255(a * nPixel::Red(colour)), ToonDiv255(a * nPixel::Green(colour)),
                            ToonDiv255(a * nPixel::Blue(colour)));
    }
    auto const T = unsigned(t * 256.0f);
    unsigned const ha = (nPixel::Alpha(colour) * T) >> 8;
    unsigned const behind = 255 - ha;
    unsigned o[4] = {ha + ToonDiv255(behind * as), ((nPixel::Red(colour) * T) >> 8) + ToonDiv255(behind * nPixel::Red(src)),
                     ((nPixel::Green(colour) * T) >> 8) + ToonDiv255(behind * nPixel::Green(src)),
                     ((nPixel::Blue(colour) * T) >> 8) + ToonDiv255(behind * nPixel::Blue(src))};
    if (o[0] == 0)
        return 0;
    if (o[0] < 255)
        for (int c = 1; c < 4; ++c)
            o[c] = std::min(255u, o[c] * 255 / o[0]);
    if (as < 255)
        for (int c = 1; c < 4; ++c)
            o[c] = ToonDiv255(as * o[c]);
    return nPixel::Make(as, o[1], o[2], o[3]);
}

void cRenderToonShading::Row(int y, RNG::MLCG& generator)
{
    if (!Worked(y))
        return;
    int const m = int(std::ceil(size));
    cToonStep const straight{size * std::cos(angle) / m, -(size * std::sin(angle) / m) / aspect};
    int const w = source->width;
    int const count = int(directions.size());
    RNG::Uniform uniform(&generator, 0, 256);
    Pixel const* in = source->pixels + long(y) * w;
    Pixel* out = destination->pixels + long(y) * destination->width;
    for (int x = 0; x < w; ++x) {
        if (nPixel::Alpha(in[x]) == 0) {
            out[x] = 0;
            continue;
        }
        double const px = x + 0.5, py = y + 0.5;
        double d;
        if (spread > 0) {
            double sum = 0;
            for (int j = 0; j < samples; ++j) {
                int const index = std::min(j * 256 + int(uniform()), count - 1);
                sum += Projection(px, py, directions[std::size_t(index)], m);
            }
            d = sum / samples;
        } else {
            d = Projection(px, py, straight, m);
        }
        double const nearness = std::clamp((1.0 - d / m) * 4096.0, 0.0, 4096.0);
        out[x] = Compose(strength[int(nearness)], in[x]);
    }
}

} // namespace

void RenderToonShading(RGBABlock const* src, RGBABlock* dst, double aspect, double angle, Pixel colour, double size,
                       cProfile const& profile, double amount, double spread, double samples, bool borderIsEdge,
                       bool shadeOnly, nField::eFieldPosition field)
{
    if (!src || !dst || !src->pixels || !dst->pixels || src->width != dst->width || src->height != dst->height)
        return;
    if (!(size > 0)) {
        std::memcpy(dst->pixels, src->pixels, sizeof(Pixel) * std::size_t(src->width) * std::size_t(src->height));
        return;
    }
    cRenderToonShading engine;
    engine.source = src;
    engine.destination = dst;
    engine.aspect = std::isfinite(aspect) && aspect > 0 ? aspect : 1.0;
    engine.angle = angle;
    engine.colour = colour;
    engine.size = size;
    engine.spread = spread;
    engine.samples = std::clamp(int(samples), 1, 32);
    engine.borderIsEdge = borderIsEdge;
    engine.shadeOnly = shadeOnly;
    engine.field = field;
    // The curve's table runs from its right end: entry j holds the value at
    // 1 - j / 4096; strength i is the value at nearness i / 4096.
    float curve[4097] = {};
    profile.BuildLUT(curve, 4096.0);
    for (int i = 0; i <= 4096; ++i)
        engine.strength[i] = float(std::clamp(double(curve[4096 - i]) * amount, 0.0, 1.0));
    int const m = int(std::ceil(size));
    int const n = engine.samples * 256;
    engine.directions.resize(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        double const phi = i * spread / n + (angle - spread / 2);
        engine.directions[std::size_t(i)] = {std::cos(phi) * size / m, (-std::sin(phi) * size / m) / engine.aspect};
    }
    engine.Apply();
}
