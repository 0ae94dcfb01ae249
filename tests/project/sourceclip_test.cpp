/*
 * Exercises clips, which map a range of source frames onto a number of target frames, together
 * with the sequences whose images link to them and the project chunk that lists them. Most tests
 * build a scripted source with Fake, wrap it with Clip, and draw either straight through the clip
 * or through a cPackAnim made from its first link. Source frames carry their number in the red
 * channel, so a drawn pixel tells which frame it came from. Clips sit in one process-wide list, so
 * tests compare its length with a starting count and the fixture empties it afterwards.
 */
#include "project/sourceclip.h"

#include "core/array.h"
#include "core/filememory.h"
#include "core/fiofile.h"
#include "core/mbstring.h"
#include "packfixture.h"
#include "project/moviesequence.h"
#include "project/cliplist.h"
#include "project/packanim.h"
#include "project/packimage.h"
#include "raster/blockcopy.h"
#include "tests/support/savebreakpoll.h"

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <iterator>
#include <string>
#include <vector>

namespace {

using nPixel::Make;
using Bytes = std::vector<unsigned char>;

// Source frame k is a solid block of red k * 10, or with noise set a picture
// whose every pixel differs (its own for each frame); reads are counted.
struct FakeSource {
    // Embedded rather than pointed to, so that clip and source share one allocation; mUser leads
    // from the sequence back to this struct.
    MovieSequence seq;
    // Counts successful reads only: a refused frame number returns before the increment.
    int reads = 0;
    int frames = 0;
    bool noise = false;
};

// Returns 1 when the block was filled and 0 for a frame outside the source. The limit is looked up
// at each call, so a test can lower frames on a live clip to make its reads fail.
int ReadFake(MovieSequence* s, int n, RGBABlock* block)
{
    FakeSource* f = static_cast<FakeSource*>(s->mUser);
    if (n < 0 || n >= f->frames)
        return 0;
    ++f->reads;
    if (!f->noise) {
        block->Fill(Make(255, unsigned(n * 10), 0, 0));
        return 1;
    }
    // The odd multiplier gives each frame number its own seed, and unsigned arithmetic makes the
    // overflow wrap in a defined way, so a frame reads the same every time.
    unsigned r = 2654435761u * unsigned(n + 1);
    for (int i = 0; i < block->width * block->height; ++i) {
        r = r * 1103515245u + 12345u;
        // The lowest byte of r is left out because the low bits of such a generator repeat after
        // short periods.
        block->pixels[i] = Make(255, (r >> 8) & 0xff, (r >> 16) & 0xff, (r >> 24) & 0xff);
    }
    return 1;
}

// Frees the whole FakeSource, with the sequence passed in being part of it, so neither may be
// touched after the close.
void CloseFake(MovieSequence* s)
{
    delete static_cast<FakeSource*>(s->mUser);
}

// The tests do not delete the result themselves: it is released through mClose, so a test may use
// f only while its clip is alive.
FakeSource* Fake(int w, int h, int frames)
{
    FakeSource* f = new FakeSource;
    f->frames = frames;
    f->seq.mWidth = w;
    f->seq.mHeight = h;
    f->seq.mFrameCount = frames;
    f->seq.mUser = f;
    // A lambda without captures converts to the plain function pointer; it also turns ReadFake's 0
    // or 1 into the cFrameRead that the sequence reports.
    f->seq.mRead = [](MovieSequence* s, int n, RGBABlock* b) { return cFrameRead::Of(ReadFake(s, n, b) != 0); };
    f->seq.mClose = CloseFake;
    return f;
}

// The clip spans the whole source, frames 0 to frames - 1, and spreads it over count clip frames.
// The numbers so and to are the field orders of source and target, 0 standing for no fields.
cPackAnimParent* Clip(FakeSource* f, int srcW, int srcH, int so, int dstW, int dstH, int to, int count,
                      bool interpolate = false, eAlphaMode alpha = Guess, int angle = 0)
{
    return new cPackAnimParent(&f->seq, alpha, 0, f->frames - 1, srcW, srcH, nField::eFieldOrder(so), dstW, dstH,
                               nField::eFieldOrder(to), count, interpolate, angle);
}

// Pixels are stored row after row without padding, hence y * width + x.
unsigned RedAt(RGBABlock const* b, int x, int y)
{
    return nPixel::Red(b->pixels[y * b->width + x]);
}

class SourceClip : public PackTest {
protected:
    void TearDown() override
    {
        // Clips that no sequence refers to stay in the list after a test, so they are dropped
        // here, before the base fixture is torn down.
        cPackAnimParent::DeleteList();
        PackTest::TearDown();
    }
};

TEST_F(SourceClip, RetimingPicksSourceFrames)
{
    struct Case {
        int S, C;
        std::vector<int> shown;
    };
    // The tables fit n * (S - 1) / (C - 1) rounded to the nearest frame, so the first and last
    // source frames are both shown. For 10 over 5 the positions are 0, 2.25, 4.5, 6.75 and 9,
    // giving 0, 2, 4, 7, 9. A single clip frame shows frame 0.
    const Case cases[] = {
        {10, 5, {0, 2, 4, 7, 9}},
        {3, 6, {0, 0, 1, 1, 2, 2}},
        {4, 4, {0, 1, 2, 3}},
        {5, 1, {0}},
    };
    for (const Case& c : cases) {
        FakeSource* f = Fake(8, 4, c.S);
        cPackAnimParent* clip = Clip(f, 8, 4, 0, 8, 4, 0, c.C);
        Block dst(AllocBlock(8, 4));
        for (int n = 0; n < c.C; ++n) {
            ASSERT_EQ(clip->GetImage(n, dst.get(), -1), 1);
            EXPECT_EQ(RedAt(dst.get(), 3, 2), unsigned(c.shown[n] * 10)) << c.S << " over " << c.C << " frame " << n;
        }
        // consecutive frames showing one source frame read it once
        int distinct = 1;
        // Counts changes along the table: 0, 0, 1, 1, 2, 2 gives 1 + 2 = 3 reads for six draws.
        for (std::size_t i = 1; i < c.shown.size(); ++i)
            distinct += c.shown[i] != c.shown[i - 1];
        EXPECT_EQ(f->reads, distinct);
    }
}

TEST_F(SourceClip, FieldsComeFromTheirOwnSourceFrames)
{
    // 4 frames without fields onto 2 frames of the first field on odd rows: each clip frame
    // takes its two fields from two source frames.
    FakeSource* f = Fake(8, 4, 4);
    cPackAnimParent* clip = Clip(f, 8, 4, 0, 8, 4, 1, 2);
    Block dst(AllocBlock(8, 4));
    for (int n = 0; n < 2; ++n) {
        ASSERT_EQ(clip->GetImage(n, dst.get(), -1), 1);
        // Odd rows hold the first field and take source frame 2n, even rows take 2n + 1. For n =
        // 1, row 1 is red 20 and row 0 is red 30.
        for (int y = 0; y < 4; ++y)
            EXPECT_EQ(RedAt(dst.get(), 4, y), unsigned((2 * n + (y % 2 ? 0 : 1)) * 10)) << n << " row " << y;
    }
}

TEST_F(SourceClip, PlacementAndMargins)
{
    // margin is the pixel expected outside the picture and y0 its first row. A 4x2 picture centred
    // in 8x6 starts at column (8 - 4) / 2 = 2 and row (6 - 2) / 2 = 2; with opposite field orders
    // it moves down one row, to 3, so that its rows change parity.
    struct Case {
        const char* what;
        int so, to;
        eAlphaMode alpha;
        int opacity;
        Pixel margin;
        int y0;
    };
    const Pixel blue = Make(255, 0, 0, 255);
    // An opacity of -1 copies and overwrites the margins, with clear pixels or, under NoAlpha,
    // with opaque black. An opacity of 0 or more blends, and the blue underneath must survive
    // there.
    const Case cases[] = {
        {"copy", 0, 0, Guess, -1, 0, 2},
        {"copy without alpha", 0, 0, NoAlpha, -1, Make(255, 0, 0, 0), 2},
        {"blend leaves margins", 0, 0, Guess, 255, blue, 2},
        {"field orders differ: odd line", 1, 2, Guess, -1, 0, 3},
    };
    for (const Case& c : cases) {
        FakeSource* f = Fake(4, 2, 2);
        cPackAnimParent* clip = Clip(f, 4, 2, c.so, 8, 6, c.to, 2, false, c.alpha);
        Block dst = SolidBlock(8, 6, blue);
        ASSERT_EQ(clip->GetImage(1, dst.get(), c.opacity), 1) << c.what;
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x) {
                const bool inside = x >= 2 && x < 6 && y >= c.y0 && y < c.y0 + 2;
                if (!inside) {
                    EXPECT_EQ(dst->pixels[y * 8 + x], c.margin) << c.what << " " << x << "," << y;
                }
            }
        if (c.to == 0) {
            EXPECT_EQ(dst->pixels[c.y0 * 8 + 3], Make(255, 10, 0, 0)) << c.what;
        }
    }
}

