/*
 * Turns frame numbers into text and back, and draws such text as small seven-segment images.
 * PrintTime and ParseTime leave time codes to nToolkit and handle plain numbers themselves; both
 * follow the display mode, so text printed in one mode must be parsed in the same mode. TBBlock
 * measures the text, allocates a block, then copies the glyphs out of a grey atlas that is painted
 * once, on first use. Painting, measuring and copying all rely on the same glyph tables.
 */
#include "tools/custombrush/timecodetext.h"

#include "core/mbstring.h"
#include "raster/rgbablock.h"
#include "requester/toolkithooks.h"

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstring>

namespace {

constexpr int kTimeAtlasWidth = 170;
constexpr int kTimeAtlasHeight = 24;
constexpr int kTimeBlockHeight = 28;

// A glyph's cell in the atlas and its room in the block. A colon copies 4 columns but steps 6,
// which leaves 2 black columns after it; a full stop steps 4 but counts 6, so the block grows 2
// columns wider than the pen needs.
struct cTimeGlyph {
    int first;   // first column in the atlas
    int width;   // columns copied
    int advance; // pen step
    int counted; // width counted for the block
};

// Neighbouring cells can share a column: 0 copies columns 0 to 15 and 1 starts at 15. This works
// because bars begin 2 columns into a cell and end at its column 13.
constexpr cTimeGlyph kTimeDigits[10] = {{0, 16, 16, 16},   {15, 16, 16, 16},  {31, 16, 16, 16},  {47, 16, 16, 16},
                                {63, 16, 16, 16},  {79, 16, 16, 16},  {95, 16, 16, 16},  {111, 16, 16, 16},
                                {128, 16, 16, 16}, {144, 16, 16, 16}};
constexpr cTimeGlyph kTimeColon = {161, 4, 6, 6};
constexpr cTimeGlyph kTimeStop = {165, 4, 4, 6};

cTimeGlyph const* TimeGlyphOf(char c)
{
    if (c >= '0' && c <= '9')
        return &kTimeDigits[c - '0'];
    if (c == ':')
        return &kTimeColon;
    if (c == '.')
        return &kTimeStop;
    return nullptr;
}

struct cTimeAtlas {
    std::uint8_t v[kTimeAtlasHeight][kTimeAtlasWidth] = {};

    // A bar of full grey with a softer rim pixel at both ends.
    void Bar(int x0, int y0, int x1, int y1, bool horizontal)
    {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                bool const end = horizontal ? (x == x0 || x == x1) : (y == y0 || y == y1);
                std::uint8_t const g = end ? 150 : 255;
                // The larger grey wins where bars overlap, so the soft end of one bar can't dim
                // the solid part of another: the upper right bar ends at row 12 with 150, where
                // the lower right one has 255.
                v[y][x] = std::max(v[y][x], g);
            }
    }
    void Dot(int x0, int y0)
    {
        for (int y = y0; y < y0 + 3; ++y)
            for (int x = x0; x < x0 + 3; ++x)
                v[y][x] = (x == x0 + 1 || y == y0 + 1) ? 255 : 170;
    }

    cTimeAtlas()
    {
        // Segments a (top), b (upper right), c (lower right), d (bottom),
        // e (lower left), f (upper left), g (middle), bit 0 = a.
        static constexpr std::uint8_t kSegments[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66,
                                                       0x6d, 0x7d, 0x07, 0x7f, 0x6f};
        for (int d = 0; d < 10; ++d) {
            int const l = kTimeDigits[d].first + 2; // left bar's first column
            int const r = kTimeDigits[d].first + 11; // right bar's first column
            std::uint8_t const s = kSegments[d];
            if (s & 0x01)
                Bar(l + 1, 0, r + 1, 2, true);
            if (s & 0x02)
                Bar(r, 1, r + 2, 12, false);
            if (s & 0x04)
                Bar(r, 11, r + 2, 22, false);
            if (s & 0x08)
                Bar(l + 1, 21, r + 1, 23, true);
            if (s & 0x10)
                Bar(l, 11, l + 2, 22, false);
            if (s & 0x20)
                Bar(l, 1, l + 2, 12, false);
            if (s & 0x40)
                Bar(l + 1, 10, r + 1, 12, true);
        }
        Dot(kTimeColon.first, 9);
        Dot(kTimeColon.first, 20);
        Dot(kTimeStop.first, 20);
    }
};

cTimeAtlas const& TimeAtlas()
{
    static cTimeAtlas const atlas;
    return atlas;
}

} // namespace

void PrintTime(char* out, std::size_t size, double rate, int frame, bool timeCode)
{
    if (!out || size == 0)
        return;
    out[0] = 0;
    // The temporary string lives until the end of the statement, long enough for snprintf to copy
    // it.
    if (timeCode)
        std::snprintf(out, size, "%s", cMBString(nToolkit::MakeTimeCode(frame, rate)).Chars());
    else
        std::snprintf(out, size, "%d", frame);
}

void PrintTime(char* out, std::size_t size, double rate, int frame)
{
    PrintTime(out, size, rate, frame, nToolkit::TimeCodeMode() != 0);
}

int ParseTime(cWString const& text, double rate)
{
    if (nToolkit::TimeCodeMode() != 0)
        return nToolkit::ParseTimeCode(text, rate);
    return text.ToInt();
}

RGBABlock* TBBlock(char const* text)
{
    if (!text)
        text = "";
    std::size_t const length = std::strlen(text);
    // 4 columns before the first glyph and 2 after the last: 12:34 gives 6 + 4 * 16 + 6 = 76.
    long long width = 4 + 2;
    for (std::size_t i = 0; i < length; ++i)
        if (cTimeGlyph const* g = TimeGlyphOf(text[i]))
            width += g->counted;
    if (width > 1 << 20)
        return nullptr;
    RGBABlock* block = AllocBlock(static_cast<int>(width), kTimeBlockHeight);
    if (!block || !block->pixels) {
        rgbablock_free(block);
        return nullptr;
    }
    Pixel const black = nPixel::Make(255, 0, 0, 0);
    std::fill(block->pixels, block->pixels + static_cast<std::size_t>(block->width) * kTimeBlockHeight, black);
    cTimeAtlas const& atlas = TimeAtlas();
    int pen = 4;
    for (std::size_t i = 0; i < length; ++i) {
        cTimeGlyph const* g = TimeGlyphOf(text[i]);
        if (!g)
            continue;
        for (int y = 0; y < kTimeAtlasHeight; ++y) {
            // Two black rows stay above the 24 atlas rows and two below.
            Pixel* row = block->pixels + static_cast<std::size_t>(y + 2) * block->width + pen;
            for (int x = 0; x < g->width; ++x) {
                unsigned const v = atlas.v[y][g->first + x];
                row[x] = nPixel::Make(255, v, v, v);
            }
        }
        pen += g->advance;
    }
    return block;
}
