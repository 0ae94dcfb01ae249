// The proxy frame store: slot sizes, slot order, conversions and failures.
#include "playback/proxyfile.h"
#include "platform/fastsavedir.h"
#include "raster/colourspace.h"
#include "tests/project/packfixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <string>
#include <sys/resource.h>

namespace {

class Store : public ::testing::Test {
protected:
    void SetUp() override { SetFastSaveDir(nullptr); } // the folder of TMPDIR
    void TearDown() override
    {
        IO_ProxyField::Mode(IO_ProxyField::kYUV);
        IO_ProxyField::sgSize = 1;
        SetFastSaveDir(nullptr);
    }
    std::unique_ptr<IO_ProxyField> Make(int w, int h, int order, IO_ProxyField::eMode mode)
    {
        IO_ProxyField::Mode(mode);
        return std::make_unique<IO_ProxyField>(w, h, nField::eFieldOrder(order), 25.0, 1.0);
    }
    // A picture whose rows and columns tell each other apart.
    static Block Ramp(int w, int h)
    {
        Block b(AllocBlock(w, h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                b->pixels[y * w + x] = nPixel::Make(255, x & 0xff, y & 0xff, (x + y) & 0xff);
        return b;
    }
    TempFolder mFolder;
    ScopedEnv mTmp{"TMPDIR", mFolder.Path().c_str()};
};

} // namespace

TEST_F(Store, SlotsHoldOneRowMoreInWholeBlocks)
{
    struct Case {
        int w, h, order;
        IO_ProxyField::eMode mode;
        long long slot;
    };
    for (Case c : {Case{101, 75, 0, IO_ProxyField::kYUV, 15872}, Case{101, 75, 1, IO_ProxyField::kYUVAlpha, 12288},
                   Case{720, 576, 0, IO_ProxyField::kYUVAlpha, 1246720}, Case{3, 2, 0, IO_ProxyField::kRGBA, 512}}) {
        EXPECT_EQ(Make(c.w, c.h, c.order, c.mode)->SlotBytes(), c.slot) << c.w << " x " << c.h;
    }
}

TEST_F(Store, SlotsAreGivenEightPositionsAhead)
{
    auto store = Make(101, 75, 0, IO_ProxyField::kYUV);
    Block frame = Ramp(101, 75);
    EXPECT_EQ(store->PutFrame(10, frame.get()), 1);
    EXPECT_EQ(store->PutFrame(3, frame.get()), 1);
    for (int f = 10; f <= 17; ++f)
        EXPECT_EQ(store->Slot(f), f - 10);
    for (int f = 3; f <= 9; ++f)
        EXPECT_EQ(store->Slot(f), f + 5);
    EXPECT_EQ(store->Slot(18), -1);
    // Frames stored in another order keep the slots of their run.
    auto ordered = Make(101, 75, 0, IO_ProxyField::kYUV);
    for (int f : {0, 5, 2, 7})
        ASSERT_TRUE(ordered->PutFrame(f, frame.get()));
    for (int f : {0, 2, 5, 7})
        EXPECT_EQ(ordered->Slot(f), f);
    EXPECT_NE(ordered->GetFrame(5), nullptr);
    EXPECT_NE(ordered->GetFrame(8), nullptr);  // given a slot with frame 7, never written
    EXPECT_EQ(ordered->GetFrame(15), nullptr); // no slot
    EXPECT_EQ(ordered->GetFrame(-1), nullptr);
    EXPECT_EQ(ordered->PutFrame(1, nullptr), 0);
    EXPECT_FALSE(ordered->Error());
}

TEST_F(Store, FramesComeBackAsStored)
{
    // 32-bit pixels, odd height: every row, the last one included, is kept.
    auto store = Make(6, 5, 0, IO_ProxyField::kRGBA);
    Block frame = Ramp(6, 5);
    ASSERT_TRUE(store->PutFrame(0, frame.get()));
    VideoBlock* v = store->GetFrame(0);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->width, 6);
    EXPECT_EQ(v->height, 5);
    EXPECT_EQ(v->fieldMode, 0);
    EXPECT_EQ(v->pixelFormat, 0);
    EXPECT_EQ(std::memcmp(v->frame, frame->pixels, 6 * 5 * 4), 0);

