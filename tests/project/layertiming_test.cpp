/*
 * Checks how stretching and sliding change a layer's range, its images and the project's current
 * image, and that undo and redo restore all three. Anim marks each image with its source frame and
 * Frames reads those marks back, so a list of numbers shows which image landed where. Later tests
 * cover refusals: a request past the memory budget or the frame limit must leave State() equal,
 * record no undo step and give a message. They also cover a quit raised while a stretch runs.
 */
#include "project/layertiming.h"

#include "core/warn.h"
#include "platform/quitflag.h"
#include "project/framelimit.h"
#include "project/imageedit.h"
#include "project/projectframes.h"
#include "project/himage.h"
#include "project/layerchange.h"
#include "raster/blocklimits.h"
#include "timingfixture.h"

#include "tests/support/heard.h"

#include <functional>
#include <vector>

namespace {

using LayerTiming = TimingTest;

// The layers whose frames are compared start at 0 or later, so -1 cannot be mistaken for a source
// frame.
constexpr int E = -1; // an empty image

} // namespace

TEST_F(LayerTiming, StretchModesFillOrCutAndUndoGivesTheLayerBack)
{
    struct Case {
        int mode, start, stop, toStart, toStop;
        std::vector<int> frames;
    };
    // Numbers are listed from toStart on. Looping 10..12 back to 7 gives frame 9 image 12, 8 image
    // 11 and 7 image 10. Ping-pong on 3..5 does not repeat the end image: frames 2, 1, 0 show 4,
    // 5, 4. The fast mode picks by proportion: 8 images into 4 frames take every second one, 0, 2,
    // 4, 6.
    const Case cases[] = {
        {kStretchLast, 10, 12, 8, 14, {10, 10, 10, 11, 12, 12, 12}},
        {kStretchLoop, 10, 12, 10, 17, {10, 11, 12, 10, 11, 12, 10, 11}},
        {kStretchLoop, 10, 12, 7, 12, {10, 11, 12, 10, 11, 12}},
        {kStretchPingPong, 0, 2, 0, 7, {0, 1, 2, 1, 0, 1, 2, 1}},
        {kStretchPingPong, 3, 5, 0, 5, {4, 5, 4, 3, 4, 5}},
        {kStretchClear, 2, 3, 0, 4, {E, E, 2, 3, E}},
        {kStretchCut, 0, 9, 2, 6, {2, 3, 4, 5, 6}},
        // One image: held, whatever the mode but clear.
        {kStretchTime, 5, 5, 5, 8, {5, 5, 5, 5}},
        {kStretchFast, 0, 3, 0, 7, {0, 0, 1, 1, 2, 2, 3, 3}},
        {kStretchFast, 0, 7, 0, 3, {0, 2, 4, 6}},
        {9, 0, 3, 0, 1, {0, 2}}, // unknown codes resample as mode 0
        // One bound in, the other out: extended by the mode, then cut.
        {kStretchLoop, 10, 12, 11, 14, {11, 12, 10, 11}},
        {kStretchCut, 4, 6, 5, 8, {5, 6, E, E}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " " << c.start << ".." << c.stop << " to "
                                        << c.toStart << ".." << c.toStop);
        cLayer* layer = Anim("a", c.start, c.stop);
        const TimingProjectState before = State();
        ASSERT_EQ(PUStretchLayer(layer, c.mode, c.toStart, c.toStop), 1);
        EXPECT_EQ(layer->Start(), c.toStart);
        EXPECT_EQ(layer->Stop(), c.toStop);
        // For the unknown code 9 only the number of images is compared, not which ones they are.
        if (c.mode != 9)
            EXPECT_EQ(Frames(layer), c.frames);
        else
            EXPECT_EQ(Frames(layer).size(), c.frames.size());
        const TimingProjectState after = State();
        ExpectUndoRedo(before, after);
        ULUndo();
    }
}

TEST_F(LayerTiming, ModesThatOnlyExtendOrOnlyCutLeaveTheOtherDirectionAlone)
{
    cLayer* layer = Anim("a", 0, 5);
    const TimingProjectState before = State();
    // The new range lies inside the old one, so looping has nothing to fill; the cut to 0..9
    // likewise has nothing to remove. Both return 1 yet leave no undo step, whereas a range with
    // one bound in and one out does change the layer.
    EXPECT_EQ(PUStretchLayer(layer, kStretchLoop, 1, 4), 1);
    EXPECT_EQ(PUStretchLayer(layer, kStretchCut, 0, 9), 1);
    EXPECT_EQ(State(), before);
    EXPECT_FALSE(IsUndoPresent());
    EXPECT_EQ(PUStretchLayer(layer, kStretchLast, 3, 2), 0); // no such range
}

