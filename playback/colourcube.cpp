/*
 * Maps images onto a cube of at most 256 colours by table lookup. Levels splits the colour count
 * into red, green and blue steps, and ColorDither_Init builds the shared sgCube and, if asked, its
 * palette from them. MapToCube sets up that cube, adds a dither offset to each channel, sums one
 * table entry per channel into the palette index, and frees the cube again. With only one global
 * cube, a mapping or palette call also discards the cube left by an earlier ColorDither_Init.
 */
#include "playback/colourcube.h"

#include "core/localstring.h"
#include "core/warn.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct cCube {
    int levels[3] = {0, 0, 0};             // red, green, blue
    std::vector<unsigned> table[3];        // level tables
    std::uint16_t dither[3][16][16] = {};  // per channel, row, column
};

cCube* sgCube = nullptr;

// The 16 x 16 Bayer matrix, values 0 to 255.
int Bayer(int y, int x)
{
    // Each pair of bits (y, x) picks a base-4 digit: (0,0) 0, (0,1) 2, (1,0) 3, (1,1) 1. For y 0,
    // x 1 the lowest bits give 2, and three more rounds multiply it up to 128.
    int v = 0;
    // The lowest coordinate bits give the highest digits.
    for (int bit = 0; bit < 4; ++bit) {
        int const yb = (y >> bit) & 1, xb = (x >> bit) & 1;
        v = v * 4 + (yb ? (xb ? 1 : 3) : (xb ? 2 : 0));
    }
    return v;
}

// The product of the three never exceeds n. A fixed split can use more of n than the general rule:
// 245 gives 7 x 7 x 5, where the rule would stop at 6 x 6 x 6 = 216. For 256 the rule takes b 6, r
// 6 and g 256 / 36 = 7, so 252 colours.
bool Levels(int n, int& r, int& g, int& b)
{
    struct {
        int n, r, g, b;
    } static const kFixed[] = {{245, 7, 7, 5}, {216, 6, 6, 6}, {210, 6, 7, 5},
                               {180, 6, 6, 5}, {125, 5, 5, 5}, {64, 4, 4, 4}};
    if (n < 8)
        return false;
    for (auto const& f : kFixed)
        if (f.n == n) {
            r = f.r;
            g = f.g;
            b = f.b;
            return true;
        }
    b = int(std::cbrt(double(n)) + 1e-9);
    if (b < 2)
        return false;
    r = int(std::sqrt(double(n) / b) + 1e-9);
    if (r < 2)
        return false;
    g = n / (b * r);
    return g >= 2;
}

// The table runs span entries past 255 because a dither offset below span is added to the channel
// value before the lookup. With 6 levels span is 42 and step is 393216 / 297 = 1323 in 16.16 fixed
// point; value 255 gives 337365 >> 16 = level 5.
bool BuildTable(std::vector<unsigned>& table, int levels, unsigned factor, unsigned base)
{
    int const span = 256 / levels;
    std::int64_t const top = std::int64_t(levels) * 65536;
    std::int64_t const step = top / (span + 255);
    try {
        table.resize(std::size_t(256 + span));
    } catch (std::bad_alloc const&) {
        return false;
    }
    for (int i = 0; i < 256 + span; ++i) {
        int const level = std::min(int(std::min(i * step, top) >> 16), levels - 1);
        table[std::size_t(i)] = unsigned(level) * factor + base;
    }
    return true;
}

unsigned Straight(unsigned c, unsigned a)
{
    // Undoes alpha premultiplication: 64 at alpha 128 becomes 127. The cap holds a channel larger
    // than its alpha to 255, which the table sizes rely on.
    return a == 0 || a == 255 ? c : std::min(255u, c * 255 / a);
}

