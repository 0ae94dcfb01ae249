// Writes resources/data/Plimsa.dip, the start panel's movie: a ball that
// drops, bounces with squash and stretch and comes to rest, over a sky
// fading into a floor (3 s at 12 frames a second, 333 x 206).
//
// Built by hand against a build's libraries, from the source root:
//   c++ -std=c++20 -O2 -I. scripts/make-start-movie.cpp build/lib/libformats.a \
//       build/lib/libraster_blend.a build/lib/libcore.a -lpng -ljpeg -ltiff -lz -luuid -lpthread \
//       -o /tmp/make-start-movie && /tmp/make-start-movie resources/data/Plimsa.dip
#include "core/pixel.h"
#include "formats/deepmovie.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kWidth = 333;
constexpr int kHeight = 206;
constexpr int kFrames = 36;
constexpr double kRate = 12.0;
constexpr int kFloor = 168;
constexpr double kRadius = 20.0;

unsigned Mix(unsigned a, unsigned b, double t)
{
    return unsigned(std::lround(a + (double(b) - a) * std::clamp(t, 0.0, 1.0)));
}

Pixel Blend(Pixel under, unsigned r, unsigned g, unsigned b, double cover)
{
    return nPixel::Make(255, Mix(nPixel::Red(under), r, cover), Mix(nPixel::Green(under), g, cover),
                        Mix(nPixel::Blue(under), b, cover));
}

// The ball's centre and squash (1: round, below 1: flattened) at frame f: it
// falls in from the upper left and bounces three times, lower each time, then
// rests in the middle of the floor.
void Ball(int f, double* x, double* y, double* squash)
{
    double const t = double(f) / (kFrames - 1);
    *x = 40.0 + (kWidth / 2.0 - 40.0) * std::min(1.0, t * 1.25);
    // Bounces: arcs of falling heights 130, 60, 24, 0 over fractions of the time.
    static double const ends[] = {0.30, 0.58, 0.80, 1.0};
    static double const heights[] = {130.0, 60.0, 24.0, 0.0};
    double start = 0.0;
    double height = 0.0;
    double u = 1.0;
    int arc = 0;
    for (; arc < 4; ++arc) {
        if (t <= ends[arc]) {
            u = (t - start) / (ends[arc] - start);
            height = heights[arc];
            break;
        }
        start = ends[arc];
    }
    // The first arc only falls; the others rise and fall.
    double lift = arc == 0 ? height * (1.0 - u * u) : height * 4.0 * u * (1.0 - u);
    // Flattened on the frames that touch the floor, less after each bounce.
    double const fromFloor = arc == 0 ? 1.0 - u : std::min(u, 1.0 - u);
    double const touch = arc < 3 ? std::max(0.0, 1.0 - fromFloor * 14.0) : 0.0;
    // A frame that squashes the ball shows it on the floor.
    if (touch > 0.0)
        lift = 0.0;
    *y = kFloor - kRadius - lift;
    *squash = 1.0 - touch * (0.35 - 0.1 * arc);
}

void Draw(RGBABlock* frame, int f)
{
    double bx = 0, by = 0, squash = 1;
    Ball(f, &bx, &by, &squash);
    double const rx = kRadius / std::sqrt(squash);
    double const ry = kRadius * squash;
    by += kRadius - ry; // the flattened ball stays on the floor
    double const lift = (kFloor - (by + ry)) / 150.0;
    for (int y = 0; y < kHeight; ++y) {
        Pixel* row = frame->pixels + std::size_t(y) * kWidth;
        for (int x = 0; x < kWidth; ++x) {
            Pixel p;
            if (y < kFloor) {
                double const t = double(y) / kFloor;
                p = nPixel::Make(255, Mix(70, 205, t), Mix(110, 225, t), Mix(175, 240, t));
            } else {
                double const t = double(y - kFloor) / (kHeight - kFloor);
                p = nPixel::Make(255, Mix(120, 80, t), Mix(150, 105, t), Mix(95, 60, t));
            }
            // The shadow: an ellipse on the floor, smaller and fainter as the ball rises.
            double const sx = (x - bx) / (rx * (1.1 - 0.4 * lift));
            double const sy = (y - kFloor - 3) / (5.0 * (1.1 - 0.4 * lift));
            double const sd = sx * sx + sy * sy;
            if (sd < 1.0)
                p = Blend(p, 40, 50, 30, (1.0 - sd) * (0.45 - 0.3 * lift));
            // The ball, lit from the upper left, its edge smoothed over a pixel.
            double const dx = (x + 0.5 - bx) / rx;
            double const dy = (y + 0.5 - by) / ry;
            double const d = std::sqrt(dx * dx + dy * dy);
            double const cover = std::clamp((1.0 - d) * std::min(rx, ry) + 0.5, 0.0, 1.0);
            if (cover > 0.0) {
                double const light = std::clamp(1.0 - std::hypot(dx + 0.35, dy + 0.4) * 0.8, 0.0, 1.0);
                unsigned const r = Mix(200, 255, light), g = Mix(60, 170, light), b = Mix(40, 120, light);
                p = Blend(p, r, g, b, cover);
            }
            row[x] = p;
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s out.dip\n", argv[0]);
        return 2;
    }
    RGBABlock* frame = AllocBlock(kWidth, kHeight);
    if (!frame)
        return 1;
    Draw(frame, 0);
    void* movie = DeepCreateMovieEx(argv[1], frame, kRate, 24, 1.0, 0);
    bool ok = movie != nullptr;
    for (int f = 0; ok && f < kFrames; ++f) {
        Draw(frame, f);
        ok = DeepMoviePutFrame(movie, frame) != 0;
    }
    if (movie && !ok)
        DeepAbandonWriteMovie(movie);
    else if (movie)
        ok = DeepCloseWriteMovie(movie) != 0;
    rgbablock_free(frame);
    return ok ? 0 : 1;
}
