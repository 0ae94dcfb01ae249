// The dispatcher's codes: rules, page pixels, packing, script lines, strings,
// images and files.
#include "hostfixture.h"

#include "blend/blendpixels.h"
#include "core/localstring.h"
#include "formats/pngfile.h"
#include "playback/moduleprocs.h"
#include "formats/deeppack.h"

#include <atomic>
#include <fstream>

using Dispatcher = HostTest;

namespace {

// Spreads the low 16 bits of n over two channels, so a pixel tells where it came from: P(919)
// holds 151 and 3, as 919 = 3 * 256 + 151. Values repeat after 65536. Alpha 255 keeps every result
// different from a cleared pixel.
Pixel P(int n)
{
    return nPixel::Make(255, n & 0xff, (n >> 8) & 0xff, 7);
}

} // namespace

TEST_F(Dispatcher, UnknownCodesAndFixedAnswers)
{
    FakeRecord r;
    EXPECT_EQ(r.Call(999, {}), 0);
    EXPECT_EQ(r.Call(kPIReqCmd, {7, 1}), 0);
    EXPECT_EQ(r.Call(kPIOpenFont, {1, 2, 3}), 0);
    EXPECT_EQ(r.Call(kPIDDBlit, {}), 1);
    EXPECT_EQ(VLPICallBack(r.Filter(), kPIDDBlit, nullptr), 1);
    // A warning without arguments or without a filter answers 0 and records nothing, which the
    // comparison below proves by finding "seen" alone.
    EXPECT_EQ(VLPICallBack(r.Filter(), kPIWarning, nullptr), 0);
    EXPECT_EQ(VLPICallBack(nullptr, kPIWarning, nullptr), 0);
    EXPECT_EQ(r.Call(kPIWarning, {Word("seen")}), 0);
    EXPECT_EQ(warnings, std::vector<std::string>{"seen"});
}

TEST_F(Dispatcher, OnlyThreadSafeCodesDuringAMultiThreadedJob)
{
    // The worker is passed as a plain function address, so its lambda can capture nothing and
    // reaches the record and the counters through statics. The counters are atomic because several
    // threads may add at once, and they are set to zero here because statics keep their values if
    // the test is repeated.
    static FakeRecord* record;
    static std::atomic<int> warned, packed;
    FakeRecord r;
    record = &r;
    warned = 0;
    packed = 0;
    PIWorker worker = [](void*, int first, int last, void*) {
        // Both ends are included, so the range 0 to 7 makes eight passes however it is divided
        // among the threads.
        for (int i = first; i <= last; ++i) {
            char const* text = "from a worker";
            intptr_t warn[4] = {reinterpret_cast<intptr_t>(text)};
            warned += int(VLPICallBack(record->Filter(), kPIWarning, warn) != 0);
            Pixel src[4] = {1, 1, 1, 1};
            signed char out[32];
            intptr_t pack[4] = {reinterpret_cast<intptr_t>(src), reinterpret_cast<intptr_t>(out), 4};
            // Four equal pixels pack into one control byte and one 4-byte pixel, hence 5. Any
            // other answer, such as a refusal, would leave the count below 8.
            packed += int(VLPICallBack(record->Filter(), kPIPackRLE, pack) == 5);
        }
        return 0;
    };
    EXPECT_EQ(r.Call(kPIRunMultiThread, {reinterpret_cast<intptr_t>(worker), 0, 7, 0}), 0);
    EXPECT_EQ(packed, 8);
    EXPECT_EQ(warned, 0);
    EXPECT_TRUE(warnings.empty());
    // The mark of a running job must be gone afterwards, or later calls on this record would still
    // be limited to the thread-safe codes.
    EXPECT_EQ(r.info->multithread, 0);
}

TEST_F(Dispatcher, AQuitRequestStopsLongWork)
{
    FakeRecord r;
    EXPECT_EQ(r.Call(kPIWorkTrace, {1, 10}), 0);
    EXPECT_EQ(UserStop(), 0);
    NeedConfirmQuit(true);
    // The same call as before the quit request, so the change from 0 to 1 comes from the request
    // alone.
    EXPECT_EQ(r.Call(kPIWorkTrace, {1, 10}), 1);
    EXPECT_EQ(UserStop(), 1);
}

