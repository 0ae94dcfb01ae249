// Composites laid piece by piece (rows of tiles, several tiles across) over the processors
// must give the pixels of the layers read and laid whole, one after the other. A page of
// 600 x 150 cuts into pieces of unequal tiles, with partial tiles at the right and bottom.
#include "../project/packfixture.h"

#include "display/generatedisplay.h"
#include "display/lighttable.h"
#include "blend/pixelmix.h"
#include "blend/rowisa.h"
#include "core/cpuinfo.h"
#include "project/himage.h"
#include "project/imagelink.h"
#include "project/packimage.h"
#include "project/layer.h"
#include "project/layerdisplay.h"
#include "project/multiproject.h"
#include "project/newlayer.h"
#include "project/undolist.h"

#include <cstring>
#include <functional>
#include <random>
#include <vector>

namespace {

constexpr int W = 600, H = 150;

// Translucent premultiplied noise over a band that moves with the frame, with flat
// stretches of one translucent colour in its top rows (packed as repeated pixels);
// transparent elsewhere, so that some tiles hold nothing.
Block Drawing(unsigned seed, int frame)
{
    Block b(AllocBlock(W, H));
    std::mt19937 rng(seed);
    const int x0 = 40 + 50 * frame, x1 = std::min(W, x0 + 330);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (x < x0 || x >= x1 || y < 20) {
                b->pixels[std::size_t(y) * W + x] = 0;
                continue;
            }
            if (y < 50) {
                const unsigned a = 40 + 30 * unsigned((x / 9 + y / 7 + frame) % 7);
                b->pixels[std::size_t(y) * W + x] = nPixel::Make(a, a / 2, a, a / 3);
                continue;
            }
            const unsigned a = rng() % 5 == 0 ? 255 : rng() & 255;
            b->pixels[std::size_t(y) * W + x] = nPixel::Make(a, rng() % (a + 1), rng() % (a + 1), rng() % (a + 1));
        }
    return b;
}

class CompositePieces : public PackTest {
protected:
    void SetUp() override
    {
        PackTest::SetUp();
        mProject = new cMultiProject(W, H, "pieces", 25.0, 1.0, 0, 0);
        MultiProject_SetCurrentDirect(mProject);
        mPage.reset(AllocBlock(W, H));
        mUndo.reset(AllocBlock(W, H));
        HImage.page = mPage.get();
        HImage.undo = mUndo.get();
        HImage.width = W;
        HImage.height = H;
        cPanellighttable* lt = cPanellighttable::Pannel();
        std::memcpy(mSavedOn, lt->mFrameOn, sizeof mSavedOn);
        std::memcpy(mSavedOpacity, lt->mOpacity, sizeof mSavedOpacity);
        mSaved = {lt->mActive, lt->mFront, lt->mPrevColorMode, lt->mNextColorMode};
        // The bottom layer (the project's own) and three of five frames above it.
        mLayers.push_back(mProject->mCurrentLayer);
        mProject->mCurrentLayer->Compress(NoiseBlock(W, H, 7).get(), 0, nullptr);
        ASSERT_TRUE(mProject->mCurrentLayer->SetRange(mProject->mCurrentLayer->Start(), 4));
        for (int l = 0; l < 3; ++l) {
            cLayer* layer = PUNewLayerEx(mProject, nullptr, 2);
            for (int i = 1; i < 5; ++i)
                layer->AddImage(layer->Stop());
            for (int i = 0; i < 5; ++i)
                ASSERT_EQ(layer->mAnim->PutImage(Drawing(100 * l + i, i).get(), i, 0), 1);
            ASSERT_TRUE(layer->SetRange(0, 4));
            mLayers.push_back(layer);
        }
        mLayers[2]->mDensity = 140;
    }
    void TearDown() override
    {
        cPanellighttable* lt = cPanellighttable::Pannel();
        std::memcpy(lt->mFrameOn, mSavedOn, sizeof mSavedOn);
        std::memcpy(lt->mOpacity, mSavedOpacity, sizeof mSavedOpacity);
        lt->mActive = mSaved[0];
        lt->mFront = mSaved[1];
        lt->mPrevColorMode = mSaved[2];
        lt->mNextColorMode = mSaved[3];
        delete HImage.frontBuffer;
        delete HImage.backBuffer;
        HImage.frontBuffer = HImage.backBuffer = nullptr;
        HImage.displayFlags = 0;
        ULReset();
        MultiProject_SetCurrentDirect(nullptr);
        delete mProject;
        HImage.page = HImage.undo = nullptr;
        PackTest::TearDown();
    }
    using Step = std::function<void(RGBABlock*)>;
    static Block Build(std::vector<Step> const& steps)
    {
        Block b(AllocBlock(W, H));
        for (auto const& s : steps)
            s(b.get());
        return b;
    }
    Step Copy(cLayer* l, int f)
    {
        return [=, this](RGBABlock* b) {
            PUCopyProjectLayerImage(mProject, l, f, b);
            if (l->mDensity < 255)
                ChangeDensitePixel(b->pixels, b->pixels, W, H, 0, 0, l->mDensity);
        };
    }
    Step Put(cLayer* l, int f, double factor)
    {
        return [=, this](RGBABlock* b) { PUBlendProjectLayerImage(mProject, l, f, b, factor); };
    }
    Step Layer(cLayer* l, int f) { return Put(l, f, l->mDensity * 0.00392156862745098); }
    Step Tint(cLayer* l, int f, float d, Pixel c)
    {
        return [=, this](RGBABlock* b) { BlendColorPelure(mProject, l, b, f, d, c); };
    }
    static Step Background(int mode, Pixel c1, Pixel c2)
    {
        return [=](RGBABlock* b) { DUBlendBackGroundMode(b, mode, 0, c1, c2); };
    }

