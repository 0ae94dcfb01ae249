/*
 * Turns a scan into black ink whose coverage follows a curve of the lightness. Render samples the
 * curve into 256 ink values with InkTable, then replaces the pixels in place, row slices in
 * parallel. The vector path works from the ink table alone; the other path looks up straight
 * colours and premultiplied ink in two tables indexed by alpha. Colour survives in neither, just
 * the ink's alpha.
 */
#include "filterstack/filters/effects/scancleanup.h"

#include "core/profile.h"
#include "filterstack/filters/effects/inkrow_avx512.h"
#include "filterstack/filters/effects/parallelrows.h"
#include "filterstack/filters/effects/straightmap_avx512.h"
#include "filterstack/parameterprofile.h"
#include "raster/rgbablock.h"
#include "raster/unmultiply.h"

#include <cstdlib>
#include <vector>

namespace nFilterStack {

VELMORA_FILTER_REGISTER(cFSFScanCleanup, "ScanCleanup")

namespace {

// Row a: the straight value of every colour byte at alpha a (row 0 all 0).
struct cUnmultipliedBytes {
    unsigned char t[256 * 256];
    constexpr cUnmultipliedBytes() : t()
    {
        // Starts at 1 because alpha 0 has no straight colour; value initialisation has already
        // zeroed that row.
        for (unsigned a = 1; a < 256; ++a)
            for (unsigned c = 0; c < 256; ++c)
                t[a * 256 + c] = static_cast<unsigned char>(nUnmultiply::UnmultiplyByte(c, nUnmultiply::kTable.m[a]));
    }
};
constexpr cUnmultipliedBytes kUnmultiplied;

// Used by the constructor and by the reset, so both place the same two points.
void DefaultInkCurve(cProfile& curve)
{
    curve.InsertPoint(0.25, 0.0);
    curve.InsertPoint(0.75, 1.0);
}

} // namespace

cFSFScanCleanup::cFSFScanCleanup(cStack* stack)
    : cFilter(stack, RegistryName(), FilterDisplayName("ScanCleanup"), true)
{
    cProfile initial(FilterText(44801));
    DefaultInkCurve(initial);
    curve = new cParameterProfile(this, FilterText(44802), initial, true, 0, cParameter::eDisplayDefault,
                                  FilterText(44825));
    AddParameter(curve);
}

void cFSFScanCleanup::ResetAllValues()
{
    cFilter::ResetAllValues();
    cProfile reset(curve->Value().Name());
    reset = curve->Value();
    reset.Reset();
    DefaultInkCurve(reset);
    curve->Value(reset);
}

void cFSFScanCleanup::InkTable(cProfile const& profile, unsigned char (&ink)[256])
{
    // Built twice over different fillings: an entry that differs was not drawn.
    constexpr int kEntries = 258; // the table reaches entry ceil(256)
    unsigned short low[kEntries], high[kEntries];
    for (int i = 0; i < kEntries; ++i) {
        low[i] = 0;
        high[i] = 0xFFFF;
    }
    profile.BuildLUT(low, 256.0);
    profile.BuildLUT(high, 256.0);
    int nearest[256];
    int lastDrawn = -1;
    // The forward pass notes the closest drawn entry at or before i, or -1 while there is none.
    for (int i = 0; i < 256; ++i) {
        if (low[i] == high[i])
            lastDrawn = i;
        nearest[i] = lastDrawn;
    }
    // Entries before the first drawn one, and those nearer a later drawn one.
    int nextDrawn = -1;
    for (int i = 255; i >= 0; --i) {
        if (low[i] == high[i])
            nextDrawn = i;
        // The comparison is strict, so a tie keeps the earlier entry: with 10 and 14 drawn, 12
        // takes 10.
        if (nextDrawn >= 0 && (nearest[i] < 0 || std::abs(nextDrawn - i) < std::abs(i - nearest[i])))
            nearest[i] = nextDrawn;
    }
    // Dividing by 257 takes 16 bits to 8 exactly at the ends, 65535 to 255. If nothing was drawn,
    // the ink is 0 throughout.
    for (int i = 0; i < 256; ++i)
        ink[i] = static_cast<unsigned char>(nearest[i] < 0 ? 0 : low[nearest[i]] / 257);
}

void cFSFScanCleanup::Render(RGBABlock* image, cRenderContext const&)
{
    if (!image || !image->pixels || image->width < 1 || image->height < 1)
        return;
    unsigned char ink[256];
    InkTable(curve->Value(), ink);
    int const w = image->width;
    // The vector rows premultiply as they go, so this path returns before the cover table is
    // built.
    if (nStraightMapAvx512::Use()) {
        ForParallelRows(image->height, [&](int first, int last) {
            for (int y = first; y <= last; ++y)
                nInkRowAvx512::InkRow(image->pixels + long(y) * w, w, ink);
        });
        return;
    }
    // Row a: the ink of each lightness premultiplied by alpha a.
    std::vector<unsigned char> cover(256 * 256);
    for (unsigned a = 0; a < 256; ++a)
        for (unsigned l = 0; l < 256; ++l)
            cover[a * 256 + l] = static_cast<unsigned char>(nUnmultiply::PremultiplyByte(ink[l], a));
    unsigned char const* const inked = cover.data();
    ForParallelRows(image->height, [&](int first, int last) {
        Pixel* p = image->pixels + long(first) * w;
        // Rows follow one another without padding, so a slice is handled as a single run of
        // pixels.
        long const n = long(last - first + 1) * w;
        for (long i = 0; i < n; ++i) {
            Pixel const v = p[i];
            unsigned const a = v & 0xFFu;
            unsigned char const* straight = kUnmultiplied.t + a * 256;
            // Green counts double: red 100, green 150, blue 200 give 600 / 4 = 150. Three bytes of
            // 255 give 255, so the index stays within its row.
            unsigned const l = (straight[(v >> 8) & 0xFFu] + 2u * straight[(v >> 16) & 0xFFu] + straight[v >> 24]) >> 2;
            // The table byte lands in the low byte, which is alpha, and leaves the colour bytes 0:
            // premultiplied black.
            p[i] = inked[a * 256 + l];
        }
    });
}

} // namespace nFilterStack
