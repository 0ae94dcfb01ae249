/*
 * Checks that layers and image ranges copied to the clipboard can be pasted or duplicated, and
 * that undo and redo move between the states before and after. A typical test builds layers with
 * Anim, which puts each new one on top, empties the undo list with ULReset, takes a State()
 * snapshot and then runs the edit. Both snapshots go to ExpectUndoRedo, so the reset has to come
 * after the set-up and before the edit. The clipboard holds one kind of content at a time, and the
 * paste calls depend on that kind.
 */
#include "project/layerclipboard.h"

#include "timingfixture.h"
#include "project/layerchange.h"
#include "project/layerfind.h"

#include <memory>
#include <vector>

namespace {

using LayerClipboard = TimingTest;
using Ints = std::vector<int>;

// A selection record, which its maker frees.
struct SelectionFree {
    void operator()(ASelect* s) const { s->mFree(s); }
};
using Selection = std::unique_ptr<ASelect, SelectionFree>;

// Lists the top layer first, so an expected list reads like the layer stack; the last entry is the
// layer the fixture's project began with.
std::vector<std::string> Names(TimingProjectState const& s)
{
    std::vector<std::string> out;
    for (auto const& l : s.layers)
        out.push_back(l.name);
    return out;
}

// Casts the clipboard data without looking at its type, so call it only after a layer copy: after
// an image copy the same pointer is a cPackAnim. A clipboard without data and an empty list both
// give an empty vector.
std::vector<std::string> ClipNames()
{
    std::vector<std::string> out;
    auto* list = static_cast<VLListHeader*>(ACBGetData());
    for (VLListEntry* e = list ? list->mFirst : nullptr; e; e = e->mNext)
        out.push_back(LayerOf(e)->mName);
    return out;
}

} // namespace

TEST_F(LayerClipboard, CopyingLayersTakesTheSelectedOnesOfALayerSelection)
{
    Anim("c", 0, 1);
    cLayer* b = Anim("b", 0, 1);
    cLayer* a = Anim("a", 0, 1);
    a->mSelected = 1;
    b->mSelected = 1;
    // Whatever the clipboard held before: here images.
    ASSERT_EQ(CLCopyImages(0, 0), 1);
    ASSERT_EQ(ACBGetType(), kClipImages);

    Selection layers(ASelectNew(ASelect::kLayers));
    ASSERT_NE(layers, nullptr);
    ASSERT_EQ(CLCopyLayers(), 1);
    EXPECT_EQ(ACBGetType(), kClipLayers);
    EXPECT_EQ(ClipNames(), (std::vector<std::string>{"a", "b"}));

    // Without a layer selection nothing is taken.
    Selection images(ASelectNew(ASelect::kImages));
    // Both layers are still marked, so it is the kind of selection and not mSelected that decides
    // here. The call still returns 1 and replaces the two copied layers with an empty list.
    ASSERT_EQ(CLCopyLayers(), 1);
    EXPECT_TRUE(ClipNames().empty());
}

TEST_F(LayerClipboard, CopiedImagesPasteBeforeTheCurrentImageWithUndo)
{
    cLayer* d = Anim("d", 5, 9);
    cLayer* b = Anim("b", 0, 5);
    PUChangeCurrentLayer(b, 0);
    ASSERT_EQ(CLCopyImages(1, 2), 1);
    ASSERT_EQ(ACBGetType(), kClipImages);

    PUChangeCurrentLayer(d, 6);
    ULReset();
    const TimingProjectState before = State();
    // The return value is the number of images pasted. They go in ahead of frame 6: d held 5
    // images from frame 5, now holds 7, and so ends at 5 + 7 - 1 = 11.
    EXPECT_EQ(CLPasteImages(), 2);
    EXPECT_EQ(d->Stop(), 11);
    EXPECT_EQ(Frames(d), (Ints{5, 1, 2, 6, 7, 8, 9}));
    ExpectUndoRedo(before, State());
}

TEST_F(LayerClipboard, AnEmptyImageRangePastesNothing)
{
    cLayer* b = Anim("b", 0, 5);
    PUChangeCurrentLayer(b, 2);
    // A range whose end lies one before its start is a valid copy of no images: the type becomes
    // kClipImages and the pack counts 0. The paste then returns 0 and records no undo step.
    ASSERT_EQ(CLCopyImages(3, 2), 1);
    EXPECT_EQ(ACBGetType(), kClipImages);
    EXPECT_EQ(static_cast<cPackAnim*>(ACBGetData())->Count(), 0);
    ULReset();
    const TimingProjectState before = State();
    EXPECT_EQ(CLPasteImages(), 0);
    EXPECT_EQ(State(), before);
    EXPECT_FALSE(IsUndoPresent());

    // A copy of frames the layer does not have fails and keeps the clipboard.
    EXPECT_EQ(CLCopyImages(20, 21), 0);
    EXPECT_EQ(ACBGetType(), kClipImages);
    // Layers cannot be pasted from images.
    EXPECT_EQ(CLPasteLayers(), 0);
}

TEST_F(LayerClipboard, DuplicatingWithoutSelectionCopiesTheCurrentLayerBelowIt)
{
    Anim("b", 0, 1);
    cLayer* a = Anim("a", 2, 4);
    PUChangeCurrentLayer(a, 3);
    ULReset();
    const TimingProjectState before = State();
    ASSERT_EQ(CLDuplicateLayer(), 1);
    const TimingProjectState after = State();
    // The fixture's own layer is index 2 in the earlier snapshot and index 3 now, one place lower
    // because of the copy.
    EXPECT_EQ(Names(after), (std::vector<std::string>{"a", "a", "b", before.layers[2].name}));
    EXPECT_EQ(after.layers[1], before.layers[0]);
    // The copy sits directly below the original and becomes the current layer.
    EXPECT_EQ(mProject->mCurrentLayer, PUGetNextLayer(mProject, a));
    ExpectUndoRedo(before, after);
}

