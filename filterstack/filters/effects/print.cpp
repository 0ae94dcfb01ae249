/*
 * Turns an image into a halftone by comparing its values with a repeating tile of thresholds.
 * FaitPrint grows a dot cell, builds two mirrored halves of the tile from it and hands bands of
 * rows to the line function of the mode. These share PrintBand, which screens the alpha first and
 * asks the mode's rule for a pixel where that leaves coverage. Render prints a whole frame in
 * place on the copy, or takes each field through a scratch block.
 */
#include "filterstack/filters/effects/print.h"

#include "filterstack/parameterenum.h"
#include "filterstack/parameterinteger.h"
#include "raster/blockcopy.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <vector>

namespace nFilterStack {

VELMORA_FILTER_REGISTER(cFSFPrint, "Print")

namespace {

// The screened coverage of a value against threshold t: 0 (off), 150, 210 or 255.
unsigned PrintScreen(unsigned v, unsigned q, int t)
{
    // With quantum 32, value 100 is level 3: threshold 4 gives 0, 3 gives 150, 2 gives 210 and 1
    // gives 255.
    int const level = int(v / q);
    if (level < t)
        return 0;
    if (level == t)
        return 150;
    return level == t + 1 ? 210 : 255;
}

// Coverage s scaled by a screened step: off 0, 150 and 210 in proportion, 255 whole.
unsigned PrintStep(unsigned screened, unsigned s)
{
    // The result never exceeds s, so a colour stays within its premultiplied coverage: 210 at step
    // 150 gives 123.
    return screened == 255 ? s : s * screened / 255;
}

// Runs the pixel rule over one band: out(p, threshold, quantum) gives the new pixel.
template <class Rule>
void PrintBand(Pixel* band, int stride, int const* a, int const* b, int w, int rows, bool useA, int c, Rule rule)
{
    // a[0] is the cell's corner, which the growth reaches last, so it holds the highest
    // generation; it is read from a even when b is in use. A 2 × 2 cell has 3 there, and q = 256 /
    // 8 = 32.
    unsigned const q = unsigned(256 / (2 * a[0] + 2));
    int const* table = useA ? a : b;
    int const tile = 2 * c;
    for (int r = 0; r < rows; ++r) {
        Pixel* row = band + long(r) * stride;
        int const* thresholds = table + r * tile;
        for (int x = 0; x < w; ++x) {
            Pixel const p = row[x];
            unsigned const alpha = p & 0xFFu;
            int const t = thresholds[x % tile];
            // Alpha 0 is settled here, which lets the rules divide by alpha.
            unsigned const s = alpha == 0 ? 0 : PrintScreen(alpha, q, t);
            row[x] = s == 0 ? 0 : rule(p, alpha, s, q, t);
        }
    }
}

} // namespace

cFSFPrint::cFSFPrint(cStack* stack) : cFilter(stack, RegistryName(), FilterDisplayName("Print"), true)
{
    cArray<int> values;
    cArray<cWString> names;
    for (auto [value, text] : {std::pair{kBlackAndWhite, 27411}, {kColour, 27410}, {kAlpha, 27412}}) {
        values.Append(int(value));
        names.Append(FilterText(text));
    }
    mode = new cParameterEnum<eMode>(this, FilterText(27420), kColour, values, names, cParameter::eDisplayDefault,
                                     FilterText(27450));
    AddParameter(mode);
    size = new cParameterBoundedInteger(this, FilterText(27421), 0, 0, 40, false, 0, cParameter::eDisplayDefault,
                                        FilterText(27451), cWString());
    AddParameter(size);
}

// Reset differs from a new filter, which starts in colour at size 0 and so passes the image
// through.
void cFSFPrint::ResetAllValues()
{
    cFilter::ResetAllValues();
    mode->Value(kBlackAndWhite);
    size->Value(5);
}

void cFSFPrint::FaitPrint(RGBABlock* block, int x0, int y0, int w, int h, int dotSize, int printMode)
{
    if (!block || !block->pixels)
        return;
    // The rectangle cut to the block.
    int const left = std::max(x0, 0), top = std::max(y0, 0);
    // The far edge is cut before the near one is taken off: x0 = -3 with w = 10 leaves columns 0
    // .. 6.
    w = std::min(x0 + w, block->width) - left;
    h = std::min(y0 + h, block->height) - top;
    if (w < 1 || h < 1)
        return;
    // The upper limit also keeps the quantum in PrintBand above zero: at 40 the corner is
    // generation 117, and 256 / 236 is still 1.
    dotSize = std::clamp(dotSize, 0, 40);
    int const c = 2 * dotSize - 1 >= 2 ? 2 * dotSize - 1 : 2;
    // One extra cell on each side lets the neighbour loops read around the edge cells without
    // bounds checks.
    int const n = c + 2;
    // The dot grows from the centre: a cell is filled in the first generation
    // that finds more than two filled cells among its eight neighbours.
    std::vector<int> grid(std::size_t(n * n), 0), marks(std::size_t(n * n), 0);
    auto at = [n](std::vector<int>& g, int i, int j) -> int& { return g[std::size_t(i * n + j)]; };
    int const m = n / 2;
    // The seed is a cross: the centre is generation 1, its four side neighbours generation 2.
    at(grid, m, m) = 1;
    at(grid, m, m - 1) = at(grid, m, m + 1) = at(grid, m - 1, m) = at(grid, m + 1, m) = 2;
    int last = 2;
    for (int g = 3;; ++g) {
        bool any = false;
        for (int i = 1; i <= n - 2; ++i)
            for (int j = 1; j <= n - 2; ++j) {
                int filled = 0;
                for (int di = -1; di <= 1; ++di)
                    for (int dj = -1; dj <= 1; ++dj)
                        if ((di || dj) && at(grid, i + di, j + dj))
                            ++filled;
                bool const mark = at(grid, i, j) == 0 && filled > 2;
                // Marks are kept apart and applied after the scan, so cells filled in this
                // generation don't count as neighbours within it.
                at(marks, i, j) = mark;
                any = any || mark;
            }
        if (!any)
            break;
        for (int k = 0; k < n * n; ++k)
            if (marks[std::size_t(k)])
                grid[std::size_t(k)] = g;
        last = g;
    }
    // The screen tile: a dot cell beside an inverted one, swapped in the second half.
    std::vector<int> a(std::size_t(2 * c * c)), b(std::size_t(2 * c * c));
    for (int i = 1; i <= c; ++i)
        for (int j = 1; j <= c; ++j) {
            // The inverse runs on where the dot's values stop: with last = 3, values 1 .. 3 become
            // 6 .. 4, so the two cells together span 1 .. 6.
            int const v = at(grid, i, j), inverse = 2 * last + 1 - v;
            std::size_t const row = std::size_t((i - 1) * 2 * c);
            a[row + std::size_t(j - 1)] = v;
            a[row + std::size_t(c + j - 1)] = inverse;
            b[row + std::size_t(j - 1)] = inverse;
            b[row + std::size_t(c + j - 1)] = v;
        }
    auto line = printMode == kColour ? &FaitPrintLigne : printMode == kAlpha ? &FaitPrintLigneAlpha : &FaitPrintLigneBW;
    bool useA = true;
    // The halves alternate every c rows, which sets dot and inverted cells out like a chessboard;
    // the last band may be shorter.
    for (int y = top; y < top + h; y += c, useA = !useA) {
        int const rows = std::min(c, top + h - y);
        line(block->pixels + long(y) * block->width + left, block->width, a.data(), b.data(), w, rows, useA, c);
    }
}

void cFSFPrint::FaitPrintLigneBW(Pixel* band, int stride, int const* a, int const* b, int w, int rows, bool useA,
                                 int c)
{
    // The mean is taken of the straight colour: alpha 128 with three channels of 64 gives 192 ×
    // 255 / 384 = 127.
    PrintBand(band, stride, a, b, w, rows, useA, c, [](Pixel p, unsigned alpha, unsigned s, unsigned q, int t) {
        unsigned const sum = nPixel::Red(p) + nPixel::Green(p) + nPixel::Blue(p);
        unsigned const grey = PrintStep(PrintScreen(sum * 255 / (3 * alpha), q, t), s);
        return nPixel::Make(s, grey, grey, grey);
    });
}

void cFSFPrint::FaitPrintLigne(Pixel* band, int stride, int const* a, int const* b, int w, int rows, bool useA, int c)
{
    // The channels are screened as stored, premultiplied, without dividing by alpha; s then scales
    // each step.
    PrintBand(band, stride, a, b, w, rows, useA, c, [](Pixel p, unsigned, unsigned s, unsigned q, int t) {
        return nPixel::Make(255, PrintStep(PrintScreen(nPixel::Red(p), q, t), s), PrintStep(PrintScreen(nPixel::Green(p), q, t), s),
                            PrintStep(PrintScreen(nPixel::Blue(p), q, t), s));
    });
}

void cFSFPrint::FaitPrintLigneAlpha(Pixel* band, int stride, int const* a, int const* b, int w, int rows, bool useA,
                                    int c)
{
    PrintBand(band, stride, a, b, w, rows, useA, c, [](Pixel p, unsigned alpha, unsigned s, unsigned, int) {
        // The step is applied to itself, so 150 becomes 88, 210 becomes 172 and 255 stays. The
        // straight colour, capped at 255, is then premultiplied by this new alpha.
        unsigned const f = PrintStep(s, s);
        auto channel = [&](unsigned v) { return f * std::min(v * 255 / alpha, 255u) / 255; };
        return nPixel::Make(f, channel(nPixel::Red(p)), channel(nPixel::Green(p)), channel(nPixel::Blue(p)));
    });
}

void cFSFPrint::Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context)
{
    if (!src || !dst)
        return;
    HCopyClipBlock(src, 0, 0, dst, 0, 0, src->width, src->height);
    if (size->Value() == 0)
        return;
    if (context.fieldOrder != nField::kLowerFirst && context.fieldOrder != nField::kUpperFirst) {
        FaitPrint(dst, 0, 0, dst->width, dst->height, size->Value(), int(mode->Value()));
        return;
    }
    // Each field printed from its own field image, the screen starting at the top.
    RGBABlock* scratch = context.RenderBlock();
    if (!scratch)
        return;
    ForEachField(this, context, [&](nField::eFieldPosition field) {
        // Read from src rather than dst, so neither field depends on what the other has already
        // printed.
        nField::Copy(src, field, scratch, nField::kFrame);
        FaitPrint(scratch, 0, 0, scratch->width, scratch->height, size->Value(), int(mode->Value()));
        nField::Copy(scratch, nField::kFrame, dst, field);
    });
}

} // namespace nFilterStack