TEST_F(SourceClip, InterpolateAndFade)
{
    FakeSource* f = Fake(4, 4, 3);
    cPackAnimParent* clip = Clip(f, 4, 4, 0, 4, 4, 0, 6, true);
    ASSERT_TRUE(clip->mInterpolate);
    // The first argument identifies the result and the next two are a span of source time, in
    // which frame k covers k to k + 1. Here half of red 0 and half of red 10 make 5.
    RGBABlock* r = clip->Interpolate(100, 0.5, 1.5, nField::kFrame); // frames 0 and 1, half each
    ASSERT_NE(r, nullptr);
    EXPECT_NEAR(int(nPixel::Red(r->pixels[5])), 5, 1);
    const int reads = f->reads;
    // The same number gives back the same block without another read, which is why the
    // calculations below use fresh numbers.
    EXPECT_EQ(clip->Interpolate(100, 0.5, 1.5, nField::kFrame), r); // computed once
    EXPECT_EQ(f->reads, reads);
    r = clip->Interpolate(101, 1.2, 1.7, nField::kFrame); // inside one frame
    EXPECT_EQ(nPixel::Red(r->pixels[0]), 10u);
    // The span takes in each frame whole, so the mean is (0 + 10 + 20) / 3 = 10.
    r = clip->Interpolate(102, 0.0, 3.0, nField::kFrame); // all three, a third each
    EXPECT_NEAR(int(nPixel::Red(r->pixels[0])), 10, 1);
    r = clip->Fade(103, 2.0, nField::kFrame);
    EXPECT_EQ(nPixel::Red(r->pixels[0]), 20u);
    // Fade mixes the two frames around a position: 0.75 * 10 + 0.25 * 20 = 12.5, and the tolerance
    // admits either rounding.
    r = clip->Fade(104, 1.25, nField::kFrame);
    EXPECT_NEAR(int(nPixel::Red(r->pixels[0])), 12, 1);

    // a frame that cannot be read fails, and is not handed out later as a result
    f->frames = 1;
    EXPECT_EQ(clip->Interpolate(105, 1.5, 2.5, nField::kFrame), nullptr);
    f->frames = 3;
    // Number 105 is used again on purpose: had the failed attempt been kept under it, this call
    // would return that block instead of the mean of 10 and 20.
    r = clip->Interpolate(105, 1.5, 2.5, nField::kFrame);
    ASSERT_NE(r, nullptr);
    EXPECT_NEAR(int(nPixel::Red(r->pixels[0])), 15, 1);

    Block dst(AllocBlock(4, 4));
    // Six clip frames over three source frames cover half a frame each, so clip frame 2 lies
    // entirely within source frame 1.
    ASSERT_EQ(clip->GetImage(2, dst.get(), -1), 1); // source 1.0 ... 1.5
    EXPECT_EQ(nPixel::Red(dst->pixels[0]), 10u);
}