TEST_F(Dispatcher, SendCmdCopiesTheReplyWithinItsBuffer)
{
    FakeRecord r;
    EXPECT_EQ(r.Call(kPISendCmd, {Word("vl_nop hello")}), 0);
    char reply[8];
    std::memset(reply, 'z', sizeof reply);
    // The answer counts the closing zero: "hello" gives 5 + 1 = 6, and the empty reply below gives
    // 1.
    EXPECT_EQ(r.Call(kPISendCmd, {Word("vl_nop hello"), Word(reply), sizeof reply}), 6);
    EXPECT_STREQ(reply, "hello");
    EXPECT_EQ(r.Call(kPISendCmd, {Word("vl_nop"), Word(reply), sizeof reply}), 1);
    EXPECT_STREQ(reply, "");
    // A longer reply is cut to the buffer: never written past it.
    char small[6] = {'a', 'a', 'a', 'a', 'a', 'a'};
    char guard = 'g';
    // The size passed is 5 although the array holds 6, so four characters and the zero fit and the
    // sixth byte must keep its 'a'.
    EXPECT_EQ(r.Call(kPISendCmd, {Word("vl_nop 123456789"), Word(small), 5}), 5);
    EXPECT_STREQ(small, "1234");
    EXPECT_EQ(small[5], 'a');
    EXPECT_EQ(guard, 'g');
    // Without a size nothing is copied.
    EXPECT_EQ(r.Call(kPISendCmd, {Word("vl_nop x"), Word(reply), 0}), 0);
}

TEST_F(Dispatcher, WriteLayerDataClipsToThePageAndTheWorkRectangle)
{
    FakeRecord r;
    // A row is 20 pixels plus the modulo of 1, so the stride is 21.
    std::vector<Pixel> buffer(21 * 11);
    for (int j = 0; j < 11; ++j)
        for (int i = 0; i < 21; ++i)
            buffer[std::size_t(j * 21 + i)] = P(j * 100 + i);
    mPage->Clear();
    // (-5, 0) size 20 x 10, modulo 1: buffer columns 5 to 19 into page columns 0 to 14.
    EXPECT_EQ(r.Call(kPIWriteLayerData, {Word(buffer.data()), -5, 0, 20, 10, 1, 0}), 1);
    EXPECT_EQ(mPage->pixels[0], P(5));
    EXPECT_EQ(mPage->pixels[14], P(19));
    EXPECT_EQ(mPage->pixels[15], 0u);
    // Page column 14 comes from buffer column 14 + 5 = 19, and row 9 from row 9: 9 * 100 + 19 =
    // 919.
    EXPECT_EQ(mPage->pixels[9 * W + 14], P(919));
    EXPECT_EQ(mPage->pixels[10 * W], 0u);
    // The reported change is the clipped area, 15 columns wide, not the 20 asked for.
    EXPECT_EQ(changed.back(), (std::vector<int>{0, 0, 15, 10}));

    // Work rectangle (10, 10, 19, 19): 10 x 10 pixels from buffer row 10, column 10.
    std::vector<Pixel> big(101 * 101);
    for (int j = 0; j < 101; ++j)
        for (int i = 0; i < 101; ++i)
            big[std::size_t(j * 101 + i)] = P(j * 1000 + i + 1);
    mPage->Clear();
    r.Filter()->x0 = 10;
    r.Filter()->y0 = 10;
    // The far edges belong to the rectangle: 10 to 19 is ten columns, so 10 * 10 = 100 pixels are
    // written.
    r.Filter()->x1 = 19;
    r.Filter()->y1 = 19;
    EXPECT_EQ(r.Call(kPIWriteLayerData, {Word(big.data()), 0, 0, 100, 100, 1, 0}), 1);
    int written = 0;
    for (int k = 0; k < W * H; ++k)
        written += mPage->pixels[k] != 0;
    EXPECT_EQ(written, 100);
    // The rectangle limits what is written but does not move the picture: with the place at (0,
    // 0), page pixel (10, 10) still takes buffer row 10, column 10.
    EXPECT_EQ(mPage->pixels[10 * W + 10], P(10 * 1000 + 10 + 1));
    EXPECT_EQ(mPage->pixels[19 * W + 19], P(19 * 1000 + 19 + 1));
    // Wholly outside: nothing.
    EXPECT_EQ(r.Call(kPIWriteLayerData, {Word(big.data()), 50, 50, 10, 10, 0, 0}), 0);
}