    // Tile t of the layer's image at the frame replaced by its first half: its slot is given
    // back first, so that the new tile is likely to take it again.
    void Damage(cLayer* l, int frame, int t)
    {
        int image = 0, pos = 0;
        bool swap = false;
        ASSERT_TRUE(PUIsImageDisplayed(mProject, l, frame, &image, &swap));
        cPackAnim const* seq = l->DisplaySequence(image, &pos);
        ASSERT_NE(seq, nullptr);
        cImageLink* link = seq->FindImage(pos)->mLink;
        cTileLink* tile = link->Tile(t);
        const int length = tile->mLength;
        std::vector<char> bytes(static_cast<std::size_t>(length));
        ASSERT_EQ(GetCacheFileData(tile->mData, bytes.data(), length), 1);
        link->SetTile(t, nullptr);
        tile->Release();
        cTileLink* cut = cTileLink::Store(bytes.data(), length / 2, 0);
        ASSERT_NE(cut, nullptr);
        link->SetTile(t, cut);
    }

    cMultiProject* mProject = nullptr;
    Block mPage, mUndo;
    std::vector<cLayer*> mLayers; // bottom first
    unsigned char mSavedOn[20];
    int mSavedOpacity[20];
    std::vector<int> mSaved;
};

TEST_F(CompositePieces, WholeFrameAsLaidLayerByLayer)
{
    const Pixel c1 = nPixel::Make(255, 200, 10, 30), c2 = nPixel::Make(255, 5, 90, 250);
    mProject->mBackground1 = c1;
    mProject->mBackground2 = c2;
    struct Case {
        int background; // display mode bits
        int flags;
        int mode; // background laid: 0 none, 1 colour, 2 checkerboard
    } const cases[] = {{0, 1, 0}, {kModeChecker, 1, 2}, {kModeBackground | kModeChecker, 1, 1}, {kModeChecker, 0, 0}};
    for (auto const& c : cases) {
        mProject->mBackgroundFlags = c.background;
        Block got(AllocBlock(W, H));
        got->Fill(nPixel::Make(255, 1, 2, 3));
        DUMakeDisplayImageToBlock(got.get(), mProject, 2, c.flags);
        std::vector<Step> steps{Copy(mLayers[0], 2), Layer(mLayers[1], 2), Layer(mLayers[2], 2), Layer(mLayers[3], 2)};
        if (c.mode)
            steps.push_back(Background(c.mode, c1, c2));
        EXPECT_TRUE(SamePixels(got.get(), Build(steps).get())) << c.background << " " << c.flags;
    }
    // A bottom layer below full density is scaled as it is copied.
    mLayers[0]->mDensity = 90;
    mProject->mBackgroundFlags = 0;
    Block got(AllocBlock(W, H));
    DUMakeDisplayImageToBlock(got.get(), mProject, 1, 1);
    EXPECT_TRUE(SamePixels(got.get(), Build({Copy(mLayers[0], 1), Layer(mLayers[1], 1), Layer(mLayers[2], 1),
                                             Layer(mLayers[3], 1)})
                                          .get()));
}