// A quit raised in the middle of drawing a clip frame (shrunk, grown, turned,
// blended, in two fields, averaged over source frames) ends the draw there: the
// frame is refused, the sequence's preload keeps its link instead of storing it,
// and once the quit is withdrawn the same clip draws the frame whole, as an
// undisturbed clip does.
TEST_F(SourceClip, AQuitEndsAFrameDrawAndTheFrameIsNotKept)
{
    // The source is 24x18 throughout, so the turned cases swap the sides to 18x24. The members
    // with defaults let a row name only what sets it apart.
    struct Case {
        const char* what;
        int rectW, rectH, dstW, dstH;
        int so = 0, to = 0;
        int opacity = -1;
        int angle = 0;
        int frames = 2, count = 2;
        bool interpolate = false;
    } const cases[] = {
        {"shrunk", 12, 9, 12, 9},
        {"grown", 48, 36, 48, 36},
        {"turned", 18, 24, 18, 24, 0, 0, -1, 90},
        {"blended, shrunk", 12, 9, 12, 9, 0, 0, 128},
        {"blended, turned", 18, 24, 18, 24, 0, 0, 128, -90},
        {"two fields", 24, 18, 24, 20, 1, 2},
        {"averaged", 12, 9, 12, 9, 0, 0, -1, 0, 6, 2, true},
    };
    // Builds a new source and clip on every call, so that no frame kept from an earlier draw
    // shortens the work or the number of polls. Noise makes a partly drawn frame tell itself apart
    // from a finished one.
    auto make = [](Case const& c) {
        FakeSource* f = Fake(24, 18, c.frames);
        f->noise = true;
        return Clip(f, c.rectW, c.rectH, c.so, c.dstW, c.dstH, c.to, c.count, c.interpolate, Guess, c.angle);
    };
    auto copyOf = [](RGBABlock const* b) {
        Block copy(AllocBlock(b->width, b->height));
        HCopyBlock(b, 0, 0, copy.get(), 0, 0, b->width, b->height);
        return copy;
    };
    int const n = 1;
    for (Case const& c : cases) {
        bool const copy = c.opacity < 0;
        Block const base = NoiseBlock(c.dstW, c.dstH, 5); // what the frame is drawn over
        Block want = copyOf(base.get());
        long whole = 0;
        {
            // A break of 0 raises no quit and only counts the polls of a complete draw, which
            // supplies the yardstick for the stops below.
            cScopedSaveBreak never(0);
            ASSERT_EQ(make(c)->GetImage(n, want.get(), c.opacity), 1) << c.what;
            whole = never.Polls();
        }
        // With at least five polls, the halfway stop at whole / 2 + 1 differs from the first and
        // still falls before the end: 5 gives 3.
        ASSERT_GT(whole, 4) << c.what;
        // If drawing changed nothing, the comparisons with base and want below could not tell a
        // stopped draw from a whole one.
        ASSERT_FALSE(SamePixels(want.get(), base.get())) << c.what;
        // At the first poll (for the average, inside it) and halfway through.
        for (long at : {1L, whole / 2 + 1}) {
            cPackAnimParent* clip = make(c);
            std::unique_ptr<cPackAnim> seq(new cPackAnim(c.dstW, c.dstH, clip->GetLink(0)));
            Block dst = copyOf(base.get());
            {
                cScopedSaveBreak quit(at);
                EXPECT_EQ(copy ? seq->GetImage(dst.get(), n) : seq->BlendImage(dst.get(), n, c.opacity), 0)
                    << c.what << " stopped at " << at;
                EXPECT_LT(quit.Polls(), whole) << c.what << " stopped at " << at;
                EXPECT_FALSE(SamePixels(dst.get(), want.get())) << c.what << " stopped at " << at;
                // A stop at the first poll may come before any pixel is written, so only the later
                // stop is required to have left a partial picture.
                if (at > 1) {
                    EXPECT_FALSE(SamePixels(dst.get(), base.get())) << c.what << " stopped at " << at;
                }
                // The quit is still in force here, so the preload must fail and leave the image
                // linked to the clip. Only copying cases go through this, because want holds a
                // blend over base in the others and could not be compared with the stored frame.
                if (copy) {
                    EXPECT_EQ(seq->Preload(nullptr, 0), 0) << c.what;
                    EXPECT_NE(seq->FindImage(n)->mParent, nullptr) << c.what << " stopped at " << at;
                }
            }
            // The stopped draw left part of its picture in dst, and a blend mixes with what lies
            // underneath, so the retry has to start from base again.
            dst = copyOf(base.get());
            EXPECT_EQ(copy ? seq->GetImage(dst.get(), n) : seq->BlendImage(dst.get(), n, c.opacity), 1) << c.what;
            EXPECT_TRUE(SamePixels(dst.get(), want.get())) << c.what << " after a stop at " << at;
            if (copy) {
                // With the quit withdrawn, the preload stores the pixels and drops the link, so
                // the next GetImage shows what was stored rather than a new draw from the source.
                EXPECT_EQ(seq->Preload(nullptr, 0), 1) << c.what;
                EXPECT_EQ(seq->FindImage(n)->mParent, nullptr) << c.what;
                dst = copyOf(base.get());
                ASSERT_EQ(seq->GetImage(dst.get(), n), 1) << c.what;
                EXPECT_TRUE(SamePixels(dst.get(), want.get())) << c.what << " stored after a stop at " << at;
            }
        }
    }
    // An average over many source frames asks before each one it reads.
    Case const& averaged = cases[std::size(cases) - 1];
    // This result comes from a clip of its own: one clip returns the same block for a repeated
    // number, so a comparison within it would prove nothing.
    RGBABlock const* calm = make(averaged)->Interpolate(7, 0.0, 6.0, nField::kFrame);
    ASSERT_NE(calm, nullptr);
    cPackAnimParent* clip = make(averaged);
    {
        // Stopping at the second poll leaves the sum over six frames unfinished. The repeat under
        // number 7 must then compute it anew instead of returning that partial sum.
        cScopedSaveBreak quit(2);
        EXPECT_EQ(clip->Interpolate(7, 0.0, 6.0, nField::kFrame), nullptr);
    }
    RGBABlock const* again = clip->Interpolate(7, 0.0, 6.0, nField::kFrame);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(SamePixels(again, calm));
}

