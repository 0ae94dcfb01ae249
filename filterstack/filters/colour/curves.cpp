/*
 * Samples the four curves of the chosen set into tables at every render and looks the pixels up in
 * them. DoRGBALUT makes four byte tables and leaves the pixel work to cRenderLUT; DoHSLOLUT fills
 * a cHSLTables and runs cHSLRows over bands of rows. Both paths work on straight colours, so
 * pixels are unmultiplied before the look-up and premultiplied after it. The samplings are read
 * backwards: the largest input takes entry 0.
 */
#include "filterstack/filters/colour/curves.h"

#include "core/parallelprocess.h"
#include "core/profile.h"
#include "filterstack/filters/colour/renderlut.h"
#include "filterstack/parametergroup.h"
#include "filterstack/parameterprofile.h"
#include "raster/colourspace.h"
#include "raster/hsl.h"
#include "raster/rgbablock.h"

#include <cmath>

namespace nFilterStack {

VELMORA_FILTER_REGISTER(cFSFCurves, "Curves")

namespace {

// Entries 0 .. ceil(size) of a curve's 16-bit sampling.
constexpr int kByteSampling = 257;
constexpr int kHueSampling = 361;

// Hue, saturation and lightness stay fractions of 0 .. 1, because they still pass through
// HSL_to_RGB before becoming bytes. Alpha skips that conversion and is stored as a finished byte.
struct cHSLTables {
    float hue[360];
    float saturation[256];
    float lightness[256];
    int alpha[256];
};

// Same reversed reading as ByteTable, but 65535 becomes 1.0 and the 16-bit steps are kept. Entry
// 256 is not read, yet the buffer needs room for it.
void FloatTable(cProfile const& curve, float* table)
{
    unsigned short entries[kByteSampling];
    curve.BuildLUT(entries, 256.0);
    for (int v = 0; v < 256; ++v)
        table[v] = static_cast<float>(entries[255 - v] / 65535.0);
}

// Truncates, so 0.5 gives 127. The range and NaN are tested before the cast, since casting a
// double that does not fit an int is undefined.
int ToByte(double v)
{
    double const t = std::trunc(255.0 * v);
    return t <= 0.0 || std::isnan(t) ? 0 : t >= 255.0 ? 255 : static_cast<int>(t);
}

// Keeps a pointer to the block and a reference to the tables, so both must live until Apply is
// done. Each band touches only its own rows, and the tables are just read.
class cHSLRows : public nOS::cParallelProcess {
public:
    cHSLRows(RGBABlock* block, cHSLTables const& tables) : mBlock(block), mT(tables) {}
    void Apply() override { RunMulti(0, mBlock->height - 1); }
    void Run(int first, int last) override
    {
        Pixel* p = mBlock->pixels + static_cast<long>(first) * mBlock->width;
        int const n = (last - first + 1) * mBlock->width;
        UnmultiplyRGBA(p, p, n);
        for (int i = 0; i < n; ++i) {
            // Alpha is the low byte, followed by red, green and blue; k is 1 / 255.
            Pixel const v = p[i];
            double const k = 0.00392156862745098;
            // A grey colour has no hue: 0 stands for it.
            double h = 0.0, s, l;
            RGB_to_HSL(((v >> 8) & 0xFFu) * k, ((v >> 16) & 0xFFu) * k, (v >> 24) * k, &h, &s, &l);
            // The nearest lower entry is taken without interpolation: a hue of 0.5 gives 179.5, so
            // index 179, which DoHSLOLUT filled from sampling entry 180.
            double const h2 = mT.hue[Index(359.0 * h, 359)];
            double const s2 = mT.saturation[Index(255.0 * s, 255)];
            double const l2 = mT.lightness[Index(255.0 * l, 255)];
            double r, g, b;
            HSL_to_RGB(h2, s2, l2, &r, &g, &b);
            p[i] = (Pixel(mT.alpha[v & 0xFFu]) & 0xFFu) | Pixel(ToByte(r)) << 8 | Pixel(ToByte(g)) << 16 |
                   Pixel(ToByte(b)) << 24;
        }
        // The new alpha is already in the pixel, so the colours are scaled by the edited alpha and
        // not by the one they came with.
        PremultiplyRGBA(p, p, n);
    }