// Nothing shows behind an opaque bottom layer; where a tile of it holds a translucent pixel
// (an inner tile, the last partial one), or it is laid below full density, the background
// shows through there as when the layers are laid whole.
TEST_F(CompositePieces, BackgroundBehindOpaqueAndTranslucentBottoms)
{
    const Pixel c1 = nPixel::Make(255, 200, 10, 30), c2 = nPixel::Make(255, 5, 90, 250);
    mProject->mBackground1 = c1;
    mProject->mBackground2 = c2;
    struct Case {
        int x, y; // a translucent pixel of the bottom layer, or -1
        int density;
    } const cases[] = {{-1, -1, 255}, {200, 100, 255}, {W - 1, H - 1, 255}, {-1, -1, 254}};
    for (auto const& c : cases) {
        Block bottom = NoiseBlock(W, H, 11);
        if (c.x >= 0)
            bottom->pixels[std::size_t(c.y) * W + c.x] = nPixel::Make(200, 7, 100, 199);
        ASSERT_EQ(mLayers[0]->Compress(bottom.get(), 0, nullptr), 1);
        mLayers[0]->mDensity = c.density;
        for (int mode : {1, 2}) {
            mProject->mBackgroundFlags = mode == 1 ? kModeBackground | kModeChecker : kModeChecker;
            Block got(AllocBlock(W, H));
            DUMakeDisplayImageToBlock(got.get(), mProject, 2, 1);
            Block want = Build({Copy(mLayers[0], 2), Layer(mLayers[1], 2), Layer(mLayers[2], 2),
                                Layer(mLayers[3], 2), Background(mode, c1, c2)});
            EXPECT_TRUE(SamePixels(got.get(), want.get())) << c.x << " " << c.density << " " << mode;
        }
    }
}

// With the cache shrunk to one slab, the tiles come back from the cache file while the
// threads hold what they read; with no slab, every block is read from the file straight
// into the room of the piece. The pixels are those laid from memory.
TEST_F(CompositePieces, FromASmallCacheAsFromMemory)
{
    mProject->mBackgroundFlags = 0;
    Block want(AllocBlock(W, H));
    DUMakeDisplayImageToBlock(want.get(), mProject, 2, 1);
    for (int slabs : {1, 0}) {
        SetCacheMemSize(std::int64_t(kCacheSlotCost) * kCacheSlotsPerSlab * slabs);
        ASSERT_EQ(ResizeCache(), 1);
        ASSERT_EQ(GetCacheStats().mSlots, slabs * kCacheSlotsPerSlab);
        for (int processors : {1, 4}) {
            nOS::nCPUInfo::SetFakeProcessorCount(processors);
            for (int frame : {2, 3, 2}) {
                Block got(AllocBlock(W, H));
                DUMakeDisplayImageToBlock(got.get(), mProject, frame, 1);
                if (frame == 2) {
                    EXPECT_TRUE(SamePixels(got.get(), want.get())) << slabs << " " << processors;
                }
            }
        }
        nOS::nCPUInfo::SetFakeProcessorCount(0);
    }
    EXPECT_GT(GetCacheStats().mFileReads, 0);
}

// A tile whose packed bytes end half way: copied, it comes cleared; blended, it keeps the
// rows it laid; as when the layers are read whole.
TEST_F(CompositePieces, DamagedTileAsLaidLayerByLayer)
{
    mProject->mBackgroundFlags = 0;
    // Tile 13 (second row of tiles) lies under every drawing at frame 2.
    for (int which : {0, 2}) {
        Damage(mLayers[std::size_t(which)], 2, 13);
        Block got(AllocBlock(W, H));
        DUMakeDisplayImageToBlock(got.get(), mProject, 2, 1);
        EXPECT_TRUE(SamePixels(got.get(), Build({Copy(mLayers[0], 2), Layer(mLayers[1], 2), Layer(mLayers[2], 2),
                                                 Layer(mLayers[3], 2)})
                                              .get()))
            << which;
    }
}