TEST_F(SourceClip, SequencesHoldReferences)
{
    // Other clips may already be listed, so the checks at the end are relative to this count.
    const int listed = cPackAnimParent::ParentList().Count();
    FakeSource* f = Fake(16, 8, 3);
    cPackAnimParent* clip = Clip(f, 16, 8, 0, 16, 8, 0, 3);
    cPackAnimParent* other = Clip(Fake(16, 8, 1), 16, 8, 0, 16, 8, 0, 1);
    // Three answers are told apart: 1 for the same frame of the same clip, 0 for another frame of
    // the same clip, and -1 for different clips or a null link.
    EXPECT_EQ(ParentCmp(clip->GetLink(1), clip->GetLink(1)), 1);
    EXPECT_EQ(ParentCmp(clip->GetLink(0), clip->GetLink(2)), 0);
    EXPECT_EQ(ParentCmp(clip->GetLink(0), other->GetLink(0)), -1);
    EXPECT_EQ(ParentCmp(nullptr, other->GetLink(0)), -1);
    {
        std::unique_ptr<cPackAnim> s(new cPackAnim(16, 8, clip->GetLink(0)));
        ASSERT_EQ(s->Count(), 3);
        // Each of the three images holds one reference; the test's own clip pointer holds none and
        // does not keep the clip alive.
        EXPECT_EQ(ParentRefCount(clip->GetLink(0)), 3);
        Block dst(AllocBlock(16, 8));
        ASSERT_EQ(s->GetImage(dst.get(), 2), 1);
        EXPECT_EQ(RedAt(dst.get(), 5, 5), 20u);
        Block icon(AllocBlock(48, 48));
        EXPECT_EQ(s->GetIcon(1, icon.get()), icon.get());
        EXPECT_EQ(nPixel::Red(icon->pixels[24 * 48 + 24]), 10u);
        EXPECT_EQ(s->TouchParent(), 3);
        EXPECT_EQ(s->CmpImage(0, 1), 0);
        // The copy goes in at index 2 and takes a reference of its own, making four. The former
        // image 2 moves to index 3, which is why red 20 is looked for there later.
        s->DuplicateImage(1);
        EXPECT_EQ(s->CmpImage(1, 2), 1);
        // storing pixels drops the link
        Block red = SolidBlock(16, 8, Make(255, 99, 0, 0));
        EXPECT_EQ(s->PutImage(red.get(), 0, 0), 1);
        // Four references less the one that image 0 gave up.
        EXPECT_EQ(ParentRefCount(clip->GetLink(0)), 3);
        // This releases the three remaining references, and the clip may go with the last of them,
        // so clip is not used from here on.
        EXPECT_EQ(s->Preload(nullptr, 0), 1); // the rest becomes pixels
        EXPECT_EQ(s->TouchParent(), 0);
        EXPECT_EQ(s->FindImage(3)->mParent, nullptr);
        ASSERT_EQ(s->GetImage(dst.get(), 3), 1);
        EXPECT_EQ(RedAt(dst.get(), 0, 0), 20u);
    }
    // the last reference went with the sequence's images: the clip is gone
    EXPECT_EQ(cPackAnimParent::ParentList().Count(), listed + 1);
    // The second clip was given no images, so no reference count ever fell to zero for it; it
    // stays listed and moves up to the place of the one that went.
    EXPECT_EQ(cPackAnimParent::ParentList().Position(other), listed);
}

