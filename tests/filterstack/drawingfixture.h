// A drawing on a transparent page, the same on every run for a seed: opaque
// shapes with smooth edges and soft strokes of part-transparent paint,
// premultiplied. About a sixth of a page is opaque, a third partly
// transparent and the rest clear, at any size (shapes are sized by the page).
#pragma once

#include "core/pixel.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <random>

namespace nDrawingFixture {

// Premultiplied paint of alpha a (0 .. 1) and straight colour c laid over p.
inline Pixel Over(Pixel p, float a, Pixel c)
{
    if (!(a > 0.0f))
        return p;
    unsigned const sa = unsigned(std::lround(std::min(a, 1.0f) * 255.0f));
    auto channel = [&](unsigned paint, unsigned below) {
        unsigned const s = (paint * sa + 127) / 255;
        return std::min(255u, s + (below * (255 - sa) + 127) / 255);
    };
    return nPixel::Make(channel(255, nPixel::Alpha(p)), channel(nPixel::Red(c), nPixel::Red(p)),
                        channel(nPixel::Green(c), nPixel::Green(p)), channel(nPixel::Blue(c), nPixel::Blue(p)));
}

inline void Paint(RGBABlock& page, unsigned seed)
{
    int const w = page.width, h = page.height;
    std::fill(page.pixels, page.pixels + std::size_t(w) * std::size_t(h), Pixel(0));
    std::mt19937 rng(seed);
    auto unit = [&] { return float(rng() % 10000) / 10000.0f; };
    // The channels drawn blue first, one statement each (the order of a call's arguments is not fixed).
    auto colour = [&] {
        unsigned const b = rng() % 256;
        unsigned const g = rng() % 256;
        unsigned const r = rng() % 256;
        return nPixel::Make(255, r, g, b);
    };
    float const scale = float(w) / 1920.0f;
    // Soft strokes: a line of paint whose opacity falls off across it.
    for (int s = 0; s < 20; ++s) {
        float x0 = unit() * float(w), y0 = unit() * float(h);
        float const radius = (30.0f + 50.0f * unit()) * scale, peak = 0.35f + 0.5f * unit();
        Pixel const c = colour();
        for (int segment = 0; segment < 3; ++segment) {
            float const x1 = x0 + (unit() - 0.5f) * 700.0f * scale, y1 = y0 + (unit() - 0.5f) * 500.0f * scale;
            float const dx = x1 - x0, dy = y1 - y0, length2 = std::max(dx * dx + dy * dy, 1.0f);
            int const left = std::max(0, int(std::min(x0, x1) - radius)), right = std::min(w - 1, int(std::max(x0, x1) + radius));
            int const top = std::max(0, int(std::min(y0, y1) - radius)), bottom = std::min(h - 1, int(std::max(y0, y1) + radius));
            for (int y = top; y <= bottom; ++y)
                for (int x = left; x <= right; ++x) {
                    float const t = std::clamp(((float(x) - x0) * dx + (float(y) - y0) * dy) / length2, 0.0f, 1.0f);
                    float const ex = float(x) - (x0 + t * dx), ey = float(y) - (y0 + t * dy);
                    float const d = std::sqrt(ex * ex + ey * ey) / radius;
                    if (d < 1.0f) {
                        Pixel& p = page.pixels[std::size_t(y) * std::size_t(w) + std::size_t(x)];
                        // Each segment once: the joint is painted by the later segment alone.
                        float const a = peak * (1.0f - d * d) * (t > 0.0f || segment == 0 ? 1.0f : 0.0f);
                        p = Over(p, a * 0.45f, c);
                    }
                }
            x0 = x1;
            y0 = y1;
        }
    }
    // Opaque shapes: ellipses with a one-pixel smooth edge and a colour ramp.
    for (int s = 0; s < 14; ++s) {
        float const cx = unit() * float(w), cy = unit() * float(h);
        float const rx = (40.0f + 110.0f * unit()) * scale, ry = (40.0f + 110.0f * unit()) * scale;
        Pixel const c0 = colour(), c1 = colour();
        int const left = std::max(0, int(cx - rx - 2)), right = std::min(w - 1, int(cx + rx + 2));
        int const top = std::max(0, int(cy - ry - 2)), bottom = std::min(h - 1, int(cy + ry + 2));
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) {
                float const ux = (float(x) - cx) / rx, uy = (float(y) - cy) / ry;
                float const r = std::sqrt(ux * ux + uy * uy);
                float const edge = (1.0f - r) * std::min(rx, ry) + 0.5f;
                if (edge <= 0.0f)
                    continue;
                float const t = std::clamp(0.5f + 0.5f * uy, 0.0f, 1.0f);
                auto mix = [&](unsigned a, unsigned b) { return unsigned(float(a) + (float(b) - float(a)) * t); };
                Pixel const c = nPixel::Make(255, mix(nPixel::Red(c0), nPixel::Red(c1)),
                                             mix(nPixel::Green(c0), nPixel::Green(c1)),
                                             mix(nPixel::Blue(c0), nPixel::Blue(c1)));
                Pixel& p = page.pixels[std::size_t(y) * std::size_t(w) + std::size_t(x)];
                p = Over(p, std::min(edge, 1.0f), c);
            }
    }
}

} // namespace nDrawingFixture