TEST_F(Dispatcher, ReadLayerDataKeepsTheBufferGeometry)
{
    FakeRecord r;
    for (int k = 0; k < W * H; ++k)
        mPage->pixels[k] = P(k);
    // The stride is 10 + 2 = 12, and the filler shows which cells the call left alone.
    std::vector<Pixel> buffer(12 * 4, 0xdeadbeef);
    // (-2, 97) size 10 x 4, modulo 2: rows 97 to 99, columns 0 to 7.
    EXPECT_EQ(r.Call(kPIReadLayerData, {Word(buffer.data()), -2, 97, 10, 4, 2, 0}), 1);
    // Buffer columns 0 and 1 stand for page columns -2 and -1, so they are skipped rather than
    // closed up; buffer column 9 is page column 7.
    EXPECT_EQ(buffer[0], 0xdeadbeefu);
    EXPECT_EQ(buffer[2], P(97 * W));
    EXPECT_EQ(buffer[9], P(97 * W + 7));
    EXPECT_EQ(buffer[12 + 2], P(98 * W));
    EXPECT_EQ(buffer[36 + 2], 0xdeadbeefu); // past the page: untouched
    EXPECT_EQ(r.Call(kPIReadLayerData, {Word(buffer.data()), 0, 0, 2, 2, 0, -2}), 1); // undo image
    // The composites above and below the layer only while the display holds them.
    EXPECT_EQ(r.Call(kPIReadLayerData, {Word(buffer.data()), 0, 0, 2, 2, 0, 1}), 0);
    EXPECT_EQ(r.Call(kPIReadLayerData, {Word(buffer.data()), 0, 0, 2, 2, 0, 3}), 0);
    EXPECT_EQ(r.Call(kPIReadLayerData, {Word(buffer.data()), 0, 0, 2, 2, 0, 9}), 0);
}

TEST_F(Dispatcher, RunLengthPacking)
{
    FakeRecord r;
    Pixel const p = P(1), q = P(2), rr = P(3);
    signed char bytes[14];
    // Control byte 1 announces 1 + 1 = 2 pixels stored one by one. 0xFE is -2 as a signed byte and
    // announces one pixel repeated 1 + 2 = 3 times. That makes 5 pixels from 1 + 8 + 1 + 4 = 14
    // bytes, and the sixth output pixel must keep its 99.
    bytes[0] = 0x01;
    std::memcpy(bytes + 1, &p, 4);
    std::memcpy(bytes + 5, &q, 4);
    bytes[9] = static_cast<signed char>(0xFE);
    std::memcpy(bytes + 10, &rr, 4);
    Pixel out[6] = {0, 0, 0, 0, 0, 99};
    EXPECT_EQ(r.Call(kPIUnpackRLE, {Word(bytes), Word(out), 5}), 14);
    EXPECT_EQ(std::vector<Pixel>(out, out + 6), (std::vector<Pixel>{p, q, rr, rr, rr, 99}));

    // A run longer than the count stops at the count.
    signed char run[6] = {static_cast<signed char>(0x80), -9};
    std::memcpy(run + 2, &p, 4);
    Pixel few[3] = {0, 0, 42};
    // The header takes two bytes here, so 2 + 4 = 6 bytes are consumed. The answer covers the
    // whole packet even though only two pixels are delivered, and the third stays 42.
    EXPECT_EQ(r.Call(kPIUnpackRLE, {Word(run), Word(few), 2}), 6);
    EXPECT_EQ(few[2], 42u);

    // Packing and unpacking are each other's inverse.
    Pixel src[9] = {p, p, p, q, rr, q, q, q, q};
    signed char packed[64];
    // The source mixes a run of three, two single pixels and a run of four, so both kinds of
    // packet can occur. Packing answers the bytes written and unpacking the bytes read, and the
    // two must agree.
    intptr_t const n = r.Call(kPIPackRLE, {Word(src), Word(packed), 9});
    EXPECT_EQ(n, DeepPack(src, packed, 9));
    Pixel back[9] = {};
    EXPECT_EQ(r.Call(kPIUnpackRLE, {Word(packed), Word(back), 9}), n);
    EXPECT_EQ(std::vector<Pixel>(back, back + 9), std::vector<Pixel>(src, src + 9));
}