// The frames of a source that reads at once are drawn by a sequence's images on
// several threads at once: neither the sequences' lock nor the clip's is held
// while the source reads a frame that covers its target as it is. The pixels
// are those of the clip's own read block, which a source read in turn fills.
TEST_F(SourceClip, FramesOfASourceThatReadsAtOnceAreDrawnOnSeveralThreadsAtOnce)
{
    // Frame 0's read waits until frame 1's has begun.
    struct cAtOnce {
        MovieSequence seq;
        // Guards begun and waitedInVain while the threads run; the test reads waitedInVain without
        // it only after both have been joined.
        std::mutex lock;
        std::condition_variable change;
        std::set<int> begun;
        bool waitedInVain = false;
    };
    auto* source = new cAtOnce;
    source->seq.mWidth = 16;
    source->seq.mHeight = 8;
    source->seq.mFrameCount = 3;
    source->seq.mReadsAtOnce = true;
    source->seq.mUser = source;
    source->seq.mRead = [](MovieSequence* s, int n, RGBABlock* block) {
        auto* self = static_cast<cAtOnce*>(s->mUser);
        {
            std::unique_lock<std::mutex> lock(self->lock);
            self->begun.insert(n);
            self->change.notify_all();
            // The condition is tested before waiting, so a notification that came earlier is not
            // missed. The time limit turns a deadlock into a failed expectation: if frame 1 could
            // not begin, wait_for returns false and waitedInVain is set.
            if (n == 0)
                self->waitedInVain = !self->change.wait_for(lock, std::chrono::seconds(20),
                                                            [&] { return self->begun.count(1) > 0; });
        }
        // The lock is released by now, so one frame's fill does not hold up the other's. Red is n
        // * 10 + 5, so frame 0 can be told from a cleared block.
        block->Fill(Make(255, unsigned(n * 10 + 5), 7, 9));
        return cFrameRead::Read();
    };
    source->seq.mClose = [](MovieSequence* s) { delete static_cast<cAtOnce*>(s->mUser); };
    // ClipsReadAtOnce answers for all listed clips together, so a forward-reading one left in the
    // list would make the expectation below fail.
    cPackAnimParent::DeleteList();
    cPackAnimParent* clip = new cPackAnimParent(&source->seq, Guess, 0, 2, 16, 8, nField::eFieldOrder(0), 16, 8,
                                                nField::eFieldOrder(0), 3, false, 0);
    EXPECT_TRUE(ClipsReadAtOnce());
    std::unique_ptr<cPackAnim> frames(new cPackAnim(16, 8, clip->GetLink(0)));
    Block first(AllocBlock(16, 8)), second(AllocBlock(16, 8));
    int got[2] = {0, 0};
    std::thread a([&] { got[0] = frames->GetImage(first.get(), 0); });
    std::thread b([&] {
        // Frame 1 once frame 0's read is under way.
        {
            std::unique_lock<std::mutex> lock(source->lock);
            // Fixes the order: frame 0's read begins, then this thread asks for frame 1, whose
            // read lets frame 0 finish. A lock held across the first read would block the second
            // until the time limit.
            source->change.wait_for(lock, std::chrono::seconds(20), [&] { return source->begun.count(0) > 0; });
        }
        got[1] = frames->GetImage(second.get(), 1);
    });
    a.join();
    b.join();
    EXPECT_FALSE(source->waitedInVain);
    EXPECT_EQ(got[0], 1);
    EXPECT_EQ(got[1], 1);
    EXPECT_EQ(first->pixels[5], Make(255, 5, 7, 9));
    EXPECT_EQ(second->pixels[100], Make(255, 15, 7, 9));
    // A clip whose source reads forward (a movie) makes every clip's frames read in turn.
    Clip(Fake(16, 8, 3), 16, 8, 0, 16, 8, 0, 3);
    EXPECT_FALSE(ClipsReadAtOnce());
    frames.reset();
}

