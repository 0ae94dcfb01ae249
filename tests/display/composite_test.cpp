#include "../project/editfixture.h"

#include "display/displaydata.h"
#include "display/displayhooks.h"
#include "display/generatedisplay.h"
#include "display/lighttable.h"
#include "blend/blendpixels.h"
#include "blend/pixelmix.h"
#include "project/checkerboard.h"
#include "project/layerdisplay.h"
#include "project/layerrules.h"
#include "raster/blockcopy.h"
#include "raster/byteblock.h"
#include "requester/aievents.h"
#include "tests/project/noiseclip.h"
#include "tests/support/savebreakpoll.h"

#include <cstring>

#include <functional>
#include <random>

namespace {

// Translucent solid colours, so that stacking order shows in the result.
Pixel Glass(int c)
{
    return nPixel::Make(128, (c * 37) & 0x7f, (c * 11) & 0x7f, (c * 5) & 0x7f);
}

class CompositeTest : public EditTest {
protected:
    void SetUp() override
    {
        EditTest::SetUp();
        cPanellighttable* lt = cPanellighttable::Pannel();
        std::memcpy(savedOn, lt->mFrameOn, sizeof savedOn);
        std::memcpy(savedOpacity, lt->mOpacity, sizeof savedOpacity);
        savedActive = lt->mActive;
        savedFront = lt->mFront;
        HImage.width = W;
        HImage.height = H;
    }
    void TearDown() override
    {
        cPanellighttable* lt = cPanellighttable::Pannel();
        std::memcpy(lt->mFrameOn, savedOn, sizeof savedOn);
        std::memcpy(lt->mOpacity, savedOpacity, sizeof savedOpacity);
        lt->mActive = savedActive;
        lt->mFront = savedFront;
        delete HImage.frontBuffer;
        delete HImage.backBuffer;
        HImage.frontBuffer = HImage.backBuffer = nullptr;
        HImage.displayFlags = 0;
        EditTest::TearDown();
    }
    // A three-frame layer of translucent colours base .. base + 2, below `after`.
    cLayer* Layer(cLayer* after, int base)
    {
        cLayer* l = PUNewLayerEx(mProject, after, 2);
        l->AddImage(l->Stop());
        l->AddImage(l->Stop());
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(l->mAnim->PutImage(SolidBlock(W, H, Glass(base + i)).get(), i, 0));
        EXPECT_TRUE(l->SetRange(0, 2));
        l->mFlags |= 0x2;
        return l;
    }
    void LightTableOneBefore(bool front)
    {
        cPanellighttable* lt = cPanellighttable::Pannel();
        for (int k = 0; k < 20; ++k)
            lt->mFrameOn[k] = k == 9;
        lt->mOpacity[9] = 50;
        lt->mGlobalOpacity = 100;
        lt->mActive = 1;
        lt->mFront = front;
        lt->mPrevColorMode = 0;
    }
    // Steps applied in order to a cleared block.
    Block Build(std::vector<std::function<void(RGBABlock*)>> const& steps)
    {
        Block b(AllocBlock(W, H));
        for (auto const& s : steps)
            s(b.get());
        return b;
    }
    std::function<void(RGBABlock*)> Put(cLayer* l, int f, double factor)
    {
        return [=, this](RGBABlock* b) { PUBlendProjectLayerImage(mProject, l, f, b, factor); };
    }
    unsigned char savedOn[20];
    int savedOpacity[20];
    unsigned char savedActive = 0, savedFront = 0;
};

TEST_F(CompositeTest, OnionSkinsLieOnTheSideTheFrontSwitchChooses)
{
    // A above B (current) above C, every one with the light table flag; frame 1.
    cLayer* A = mProject->mCurrentLayer;
    cLayer* Bl = Layer(A, 10);
    cLayer* C = Layer(Bl, 20);
    A->mFlags |= 0x2;
    ASSERT_TRUE(A->SetRange(A->Start(), 2));
    mProject->mCurrentLayer = Bl;
    EXPECT_TRUE(mProject->SetCurrentFrame(1));
    const double full = 255 * 0.00392156862745098, half = 0.5;
    for (bool front : {true, false}) {
        LightTableOneBefore(front);
        Block back(AllocBlock(W, H)), over(AllocBlock(W, H));
        ASSERT_TRUE(DUMakeBackgroundBuffer(back.get()));
        ASSERT_TRUE(DUMakeForgroundBuffer(over.get()));
        Block wantBack = front ? Build({Put(C, 0, half), Put(C, 1, full)})
                               : Build({Put(C, 1, full), Put(C, 0, half), Put(Bl, 0, half)});
        Block wantFront = front ? Build({Put(Bl, 0, half), Put(A, 0, half), Put(A, 1, full)})
                                : Build({Put(A, 1, full), Put(A, 0, half)});
        EXPECT_TRUE(SamePixels(back.get(), wantBack.get())) << front;
        EXPECT_TRUE(SamePixels(over.get(), wantFront.get())) << front;
    }
}

TEST_F(CompositeTest, FlagsOfALoneCurrentLayerAndItsBackground)
{
    HImage.displayFlags = 0x8 | 0x1000000 | 0x4;
    mProject->mBackgroundFlags = kModeBackground | kModeChecker;
    ASSERT_EQ(DUGenerateDisplay(), 1);
    EXPECT_EQ(HImage.displayFlags, 0x8u | 0x1000000u | 0x20u | 0x4u | 0x2000u);
    // Both background bits: the colour wins when the page is shown.
    mProject->mBackground1 = nPixel::Make(255, 0, 255, 0);
    HImage.page->Clear();
    Pixel out[W * H];
    HGetDisplayData(0, 0, out, W, H, 0);
    EXPECT_EQ(out[5], nPixel::Make(255, 0, 255, 0));
    EXPECT_EQ(HGetPixelDisplay(3, 3), nPixel::Make(255, 0, 255, 0));
    EXPECT_EQ(HGetPixelDisplay(W, 0), 0u);
}

TEST_F(CompositeTest, DisplayedPixelsAgreeWithTheRowComposite)
{
    cLayer* top = mProject->mCurrentLayer;
    cLayer* middle = Layer(top, 30);
    Layer(middle, 40);
    top->Compress(SolidBlock(W, H, Glass(3)).get(), 0, nullptr);
    ASSERT_TRUE(top->SetRange(top->Start(), 2));
    mProject->mCurrentLayer = middle;
    EXPECT_TRUE(mProject->SetCurrentFrame(1));
    middle->mDensity = 128;
    ASSERT_EQ(middle->Edit(HImage.page, 1), 1);
    mProject->mBackgroundFlags = kModeChecker;
    ASSERT_EQ(DUGenerateDisplay(), 1);
    EXPECT_TRUE(HImage.displayFlags & kDisplayBoth);
    Pixel rows[W * H];
    HGetDisplayData(0, 0, rows, W, H, 0);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            EXPECT_NEAR(int(rows[y * W + x] & 0xff), int(HGetPixelDisplay(x, y) & 0xff), 2) << x << "," << y;
}

TEST_F(CompositeTest, BuffersFollowAPageResize)
{
    Layer(mProject->mCurrentLayer, 50);
    ASSERT_EQ(DUGenerateDisplay(), 1);
    ASSERT_NE(HImage.backBuffer, nullptr);
    // A buffer left at another size (the page was resized) is made again.
    delete HImage.backBuffer;
    HImage.backBuffer = AllocBlock(3, 3);
    ASSERT_EQ(DUGenerateDisplay(), 1);
    EXPECT_EQ(HImage.backBuffer->width, W);
    EXPECT_EQ(HImage.backBuffer->height, H);
}

TEST_F(CompositeTest, WholeFrameShowsTheHiddenCurrentLayerAndBackgroundVariants)
{
    cLayer* cur = mProject->mCurrentLayer;
    cur->Compress(SolidBlock(W, H, nPixel::Make(255, 1, 2, 3)).get(), 0, nullptr);
    cur->mFlags |= kLayerHidden;
    Block b(AllocBlock(W, H));
    DUMakeDisplayImageToBlock(b.get(), mProject, 0, 0);
    EXPECT_EQ(b->pixels[0], nPixel::Make(255, 1, 2, 3));
    // Mode none: the display variant lays nothing, the file variant opaque black.
    b->Fill(nPixel::Make(128, 64, 0, 0));
    DUBlendBackGroundMode(b.get(), 0, 0, 0, 0);
    EXPECT_EQ(b->pixels[0], nPixel::Make(128, 64, 0, 0));
    DUBlendBackGroundMode(b.get(), 0, 1, 0, 0);
    EXPECT_EQ(b->pixels[0], nPixel::Make(255, 64, 0, 0));
}

// A loaded paper shown by the project goes behind the page through the back buffer, and
// takes the place of the project's background; without a paper the background is back.
TEST_F(CompositeTest, PaperShowsBehindThePageInsteadOfTheBackground)
{
    cDisplayHooks hooks;
    // The grain as grey, laid under the transparent part of the block.
    hooks.blendPapierBehind = [](RGBABlock* b) {
        for (int y = 0; y < b->height; ++y)
            for (int x = 0; x < b->width; ++x) {
                Pixel& p = b->pixels[y * b->width + x];
                const unsigned g = HImage.paper->rows[y][x], k = 255 - nPixel::Alpha(p);
                p += nPixel::Make(k, g * k / 255, g * k / 255, g * k / 255);
            }
    };
    SetDisplayHooks(hooks);
    ByteBlock grain(W, H, true);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            grain.rows[y][x] = std::uint8_t(x * 16 + y);
    HImage.paper = &grain;
    mProject->mBackgroundFlags = kModeBackground | kModePaper;
    mProject->mBackground1 = nPixel::Make(255, 0, 255, 0);
    HImage.page->Clear();
    HImage.page->pixels[1] = nPixel::Make(255, 9, 8, 7); // opaque: hides the paper
    Pixel out[W * H];
    ASSERT_EQ(DUGenerateDisplay(), 1);
    EXPECT_TRUE(HImage.displayFlags & kDisplayPaper);
    EXPECT_FALSE(HImage.displayFlags & kDisplayBackground);
    HGetDisplayData(0, 0, out, W, H, 0);
    EXPECT_EQ(out[1], nPixel::Make(255, 9, 8, 7));
    for (int i : {0, 2, 3 * W + 5})
        EXPECT_EQ(out[i], nPixel::Make(255, grain.samples[i], grain.samples[i], grain.samples[i])) << i;
    EXPECT_EQ(HGetPixelDisplay(5, 3), out[3 * W + 5]);
    // The project's switch off, then no paper loaded: the background colour shows.
    for (bool loaded : {true, false}) {
        mProject->mBackgroundFlags = loaded ? kModeBackground : kModeBackground | kModePaper;
        HImage.paper = loaded ? &grain : nullptr;
        ASSERT_EQ(DUGenerateDisplay(), 1);
        EXPECT_FALSE(HImage.displayFlags & kDisplayPaper) << loaded;
        HGetDisplayData(0, 0, out, W, H, 0);
        EXPECT_EQ(out[0], nPixel::Make(255, 0, 255, 0)) << loaded;
    }
    HImage.paper = nullptr;
    SetDisplayHooks(cDisplayHooks{});
}

// A tinted onion frame is laid from the layer's tiles as they unpack: the pixels of a tint
// from a whole copy of the frame.
TEST_F(CompositeTest, TintFromTilesMatchesTintFromAWholeCopy)
{
    cLayer* l = Layer(mProject->mCurrentLayer, 30);
    Block frame(AllocBlock(W, H));
    std::mt19937 rng(4);
    for (int i = 0; i < W * H; ++i) {
        const unsigned a = rng() % 4 == 0 ? 0 : rng() & 255;
        frame->pixels[i] = nPixel::Make(a, rng() % (a + 1), rng() % (a + 1), rng() % (a + 1));
    }
    ASSERT_TRUE(l->mAnim->PutImage(frame.get(), 1, 0));
    Block got(AllocBlock(W, H)), want(AllocBlock(W, H)), copy(AllocBlock(W, H));
    got->Fill(Glass(3));
    want->Fill(Glass(3));
    const Pixel colour = nPixel::Make(255, 255, 0, 0);
    BlendColorPelure(mProject, l, got.get(), 1, 0.6f, colour);
    ASSERT_EQ(PUCopyProjectLayerImage(mProject, l, 1, copy.get()), 1);
    BlendPixels_DensityColor(copy->pixels, want->pixels, W * H, int(0.6f * 256), colour);
    EXPECT_TRUE(SamePixels(got.get(), want.get()));
    EXPECT_FALSE(SamePixels(got.get(), SolidBlock(W, H, Glass(3)).get()));
}

// Backgrounds are laid by bands of rows: the result is that of one pass over the block,
// checker squares included, in every mode and variant.
TEST(BackgroundBands, SameAsOnePass)
{
    const int w = 300, h = 230;
    Block under(AllocBlock(w, h));
    std::mt19937 rng(3);
    for (int i = 0; i < w * h; ++i) {
        const unsigned a = rng() % 3 == 0 ? 0 : rng() & 255;
        under->pixels[i] = nPixel::Make(a, rng() % (a + 1), rng() % (a + 1), rng() % (a + 1));
    }
    const Pixel c1 = nPixel::Make(255, 200, 10, 30), c2 = nPixel::Make(255, 5, 90, 250);
    for (int mode = 0; mode < 3; ++mode)
        for (int file = 0; file < 2; ++file) {
            Block got(under->Duplicate()), want(under->Duplicate());
            DUBlendBackGroundMode(got.get(), mode, file, c1, c2);
            Pixel* px = want->pixels;
            if (mode == 1)
                (file ? AeroAlphaMixColorFile : AeroAlphaMixColor)(c1, px, px, w, h, 0, 0);
            else if (mode == 2)
                (file ? Alpha2DamierColorFile : Alpha2DamierColor)(px, px, w, h, 0, 0, 0, 0, c1, c2);
            else if (file)
                AeroAlphaMixColorFile(nPixel::Make(255, 0, 0, 0), px, px, w, h, 0, 0);
            EXPECT_EQ(0, std::memcmp(got->pixels, want->pixels, sizeof(Pixel) * w * h)) << mode << " " << file;
        }
}

} // namespace