TEST_F(LayerTiming, StillLayerStretchMovesTheCurrentImageIntoTheRange)
{
    cLayer* still = mProject->FirstLayer();
    ASSERT_TRUE(still->SetRange(still->Start(), 5));
    mProject->mCurrentLayer = still;
    EXPECT_TRUE(mProject->SetCurrentFrame(3));
    const TimingProjectState before = State();
    ASSERT_EQ(PUStretchLayer(still, kStretchTime, 7, 9), 1);
    EXPECT_EQ(still->Start(), 7);
    EXPECT_EQ(still->Stop(), 9);
    // Frame 3 lies before the new range 7..9, so the current image moves to the nearest frame in
    // it, 7.
    EXPECT_EQ(mProject->CurrentFrame(), 7);
    const TimingProjectState after = State();
    // Undo and redo are called one by one here because the current image has to be checked after
    // the undo.
    ASSERT_EQ(ULUndo(), 1);
    EXPECT_EQ(State(), before);
    EXPECT_EQ(mProject->CurrentFrame(), 3);
    ASSERT_EQ(ULRedo(), 1);
    EXPECT_EQ(State(), after);
}

TEST_F(LayerTiming, SlideKeepsTheImagesAndMovesTheCurrentImageAlong)
{
    cLayer* layer = Anim("a", 0, 2);
    PUChangeCurrentLayer(layer, 1);
    const TimingProjectState before = State();
    // The argument is the new start frame, not a distance. The layer begins at 0, so everything
    // moves by 5: the range becomes 5..7 and the current image goes from 1 to 6.
    ASSERT_EQ(PUSlideLayer(layer, 5), 1);
    EXPECT_EQ(layer->Start(), 5);
    EXPECT_EQ(layer->Stop(), 7);
    EXPECT_EQ(Frames(layer), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(mProject->CurrentFrame(), 6);
    const TimingProjectState after = State();
    ASSERT_EQ(ULUndo(), 1);
    EXPECT_EQ(State(), before);
    EXPECT_EQ(mProject->CurrentFrame(), 1);
    // The record swaps: undone twice (after a redo) it is back at the later state.
    ASSERT_EQ(ULRedo(), 1);
    EXPECT_EQ(State(), after);
    EXPECT_EQ(mProject->CurrentFrame(), 6);
}

TEST_F(LayerTiming, StretchOfTheCurrentLayerReloadsThePageAndUndoRestoresTheImage)
{
    cLayer* layer = Anim("a", 0, 9);
    PUChangeCurrentLayer(layer, 8);
    ULReset();
    const TimingProjectState before = State();
    // Current image 8 is cut away, so 6, the last one left, becomes current and the page must be
    // loaded with it. Otherwise the page would still show an image the layer no longer has.
    ASSERT_EQ(PUStretchLayer(layer, kStretchCut, 2, 6), 1);
    EXPECT_EQ(mProject->CurrentFrame(), 6);
    EXPECT_EQ(HImage.page->pixels[0], Tagged('a', 6));
    const TimingProjectState after = State();
    ASSERT_EQ(ULUndo(), 1);
    EXPECT_EQ(State(), before);
    EXPECT_EQ(mProject->CurrentFrame(), 8);
    EXPECT_EQ(HImage.page->pixels[0], Tagged('a', 8));
    ASSERT_EQ(ULRedo(), 1);
    EXPECT_EQ(State(), after);
    EXPECT_EQ(HImage.page->pixels[0], Tagged('a', 6));

    // Resampled: the layer is replaced as a whole and given back by its settings record.
    ASSERT_EQ(PUStretchLayer(layer, kStretchFast, 2, 11), 1);
    // Five images spread over the ten frames 2..11, so each appears twice.
    EXPECT_EQ(Frames(layer), (std::vector<int>{2, 2, 3, 3, 4, 4, 5, 5, 6, 6}));
    ASSERT_EQ(ULUndo(), 1);
    EXPECT_EQ(State(), after);
}

// A range a script asks for costs an image record a frame: one past the budget is
// refused before any image is made, whatever the mode; a pending quit stops a
// long one part way and the layer keeps its images.
TEST_F(LayerTiming, LongStretchesAskTheBudgetFirstAndStopForAQuit)
{
    // Collects the messages the edits give, so that refusals can be counted.
    cHeard heard;
    // A machine of 1 GiB, whatever this one has.
    SetOutsideMemoryLimit(std::uint64_t(1) << 30);
    cLayer* layer = Anim("a", 0, 2);
    TimingProjectState const before = State();
    for (int mode : {kStretchClear, kStretchLoop, kStretchPingPong, kStretchLast, kStretchTime, kStretchFast}) {
        heard.Clear();
        // One GiB over 200000000 frames leaves about 5 bytes a frame, too little for an image
        // record. This call grows the end and the next one the start, so each mode gives two
        // messages.
        EXPECT_EQ(PUStretchLayer(layer, mode, 0, 200000000), 0) << mode;
        EXPECT_EQ(PUStretchLayer(layer, mode, -200000000, 2), 0) << mode;
        EXPECT_EQ(heard.Said().size(), 2u) << mode;
        EXPECT_EQ(State(), before) << mode;
        EXPECT_FALSE(IsUndoPresent()) << mode;
    }
    // Raised once for all four modes below, and still there to be taken after them: a stretch that
    // stops for the quit leaves the signal for others to see.
    RaiseQuitSignal();
    for (int mode : {kStretchClear, kStretchLoop, kStretchLast, kStretchFast}) {
        // 100000 frames fit the budget, so the work does begin and it is the quit that ends it.
        EXPECT_EQ(PUStretchLayer(layer, mode, 0, 100000), 0) << mode;
        EXPECT_EQ(State(), before) << mode;
    }
    EXPECT_TRUE(TakeQuitSignalFlag());
    // The limit is not tied to this test's scope, so it is set back to 0 for the tests that
    // follow.
    SetOutsideMemoryLimit(0);
}

TEST_F(LayerTiming, EditsThatWouldTakeAFramePastTheLimitChangeNothingAndSaySo)
{
    cHeard heard;
    constexpr int L = nLimits::kFrameNumber;
    // A still layer and an animation layer that ends at the last frame a project holds.
    cLayer* still = mFirst;
    // Three images on L - 2, L - 1 and L, so one more frame at the end goes past the limit.
    cLayer* anim = Anim("a", L - 2, L);
    // The add, insert and duplicate calls below name no layer and work on the current one, so it
    // has to be this layer.
    PUChangeCurrentLayer(anim, L - 1);
    ULReset();
    TimingProjectState const before = State();
    struct Case {
        char const* edit;
        std::function<void()> run;
    };
    // Starting the three images at L - 1 would end them at L + 1. The value (1LL << 32) + 5 would
    // become 5 if narrowed to int, a perfectly valid frame, so the check has to be made on the
    // wide value.
    Case const cases[] = {
        {"slide past the end", [&] { EXPECT_FALSE(PUSlideLayer(anim, L - 1)); }},
        {"slide before the start", [&] { EXPECT_FALSE(PUSlideLayer(still, -L - 1)); }},
        {"slide past the int range", [&] { EXPECT_FALSE(PUSlideLayer(anim, (1LL << 32) + 5)); }},
        {"stretch past the int range", [&] { EXPECT_FALSE(PUStretchLayer(still, kStretchTime, 0, (1LL << 32) + 5)); }},
        {"stretch the end", [&] { EXPECT_FALSE(PUStretchLayer(anim, kStretchClear, L - 2, L + 1)); }},
        {"stretch the start", [&] { EXPECT_FALSE(PUStretchLayer(anim, kStretchLoop, -L - 1, L)); }},
        {"stretch a still layer", [&] { EXPECT_FALSE(PUStretchLayer(still, kStretchTime, 0, L + 1)); }},
        {"stretch by a script's count", [&] { EXPECT_FALSE(PUStretchLayer(still, kStretchClear, 0, 200000000)); }},
        {"add an image", [&] { PUAddImageToLayer(1, 0); }},
        {"add a copy", [&] { PUAddImageToLayer(1, 1); }},
        {"insert images", [&] { PUInsertImageToLayer(L - 1, 1); }},
        {"insert tweens", [&] { PUInsertTweenImagesToLayer(L - 2, 1, 1); }},
        {"duplicate a selection", [&] { PUDuplicateImageSelection(1, L - 2, L - 2); }},
        {"insert frames in the project", [&] { PUInsertEmptyFramesProject(0, 1); }},
        {"duplicate frames in the project", [&] { PUDuplicateFramesProject(L - 1, 1); }},
    };
    for (Case const& c : cases) {
        heard.Clear();
        c.run();
        // Exactly one message for each refused edit: silence would hide the refusal, and a second
        // would mean that two checks both spoke.
        EXPECT_EQ(heard.Said().size(), 1u) << c.edit;
        EXPECT_EQ(State(), before) << c.edit;
        EXPECT_FALSE(IsUndoPresent()) << c.edit;
    }
    // The bare slide that undo replays answers whether the layer moved.
    heard.Clear();
    EXPECT_EQ(pu_SlideLayer(anim, L - 1), 0);
    EXPECT_EQ(State(), before);
    // L - 2 is where the layer already starts, so its end stays at L and the call is accepted.
    EXPECT_EQ(pu_SlideLayer(anim, L - 2), 1);
    // The last frame itself is a frame a project holds.
    heard.Clear();
    // Both limits are inclusive, and the negative one mirrors the positive; the stretch gives no
    // message.
    EXPECT_EQ(PUStretchLayer(still, kStretchTime, -L, L), 1);
    EXPECT_EQ(still->Start(), -L);
    EXPECT_EQ(still->Stop(), L);
    EXPECT_EQ(heard.Said().size(), 0u);
}