// A FIOFile over a growable memory stream.
struct MemoryFile {
    // Declared before file, which keeps its address: members are built in this order and destroyed
    // in reverse, so the stream outlives its user.
    cFileMemory mem;
    FIOFile file{&mem};
    Bytes Contents()
    {
        // Closing comes first, so Contents is called once all writing to file is done.
        mem.Close();
        return Bytes(mem.Data(), mem.Data() + mem.Size());
    }
};

TEST_F(SourceClip, ClipListChunk)
{
    cPackAnimParent* unused = new cPackAnimParent(cWString(L"/nowhere/a.mov"), Guess, 0, 9, 10, 10,
                                                  nField::kNoFieldOrder, 10, 10, nField::kNoFieldOrder, 10, false, 0);
    cPackAnimParent* used = new cPackAnimParent(cWString(L"/nowhere/b.mov"), NoAlpha, 2, 7, 320, 240,
                                                nField::kLowerFirst, 640, 480, nField::kUpperFirst, 12, false, 0);
    // A sequence without links to a clip needs no clip list, so nothing is written, not even a
    // chunk header.
    std::unique_ptr<cPackAnim> none(new cPackAnim(cWString(), 640, 480, 1.0));
    cPackAnim* list[] = {none.get()};
    MemoryFile empty;
    EXPECT_EQ(ParentSaveList(&empty.file, list, 1), 0);
    EXPECT_TRUE(empty.Contents().empty());

    std::unique_ptr<cPackAnim> s(new cPackAnim(640, 480, used->GetLink(0)));
    list[0] = s.get();
    MemoryFile out;
    EXPECT_EQ(ParentSaveList(&out.file, list, 1), cPackAnimParent::ParentList().Count());
    // Only clips that a saved sequence uses get a save number. The unused one is marked -1 and
    // takes up no record, so the chunk holds a single one.
    EXPECT_EQ(unused->mSaveNumber, -1);
    EXPECT_EQ(used->mSaveNumber, 1);
    const Bytes chunk = out.Contents();
    ASSERT_EQ(chunk.size(), 8u + 4212u);
    // The header is a four-letter tag and the record's length with the high byte first: 0x1074 is
    // 4212.
    Bytes expected{'P', 'R', 'T', 'L', 0, 0, 0x10, 0x74};
    expected.resize(8 + 4212, 0);
    unsigned char* r = expected.data() + 8;
    // Numbers are stored high byte first, so a small value shows up in the last byte of its field,
    // as here at offset 3 for the field starting at 0.
    r[3] = 1;      // save number
    r[7] = 2;      // first
    r[11] = 7;     // last
    r[23] = 3;     // alpha mode
    std::memcpy(r + 84, "/nowhere/b.mov", 14);
    // Pairs of bytes, high one first: 640, 480, 320 and 240, target size before source size, then
    // the two field orders.
    const unsigned char shorts[] = {0x02, 0x80, 0x01, 0xe0, 0x01, 0x40, 0x00, 0xf0, 0, 1, 0, 2};
    std::memcpy(r + 4180, shorts, sizeof shorts);
    r[4195] = 12;  // clip frame count
    EXPECT_EQ(chunk, expected);

    // the frames' link records name the clip by its save number
    MemoryFile links;
    EXPECT_EQ(s->GetRawImage(5, &links.file), 1);
    const Bytes link = links.Contents();
    EXPECT_EQ(link, (Bytes{0, 0, 0, 12, 0, 0, 0, 2, 0xff, 0xff, 0xff, 0xfb, 0xff, 0xff, 0xff, 0xff}));
    // The first four bytes are the length, 12, which PutRawImage receives as an argument, so the
    // stream starts after them.
    cFileMemory in(link.data() + 4, 12);
    FIOFile file{&in};
    // The sequence has twelve images, so the new one is appended at index 12, and it must find its
    // way back to link 5 of the same clip.
    EXPECT_EQ(s->PutRawImage(s->Count(), &file, 12), 1);
    EXPECT_EQ(s->FindImage(12)->mParent, used->GetLink(5));

    class Failing : public cFileMemory {
        int Write(void const*, int) override { return -1; }
    } failing;
    FIOFile bad{&failing};
    EXPECT_EQ(ParentSaveList(&bad, list, 1), -1);
}