// Layers whose reads a quit cuts short (clip frames drawn across the break, their
// footage's reads stopped by it): the whole frame composite answers 0, and the
// display's buffers are made again, and shown, at the interface's next pass once
// the quit is withdrawn, as an undisturbed build makes them; then nothing more.
TEST_F(CompositeTest, PicturesAQuitCutShortAreMadeAgain)
{
    cLayer* cur = mProject->mCurrentLayer;
    NoiseClipLayer(mProject, cur, 3);     // below: the back buffer
    NoiseClipLayer(mProject, nullptr, 3); // above: the front buffer
    mProject->mDisplayMode = 1;
    EXPECT_TRUE(mProject->SetCurrentFrame(1));
    long whole = 0;
    Block wantBack(AllocBlock(W, H)), wantFront(AllocBlock(W, H)), wantFrame(AllocBlock(W, H));
    {
        cScopedSaveBreak never(0);
        ASSERT_EQ(DUGenerateDisplay(), 1);
        whole = never.Polls();
        ASSERT_TRUE(HImage.backBuffer && HImage.frontBuffer);
        HCopyBlock(HImage.backBuffer, 0, 0, wantBack.get(), 0, 0, W, H);
        HCopyBlock(HImage.frontBuffer, 0, 0, wantFront.get(), 0, 0, W, H);
        ASSERT_EQ(DUMakeDisplayImageToBlock(wantFrame.get(), mProject, 1, 1), 1);
    }
    ASSERT_GT(whole, 4);
    auto made = [&] {
        return SamePixels(HImage.backBuffer, wantBack.get()) && SamePixels(HImage.frontBuffer, wantFront.get());
    };
    for (long at : {1L, whole / 2 + 1}) {
        // The buffers hold frame 0 when frame 1 is made under the quit.
        EXPECT_TRUE(mProject->SetCurrentFrame(0));
        ASSERT_EQ(DUGenerateDisplay(), 1);
        EXPECT_TRUE(mProject->SetCurrentFrame(1));
        Block frame(AllocBlock(W, H));
        {
            cScopedSaveBreak quit(at);
            EXPECT_EQ(DUMakeDisplayImageToBlock(frame.get(), mProject, 1, 1), 0) << at;
            EXPECT_EQ(DUGenerateDisplay(), 1) << at;
            EXPECT_FALSE(made()) << at;
            AISendPostEvent(); // still under the quit
            EXPECT_FALSE(made()) << at;
        }
        AISendPostEvent();
        EXPECT_TRUE(made()) << "stopped at " << at;
        cScopedSaveBreak never(0);
        AISendPostEvent();
        EXPECT_EQ(never.Polls(), 0) << at;
        EXPECT_EQ(DUMakeDisplayImageToBlock(frame.get(), mProject, 1, 1), 1) << at;
        EXPECT_TRUE(SamePixels(frame.get(), wantFrame.get())) << at;
    }
}

