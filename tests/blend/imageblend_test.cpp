/*
 * Checks the kernels that lay a brush image on a page, mostly through ClipBlendImageImage, against
 * exact channel values. A mode number from kModeOf goes to GetFoncBlendII, and the kernel it
 * returns goes to the driver together with the context of a Canvas, which supplies page, undo
 * image, pen and optional stencil and paper. The expected bytes fix the rounding as well as the
 * formula, so a kernel that is off by one level fails. Further tests cover zero power, clipping,
 * protected rows and the fallback of the mode table. Tests that walk kModeOf pick up a new entry
 * by themselves.
 */
#include "blend/imageblend.h"
#include "blend/toolcontext.h"
#include "raster/byteblock.h"
#include "raster/rgbablock.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

using nPixel::Make;

// Alpha comes first, then red, green and blue in decimal, so a failed comparison prints channels
// and not one packed number.
std::string Show(Pixel p)
{
    return std::to_string(nPixel::Alpha(p)) + "," + std::to_string(nPixel::Red(p)) + "," +
           std::to_string(nPixel::Green(p)) + "," + std::to_string(nPixel::Blue(p));
}

// Names used by the case table must be keys here, as the lookup with at() throws for an unknown
// one. HueSat has no row in that table; it is checked by a test of its own.
const std::map<std::string, int> kModeOf = {
    {"Color", 0}, {"Behind", 2}, {"Light", 3}, {"Shade", 4}, {"Erase", 6}, {"Hue", 7}, {"HueSat", 8},
    {"Add", 21}, {"Sub", 22}, {"Undo", 23}, {"Multiply", 24}, {"Screen", 25}, {"RGBAStamp", 34},
};

// A page of w x h pixels with its undo image, optional stencil and paper, and a brush.
struct Canvas {
    RGBABlock page, undo;
    std::unique_ptr<ByteBlock> stencil, paper;
    // The context points into this same object, at page, undo and pen, so a Canvas has to stay
    // where it was built for as long as the context is used.
    ToolContext ctx;
    Pixel pen = 0;

    // The undo image gets its own colour, so a kernel that reads it, as Undo does, gives a result
    // that the page alone could not.
    Canvas(int w, int h, Pixel fill, Pixel undoFill) : page(w, h, false), undo(w, h, false)
    {
        page.Fill(fill);
        undo.Fill(undoFill);
        ctx.Width = w;
        ctx.Height = h;
        ctx.Image = &page;
        ctx.UndoImage = &undo;
        pen = Make(255, 200, 40, 90);
        ctx.ColorA = &pen;
    }
    void SetStencil(int v)
    {
        // A negative value leaves the context without a stencil, which is not the same as one
        // filled with 255: colour at full power gives alpha 228 with neither plane and 227 with
        // stencil and paper both at 255.
        if (v < 0)
            return;
        stencil = std::make_unique<ByteBlock>(ctx.Width, ctx.Height, false);
        byteblock_clear(stencil.get(), (unsigned char)v);
        ctx.Stencil = stencil.get();
    }
    void SetPaper(int v)
    {
        if (v < 0)
            return;
        paper = std::make_unique<ByteBlock>(ctx.Width, ctx.Height, false);
        byteblock_clear(paper.get(), (unsigned char)v);
        // The context borrows the pointer. A second call frees the old plane, so the pointer has
        // to be set again straight after the new one is made.
        ctx.Paper = paper.get();
    }
    Pixel At(int x, int y) const { return page.pixels[y * page.width + x]; }
};

// Channels in alpha, red, green, blue order, kept apart so that a table row reads as four numbers;
// P packs them.
struct Bytes {
    unsigned a, r, g, b;
    Pixel P() const { return Make(a, r, g, b); }
};

// Kernel, power, stencil and paper (-1: none), brush pixel, page pixel, result.
// The undo pixel is (255, 10, 20, 30) and the A pen colour (255, 200, 40, 90).
struct KernelCase {
    const char* kernel;
    double power;
    int stencil, paper;
    Bytes src, dst, want;
};

