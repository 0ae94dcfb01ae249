// The bytes of the preview stack's filters (Colour adjust, Gaussian blur, Glow,
// Grain, Lighting) and of the stack itself on a fixed drawing, held against
// hashes of the outputs taken before their fast paths were written: a faster
// kernel must leave every byte as it was.
#include "blend/rowisa.h"
#include "core/cpuinfo.h"
#include "core/error.h"
#include "core/profile.h"
#include "core/widevectors.h"
#include "drawingfixture.h"
#include "filterstack/filters/blur/gaussianblur.h"
#include "filterstack/filters/colour/coloradjust.h"
#include "filterstack/filters/glow/glow.h"
#include "filterstack/filters/light/lightarray.h"
#include "filterstack/filters/light/lightingfilter.h"
#include "filterstack/filters/light/renderlighting.h"
#include "filterstack/filters/stylize/grainrows.h"
#include "filterstack/parametercolor.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parametergroup.h"
#include "filterstack/parameterpoint.h"
#include "filterstack/rendercontext.h"
#include "filterstack/stack.h"
#include "raster/rgbablock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace nFilterStack;
using nFilterStack::nFSFLightingLOCAL::cLArray;

namespace nStackBytesTest {

constexpr int kW = 480, kH = 270;

std::string Hash(RGBABlock const& block)
{
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (std::size_t i = 0; i < std::size_t(block.width) * std::size_t(block.height); ++i)
        for (int shift = 0; shift < 32; shift += 8) {
            h ^= (block.pixels[i] >> shift) & 0xFFu;
            h *= 0x100000001b3ull;
        }
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

void Copy(RGBABlock const& from, RGBABlock& to)
{
    std::memcpy(to.pixels, from.pixels, std::size_t(from.width) * std::size_t(from.height) * sizeof(Pixel));
}

// The drawing, with a row of pixels a damaged frame may hold: colours above
// their alpha, and colours at alpha 0.
RGBABlock const& Drawing()
{
    static RGBABlock const* const drawing = [] {
        auto* block = new RGBABlock(kW, kH, false);
        nDrawingFixture::Paint(*block, 2024);
        for (int x = 0; x < kW; ++x)
            block->pixels[137 * kW + x] = nPixel::Make(unsigned(x * 7) & 0x3F, (x * 13) & 0xFF, (x * 29) & 0xFF, x & 0xFF);
        return block;
    }();
    return *drawing;
}

// Each level of vector instructions this processor has, wide vectors on and off,
// the level restored after.
void ForEachLevel(std::function<void(std::string const&)> const& run)
{
    nRowIsa::eLevel const was = nRowIsa::Level();
    bool const wide = nWideVectors::Enabled();
    for (nRowIsa::eLevel level : {nRowIsa::kPlain, nRowIsa::kSSE2, nRowIsa::kAVX2})
        for (bool w : {false, true}) {
            if (!nRowIsa::SetLevel(level) || (w && level != nRowIsa::kAVX2))
                continue;
            nWideVectors::SetEnabled(w);
            run("level " + std::to_string(int(level)) + (w ? " wide" : ""));
        }
    (void)nRowIsa::SetLevel(was); // back to the level in use before
    nWideVectors::SetEnabled(wide);
}

struct cAdjustCase {
    double brightness, contrast, saturation, gamma, hue;
    char const* hash;
};

TEST(StackBytes, ColourAdjustKeepsItsBytes)
{
    cAdjustCase const cases[] = {
        {8, 15, 25, 1.2, 15, "b0dedb12b569b291"},      {0, 0, 0, 1, 0, "b5d7c1a81f89a299"},
        {-30, -40, -60, 0.5, -200, "76bcd96d7f5870e6"}, {100, 100, 100, 5, 359.9, "320e8f89f6364729"},
        {0, 0, 40, 1, 0, "9c51f33088057f4f"},          {20, 0, 0, 1, 90, "95a593b1d4bc1f39"},
        {-100, 60, -100, 0.05, 1e9, "d5c4b7c9aca5da0b"},
    };
    cFSFColorAdjust adjust(nullptr);
    cRenderContext const context(kW, kH, 25.0, 1.0, nField::kNoFieldOrder, 0, 0, 0, 0.1, true);
    ForEachLevel([&](std::string const& level) {
        for (cAdjustCase const& c : cases) {
            adjust.brightness->Value(c.brightness);
            adjust.contrast->Value(c.contrast);
            adjust.saturation->Value(c.saturation);
            adjust.gamma->Value(c.gamma);
            adjust.hue->Value(c.hue);
            RGBABlock block(kW, kH, false);
            Copy(Drawing(), block);
            adjust.Render(&block, context);
            EXPECT_EQ(Hash(block), c.hash) << level << ": " << c.brightness << " " << c.contrast << " "
                                           << c.saturation << " " << c.gamma << " " << c.hue;
        }
    });
}

// Lights over a black base, over a base, or one light keeping the base outside its cone.
struct cLightCase {
    char const* name;
    std::vector<cLighting> lights;
    int mode;
    bool base;
    double aspect;
    char const* hash;
};

TEST(StackBytes, LightingKeepsItsBytes)
{
    cProfile const line{cWString(L"Falloff")};
    Pixel const white = nPixel::Make(255, 255, 255, 255), warm = nPixel::Make(255, 255, 200, 120);
    auto down = [&](int id, double x, double y, double z, float half, float intensity, Pixel colour) {
        return cLighting(id, cLighting::eSpotDown, line, cPoint3D(x, y, z), half, intensity, colour);
    };
    auto aimed = [&](int id, cPoint3D from, cPoint3D to, float half, float intensity, Pixel colour) {
        return cLighting(id, cLighting::eSpotTarget, line, from, to, half, intensity, colour);
    };
    cLightCase const cases[] = {
        {"the preview's spot", {down(0, 287.5, 105, 175, 50, 140, white)}, 1, false, 1.0, "8f6b0ca2f97c1b3f"},
        {"aimed spot", {aimed(0, cPoint3D(100, 50, 120), cPoint3D(300, 200, 0), 20, 90, warm)}, 1, false, 1.0,
         "7b20210b1fd4ea02"},
        {"ambient, narrow and wide spots",
         {cLighting(0, cLighting::eAmbient, 40, nPixel::Make(255, 60, 90, 255)), down(1, 240, 135, 90, 1, 300, white),
          down(2, 50, 250, 60, 150, 80, warm)},
         1, false, 1.0, "997354a313ab7a05"},
        {"spot on the page, negative intensity",
         {down(0, 200, 100, 0, 30, 100, white), down(1, 400, 60, 40, 45, -120, warm)}, 1, false, 1.0,
         "c66e1e81642737bf"},
        {"pixel aspect 0.9", {down(0, 287.5, 105, 175, 50, 140, white)}, 1, false, 0.9, "17689c47ae9de292"},
        {"over a base", {down(0, 287.5, 105, 175, 50, 140, white)}, 1, true, 1.0, "88417fb5fa2b2fc5"},
        {"one light keeping the base", {down(0, 287.5, 105, 175, 30, 140, warm)}, 0, true, 1.0, "b0d4034d44d45860"},
    };
    RGBABlock base(kW, kH, false);
    for (int i = 0; i < kW * kH; ++i)
        base.pixels[i] = nPixel::Make(255, i & 0xFF, (i >> 3) & 0x7F, 40);
    ForEachLevel([&](std::string const& level) {
        for (cLightCase const& c : cases) {
            cRenderContext const context(kW, kH, 25.0, c.aspect, nField::kNoFieldOrder, 0, 0, 0, 0.1, true);
            RGBABlock dst(kW, kH, true);
            cRenderLighting(c.base ? &base : nullptr, &Drawing(), &dst, c.mode == 0 ? 0 : -1, c.mode, c.lights,
                            context, nField::kFrame);
            EXPECT_EQ(Hash(dst), c.hash) << level << ": " << c.name;
        }
    });
}

// The preview's stack: its filters made and set as in the stack panel.
struct cPreviewStack {
    cStack stack{cWString(L"preview")};
    cFSFColorAdjust* adjust = new cFSFColorAdjust(&stack);
    cFSFGaussianBlur* blur = new cFSFGaussianBlur(&stack);
    cFSFGlow* glow = new cFSFGlow(&stack);
    cFSFLighting* lighting = new cFSFLighting(&stack);

    cPreviewStack()
    {
        adjust->brightness->Value(8);
        adjust->contrast->Value(15);
        adjust->saturation->Value(25);
        adjust->gamma->Value(1.2);
        adjust->hue->Value(15);
        blur->horizontal->Value(8);
        blur->vertical->Value(8);
        glow->radiusX->Value(12);
        glow->radiusY->Value(12);
        glow->colour->Value(nPixel::Make(255, 255, 255, 0));
        lighting->Lights()->NewParameter(cLArray::kSpotDown);
        cParameterGroup* spot = lighting->Lights()->Light(0);
        dynamic_cast<cParameterPoint2*>(spot->Parameter(0))->Value(cPathPoint2D{287.5, 105, 0});
        dynamic_cast<cParameterDouble*>(spot->Parameter(1))->Value(175);
        dynamic_cast<cParameterDouble*>(spot->Parameter(2))->Value(100);
        dynamic_cast<cParameterDouble*>(spot->Parameter(3))->Value(140);
        for (cFilter* f : std::initializer_list<cFilter*>{adjust, blur, glow, lighting})
            stack.AddFilter(f);
    }
};

TEST(StackBytes, EachFilterAndTheStackKeepTheirBytes)
{
    cPreviewStack p;
    cRenderContext const context(kW, kH, 25.0, 1.0, nField::kNoFieldOrder, 0, 0, 0, 0.1, true);
    auto render = [&](cFilter* f) {
        RGBABlock out(kW, kH, false);
        if (f->IsInPlace()) {
            Copy(Drawing(), out);
            f->Render(&out, context);
        } else {
            f->Render(&Drawing(), &out, context);
        }
        return Hash(out);
    };
    EXPECT_EQ(render(p.blur), "615806633d39dcc8");
    EXPECT_EQ(render(p.glow), "aa904a46cb55caf1");
    EXPECT_EQ(render(p.lighting), "8f6b0ca2f97c1b3f");
    // The whole stack twice (work kept from one render is not read by the next),
    // and without Lighting, so that the last result is in the stack's own block.
    for (int round = 0; round < 2; ++round) {
        cRenderContext const preview(kW, kH, 25.0, 1.0, nField::kNoFieldOrder, 0, 0, 0, 0.1, true);
        RGBABlock out(kW, kH, false);
        cError::Delete(p.stack.Render(&Drawing(), &out, preview));
        EXPECT_EQ(Hash(out), "5522e7cd67616809") << round;
    }
    p.lighting->Active(false);
    RGBABlock out(kW, kH, false);
    cError::Delete(p.stack.Render(&Drawing(), &out, context));
    EXPECT_EQ(Hash(out), "4cb77116ec00e9c7");
}

// On frames of widths that leave short last groups of every vector width,
// partly transparent, each filter and the stack give the same bytes at every
// level, with the 512-bit forms on and off, on one processor and on several.
TEST(StackBytes, FormsAndProcessorCountsGiveTheSameBytes)
{
    struct cSize {
        int w, h;
    } const sizes[] = {{477, 61}, {37, 23}};
    for (cSize const& size : sizes) {
        // The drawing, every third row premultiplied noise of every alpha, and a
        // row of colours above their alpha.
        RGBABlock drawing(size.w, size.h, false);
        nDrawingFixture::Paint(drawing, 77);
        std::mt19937 rng(unsigned(size.w));
        for (int y = 0; y < size.h; y += 3)
            for (int x = 0; x < size.w; ++x) {
                unsigned const a = rng() % 256;
                unsigned const r = rng() % (a + 1), g = rng() % (a + 1), b = rng() % (a + 1);
                drawing.pixels[y * size.w + x] = nPixel::Make(a, r, g, b);
            }
        for (int x = 0; x < size.w; ++x)
            drawing.pixels[(size.h / 2) * size.w + x] = nPixel::Make(unsigned(x * 5) & 0x3F, (x * 13) & 0xFF, 250, x & 0xFF);
        cPreviewStack p;
        cRenderContext const context(size.w, size.h, 25.0, 1.0, nField::kNoFieldOrder, 0, 0, 0, 0.1, true);
        // Each filter from the drawing (in place where it works in place), then the stack.
        auto renders = [&] {
            std::vector<std::vector<Pixel>> out;
            for (cFilter* f : std::initializer_list<cFilter*>{p.adjust, p.blur, p.glow, p.lighting}) {
                RGBABlock block(size.w, size.h, false);
                if (f->IsInPlace()) {
                    Copy(drawing, block);
                    f->Render(&block, context);
                } else {
                    f->Render(&drawing, &block, context);
                }
                out.emplace_back(block.pixels, block.pixels + std::size_t(size.w) * size.h);
            }
            RGBABlock block(size.w, size.h, false);
            cError::Delete(p.stack.Render(&drawing, &block, context));
            out.emplace_back(block.pixels, block.pixels + std::size_t(size.w) * size.h);
            return out;
        };
        nRowIsa::eLevel const was = nRowIsa::Level();
        bool const wide = nWideVectors::Enabled();
        ASSERT_TRUE(nRowIsa::SetLevel(nRowIsa::kPlain));
        nWideVectors::SetEnabled(false);
        nOS::nCPUInfo::SetFakeProcessorCount(1);
        std::vector<std::vector<Pixel>> const want = renders();
        for (int processors : {1, 3})
            ForEachLevel([&](std::string const& level) {
                nOS::nCPUInfo::SetFakeProcessorCount(processors);
                std::vector<std::vector<Pixel>> const got = renders();
                for (std::size_t i = 0; i < want.size(); ++i)
                    EXPECT_TRUE(got[i] == want[i]) << size.w << "x" << size.h << " " << level << ", " << processors
                                                   << " processors: " << (i < 4 ? "filter " : "stack ") << i;
            });
        nOS::nCPUInfo::SetFakeProcessorCount(0);
        (void)nRowIsa::SetLevel(was); // back to the level in use before
        nWideVectors::SetEnabled(wide);
    }
}

TEST(StackBytes, GrainKeepsItsBytes)
{
    RGBABlock noise(kW, kH, false);
    nGrain::DrawNoise(0x5eed5eed5eedull, 0, noise.pixels, std::size_t(kW) * kH, false, false);
    nGrain::cStrength const k{30, 30, 30, 30, false};
    RGBABlock plain(kW, kH, false);
    nGrain::AddEnlarged(&Drawing(), &noise, &plain, k);
    EXPECT_EQ(Hash(plain), "9f460ed3b2d64378");
    if (nOS::nCPUInfo::HasAVX2()) {
        RGBABlock fused(kW, kH, false);
        nGrain::AddEnlargedFused(&Drawing(), &noise, &fused, k, nGrain::FusedRowAVX2());
        EXPECT_EQ(Hash(fused), "9f460ed3b2d64378");
    }
}

} // namespace nStackBytesTest