TEST_F(SourceClip, LoadingClipList)
{
    const std::string clipFile = mFolder / "Clip.mov";
    mFolder.WriteFile("Clip.mov", "movie");
    // Encodes one record as the loader expects it. Width and height of source and target all take
    // the one value w, which keeps the cases short.
    auto record = [](char const* path, int save, int first, int last, int count, short w) {
        FileParentAnim r;
        r.mSaveNumber = save;
        r.mFirst = first;
        r.mLast = last;
        r.mCount = count;
        r.mDstWidth = r.mDstHeight = r.mSrcWidth = r.mSrcHeight = w;
        std::strncpy(r.mPath, path, sizeof r.mPath - 1);
        Bytes b(FileParentAnim::kSize);
        r.Encode(b.data());
        return b;
    };
    // The length is passed separately from the data, so a test can claim more bytes than whole
    // records account for.
    auto load = [&](Bytes const& chunk, int length, char const* projectPath) {
        cFileMemory mem(chunk.data(), (long long)chunk.size());
        FIOFile file{&mem};
        return ParentLoadList(&file, 720, 576, length, projectPath);
    };
    cVoidArrayPtr& list = cPackAnimParent::ParentList();
    const int listed = list.Count();

    // sizes 0 take the project's, count 0 the source range
    Bytes chunk = record(clipFile.c_str(), 4, 10, 19, 0, 0);
    EXPECT_EQ(load(chunk, 4212 + 100, "/projects/p.vlm"), 0); // only whole records
    ASSERT_EQ(list.Count(), listed + 1);
    cPackAnimParent* clip = static_cast<cPackAnimParent*>(list[listed]);
    EXPECT_EQ(clip->mSaveNumber, 4);
    // A count of 0 becomes 19 - 10 + 1 = 10 frames.
    EXPECT_EQ(clip->mCount, 10);
    EXPECT_EQ(clip->mDstWidth, 720);
    EXPECT_EQ(clip->mSrcHeight, 576);
    EXPECT_TRUE(clip->mFileBacked);
    // Takes a clip frame and a save number. Frame 9 is the last of ten, so 10 finds nothing, and
    // neither does a number that no loaded clip carries.
    EXPECT_EQ(ParentFind(9, 4), clip->GetLink(9));
    EXPECT_EQ(ParentFind(10, 4), nullptr);
    EXPECT_EQ(ParentFind(0, 3), nullptr);

    // loading again (path in another case) shares the clip
    std::string upper = clipFile;
    // The name Clip.mov is eight characters long, so this replaces just its first four.
    upper.replace(upper.size() - 8, 4, "CLIP");
    // Where file names are case-sensitive this is a second file; writing it makes the path exist
    // either way.
    mFolder.WriteFile("CLIP.mov", "movie");
    EXPECT_EQ(load(record(upper.c_str(), 2, 10, 19, 0, 0), 4212, "/projects/p.vlm"), 0);
    EXPECT_EQ(list.Count(), listed + 1);
    // The shared clip takes the number of the latest load, since the links read after this list
    // refer to it by that one.
    EXPECT_EQ(clip->mSaveNumber, 2);

    // a moved project finds the clip beside it; a record without terminator is skipped
    Bytes moved = record("/old/place/Clip.mov", 1, 0, 4, 5, 64);
    Bytes damaged = record("x", 3, 0, 4, 5, 64);
    // Fills the whole path field, which starts at byte 84, so that no terminating zero is left in
    // it.
    std::memset(damaged.data() + 84, 'a', FileParentAnim::kPathSize);
    moved.insert(moved.end(), damaged.begin(), damaged.end());
    EXPECT_EQ(load(moved, 2 * 4212, (mFolder / "p.vlm").c_str()), 0);
    ASSERT_EQ(list.Count(), listed + 2);
    cPackAnimParent* found = static_cast<cPackAnimParent*>(list[listed + 1]);
    EXPECT_EQ(std::string(cMBString(found->mPath).Chars()), clipFile);
    EXPECT_EQ(ParentFind(0, 3), nullptr);

    // a file found nowhere: the question's default answer stops the reading
    Bytes missing = record("/old/place/gone.mov", 1, 0, 4, 5, 64);
    // Its range and size differ from those of the clips already listed, so it would add an entry
    // if reading went on past the missing file.
    Bytes after = record(clipFile.c_str(), 2, 0, 1, 2, 64);
    missing.insert(missing.end(), after.begin(), after.end());
    testing::internal::CaptureStderr();
    EXPECT_EQ(load(missing, 2 * 4212, (mFolder / "p.vlm").c_str()), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(list.Count(), listed + 2);

    // impossible numbers are skipped
    Bytes bad = record(clipFile.c_str(), 1, 5, 2, 0, 64);
    Bytes huge = record(clipFile.c_str(), 1, 0, 1, 1 << 30, 64);
    bad.insert(bad.end(), huge.begin(), huge.end());
    EXPECT_EQ(load(bad, 2 * 4212, "/projects/p.vlm"), 0);
    EXPECT_EQ(list.Count(), listed + 2);
}

TEST_F(SourceClip, FindFileBesideTheProject)
{
    mFolder.WriteFile("shot.mov", "x");
    cWString result;
    // The old path uses backslashes and a drive letter, yet its last part must be recognised and
    // looked for in the project's folder.
    EXPECT_TRUE(FindFile(cWString((mFolder / "p.vlm").c_str(), cWString::eDefault), cWString(L"C:\\old\\shot.mov"),
                         result));
    EXPECT_EQ(std::string(cMBString(result).Chars()), mFolder / "shot.mov");
    const cWString here((mFolder / "shot.mov").c_str(), cWString::eDefault);
    // A path that exists as given is returned unchanged, even though the project lies elsewhere.
    EXPECT_TRUE(FindFile(cWString(L"/elsewhere/p.vlm"), here, result));
    EXPECT_EQ(Compare(result, here), 0);
    EXPECT_FALSE(FindFile(cWString(L"/elsewhere/p.vlm"), cWString(L"/old/none.mov"), result));
}

} // namespace