    // YUV with alpha: the alpha rows follow the pixel rows, straight alpha.
    auto alpha = Make(4, 2, 0, IO_ProxyField::kYUVAlpha);
    Block glass(AllocBlock(4, 2));
    glass->Fill(nPixel::Make(128, 64, 32, 16));
    ASSERT_TRUE(alpha->PutFrame(0, glass.get()));
    v = alpha->GetFrame(0);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->pixelFormat, 1);
    EXPECT_EQ(v->alpha, v->frame + v->rowBytes * 2);
    EXPECT_EQ(v->alpha[0], 128);
    Pixel straight[4];
    UnmultiplyRGBA(glass->pixels, straight, 4);
    unsigned char yuv[8];
    RGBAToYUV(straight, yuv, 4);
    EXPECT_EQ(std::memcmp(v->frame, yuv, 8), 0);

    // A bigger source is scaled to the store's size first.
    IO_ProxyField::sgSize = 2;
    auto half = Make(12, 10, 0, IO_ProxyField::kRGBA);
    EXPECT_EQ(half->StoredWidth(), 6);
    ASSERT_TRUE(half->PutFrame(0, Ramp(12, 10).get()));
    v = half->GetFrame(0);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->width, 6);
    EXPECT_EQ(v->height, 5);
}

TEST_F(Store, BytesPastTheConvertedPixelsStayNeutral)
{
    // YUV rows of a width that is no multiple of 4 and the spare row: what the pixels
    // do not fill reads back as 128.
    auto store = Make(5, 2, 0, IO_ProxyField::kYUV);
    ASSERT_TRUE(store->PutFrame(0, Ramp(5, 2).get()));
    VideoBlock* v = store->GetFrame(0);
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->rowBytes, 16);
    for (int row = 0; row < 3; ++row)
        for (int b = row < 2 ? 8 : 0; b < 16; ++b)
            EXPECT_EQ(v->frame[row * 16 + b], 128) << row << " " << b;
}

TEST_F(Store, FieldsTakeTwoSlotsAndNeedBoth)
{
    auto store = Make(8, 6, 2, IO_ProxyField::kRGBA);
    Block frame = Ramp(8, 6);
    ASSERT_TRUE(store->PutFrame(0, frame.get()));
    // Positions 0 to 7 hold frames 0 to 3; frame 3 has both, frame 4 none.
    VideoBlock* v = store->GetFrame(3);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->fieldMode, 3);
    EXPECT_EQ(store->GetFrame(4), nullptr);
    v = store->GetFrame(0);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->field2, v->field1 + store->SlotBytes());
    // Upper field first: field 1 holds rows 0, 2, 4 and field 2 rows 1, 3, 5.
    auto const* f1 = reinterpret_cast<Pixel const*>(v->field1);
    auto const* f2 = reinterpret_cast<Pixel const*>(v->field2);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(f1[r * 8 + 1], frame->pixels[(2 * r) * 8 + 1]) << r;
        EXPECT_EQ(f2[r * 8 + 1], frame->pixels[(2 * r + 1) * 8 + 1]) << r;
    }
}

TEST_F(Store, FileHasNoNameAndFailuresLast)
{
    SetFastSaveDir(mFolder.Path().c_str());
    auto store = Make(64, 64, 0, IO_ProxyField::kRGBA);
    ASSERT_FALSE(store->Error());
    int names = 0;
    if (DIR* d = opendir(mFolder.Path().c_str())) {
        while (dirent* e = readdir(d))
            names += e->d_name[0] != '.';
        closedir(d);
    }
    EXPECT_EQ(names, 0);

    // A write the system refuses (file size limit) sets the error for good.
    Block frame = Ramp(64, 64);
    ASSERT_TRUE(store->PutFrame(0, frame.get()));
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    EXPECT_EQ(store->PutFrame(100, frame.get()), 1);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_TRUE(store->Error());
    EXPECT_EQ(store->PutFrame(0, frame.get()), 0);
    EXPECT_EQ(store->GetFrame(0), nullptr);
}
