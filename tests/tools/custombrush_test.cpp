#include "tools/custombrush/brushchoice.h"
#include "tools/custombrush/brushhandle.h"
#include "tools/custombrush/brushimage.h"
#include "tools/custombrush/custombrushtool.h"
#include "tools/custombrush/stampcolour.h"

#include "penfixture.h"

#include "raster/rgbablock.h"
#include "tools/brushes/apen.h"
#include "tools/tooltype.h"

#include <vector>

namespace {

Pixel Grey(unsigned v, unsigned a = 255)
{
    return nPixel::Make(a, v, v, v);
}

class Custombrush : public PenTest {
protected:
    Custombrush16Tool* t = nullptr;
    inline static int sChanges = 0;

    void SetUp() override
    {
        Use(GetCustombrush16Tool());
        t = AsCustombrush(tool);
        ASSERT_NE(t, nullptr);
        HImage.CurrentTool = tool;
        ctx.ChangeCB = [](ToolContext* c, int x, int y, int w, int h) {
            ++sChanges;
            c->Tool->Blend(c, x, y, w, h);
            ContextChangeCB(c, x, y, w, h);
        };
        sChanges = 0;
    }
    void TearDown() override
    {
        HImage.CurrentTool = nullptr;
        PenTest::TearDown();
    }
    // Installs a still w x h brush filled with colour.
    void Still(int w, int h, Pixel colour)
    {
        RGBABlock* block = AllocBlock(w, h);
        ASSERT_NE(block, nullptr);
        block->Fill(colour);
        cb_ImageAnim* b = cb_NewAnim(w, h, 1.0, 0);
        ASSERT_NE(b, nullptr);
        b->SetImage(block);
        ASSERT_EQ(CustomBrush16SetAnim(&ctx, b, 1), 1);
    }
    // Dot calls along a row; the number of stamps laid.
    int Dots(int n, unsigned buttons = 1)
    {
        cPointDevice s = Sample(20, 20, -1, buttons);
        tool->Down(&ctx, &s, 0);
        sChanges = 0;
        for (int i = 0; i < n; ++i) {
            s = Sample(20 + i % 40, 20, -1, buttons);
            tool->Dot(&ctx, &s, 0);
        }
        tool->Up(&ctx, &s, 0);
        return sChanges;
    }
};

TEST_F(Custombrush, SpacingCountsDotCalls)
{
    Still(3, 3, Grey(200));
    struct Case {
        int stepOn;
        double step, size;
        int dots, stamps;
    } cases[] = {
        {1, 10, 100, 1, 1},   // the first dot stamps (the count starts at the step)
        {1, 10, 100, 10, 1},  // ... then every tenth
        {1, 10, 100, 11, 2},
        {1, 10, 100, 31, 4},
        {1, 10, 200, 9, 0},   // twice the size: the tenth dot first
        {1, 10, 200, 10, 1},
        {1, 10, 200, 30, 2},  // then every twentieth
        {0, 10, 100, 7, 7},   // spacing off: every dot
    };
    for (const Case& c : cases) {
        t->StepOn = c.stepOn;
        t->Step = c.step;
        t->Size = c.size;
        EXPECT_EQ(Dots(c.dots), c.stamps) << c.stepOn << " " << c.size << " " << c.dots;
    }
    // A forced dot stamps at once.
    t->StepOn = 1;
    t->Step = 10;
    t->Size = 100;
    cPointDevice s = Sample(20, 20);
    tool->Down(&ctx, &s, 0);
    tool->Dot(&ctx, &s, 0);
    sChanges = 0;
    tool->Dot(&ctx, &s, 1);
    EXPECT_EQ(sChanges, 1);
}

TEST(CustombrushAnim, StepModes)
{
    struct Case {
        int mode, count, start;
        std::vector<int> seen;
    } cases[] = {
        {kCBAnimPingPong, 3, 0, {1, 2, 1, 0, 1, 2, 1}},
        {kCBAnimPingPong, 2, 0, {1, 0, 1, 0}},
        {kCBAnimLoop, 3, 1, {2, 0, 1}},
        {kCBAnimOnce, 3, 0, {1, 2, 2}},
        {kCBAnimStartOnce, 3, 1, {2, 2}},
        {kCBAnimNone, 3, 1, {1, 1}},
        {kCBAnimLoop, 3, 7, {0, 1}}, // a stored index beyond the brush comes back
    };
    for (const Case& c : cases) {
        Custombrush16Tool t{};
        t.Anim = c.mode;
        t.CurrentImage = c.start;
        std::vector<int> seen;
        for (size_t i = 0; i < c.seen.size(); ++i) {
            CustombrushAnimStep(&t, c.count);
            seen.push_back(t.CurrentImage);
        }
        EXPECT_EQ(seen, c.seen) << "mode " << c.mode << " over " << c.count;
    }
}

TEST(CustombrushStamp, TwoColours)
{
    // Opaque grey, a colour, half-transparent, transparent.
    Pixel src[4] = {Grey(100), nPixel::Make(255, 200, 40, 0), nPixel::Make(128, 64, 0, 0), 0};
    RGBABlock in(4, 1, src), out(4, 1, true);
    // A white, B black: the grey brightness (r + 2g + b) / 4.
    StampTwoColours(&in, &out, Grey(255), Grey(0));
    EXPECT_EQ(out.pixels[0], Grey(100));
    EXPECT_EQ(out.pixels[1], Grey(70));
    EXPECT_EQ(out.pixels[2], nPixel::Make(128, 16, 16, 16)); // straight red 127: v 31, premultiplied again
    EXPECT_EQ(out.pixels[3], 0u);
    // Swapped: the negative brightness.
    StampTwoColours(&in, &out, Grey(0), Grey(255));
    EXPECT_EQ(out.pixels[0], Grey(155));
    EXPECT_EQ(out.pixels[1], Grey(185));
    // A damaged pixel (colour above its alpha) un-premultiplies to at most 255.
    Pixel bad = nPixel::Make(16, 255, 0, 0);
    RGBABlock b1(1, 1, &bad), b2(1, 1, true);
    StampTwoColours(&b1, &b2, Grey(255), Grey(0));
    EXPECT_EQ(b2.pixels[0], nPixel::Make(16, 4, 4, 4)); // red 255: v 63
}

TEST(CustombrushStamp, Hue)
{
    Pixel src[2] = {nPixel::Make(255, 0, 128, 128), nPixel::Make(255, 200, 200, 200)};
    RGBABlock in(2, 1, src), out(2, 1, true);
    // A pure red pen: blue-green becomes red-toned of the same lightness.
    StampHue(&in, &out, nPixel::Make(255, 255, 0, 0));
    EXPECT_GT(nPixel::Red(out.pixels[0]), 100u);
    EXPECT_EQ(nPixel::Green(out.pixels[0]), 0u);
    EXPECT_EQ(nPixel::Blue(out.pixels[0]), 0u);
    EXPECT_EQ(out.pixels[1], Grey(199)); // grey stays grey (saturation 0)
    // A grey pen turns the image grey.
    StampHue(&in, &out, Grey(90));
    EXPECT_EQ(nPixel::Red(out.pixels[0]), nPixel::Green(out.pixels[0]));
    EXPECT_EQ(nPixel::Green(out.pixels[0]), nPixel::Blue(out.pixels[0]));
}

TEST_F(Custombrush, ColourStampIsMadeOncePerImage)
{
    Still(2, 2, Grey(100));
    t->Stamp = 2;
    RGBABlock* first = t->ChangeImage(-1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, t->StampImage);
    first->pixels[0] = 0; // a second call must not colour again
    EXPECT_EQ(t->ChangeImage(-1), first);
    EXPECT_EQ(first->pixels[0], 0u);
    // A dry recolours the next stamp (pen colours may have changed).
    tool->Dry(&ctx, 1);
    EXPECT_NE(t->ChangeImage(-1)->pixels[0], 0u);
    // Modes 0 and 1 stamp the brush image itself (from the next dry on).
    t->Stamp = 0;
    tool->Dry(&ctx, 1);
    EXPECT_EQ(t->ChangeImage(-1), cb_GetImage(t->Brush, -1));
    EXPECT_EQ(t->StampImage, nullptr);
}

TEST_F(Custombrush, HandlePositions)
{
    Still(5, 4, Grey(255));
    struct Case {
        int handle, x, y;
    } cases[] = {{0, 2, 2}, {1, 0, 0}, {2, 4, 0}, {3, 0, 3}, {4, 4, 3}, {9, 2, 2}};
    for (const Case& c : cases) {
        t->Handle = c.handle;
        CalcHandle(t);
        EXPECT_EQ(t->CenterX, c.x) << c.handle;
        EXPECT_EQ(t->CenterY, c.y) << c.handle;
    }
    // The script form sets the handle of the type's record.
    Custombrush16Tool* record = GetCustombrushRecord();
    ASSERT_NE(record, nullptr);
    CustomBrush_SetHandle(3.9, -1.5);
    EXPECT_EQ(record->CenterX, 3);
    EXPECT_EQ(record->CenterY, -1);
    EXPECT_EQ(record->Handle, kCBHandleCustom);
    double x = 0, y = 0;
    CustomBrush_GetHandle(&x, &y);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, -1);
    FreeAllToolType();
}

TEST_F(Custombrush, ToggleStampCyclesWithABrush)
{
    CB_ToggleStampBrush(); // the factory's 1 x 1 brush counts
    EXPECT_EQ(t->Stamp, 1);
    Still(2, 2, Grey(100));
    for (int expected : {2, 3, 0}) {
        CB_ToggleStampBrush();
        EXPECT_EQ(t->Stamp, expected);
    }
    // One image: the image keys change nothing.
    CB_ChangeAnimBrush(1);
    CB_ChangeAnimBrush(-1);
    EXPECT_EQ(t->CurrentImage, 0);
}

} // namespace

TEST_F(Custombrush, AStampLandsOnThePage)
{
    Still(3, 3, Grey(200));
    t->SubPixel = 0;
    const Pixel before = HImage.page->rows[20][20];
    cPointDevice s = Sample(20, 20);
    tool->Down(&ctx, &s, 0);
    tool->Dot(&ctx, &s, 1);
    tool->Up(&ctx, &s, 0);
    EXPECT_NE(HImage.page->rows[20][20], before);
    EXPECT_EQ(HImage.page->rows[20][20], Grey(200));
    EXPECT_EQ(HImage.page->rows[20][30], before);
}