TEST_F(LayerClipboard, DuplicatingSelectedLayersPutsEachCopyAboveItsLayer)
{
    cLayer* c = Anim("c", 0, 1);
    Anim("b", 0, 1);
    cLayer* a = Anim("a", 0, 1);
    a->mSelected = 1;
    c->mSelected = 1;
    ULReset();
    const TimingProjectState before = State();
    // No selection record is made in this test: the marks on a and c are enough for duplicating,
    // and the unmarked b between them stays single.
    ASSERT_EQ(CLDuplicateLayer(), 1);
    EXPECT_EQ(Names(State()), (std::vector<std::string>{"a", "a", "b", "c", "c", before.layers[3].name}));
    ExpectUndoRedo(before, State());
}

TEST_F(LayerClipboard, PastedLayersOfTheSameSizeGoDirectlyAboveTheCurrentLayerInOrder)
{
    cLayer* c = Anim("c", 0, 1);
    cLayer* b = Anim("b", 3, 5);
    cLayer* a = Anim("a", 0, 2);
    a->mSelected = b->mSelected = 1;
    Selection layers(ASelectNew(ASelect::kLayers));
    ASSERT_EQ(CLCopyLayers(), 1);
    // The marks were needed for the copy alone; they are cleared before the snapshot so that the
    // paste starts from unmarked layers.
    a->mSelected = b->mSelected = 0;

    PUChangeCurrentLayer(c, 0);
    ULReset();
    const TimingProjectState before = State();
    ASSERT_EQ(CLPasteLayers(), 1);
    const TimingProjectState after = State();
    EXPECT_EQ(Names(after), (std::vector<std::string>{"a", "b", "a", "b", "c", before.layers[3].name}));
    EXPECT_EQ(after.layers[2], before.layers[0]);
    EXPECT_EQ(after.layers[3], before.layers[1]);
    ExpectUndoRedo(before, after);
    // Pasting does not empty the clipboard.
    EXPECT_EQ(ClipNames(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(LayerClipboard, LayersFromAProjectOfAnotherSizeAreMadeAtThisSize)
{
    // A larger project: a still layer whose pixel (x, y) encodes x and y, and a
    // one-colour animation.
    cMultiProject* big = MultiProject_NewEx(2 * kW, 2 * kH, "big", 25.0, 1.0, 0, 0);
    ASSERT_NE(big, nullptr);
    cLayer* still = big->FirstLayer();
    ASSERT_TRUE(still->SetRange(4, 6));
    std::strcpy(still->mName, "s");
    Block pattern(AllocBlock(2 * kW, 2 * kH));
    // Red holds x and green holds y, so a pixel read back later tells which source pixel it came
    // from.
    for (int y = 0; y < 2 * kH; ++y)
        for (int x = 0; x < 2 * kW; ++x)
            pattern->pixels[y * 2 * kW + x] = nPixel::Make(255, x, y, 7);
    ASSERT_EQ(still->Compress(pattern.get(), 4, nullptr), 1);
    cLayer* anim = PUNewLayerEx(big, nullptr, 2);
    std::strcpy(anim->mName, "m");
    cPackAnim* seq = AnimInitAnimEx("", 2 * kW, 2 * kH);
    for (int i = 0; i < 3; ++i) {
        Block b = SolidBlock(2 * kW, 2 * kH, nPixel::Make(255, 9, 9, 9));
        ASSERT_TRUE(seq->PutNewImage(b.get(), i, 0));
    }
    // The images at 0 to 2 in the pack land on frames 1 to 3, since the second argument gives the
    // first frame.
    ASSERT_TRUE(anim->ConvertToAnim(seq, 1));
    anim->mSelected = still->mSelected = 1;
    Selection layers(ASelectNew(ASelect::kLayers));
    ASSERT_EQ(CLCopyLayers(), 1);
    ASSERT_EQ(ClipNames(), (std::vector<std::string>{"m", "s"}));

    // The copy above read from the larger project; the fixture's project has to be current again
    // before the paste, or the layers would go back where they came from.
    ASSERT_EQ(MultiProject_Change(mProject->mID), mProject->mID);
    ULReset();
    const TimingProjectState before = State();
    ASSERT_EQ(CLPasteLayers(), 1);
    cLayer* m = mProject->FirstLayer();
    cLayer* s = cMultiProject::NextLayer(m);
    ASSERT_STREQ(m->mName, "m");
    ASSERT_STREQ(s->mName, "s");
    EXPECT_EQ(m->mWidth, kW);
    EXPECT_EQ(m->mType, 2);
    EXPECT_EQ(m->Start(), 1);
    EXPECT_EQ(m->Stop(), 3);
    // The still image is cut from the top-left corner, kept at its first frame.
    EXPECT_EQ(s->mType, 1);
    EXPECT_EQ(s->Start(), 4);
    EXPECT_EQ(s->Stop(), 6);
    Block out(AllocBlock(kW, kH));
    ASSERT_EQ(s->DisplayRead(out.get(), 5), 1);
    bool same = true;
    // Had the still been scaled to half size, pixel (x, y) would carry values near (2x, 2y);
    // equality at every pixel proves a cut without any offset.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            same = same && out->pixels[y * kW + x] == nPixel::Make(255, x, y, 7);
    EXPECT_TRUE(same);
    // The animation is scaled: a one-colour image stays that colour.
    ASSERT_EQ(m->DisplayRead(out.get(), 2), 1);
    EXPECT_EQ(out->pixels[kW + 3], nPixel::Make(255, 9, 9, 9));
    ExpectUndoRedo(before, State());
}
