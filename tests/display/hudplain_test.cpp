#include "display/hud.h"

#include "core/pixel.h"
#include "platform/ospixelblock.h"
#include "raster/rgbablock.h"

#include "stretches.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace hudplain {

constexpr int kW = 157, kH = 43;

RGBABlock* Composition(cHud& hud)
{
    auto* os = dynamic_cast<cMacOSXPixelBlock*>(hud.ScreenBlock());
    return os ? os->Block() : nullptr;
}

// New picture inside (x, y, w, h) only, as the display writes it.
void Repaint(cHud& hud, unsigned seed, int x, int y, int w, int h)
{
    RGBABlock fresh(kW, kH, true);
    Stretches(&fresh, seed, 30);
    RGBABlock* image = hud.ImageBlock(x, y, w, h);
    for (int j = y; j < y + h; ++j)
        std::memcpy(image->pixels + j * kW + x, fresh.pixels + j * kW + x, sizeof(Pixel) * std::size_t(w));
}

// The copy of the whole overlay, as the display window takes it.
std::unique_ptr<RGBABlock> Shown(cHud& hud)
{
    auto out = std::make_unique<RGBABlock>(kW, kH, true);
    hud.BlitToBlock(out.get(), 0, 0, 0, 0, kW, kH);
    return out;
}

bool Same(RGBABlock const* a, RGBABlock const* b)
{
    return a && b && std::memcmp(a->pixels, b->pixels, sizeof(Pixel) * kW * kH) == 0;
}

// An overlay with nothing drawn shows its image itself, without a screen block of its
// own; from its first mark or video frame on it shows what an overlay composing from
// the start shows.
TEST(HudPlain, ShowsTheImageUntilTheFirstMarkThenComposesAlike)
{
    enum eFirst { kLine, kHandle, kChangedDrawing, kVideo };
    for (eFirst first : {kLine, kHandle, kChangedDrawing, kVideo}) {
        const std::string at = "first change " + std::to_string(int(first));
        cHud plain(kW, kH), composing(kW, kH);
        // Asking for the drawing to change it ends showing the image straight.
        composing.DrawingToChange();
        for (cHud* hud : {&plain, &composing}) {
            Repaint(*hud, 1, 0, 0, kW, kH);
            hud->Validate();
            Repaint(*hud, 2, 20, 5, 60, 17);
        }
        EXPECT_EQ(Composition(plain)->pixels, plain.ImageBlock(0, 0, 1, 1)->pixels) << at;
        EXPECT_TRUE(Same(Shown(plain).get(), Shown(composing).get())) << at;
        EXPECT_FALSE(plain.IsInvalid()) << at;

        // Part of the picture changes and is left invalid while the first change comes.
        std::unique_ptr<cOSPixelBlock> video(cOSPixelBlock::New(40, 30, cOSPixelBlock::kRGBA));
        ASSERT_NE(video, nullptr);
        Stretches(dynamic_cast<cMacOSXPixelBlock&>(*video).Block(), 7, 10);
        for (cHud* hud : {&plain, &composing}) {
            Repaint(*hud, 3, 90, 10, 50, 30);
            switch (first) {
            case kLine:
                hud->DrawLine(cPoint2D(3, 2), cPoint2D(150, 40), 0xff20a040u);
                break;
            case kHandle:
                hud->DrawHandle(cPoint2D(100, 20), cHudContext::eHandle(3), 0xffffffffu, true);
                break;
            case kChangedDrawing:
                hud->DrawingToChange()->pixels[12 * kW + 33] = nPixel::Make(128, 100, 0, 0);
                hud->Invalidate(33, 12, 33, 12);
                break;
            case kVideo:
                hud->BlitVideo(video.get(), cPoint2D(10, 5), cPoint2D(60, 8), cPoint2D(55, 38), cPoint2D(12, 35),
                               false);
                break;
            }
        }
        EXPECT_NE(Composition(plain)->pixels, plain.ImageBlock(0, 0, 1, 1)->pixels) << at;
        EXPECT_TRUE(Same(Shown(plain).get(), Shown(composing).get())) << at;
        EXPECT_TRUE(Same(Composition(plain), Composition(composing))) << at;
    }
}

} // namespace hudplain