TEST_F(Dispatcher, BlendRunsByMode)
{
    FakeRecord r;
    Pixel const base[2] = {nPixel::Make(255, 100, 50, 20), nPixel::Make(128, 60, 10, 0)};
    Pixel const layer[2] = {nPixel::Make(128, 60, 60, 60), nPixel::Make(255, 10, 200, 30)};
    // Works out the expected pixels by running the row function itself on a copy of the base, so
    // the test checks which function a mode selects and not the arithmetic of the blend.
    auto expect = [&](void (*row)(Pixel const*, Pixel*, int)) {
        Pixel e[2] = {base[0], base[1]};
        row(layer, e, 2);
        return std::vector<Pixel>(e, e + 2);
    };
    Pixel dst[2];
    // The added 65536 does not change the choice: mode 1 still means adding.
    r.Call(kPIColorBlendMode, {Word(base), Word(layer), Word(dst), 2, 1 + 65536});
    EXPECT_EQ(std::vector<Pixel>(dst, dst + 2), expect(BlendPixels_Add));
    r.Call(kPIColorBlendMode, {Word(base), Word(layer), Word(dst), 2, 12});
    EXPECT_EQ(std::vector<Pixel>(dst, dst + 2), expect(BlendPixels_Blend));
    r.Call(kPIColorBlendMode, {Word(base), Word(layer), Word(dst), 2, 9});
    EXPECT_EQ(std::vector<Pixel>(dst, dst + 2), expect(BlendPixels_Erase));
}

TEST_F(Dispatcher, StringServices)
{
    FakeRecord r;
    EXPECT_EQ(r.Call(kPIWriteUserString, {Word("Sec"), Word("k"), Word("v\xc3\xa9")}), 1);
    char buffer[16];
    // The answer counts bytes without the closing zero, unlike kPISendCmd: one for the v and two
    // for the accented letter.
    EXPECT_EQ(r.Call(kPIReadUserString, {Word("Sec"), Word("k"), Word(buffer), Word("d"), 16}), 3);
    EXPECT_STREQ(buffer, "v\xc3\xa9");
    // A buffer too small for the last character keeps a whole one.
    EXPECT_EQ(r.Call(kPIReadUserString, {Word("Sec"), Word("k"), Word(buffer), Word("d"), 3}), 1);
    EXPECT_STREQ(buffer, "v");
    EXPECT_EQ(r.Call(kPIReadUserString, {Word("Sec"), Word("none"), Word(buffer), Word("dflt"), 16}), 4);
    EXPECT_STREQ(buffer, "dflt");
    EXPECT_EQ(r.Call(kPIReadUserString, {Word("Sec"), Word("k"), 0, Word("d"), 16}), 0);
    // Without a current project there are no project strings.
    EXPECT_EQ(r.Call(kPIWriteProjectString, {Word("Sec"), Word("k"), Word("v")}), 0);
}