unsigned char* MapToCube(RGBABlock const* image, Pixel** palette, int count, bool dither)
{
    if (!image || !image->pixels || !palette || image->width < 1 || image->height < 1)
        return nullptr;
    std::size_t const total = std::size_t(image->width) * std::size_t(image->height);
    auto* pal = static_cast<Pixel*>(std::calloc(256, sizeof(Pixel)));
    auto* index = static_cast<unsigned char*>(std::malloc(total));
    if (!pal || !index) {
        std::free(pal);
        std::free(index);
        HWarn(GetLocalString(1000));
        return nullptr;
    }
    if (!ColorDither_Init(image->width, count, 0, pal)) {
        std::free(pal);
        std::free(index);
        return nullptr;
    }
    cCube const& cube = *sgCube;
    for (int y = 0; y < image->height; ++y) {
        Pixel const* row = image->pixels + std::size_t(y) * std::size_t(image->width);
        unsigned char* out = index + std::size_t(y) * std::size_t(image->width);
        // Plain mapping stays on cell (0, 0), whose offset is 1 * span / 256 = 0, so one lookup
        // serves both modes.
        int const dy = dither ? y % 16 : 0;
        for (int x = 0; x < image->width; ++x) {
            Pixel const p = row[x];
            unsigned const a = nPixel::Alpha(p);
            int const dx = dither ? x % 16 : 0;
            unsigned const r = Straight(nPixel::Red(p), a), g = Straight(nPixel::Green(p), a),
                           b = Straight(nPixel::Blue(p), a);
            out[x] = static_cast<unsigned char>(cube.table[0][r + cube.dither[0][dy][dx]]
                                                + cube.table[1][g + cube.dither[1][dy][dx]]
                                                + cube.table[2][b + cube.dither[2][dy][dx]]);
        }
    }
    ColorDither_Free();
    *palette = pal;
    return index;
}

} // namespace

int ColorDither_Init(int, int count, int base, Pixel* palette)
{
    ColorDither_Free();
    int R, G, B;
    if (!Levels(count, R, G, B) || base < 0 || base + R * G * B > 256)
        return 0;
    auto* cube = new (std::nothrow) cCube;
    if (!cube)
        return 0;
    cube->levels[0] = R;
    cube->levels[1] = G;
    cube->levels[2] = B;
    // The factors make the three entries sum to base + (r * G + g) * B + b. Only the green table
    // carries base, so it is counted once.
    if (!BuildTable(cube->table[0], R, unsigned(G * B), 0) || !BuildTable(cube->table[1], G, unsigned(B), unsigned(base))
        || !BuildTable(cube->table[2], B, 1, 0)) {
        delete cube;
        return 0;
    }
    for (int c = 0; c < 3; ++c) {
        int const span = 256 / cube->levels[c];
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                int m = Bayer(y, x);
                if (y == 0 && x == 0)
                    m = 1;
                else if (y == 15 && (x == 0 || x == 12))
                    m = 254;
                // With m at most 254 the offset stays below span, so 255 plus the offset still
                // falls inside the level table.
                cube->dither[c][y][x] = std::uint16_t(m * span / 256);
            }
    }
    if (palette)
        for (int r = 0; r < R; ++r)
            for (int g = 0; g < G; ++g)
                for (int b = 0; b < B; ++b)
                    palette[base + (r * G + g) * B + b] =
                        nPixel::Make(255, unsigned(std::min(255, r * 255 / (R - 1))),
                                     unsigned(std::min(255, g * 255 / (G - 1))), unsigned(std::min(255, b * 255 / (B - 1))));
    sgCube = cube;
    return R * G * B;
}

void ColorDither_Free()
{
    delete sgCube;
    sgCube = nullptr;
}

Pixel* FaitFastNumColorPalette(int count)
{
    auto* pal = static_cast<Pixel*>(std::calloc(256, sizeof(Pixel)));
    if (!pal) {
        HWarn(GetLocalString(1000));
        return nullptr;
    }
    int const made = ColorDither_Init(32, count, 0, pal);
    ColorDither_Free();
    if (!made) {
        std::free(pal);
        return nullptr;
    }
    return pal;
}

unsigned char* FaitFastDitherNumColor(RGBABlock const* image, Pixel** palette, int count)
{
    return MapToCube(image, palette, count, true);
}

unsigned char* FaitFastNumColor(RGBABlock const* image, Pixel** palette, int count)
{
    return MapToCube(image, palette, count, false);
}