    using nOS::cParallelProcess::Run;

private:
    // Keeps a slight overshoot inside the table: a saturation of 1.004 would otherwise give index
    // 256.
    static int Index(double v, int last)
    {
        int const i = static_cast<int>(v);
        return i < 0 ? 0 : i > last ? last : i;
    }
    RGBABlock* mBlock;
    cHSLTables const& mT;
};

} // namespace

cFSFCurves::cFSFCurves(cStack* stack)
    : cFilter(stack, RegistryName(), FilterDisplayName("Curves"), true)
{
    mode = new cParameterGroupEnum(this, FilterText(41105), eRGBA, cParameter::eDisplayDefault, FilterText(41155));
    AddParameter(mode);
    // All text ids derive from first: curve parameters from first, the curves themselves from
    // first + 5, help from first + 50. For 41110 these start at 41110, 41115 and 41160.
    auto group = [this](int name, cParameterProfile** curves, int first) {
        auto* g = new cParameterGroup(this, FilterText(name), cParameter::eDisplayGroupNoHeader, cWString());
        mode->AddParameter(g);
        for (int i = 0; i < 4; ++i) {
            cProfile const curve(FilterText(first + 5 + i));
            curves[i] = new cParameterProfile(this, FilterText(first + i), curve, true, 0,
                                              cParameter::eDisplayDefault, FilterText(first + 50 + i));
            g->AddParameter(curves[i]);
        }
        return g;
    };
    rgbaGroup = group(41106, rgba, 41110);
    hslGroup = group(41107, hsl, 41120);
}

void cFSFCurves::ResetAllValues()
{
    cFilter::ResetAllValues();
    for (cParameterProfile** set : {rgba, hsl})
        for (int i = 0; i < 4; ++i) {
            // The reset is done on a local curve, which then goes back through the parameter's
            // setter.
            cProfile curve(set[i]->Value().Name());
            curve = set[i]->Value();
            curve.Reset();
            set[i]->Value(curve);
        }
}

void cFSFCurves::ByteTable(cProfile const& curve, int* table)
{
    unsigned short entries[kByteSampling];
    curve.BuildLUT(entries, 256.0);
    // Integer division by 257 maps 0 .. 65535 onto 0 .. 255 and drops the remainder: 65535 gives
    // 255, 32768 gives 127.
    for (int v = 0; v < 256; ++v)
        table[v] = entries[255 - v] / 257;
}

void cFSFCurves::DoRGBALUT(RGBABlock* block)
{
    int tables[4][256];
    for (int c = 0; c < 4; ++c)
        ByteTable(rgba[c]->Value(), tables[c]);
    cRenderLUT::OnStraightColours(block, tables[0], tables[1], tables[2], tables[3]);
}

void cFSFCurves::DoHSLOLUT(RGBABlock* block)
{
    cHSLTables tables;
    unsigned short hue[kHueSampling];
    hsl[0]->Value().BuildLUT(hue, 360.0);
    // Index 0 takes entry 359 and index 359 takes entry 0; entry 360 is filled but not read.
    for (int k = 0; k < 360; ++k)
        tables.hue[k] = static_cast<float>(hue[359 - k] / 65535.0);
    FloatTable(hsl[1]->Value(), tables.saturation);
    FloatTable(hsl[2]->Value(), tables.lightness);
    ByteTable(hsl[3]->Value(), tables.alpha);
    cHSLRows rows(block, tables);
    rows.Apply();
}

void cFSFCurves::Render(RGBABlock* dst, cRenderContext const&)
{
    if (!dst || dst->width < 1 || dst->height < 1)
        return;
    // A choice outside the two sets (a damaged file) leaves the image as it is.
    if (mode->Value() == eRGBA)
        DoRGBALUT(dst);
    else if (mode->Value() == eHSL)
        DoHSLOLUT(dst);
}

} // namespace nFilterStack