// Channels are premultiplied. In the first Color row the page keeps 127/255 of itself: alpha 128 +
// 200 * 127 / 255 = 227.6 rounds to 228, red 100 + 74.7 to 175. With both planes at 255 the sums
// come out truncated, 227 and 174. For Add the planes change the formula too: without them the
// brush is scaled by page alpha, 150 + 100 * 200 / 255 = 228, with them it is not, 150 + 100 =
// 250. So Add on a transparent page stays 0 without a stencil but reaches alpha 100 at stencil
// 200.
const KernelCase kKernelCases[] = {
    {"Color", 1.0, -1, -1, {128, 100, 50, 20}, {200, 150, 100, 50}, {228, 175, 100, 45}},
    {"Color", 0.5, -1, -1, {128, 100, 50, 20}, {200, 150, 100, 50}, {214, 162, 100, 47}},
    {"Color", 1.0, 128, -1, {128, 100, 50, 20}, {200, 150, 100, 50}, {213, 162, 99, 47}},
    {"Color", 0.75, -1, 200, {128, 100, 50, 20}, {200, 150, 100, 50}, {216, 164, 99, 47}},
    {"Color", 1.0, 255, 255, {128, 100, 50, 20}, {200, 150, 100, 50}, {227, 174, 99, 44}},
    {"Behind", 1.0, -1, -1, {128, 100, 50, 20}, {200, 150, 100, 50}, {227, 171, 110, 54}},
    {"Behind", 0.5, -1, -1, {128, 100, 50, 20}, {200, 150, 100, 50}, {213, 160, 105, 52}},
    {"Behind", 1.0, 128, -1, {128, 100, 50, 20}, {200, 150, 100, 50}, {213, 160, 105, 52}},
    {"Behind", 0.75, -1, 200, {128, 100, 50, 20}, {200, 150, 100, 50}, {216, 162, 106, 52}},
    {"Behind", 1.0, 255, 255, {128, 100, 50, 20}, {200, 150, 100, 50}, {227, 171, 110, 54}},
    {"Erase", 1.0, -1, -1, {128, 100, 50, 20}, {200, 150, 100, 50}, {99, 74, 49, 24}},
    {"Erase", 0.5, -1, -1, {128, 100, 50, 20}, {200, 150, 100, 50}, {149, 112, 74, 37}},
    {"Erase", 1.0, 128, -1, {128, 100, 50, 20}, {200, 150, 100, 50}, {149, 112, 74, 37}},
    {"Erase", 0.75, -1, 200, {128, 100, 50, 20}, {200, 150, 100, 50}, {140, 105, 70, 35}},
    {"Erase", 1.0, 255, 255, {128, 100, 50, 20}, {200, 150, 100, 50}, {99, 74, 49, 24}},
    {"Undo", 1.0, -1, -1, {128, 100, 50, 20}, {200, 150, 100, 50}, {228, 80, 60, 40}},
    {"Undo", 0.5, -1, -1, {128, 100, 50, 20}, {200, 150, 100, 50}, {214, 115, 80, 45}},
    {"Undo", 1.0, 128, -1, {128, 100, 50, 20}, {200, 150, 100, 50}, {213, 115, 80, 45}},
    {"Undo", 0.75, -1, 200, {128, 100, 50, 20}, {200, 150, 100, 50}, {216, 109, 77, 45}},
    {"Undo", 1.0, 255, 255, {128, 100, 50, 20}, {200, 150, 100, 50}, {227, 80, 60, 40}},
    {"Add", 1.0, -1, -1, {128, 100, 50, 20}, {200, 150, 100, 50}, {255, 228, 139, 66}},
    {"Add", 0.5, -1, -1, {128, 100, 50, 20}, {200, 150, 100, 50}, {250, 189, 120, 58}},
    {"Add", 1.0, 128, -1, {128, 100, 50, 20}, {200, 150, 100, 50}, {255, 200, 125, 60}},
    {"Add", 0.75, -1, 200, {128, 100, 50, 20}, {200, 150, 100, 50}, {255, 208, 129, 61}},
    {"Add", 1.0, 255, 255, {128, 100, 50, 20}, {200, 150, 100, 50}, {255, 250, 150, 70}},
    {"Light", 1.0, -1, -1, {128, 100, 50, 20}, {200, 150, 100, 50}, {255, 250, 200, 150}},
    {"Light", 0.5, -1, -1, {128, 100, 50, 20}, {200, 150, 100, 50}, {250, 200, 150, 100}},
    {"Light", 1.0, 128, -1, {128, 100, 50, 20}, {200, 150, 100, 50}, {250, 200, 150, 100}},
    {"Light", 0.75, -1, 200, {128, 100, 50, 20}, {200, 150, 100, 50}, {255, 209, 159, 109}},
    {"Light", 1.0, 255, 255, {128, 100, 50, 20}, {200, 150, 100, 50}, {255, 250, 200, 150}},
    {"Sub", 1.0, -1, -1, {128, 100, 50, 20}, {200, 150, 100, 50}, {200, 128, 39, 0}},
    {"Sub", 0.5, -1, -1, {128, 100, 50, 20}, {200, 150, 100, 50}, {200, 139, 69, 8}},
    {"Sub", 1.0, 128, -1, {128, 100, 50, 20}, {200, 150, 100, 50}, {200, 139, 69, 8}},
    {"Sub", 0.75, -1, 200, {128, 100, 50, 20}, {200, 150, 100, 50}, {200, 137, 64, 0}},
    {"Sub", 1.0, 255, 255, {128, 100, 50, 20}, {200, 150, 100, 50}, {200, 128, 39, 0}},
    {"Shade", 1.0, -1, -1, {128, 100, 50, 20}, {200, 150, 100, 50}, {200, 50, 0, 0}},
    {"Shade", 0.5, -1, -1, {128, 100, 50, 20}, {200, 150, 100, 50}, {200, 100, 50, 0}},
    {"Shade", 1.0, 128, -1, {128, 100, 50, 20}, {200, 150, 100, 50}, {200, 86, 36, 0}},
    {"Shade", 0.75, -1, 200, {128, 100, 50, 20}, {200, 150, 100, 50}, {200, 75, 25, 0}},
    {"Shade", 1.0, 255, 255, {128, 100, 50, 20}, {200, 150, 100, 50}, {200, 22, 0, 0}},
    {"RGBAStamp", 1.0, -1, -1, {128, 100, 50, 20}, {200, 150, 100, 50}, {227, 175, 70, 70}},
    {"RGBAStamp", 0.5, -1, -1, {128, 100, 50, 20}, {200, 150, 100, 50}, {213, 162, 85, 60}},
    {"RGBAStamp", 1.0, 128, -1, {128, 100, 50, 20}, {200, 150, 100, 50}, {214, 163, 85, 60}},
    {"RGBAStamp", 0.75, -1, 200, {128, 100, 50, 20}, {200, 150, 100, 50}, {216, 165, 82, 62}},
    {"RGBAStamp", 1.0, 255, 255, {128, 100, 50, 20}, {200, 150, 100, 50}, {228, 175, 70, 70}},
    {"Multiply", 1.0, -1, -1, {128, 100, 50, 20}, {200, 150, 100, 50}, {200, 134, 70, 29}},
    {"Multiply", 0.5, -1, -1, {128, 100, 50, 20}, {200, 150, 100, 50}, {200, 142, 85, 40}},
    {"Multiply", 1.0, 128, -1, {128, 100, 50, 20}, {200, 150, 100, 50}, {200, 142, 85, 40}},
    {"Multiply", 0.75, -1, 200, {128, 100, 50, 20}, {200, 150, 100, 50}, {200, 141, 82, 38}},
    {"Multiply", 1.0, 255, 255, {128, 100, 50, 20}, {200, 150, 100, 50}, {200, 134, 70, 29}},
    {"Screen", 1.0, -1, -1, {128, 100, 50, 20}, {200, 150, 100, 50}, {200, 169, 119, 61}},
    {"Screen", 0.5, -1, -1, {128, 100, 50, 20}, {200, 150, 100, 50}, {200, 159, 109, 55}},
    {"Screen", 1.0, 128, -1, {128, 100, 50, 20}, {200, 150, 100, 50}, {200, 159, 109, 55}},
    {"Screen", 0.75, -1, 200, {128, 100, 50, 20}, {200, 150, 100, 50}, {200, 161, 111, 56}},
    {"Screen", 1.0, 255, 255, {128, 100, 50, 20}, {200, 150, 100, 50}, {200, 169, 119, 61}},
    {"Hue", 1.0, -1, -1, {128, 100, 50, 20}, {200, 150, 100, 50}, {200, 150, 93, 50}},
    {"Hue", 0.5, -1, -1, {128, 100, 50, 20}, {200, 150, 100, 50}, {200, 150, 97, 50}},
    {"Hue", 1.0, 128, -1, {128, 100, 50, 20}, {200, 150, 100, 50}, {200, 150, 97, 50}},
    {"Hue", 0.75, -1, 200, {128, 100, 50, 20}, {200, 150, 100, 50}, {200, 150, 96, 50}},
    {"Hue", 1.0, 255, 255, {128, 100, 50, 20}, {200, 150, 100, 50}, {200, 150, 93, 50}},
    {"Color", 1.0, -1, -1, {255, 255, 0, 0}, {200, 150, 100, 50}, {255, 255, 0, 0}},
    {"Color", 1.0, 255, -1, {255, 255, 0, 0}, {200, 150, 100, 50}, {255, 255, 0, 0}},
    {"Color", 0.0, -1, -1, {128, 100, 50, 20}, {200, 150, 100, 50}, {200, 150, 100, 50}},
    {"Behind", 1.0, -1, -1, {128, 100, 50, 20}, {0, 0, 0, 0}, {128, 100, 50, 20}},
    {"Behind", 1.0, 255, -1, {128, 100, 50, 20}, {0, 0, 0, 0}, {128, 100, 50, 20}},
    {"Behind", 0.0, -1, -1, {128, 100, 50, 20}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    {"Behind", 1.0, -1, -1, {128, 100, 50, 20}, {255, 1, 2, 3}, {255, 1, 2, 3}},
    {"Erase", 1.0, -1, -1, {255, 0, 0, 0}, {200, 150, 100, 50}, {0, 0, 0, 0}},
    {"Add", 1.0, -1, -1, {128, 100, 50, 20}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    {"Add", 1.0, 200, -1, {128, 100, 50, 20}, {0, 0, 0, 0}, {100, 78, 39, 15}},
    {"Shade", 1.0, -1, -1, {128, 100, 50, 20}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    {"Shade", 1.0, 200, -1, {128, 100, 50, 20}, {0, 40, 40, 40}, {0, 0, 0, 0}},
    {"RGBAStamp", 1.0, -1, -1, {255, 0, 0, 0}, {200, 150, 100, 50}, {255, 200, 40, 90}},
    {"Multiply", 1.0, -1, -1, {255, 255, 128, 0}, {255, 200, 200, 200}, {255, 200, 101, 0}},
    {"Screen", 1.0, -1, -1, {255, 255, 128, 0}, {255, 100, 100, 100}, {255, 255, 177, 100}},
    {"Hue", 1.0, -1, -1, {255, 10, 200, 100}, {255, 50, 60, 240}, {255, 50, 240, 140}},
    {"Hue", 1.0, -1, -1, {255, 90, 90, 90}, {255, 50, 60, 240}, {255, 50, 60, 240}},
    {"Sub", 1.0, -1, -1, {255, 255, 255, 255}, {200, 150, 100, 50}, {200, 150, 100, 50}},
};

TEST(ImageBlend, EachKernelOnChosenPixels)
{
    for (const KernelCase& c : kKernelCases) {
        // The brush pixel in the middle of a 3 x 3 brush of zero pixels.
        RGBABlock brush(3, 3, true);
        brush.pixels[4] = c.src.P();
        Canvas cv(4, 3, c.dst.P(), Make(255, 10, 20, 30));
        cv.SetStencil(c.stencil);
        cv.SetPaper(c.paper);
        ClipBlendImageImage(&brush, 0, 0, &cv.ctx, 0, 0, 3, 3, c.power, GetFoncBlendII(kModeOf.at(c.kernel)));
        EXPECT_EQ(Show(cv.At(1, 1)), Show(c.want.P()))
            << c.kernel << " power " << c.power << " stencil " << c.stencil << " paper " << c.paper << " src "
            << Show(c.src.P()) << " dst " << Show(c.dst.P());
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) {
                // The other 11 pixels lie under a zero brush pixel or, in column 3, outside the
                // brush, and must keep the page colour.
                if (x != 1 || y != 1) {
                    EXPECT_EQ(cv.At(x, y), c.dst.P()) << c.kernel << " touched " << x << "," << y;
                }
            }
    }
}

TEST(ImageBlend, HueSatTakesBrushHueAndSaturationAtPageLightness)
{
    // Opaque red brush over an opaque mid blue: hue 0, saturation 1, lightness of the page.
    RGBABlock brush(1, 1, true);
    brush.pixels[0] = Make(255, 255, 0, 0);
    Canvas cv(1, 1, Make(255, 0, 0, 128), 0);
    ClipBlendImageImage(&brush, 0, 0, &cv.ctx, 0, 0, 1, 1, 1.0, GetFoncBlendII(8));
    // l = 64/255 (0.25098): m2 = 2l = 0.50196, m1 = 0: red = trunc(255 * 0.50196) = 128.
    EXPECT_EQ(Show(cv.At(0, 0)), Show(Make(255, 128, 0, 0)));

    // A grey brush or one on a transparent page does nothing.
    for (Pixel s : {Make(255, 90, 90, 90), Make(0, 0, 0, 0)}) {
        // Both pixels meet the same opaque blue page: the grey has no hue to give, and the other
        // has alpha 0.
        brush.pixels[0] = s;
        Canvas g(1, 1, Make(255, 0, 0, 128), 0);
        ClipBlendImageImage(&brush, 0, 0, &g.ctx, 0, 0, 1, 1, 1.0, GetFoncBlendII(8));
        EXPECT_EQ(g.At(0, 0), Make(255, 0, 0, 128));
    }
    // Half power: w8 = trunc(255 * 0.5 (float weight)) = 127; blue 128 toward 0 by 127: 128 + div255s(-128 * 127).
    brush.pixels[0] = Make(255, 255, 0, 0);
    Canvas h(1, 1, Make(255, 0, 0, 128), 0);
    ClipBlendImageImage(&brush, 0, 0, &h.ctx, 0, 0, 1, 1, 0.5, GetFoncBlendII(8));
    // Red climbs from 0 toward 128 by the same weight, 128 * 127 / 255 = 63.7, rounded to 64, so
    // red and blue meet.
    EXPECT_EQ(Show(h.At(0, 0)), Show(Make(255, 64, 0, 64)));
}

TEST(ImageBlend, PowerZeroChangesNothing)
{
    // Each mode runs both without a stencil and with one, as the arithmetic differs between the
    // two.
    for (const auto& [name, mode] : kModeOf)
        for (int st : {-1, 200}) {
            RGBABlock brush(2, 1, false);
            brush.pixels[0] = Make(200, 150, 30, 60);
            // An opaque pixel replaces the page outright in a full colour blend, so here it shows
            // that power still counts.
            brush.pixels[1] = Make(255, 255, 0, 0);
            Canvas cv(2, 1, Make(120, 100, 80, 60), Make(255, 1, 2, 3));
            cv.SetStencil(st);
            ClipBlendImageImage(&brush, 0, 0, &cv.ctx, 0, 0, 2, 1, 0.0, GetFoncBlendII(mode));
            EXPECT_EQ(cv.At(0, 0), Make(120, 100, 80, 60)) << name << " stencil " << st;
            EXPECT_EQ(cv.At(1, 0), Make(120, 100, 80, 60)) << name << " stencil " << st;
        }
}

TEST(ImageBlend, ClippingMovesTheBrushOrigin)
{
    // A 4 x 4 brush of distinct opaque pixels laid at (-1, -2) on a 3 x 3 page.
    RGBABlock brush(4, 4, false);
    // Red holds the brush index, so a page pixel tells which brush pixel reached it.
    for (int i = 0; i < 16; ++i)
        brush.pixels[i] = Make(255, unsigned(i), 0, 0);
    Canvas cv(3, 3, 0, 0);
    ClipBlendImageImage(&brush, 0, 0, &cv.ctx, -1, -2, 4, 4, 1.0, Blend16Color);
    // Page (0, 0) lies one column and two rows into the brush, at index 2 * 4 + 1 = 9.
    EXPECT_EQ(cv.At(0, 0), brush.pixels[2 * 4 + 1]);
    EXPECT_EQ(cv.At(2, 1), brush.pixels[3 * 4 + 3]);
    // Page row 2 would need brush row 4, one past the end, so it stays empty.
    EXPECT_EQ(cv.At(0, 2), 0u);
    // Right edge: columns past the page are cut.
    Canvas right(3, 1, 0, 0);
    ClipBlendImageImage(&brush, 0, 0, &right.ctx, 1, 0, 4, 1, 1.0, Blend16Color);
    EXPECT_EQ(right.At(0, 0), 0u);
    EXPECT_EQ(right.At(1, 0), brush.pixels[0]);
    EXPECT_EQ(right.At(2, 0), brush.pixels[1]);
    // Wholly outside: no call at all.
    static int calls = 0;
    // A lambda converts to a plain function pointer only if it captures nothing, which is why the
    // counter is static.
    BlendIIFunc counter = [](const RGBABlock*, int, int, ToolContext*, int, int, int, int, double) { ++calls; };
    // These are the nearest positions with no overlap: a brush 4 wide at -4 ends at column -1, and
    // at 3 it starts just past the page.
    for (auto [x, y] : {std::pair{3, 0}, {0, 3}, {-4, 0}, {0, -4}})
        ClipBlendImageImage(&brush, 0, 0, &cv.ctx, x, y, 4, 4, 1.0, counter);
    EXPECT_EQ(calls, 0);
    // At (2, 2) one page pixel is still covered, so the kernel runs once for the whole rectangle.
    ClipBlendImageImage(&brush, 0, 0, &cv.ctx, 2, 2, 4, 4, 1.0, counter);
    EXPECT_EQ(calls, 1);
    // A null kernel has to be accepted, since GetFoncBlendIIEx can return one; the check is that
    // the call comes back.
    ClipBlendImageImage(&brush, 0, 0, &cv.ctx, 0, 0, 4, 4, 1.0, nullptr);
}

TEST(ImageBlend, ProtectedFieldLinesAreLeftAlone)
{
    RGBABlock brush(2, 4, false);
    brush.Fill(Make(255, 9, 9, 9));
    for (const auto& [name, mode] : kModeOf)
        for (int protect : {1, 2}) {
            Canvas cv(2, 4, Make(255, 100, 150, 200), Make(255, 1, 2, 3));
            cv.ctx.LineProtect = protect;
            ClipBlendImageImage(&brush, 0, 0, &cv.ctx, 0, 0, 2, 4, 1.0, GetFoncBlendII(mode));
            for (int y = 0; y < 4; ++y) {
                const bool isProtected = protect == 1 ? (y & 1) : !(y & 1);
                // Painted rows are not compared here because the outcome depends on the mode: a
                // grey brush gives Hue nothing to do, for instance.
                if (isProtected) {
                    EXPECT_EQ(cv.At(1, y), Make(255, 100, 150, 200)) << name << " row " << y;
                }
            }
        }
    // and the colour kernel at full strength paints the other rows
    Canvas cv(2, 4, Make(255, 100, 150, 200), 0);
    cv.ctx.LineProtect = 1;
    // Called directly, so the kernel itself must read LineProtect and not leave it to the driver.
    Blend16Color(&brush, 0, 0, &cv.ctx, 0, 0, 2, 4, 1.0);
    EXPECT_EQ(cv.At(0, 0), Make(255, 9, 9, 9));
    EXPECT_EQ(cv.At(0, 1), Make(255, 100, 150, 200));
}

TEST(ImageBlend, ModeTable)
{
    for (const auto& [name, mode] : kModeOf) {
        EXPECT_NE(GetFoncBlendII(mode), nullptr) << name;
        EXPECT_EQ(GetFoncBlendIIEx(mode, 0), GetFoncBlendII(mode)) << name;
    }
    EXPECT_EQ(GetFoncBlendII(24), Blend16Multiply);
    EXPECT_EQ(GetFoncBlendII(34), Blend16RGBAStamp);
    // Modes without a brush kernel, some of which have a mask kernel, fall back to colour. With a
    // second argument of 0 GetFoncBlendIIEx returns null instead, so a caller can tell them from
    // mode 0, whose own kernel is colour.
    for (int mode : {1, 5, 9, 26, 33, -1, 1000}) {
        EXPECT_EQ(GetFoncBlendII(mode), Blend16Color) << mode;
        EXPECT_EQ(GetFoncBlendIIEx(mode, 1), Blend16Color) << mode;
        EXPECT_EQ(GetFoncBlendIIEx(mode, 0), nullptr) << mode;
    }
    EXPECT_EQ(GetFoncBlendIIEx(0, 0), Blend16Color);
}

} // namespace