// A display of many layers of tiles over many pieces, which a quit stops as it is
// laid: the buffers are made again, and shown, once the quit is withdrawn, as an
// undisturbed build makes them; a picture made into a caller's block is laid whole.
TEST_F(CompositeTest, AQuitStopsTheLayingOfTheDisplayWhichIsMadeAgain)
{
    constexpr int w = 640, h = 256, layers = 300; // 8 pieces; more steps than between two looks
    struct cCurrent {
        cMultiProject* kept;
        cMultiProject project{w, h, "many", 25.0, 1.0, 0, 0};
        explicit cCurrent(cMultiProject* p) : kept(p) { MultiProject_SetCurrentDirect(&project); }
        ~cCurrent()
        {
            delete HImage.frontBuffer;
            delete HImage.backBuffer;
            HImage.frontBuffer = HImage.backBuffer = nullptr;
            MultiProject_SetCurrentDirect(kept);
        }
    } current(mProject);
    cMultiProject* p = &current.project;
    for (int i = 0; i < layers; ++i) {
        cLayer* l = PUNewLayerEx(p, i % 2 ? nullptr : p->mCurrentLayer, 2);
        ASSERT_TRUE(l->mAnim->PutImage(SolidBlock(w, h, Glass(i)).get(), 0, 0));
        ASSERT_TRUE(l->SetRange(0, 0));
    }
    p->mDisplayMode = 1;
    EXPECT_TRUE(p->SetCurrentFrame(0));
    Block wantBack(AllocBlock(w, h)), wantFront(AllocBlock(w, h)), wantFrame(AllocBlock(w, h));
    long polls = 0;
    {
        cScopedSaveBreak never(0);
        ASSERT_EQ(DUGenerateDisplay(), 1);
        polls = never.Polls();
        ASSERT_TRUE(HImage.backBuffer && HImage.frontBuffer);
        HCopyBlock(HImage.backBuffer, 0, 0, wantBack.get(), 0, 0, w, h);
        HCopyBlock(HImage.frontBuffer, 0, 0, wantFront.get(), 0, 0, w, h);
        ASSERT_EQ(DUMakeDisplayImageToBlock(wantFrame.get(), p, 0, 1), 1);
    }
    // At each piece and between the steps of a piece.
    ASSERT_GE(polls, 8);
    auto made = [&] {
        return SamePixels(HImage.backBuffer, wantBack.get()) && SamePixels(HImage.frontBuffer, wantFront.get());
    };
    for (long at : {1L, polls / 2 + 1}) {
        HImage.backBuffer->Clear();
        HImage.frontBuffer->Clear();
        {
            cScopedSaveBreak quit(at);
            EXPECT_EQ(DUGenerateDisplay(), 1) << at;
            EXPECT_FALSE(made()) << at;
            AISendPostEvent(); // still under the quit
            EXPECT_FALSE(made()) << at;
            Block frame(AllocBlock(w, h));
            EXPECT_EQ(DUMakeDisplayImageToBlock(frame.get(), p, 0, 1), 1) << at;
            EXPECT_TRUE(SamePixels(frame.get(), wantFrame.get())) << at;
        }
        AISendPostEvent();
        EXPECT_TRUE(made()) << "stopped at " << at;
        cScopedSaveBreak never(0);
        AISendPostEvent();
        EXPECT_EQ(never.Polls(), 0) << at;
    }
}
