/*
 * Runs the layer operations a user or script can ask for against a small project: finding, moving,
 * deleting, renaming, changing flags, describing, picking and copying a selection. The first
 * fixture builds four named layers so that a stack order can be compared as a short string; the
 * second paints chosen pixels into new layers. Many tests set mCurrentLayer or the flags directly
 * and then call the function, which reads them from the project. Passing a null project stands for
 * the current one.
 */
#include "editfixture.h"

#include "blend/selectionmask.h"
#include "core/localstring.h"
#include "project/layerattr.h"
#include "project/layerchange.h"
#include "project/layeredit.h"
#include "project/layerfind.h"
#include "project/layerinfo.h"
#include "project/layerpick.h"
#include "project/layerrules.h"
#include "raster/byteblock.h"

#include <string>

namespace {

class LayerEditTest : public EditTest {
protected:
    // Layers A, B, C, D top first (D is the project's first layer), each named.
    void SetUp() override
    {
        // The base set-up has to run first, because it provides mProject. D is fetched before the
        // others exist, as FirstLayer returns the top layer and each StillLayer call adds above
        // it; making C, B, A in that order leaves A on top.
        EditTest::SetUp();
        cLayer* d = mProject->FirstLayer();
        cLayer* c = StillLayer(nullptr, 3);
        cLayer* b = StillLayer(nullptr, 2);
        cLayer* a = StillLayer(nullptr, 1);
        PUSetLayerName(a, "A");
        PUSetLayerName(b, "B");
        PUSetLayerName(c, "C");
        PUSetLayerName(d, "D");
    }
    // Joins the names from top to bottom. The result is unambiguous only while each name is a
    // single letter.
    std::string Order()
    {
        std::string s;
        for (cLayer* l = mProject->FirstLayer(); l; l = cMultiProject::NextLayer(l))
            s += l->mName;
        return s;
    }
    // Returns the topmost exact match, or null when no layer has the name, so a test that deletes
    // or renames a layer must not use the result unchecked.
    cLayer* Named(char const* name)
    {
        for (cLayer* l = mProject->FirstLayer(); l; l = cMultiProject::NextLayer(l))
            if (std::string(l->mName) == name)
                return l;
        return nullptr;
    }
};

TEST_F(LayerEditTest, FindingByPositionAndIdentifier)
{
    // Positions count from 0 at the top, so C is 2 and D is 3; 4 and -1 fall outside and give
    // null.
    EXPECT_EQ(PUFindLayerFromPos(nullptr, 2), Named("C"));
    EXPECT_EQ(PUFindLayerFromPos(nullptr, 4), nullptr);
    EXPECT_EQ(PUFindLayerFromPos(nullptr, -1), nullptr);
    EXPECT_EQ(PUGetLayerPos(nullptr, Named("D")), 3);
    EXPECT_EQ(PUFindLayerFromID(nullptr, Named("B")->mID), Named("B"));
    // Identifier 0 stands for the current layer, whereas an identifier that no layer has, such as
    // 1 here, gives null.
    EXPECT_EQ(PUFindLayerFromID(nullptr, 0), mProject->mCurrentLayer);
    EXPECT_EQ(PUFindLayerFromID(nullptr, 1), nullptr);
    EXPECT_EQ(PUGetPrevLayer(nullptr, Named("A")), nullptr);
    EXPECT_EQ(PUGetNextLayer(nullptr, Named("D")), nullptr);
    EXPECT_EQ(PUGetLayerIDWithCheck(nullptr), -1);
}

// Gaps are counted with the layer still in place: gap g lies above position g and gap 4 lies below
// the last layer. Moving A to gap 2 puts it between B and C, giving BACD. Gaps 1 and 2 both touch
// B, so it stays put and the call still returns 1. Gap 5 does not exist and returns 0.
TEST_F(LayerEditTest, MovingTheCurrentLayerToAGap)
{
    struct Move {
        char const* layer;
        int gap;
        char const* order;
        int result;
    } const moves[] = {
        {"A", 2, "BACD", 1}, {"D", 1, "ADBC", 1}, {"D", 0, "DABC", 1},
        {"A", 4, "BCDA", 1}, {"B", 1, "ABCD", 1}, {"B", 2, "ABCD", 1},
        {"A", 5, "ABCD", 0},
    };
    for (auto const& m : moves) {
        SCOPED_TRACE(std::string(m.layer) + " to gap " + std::to_string(m.gap));
        // Restores ABCD between cases: each layer is taken out and put back at the top, D first
        // and A last.
        for (char const* n : {"D", "C", "B", "A"})
            PUInsertLayer(nullptr, nullptr, PURemoveLayer(nullptr, Named(n)));
        cLayer* l = Named(m.layer);
        mProject->mCurrentLayer = l;
        EXPECT_EQ(PUMoveCurrentLayer(m.gap, 0), m.result);
        EXPECT_EQ(Order(), m.order);
        EXPECT_EQ(mProject->mLayerCount, 4);
    }
    // The layer's range and the current image move with the shift.
    mProject->mCurrentLayer = Named("A");
    EXPECT_TRUE(mProject->SetCurrentFrame(0));
    // The second argument shifts the layer in time: its one frame goes from 0 to 3, and the
    // current image follows it.
    PUMoveCurrentLayer(2, 3);
    EXPECT_EQ(Named("A")->Start(), 3);
    EXPECT_EQ(Named("A")->Stop(), 3);
    EXPECT_EQ(mProject->CurrentFrame(), 3);
}

TEST_F(LayerEditTest, DeletingTheCurrentLayerAmongLockedOnesMakesANewLayer)
{
    for (char const* n : {"A", "C", "D"})
        Named(n)->mFlags |= kLayerLocked;
    mProject->mCurrentLayer = Named("B");
    const std::string before = State();

    // With the other three locked, no layer could take over as current, so a new one is made in
    // B's place, at position 1, and the count stays 4.
    EXPECT_EQ(PUUserDeleteCurrentLayer(1), 1);
    cLayer* fresh = PUFindLayerFromPos(nullptr, 1);
    EXPECT_EQ(mProject->mCurrentLayer, fresh);
    EXPECT_STREQ(fresh->mName, (std::string(GetLocalString(25090)) + " 1").c_str());
    EXPECT_EQ(PUFindLayerFromPos(nullptr, 0), Named("A"));
    EXPECT_EQ(PUFindLayerFromPos(nullptr, 2), Named("C"));
    EXPECT_EQ(mProject->mLayerCount, 4);
    // The deletion and the new layer share one undo entry, so a single ULUndo brings back the
    // whole earlier state.
    EXPECT_EQ(VLListCompteEntry(mProject->mUndoList), 1);

    ULUndo();
    EXPECT_EQ(State(), before);

    // A locked current layer is not deleted.
    mProject->mCurrentLayer = Named("A");
    EXPECT_EQ(PUUserDeleteCurrentLayer(1), 0);
    EXPECT_EQ(mProject->mLayerCount, 4);
}

TEST_F(LayerEditTest, DeletingTheCurrentLayerPrefersTheUnlockedLayerBelow)
{
    Named("C")->mFlags |= kLayerLocked;
    mProject->mCurrentLayer = Named("B");
    PUUserDeleteCurrentLayer(0);
    EXPECT_EQ(Order(), "ACD");
    // C, directly below, is locked and is passed over. D is chosen although the unlocked A is
    // nearer, since layers below come first.
    EXPECT_EQ(mProject->mCurrentLayer, Named("D"));
}

TEST_F(LayerEditTest, NamesAreCutToTheField)
{
    const std::string longName(300, 'n');
    cLayer* l = PUCreateNewLayer(longName.c_str());
    EXPECT_EQ(std::string(l->mName), longName.substr(0, 127));
    // The 301-character name is cut to the same 127 characters; the rename counts as done even so.
    EXPECT_EQ(PUUserRenameLayer(l, (longName + "x").c_str()), 1);
    EXPECT_EQ(std::string(l->mName), longName.substr(0, 127));
    EXPECT_EQ(PUUserRenameLayer(l, "short"), 1);
    EXPECT_STREQ(l->mName, "short");
    // Without a name the request is cancelled (no one to answer it).
    EXPECT_EQ(PUUserRenameLayer(l, nullptr), 0);
    EXPECT_STREQ(l->mName, "short");
}

TEST_F(LayerEditTest, VisibilityDensityAndBehaviour)
{
    cLayer* a = Named("A");
    // Takes 1 to show, 0 to hide and -1 to flip, and returns 1 only when the visibility changed.
    EXPECT_EQ(PUChangeShowLayer(a, 1), 0);
    EXPECT_EQ(PUChangeShowLayer(a, 0), 1);
    EXPECT_EQ(a->mFlags & kLayerHidden, kLayerHidden);
    EXPECT_EQ(PUChangeShowLayer(a, 0), 0);
    EXPECT_EQ(PUChangeShowLayer(a, -1), 1);
    EXPECT_EQ(a->mFlags & kLayerHidden, 0);

    // The factor is limited to 0..1, multiplied by 255 and cut, not rounded: 0.999 gives 254.7 and
    // so 254, 0.5 gives 127.5 and so 127.
    const struct {
        double in;
        int out;
    } densities[] = {{0.999, 254}, {1.5, 255}, {-0.2, 0}, {0.5, 127}, {1.0, 255}};
    for (auto const& d : densities) {
        PUSetLayerDensity(a, d.in);
        EXPECT_EQ(a->mDensity, d.out) << d.in;
    }

    EXPECT_EQ(PUChangeLoopLayerAfter(a, 2, 0), 1);
    // Asking for the behaviour already set returns 0.
    EXPECT_EQ(PUChangeLoopLayerAfter(a, 2, 0), 0);
    EXPECT_EQ(PUChangeLoopLayerBefore(a, 3, 1), 1);
    EXPECT_EQ(a->mAfter, 2);
    EXPECT_EQ(a->mBefore, 3);
}

TEST_F(LayerEditTest, StencilFlags)
{
    cLayer* a = Named("A");
    EXPECT_EQ(PUChangeStencilFlag(a, 0, 1), 0);
    EXPECT_EQ(PUChangeStencilFlag(a, 1, 1), 1);
    // Both stencil calls take -1 as a flip, and setting a flag that is already set returns 0, as
    // the next call shows.
    EXPECT_EQ(PUChangeInvertStencilFlag(a, -1, 1), 1);
    EXPECT_EQ(a->mFlags & (kLayerStencil | kLayerInvertedStencil), kLayerStencil | kLayerInvertedStencil);
    EXPECT_EQ(PUChangeInvertStencilFlag(a, 1, 0), 0);
    EXPECT_EQ(PUChangeStencilFlag(a, -1, 0), 1);
    EXPECT_EQ(a->mFlags & kLayerStencil, 0);
}

TEST_F(LayerEditTest, BackgroundAndDisplayMode)
{
    // Mode 0 clears both 0x4 and 0x2000, mode 1 leaves just 0x4 of the two, mode 2 just 0x2000;
    // bit 0x1 survives throughout. Mode 3 is refused with 0. Unlike the visibility call, mode 1 on
    // flags already at 0x4 still returns 1.
    const struct {
        int flagsBefore;
        int mode;
        int result;
        int flagsAfter;
    } cases[] = {
        {0x4, 3, 0, 0x4},       {0x4, 1, 1, 0x4},      {0x2004, 2, 1, 0x2000},
        {0x4 | 0x1, 0, 1, 0x1}, {0x1, 2, 1, 0x2001},
    };
    for (auto const& c : cases) {
        mProject->mBackgroundFlags = c.flagsBefore;
        EXPECT_EQ(PUChangeBGMode(c.mode), c.result) << c.mode;
        EXPECT_EQ(mProject->mBackgroundFlags, c.flagsAfter) << c.mode;
    }
    PUChangeBGColor(1, 0x11223344u, 0, 0);
    EXPECT_EQ(mProject->mBackground1, 0x11223344u);
    EXPECT_EQ(mProject->mBackground2, kDefaultBackground2);

    // The result is the mode now in force: -1 flips 1 to 0, the unknown 7 leaves it at 0, and the
    // next -1 flips it back to 1.
    EXPECT_EQ(PUChangeDisplayMode(1), 1);
    EXPECT_EQ(PUChangeDisplayMode(-1), 0);
    EXPECT_EQ(PUChangeDisplayMode(7), 0);
    EXPECT_EQ(PUChangeDisplayMode(-1), 1);
}

TEST_F(LayerEditTest, InformationReply)
{
    cLayer* b = Named("B");
    b->mDensity = 200;
    ASSERT_TRUE(b->SetRange(3, 9));
    b->mWord12a = 4;
    b->mWord12b = 5;
    char text[512];
    EXPECT_EQ(PUGetLayerIDInfoString(b->mID, text, sizeof(text)), 1);
    EXPECT_STREQ(text, "ON 1 200 \"B\" Image 3 9 4 5 0 1 off");

    b->mFlags = kLayerHidden | kLayerLocked | kLayerStencil | kLayerInvertedStencil;
    b->mType = kLayerAnimation;
    b->mSelected = 1;
    PUGetLayerIDInfoString(b->mID, text, sizeof(text));
    EXPECT_STREQ(text, "OFF 1 200 \"B\" Sequence 3 9 4 5 1 0 invert");
    // Only the type field was altered for the text above; the layer still holds a single still
    // image, so its type is put back.
    b->mType = kLayerStill;

    // The reply is cut to the buffer; an unknown layer gives an empty text.
    char small[8];
    // Eight bytes hold seven characters and the terminator, which cuts the density 200 after its
    // first digit. The call still returns 1.
    EXPECT_EQ(PUGetLayerIDInfoString(b->mID, small, sizeof(small)), 1);
    EXPECT_STREQ(small, "OFF 1 2");
    EXPECT_EQ(PUGetLayerIDInfoString(12, text, sizeof(text)), 0);
    EXPECT_STREQ(text, "");
}

} // namespace

