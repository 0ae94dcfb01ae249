/*
 * Checks inserting, duplicating and removing project frames by comparing snapshots of the layers
 * and marks. A test builds animations whose frame n holds image n, makes one call and compares the
 * new state, so an image number shows where a frame came from. The snapshots from before and after
 * then serve to check undo and redo.
 */
#include "project/projectframes.h"

#include "timingfixture.h"
#include "project/layerchange.h"
#include "project/layerrules.h"

#include <vector>

namespace {

using ProjectFrames = TimingTest;
using Ints = std::vector<int>;
// Marks a frame without an image in the expected lists; the others hold the frame number they
// started with.
constexpr int E = -1;

// A missing layer yields a static one called "none", which lets a test check for a deletion.
// Otherwise the reference points into s, so s must outlive it.
TimingLayerState const& Named(TimingProjectState const& s, char const* name)
{
    for (auto const& l : s.layers)
        if (l.name == name)
            return l;
    static TimingLayerState none{"none", 0, 0, 0, {}};
    return none;
}

} // namespace

TEST_F(ProjectFrames, InsertingEmptyFramesMovesLaterLayersAndMarks)
{
    cLayer* locked = Anim("f", 5, 9);
    locked->mFlags |= kLayerLocked;
    Anim("e", 0, 3);
    Anim("d", 5, 9);
    Anim("c", 0, 4);
    Anim("b", 0, 5);
    Anim("a", 8, 12);
    SetMarks({2, 5, 7});
    const TimingProjectState before = State();

    // b spans frame 5 and opens up between 4 and 5. c ends at 4, right before the gap, and is
    // lengthened by empty frames, while e ends at 3 and stays. d keeps its start and gets the gap
    // in front. Marks from 5 up move by 3.
    PUInsertEmptyFramesProject(5, 3);
    const TimingProjectState after = State();
    EXPECT_EQ(Named(after, "a"), (TimingLayerState{"a", 2, 11, 15, {8, 9, 10, 11, 12}}));
    EXPECT_EQ(Named(after, "b"), (TimingLayerState{"b", 2, 0, 8, {0, 1, 2, 3, 4, E, E, E, 5}}));
    EXPECT_EQ(Named(after, "c"), (TimingLayerState{"c", 2, 0, 7, {0, 1, 2, 3, 4, E, E, E}}));
    EXPECT_EQ(Named(after, "d"), (TimingLayerState{"d", 2, 5, 12, {E, E, E, 5, 6, 7, 8, 9}}));
    EXPECT_EQ(Named(after, "e"), Named(before, "e"));
    EXPECT_EQ(Named(after, "f"), Named(before, "f")); // locked
    EXPECT_EQ(after.marks, (Ints{2, 8, 10}));
    ExpectUndoRedo(before, after);
}

TEST_F(ProjectFrames, DuplicatingFramesCopiesTheImageAtTheFrame)
{
    Anim("d", 5, 9);
    Anim("c", 0, 4);
    Anim("b", 0, 5);
    Anim("a", 8, 12);
    SetMarks({6});
    const TimingProjectState before = State();

    // Image 5 ends up in three frames, the original and two copies.
    PUDuplicateFramesProject(5, 2);
    const TimingProjectState after = State();
    EXPECT_EQ(Named(after, "a"), (TimingLayerState{"a", 2, 10, 14, {8, 9, 10, 11, 12}}));
    EXPECT_EQ(Named(after, "b"), (TimingLayerState{"b", 2, 0, 7, {0, 1, 2, 3, 4, 5, 5, 5}}));
    // An animation that ends before the frame has no image there to copy.
    EXPECT_EQ(Named(after, "c"), Named(before, "c"));
    EXPECT_EQ(Named(after, "d"), (TimingLayerState{"d", 2, 5, 11, {5, 5, 5, 6, 7, 8, 9}}));
    EXPECT_EQ(after.marks, Ints{8});
    ExpectUndoRedo(before, after);
}

TEST_F(ProjectFrames, RemovingFramesDeletesShortensAndMovesLayersAndUndoRestoresThem)
{
    Anim("g", 4, 9);
    Anim("c", 8, 9);
    Anim("b", 0, 9);
    cLayer* a = Anim("a", 2, 5);
    PUChangeCurrentLayer(a, 3);
    SetMarks({1, 2, 3, 5, 6, 8});
    // Forgets the undo steps of the setup, so what is undone below is the removal.
    ULReset();
    const TimingProjectState before = State();

    // Start 2 and count 4 take out frames 2 to 5. Marks 2, 3 and 5 vanish with them, while 6 and 8
    // become 2 and 4.
    ASSERT_EQ(PURemoveFramesProject(2, 4), 1);
    const TimingProjectState after = State();
    EXPECT_EQ(Named(after, "a").name, "none"); // deleted
    EXPECT_EQ(Named(after, "b"), (TimingLayerState{"b", 2, 0, 5, {0, 1, 6, 7, 8, 9}}));
    EXPECT_EQ(Named(after, "c"), (TimingLayerState{"c", 2, 4, 5, {8, 9}}));
    // Starting inside the range and ending after it: loses 4 and 5, starts at 2.
    EXPECT_EQ(Named(after, "g"), (TimingLayerState{"g", 2, 2, 5, {6, 7, 8, 9}}));
    EXPECT_EQ(after.marks, (Ints{1, 2, 4}));
    // The deleted current layer hands over to the layer below it.
    EXPECT_STREQ(mProject->mCurrentLayer->mName, "b");

    // One undo gives back every layer (also those that only moved) and the marks.
    ExpectUndoRedo(before, after);
}

TEST_F(ProjectFrames, RemovingIsRefusedOnALockedCurrentLayer)
{
    cLayer* a = Anim("a", 0, 9);
    PUChangeCurrentLayer(a, 0);
    a->mFlags |= kLayerLocked;
    ULReset();
    const TimingProjectState before = State();
    EXPECT_EQ(PURemoveFramesProject(2, 4), 0);
    EXPECT_EQ(State(), before);
    EXPECT_FALSE(IsUndoPresent());
}

TEST_F(ProjectFrames, BareRemovalNeverEmptiesALayer)
{
    cLayer* a = Anim("a", 3, 4);
    cArray<int> positions;
    positions.Append(0);
    // Frames 3 to 7 cover the whole layer, yet it keeps one empty frame at 3, where
    // PURemoveFramesProject deletes a covered layer.
    pu_RemoveFramesProject(3, 5, positions);
    EXPECT_EQ(a->Start(), 3);
    EXPECT_EQ(a->Stop(), 3);
    EXPECT_EQ(Frames(a), Ints{E});
}