TEST_F(Dispatcher, ReadImageAnswersItsSize)
{
    FakeRecord r;
    std::unique_ptr<RGBABlock, BlockFree> picture(AllocBlock(640, 480));
    picture->Fill(nPixel::Make(255, 1, 2, 3));
    std::string const path = mFolder / "picture.png";
    ASSERT_NE(SavePNG32(path.c_str(), picture.get()), 0);
    // Width and height share one number, the width above the low 16 bits: 640 * 65536 + 480 =
    // 41943520. Without a buffer only the size is asked for.
    EXPECT_EQ(r.Call(kPIReadImage, {Word(path.c_str()), 0, 0, 0}), 640 * 65536 + 480);
    std::vector<Pixel> pixels(64 * 32, 0);
    // The picture is scaled into 64 x 32, yet the answer is still the size of the file. The last
    // pixel shows that the buffer was filled to its end.
    EXPECT_EQ(r.Call(kPIReadImage, {Word(path.c_str()), Word(pixels.data()), 64, 32}), 640 * 65536 + 480);
    EXPECT_EQ(pixels[64 * 32 - 1], nPixel::Make(255, 1, 2, 3));
    EXPECT_EQ(r.Call(kPIReadImage, {Word((mFolder / "missing.png").c_str()), 0, 0, 0}), 0);
}

TEST_F(Dispatcher, LocalisationFilesBesideThePlugIn)
{
    // Mounted from <folder>/A/B/p.bundle: the name, then <folder>/A/B/name,
    // then <folder>/A/name.
    FakeRecord r;
    std::filesystem::create_directories(mFolder / "A/B");
    // Only the path is set; no bundle exists on disk. The text file lies in A, so the search has
    // to reach its last place to find it.
    std::snprintf(r.info->path, sizeof r.info->path, "%s", (mFolder / "A/B/p.bundle").c_str());
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // next call opens it.
    std::ofstream(mFolder / "A/texts.loc") << "$7 \"seven\"\n";
    intptr_t const table = r.Call(kPIOpenLocalFile, {Word("texts.loc"), 0});
    ASSERT_NE(table, 0);
    EXPECT_STREQ(reinterpret_cast<char const*>(r.Call(kPIGetLocalString, {table, 7})), "seven");
    EXPECT_EQ(r.Call(kPICloseLocalFile, {table}), 0);
    EXPECT_EQ(r.Call(kPIOpenLocalFile, {Word("absent.loc"), 0}), 0);
}

TEST_F(Dispatcher, BlocksAndPixelConversions)
{
    FakeRecord r;
    // Blocks come back as plain addresses and have to be returned through kPIFreeBlock, as at the
    // end of this test.
    auto* block = reinterpret_cast<RGBABlock*>(r.Call(kPIAllocBlock, {8, 4, 0}));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->width, 8);
    EXPECT_EQ(block->pixels[31], 0u);
    EXPECT_EQ(r.Call(kPIAllocBlock, {0, 4, 0}), 0);
    auto* big = reinterpret_cast<RGBABlock*>(r.Call(kPIAllocBlock, {16, 8, 1}));
    ASSERT_NE(big, nullptr);
    big->Fill(nPixel::Make(255, 9, 9, 9));
    // The source comes first and the target second: the smaller block takes the colour of the
    // larger one.
    EXPECT_EQ(r.Call(kPIBlockCmd, {kPIBlockStretch, Word(big), Word(block)}), 1);
    EXPECT_EQ(block->pixels[0], nPixel::Make(255, 9, 9, 9));
    EXPECT_EQ(r.Call(kPIBlockCmd, {kPIBlockBlur, Word(block), 65536, 65536, 1}), 1);
    EXPECT_EQ(r.Call(kPIBlockCmd, {9, Word(block)}), 0);
    Pixel straight[1] = {nPixel::Make(128, 200, 100, 50)};
    Pixel pre[1];
    EXPECT_EQ(r.Call(kPIPixelCmd, {kPIRGBAPremultiply, Word(straight), Word(pre), 1}), 1);
    // 200 * 128 / 255 = 100.39, stored as 100.
    EXPECT_EQ(nPixel::Red(pre[0]), 100u);
    EXPECT_EQ(r.Call(kPIPixelCmd, {7, Word(straight), Word(pre), 1}), 0);
    EXPECT_EQ(r.Call(kPIFreeBlock, {Word(big)}), 0);
    EXPECT_EQ(r.Call(kPIFreeBlock, {Word(block)}), 0);
}