namespace {

class LayerPickTest : public EditTest {
protected:
    // A still layer at the top, clear but for the given pixels.
    cLayer* Painted(std::initializer_list<std::pair<int, Pixel>> pixels)
    {
        cLayer* l = PUNewLayerEx(mProject, nullptr, 1);
        Block b(AllocBlock(W, H));
        for (auto const& p : pixels)
            b->pixels[p.first] = p.second;
        l->Compress(b.get(), 0, nullptr);
        return l;
    }
};

TEST_F(LayerPickTest, PicksTheOnlyLayerOpaqueEnoughAtThePoint)
{
    // Indexes are y * W + x, so these are the points (2, 2), (3, 3) and (5, 5) picked below.
    const int faint = 2 * W + 2, solid = 3 * W + 3, page = 5 * W + 5;
    cLayer* middle = Painted({{solid, nPixel::Make(200, 0, 0, 200)}});
    cLayer* top = Painted({{faint, nPixel::Make(10, 10, 0, 0)}, {solid, nPixel::Make(11, 0, 11, 0)}});
    // The current layer is judged by the page being edited, so painting there is enough to make it
    // pickable at (5, 5).
    HImage.page->pixels[page] = nPixel::Make(255, 1, 2, 3);

    // Alpha 10 is too faint to pick, while alpha 11 at (3, 3) counts; the limit lies between the
    // two.
    EXPECT_EQ(PUPickLayer(2, 2), nullptr);
    EXPECT_EQ(PUPickLayer(5, 5), mProject->mCurrentLayer);
    // Two candidates: the popup chooses, and without anyone to choose it is dismissed.
    EXPECT_EQ(PUPickLayer(3, 3), nullptr);
    middle->mFlags |= kLayerHidden;
    EXPECT_EQ(PUPickLayer(3, 3), top);
    top->mFlags |= kLayerLocked;
    EXPECT_EQ(PUPickLayer(3, 3), nullptr);
    EXPECT_EQ(PUPickLayer(-1, 0), nullptr);
    EXPECT_EQ(PUPickLayer(W, 0), nullptr);
}

TEST_F(LayerPickTest, ANewLayerFromTheSelectionAboveTheCurrentOne)
{
    cLayer* current = StillLayer(nullptr, 80);
    PUSetLayerName(current, "paint");
    mProject->mCurrentLayer = current;
    ByteBlock mask(W, H, true);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W / 2; ++x)
            mask.samples[y * W + x] = 255;
    SelectionMask selection;
    // The selection only points at the local mask, which must outlive every use of it.
    selection.mask = &mask;
    selection.empty = 0;
    Block work(AllocBlock(W, H));