// The buffers around the current layer with onion frames, tinted on one side, and the
// checkerboard behind the back picture.
TEST_F(CompositePieces, BuffersWithOnionFramesAsLaidLayerByLayer)
{
    cLayer* cur = mLayers[2];
    cur->mFlags |= 0x2;
    mProject->mCurrentLayer = cur;
    EXPECT_TRUE(mProject->SetCurrentFrame(2));
    ASSERT_EQ(cur->Edit(HImage.page, 2), 1);
    const Pixel c1 = nPixel::Make(255, 200, 10, 30), c2 = nPixel::Make(255, 5, 90, 250);
    mProject->mBackground1 = c1;
    mProject->mBackground2 = c2;
    mProject->mBackgroundFlags = kModeChecker;
    cPanellighttable* lt = cPanellighttable::Pannel();
    for (int k = 0; k < 20; ++k) {
        lt->mFrameOn[k] = k >= 8 && k <= 11;
        lt->mOpacity[k] = 30 + k;
    }
    lt->mGlobalOpacity = 100;
    lt->mActive = 1;
    const Pixel red = nPixel::Make(255, 255, 0, 0);
    auto check = [&](int tinted, int front, int level) {
        lt->mFront = front;
        lt->mPrevColorMode = tinted;
        lt->mPrevColor = red;
        lt->mNextColorMode = 0;
        ASSERT_EQ(DUGenerateDisplay(), 1);
        // The current layer's onion frames: one step before, tinted or not, then two
        // steps on both sides.
        std::vector<Step> onion;
        auto before = [&](int k) {
            return tinted ? Tint(cur, 2 - k, lt->Before(k - 1), lt->ColorBefore(k - 1))
                          : Put(cur, 2 - k, lt->Before(k - 1));
        };
        onion.push_back(before(1));
        onion.push_back(Put(cur, 3, lt->After(0)));
        onion.push_back(before(2));
        onion.push_back(Put(cur, 4, lt->After(1)));
        ASSERT_GT(lt->Before(0), 0.f);
        ASSERT_GT(lt->After(1), 0.f);
        ASSERT_EQ(lt->Before(2), 0.f);
        std::vector<Step> back{Copy(mLayers[0], 2), Layer(mLayers[1], 2)};
        std::vector<Step> over;
        if (front)
            over.insert(over.end(), onion.begin(), onion.end());
        else
            back.insert(back.end(), onion.begin(), onion.end());
        back.push_back(Background(2, c1, c2));
        if (front)
            over.push_back(Layer(mLayers[3], 2));
        else
            over.push_back(Copy(mLayers[3], 2));
        if (front) {
            // The first step laid into a cleared block.
            over.insert(over.begin(), [](RGBABlock* b) { b->Clear(); });
        }
        EXPECT_TRUE(SamePixels(HImage.backBuffer, Build(back).get())) << level << tinted << front;
        EXPECT_TRUE(SamePixels(HImage.frontBuffer, Build(over).get())) << level << tinted << front;
    };
    const nRowIsa::eLevel saved = nRowIsa::Level();
    // Every vector level the processor has lays the same pixels.
    for (nRowIsa::eLevel level : {nRowIsa::kPlain, nRowIsa::kSSE2, nRowIsa::kAVX2})
        for (int tinted = 0; tinted < 2; ++tinted)
            for (int front = 0; front < 2; ++front)
                if (nRowIsa::SetLevel(level))
                    check(tinted, front, level);
    // A tile of a tinted frame changed since the last composite: the new bytes, which end
    // half way, leave the tile out as when the frame is laid whole.
    Damage(cur, 1, 13);
    for (int front = 0; front < 2; ++front)
        check(1, front, saved);
    (void)nRowIsa::SetLevel(saved); // back to the level in use before
}

// Onion frames laid over a picture already in the block (the first step blends): the
// block's pixels are read and kept under them.
TEST_F(CompositePieces, OnionFramesOverAPictureAsLaidLayerByLayer)
{
    cLayer* cur = mLayers[1];
    cur->mFlags |= 0x2;
    cPanellighttable* lt = cPanellighttable::Pannel();
    for (int k = 0; k < 20; ++k) {
        lt->mFrameOn[k] = k == 9 || k == 10;
        lt->mOpacity[k] = 60;
    }
    lt->mGlobalOpacity = 100;
    lt->mActive = 1;
    lt->mFront = 0;
    lt->mPrevColorMode = lt->mNextColorMode = 0;
    Block got = NoiseBlock(W, H, 21);
    EXPECT_EQ(DUBlendPelure(mProject, cur, got.get(), 2, 1), 1);
    Block want = Build({[](RGBABlock* b) { std::memcpy(b->pixels, NoiseBlock(W, H, 21)->pixels, 4 * W * H); },
                        Put(cur, 1, lt->Before(0)), Put(cur, 3, lt->After(0))});
    EXPECT_TRUE(SamePixels(got.get(), want.get()));
}

} // namespace