    cLayer* made = PUCopySelectionToNewLayer(&selection, work.get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(PUGetNextLayer(nullptr, made), current);
    EXPECT_EQ(std::string(made->mName), std::string(GetLocalString(24570)) + " paint");
    Block b(AllocBlock(W, H));
    made->DisplayRead(b.get(), 0);
    EXPECT_EQ(b->pixels[W + 1], Colour(80));
    // W / 2 is the first column outside the mask, so it stays clear in the new layer.
    EXPECT_EQ(b->pixels[W + W / 2], 0u);

    ULUndo();
    EXPECT_EQ(PUGetFirstLayer(nullptr), current);

    // A work block of another size is refused.
    Block wrong(AllocBlock(W, H + 1));
    EXPECT_EQ(PUCopySelectionToNewLayer(&selection, wrong.get()), nullptr);
}

TEST_F(LayerPickTest, LayerIconsShareTheProjectsIconBlock)
{
    cLayer* l = StillLayer(nullptr, 90);
    RGBABlock* icon = PUGetLayerIcon(nullptr, l, 7);
    ASSERT_NE(icon, nullptr);
    // The block belongs to the project, so a caller must not free it.
    EXPECT_EQ(icon, mProject->mIcon);
    EXPECT_EQ(icon->width, 96);
    EXPECT_EQ(PUGetLayerIcon(nullptr, l, -3), icon);
}

} // namespace
