/*
 * Runs layer and image edits on a small project and checks that undo and redo restore it exactly.
 * The fixture builds known layers, a table of lambdas supplies the edits, and State() text taken
 * before and after each edit is compared with the text after ULUndo and ULRedo. Further tests
 * cover the history itself: merging of current-layer changes, loss of the redo steps, ownership
 * and size of records, and paint still pending when an edit starts. Project, page buffers and
 * history are reached through globals, so the fixture must set them up before an edit runs.
 */
#include "editfixture.h"

#include "project/copyundo.h"
#include "project/editundo.h"
#include "project/imageedit.h"
#include "project/layerattr.h"
#include "project/layerchange.h"
#include "project/layeredit.h"
#include "project/layerfind.h"
#include "project/paintundo.h"

#include <functional>
#include <memory>

namespace {

// Layers top first: A (animation 10..15 from 0, current at 2), B (still 40),
// C (animation 20..24 from 2), then the project's first layer.
class EditUndoTest : public EditTest {
protected:
    // Each layer goes in after the one before it, which gives the order A, B, C. The current layer
    // and frame are set before the page is loaded from them, and the undo page is prepared last,
    // so a test starts with no paint pending.
    void SetUp() override
    {
        EditTest::SetUp();
        mA = AnimLayer(nullptr, 6, 10);
        mB = StillLayer(mA, 40);
        // C covers frames 2 to 6, so its frame numbers are not its image numbers: frame 3 shows
        // image 1, colour 21.
        mC = AnimLayer(mB, 5, 20, 2);
        mProject->mCurrentLayer = mA;
        EXPECT_TRUE(mProject->SetCurrentFrame(2));
        mA->Edit(HImage.page, 2);
        CopyUndo(HImage.page, HImage.undo);
    }
    cLayer* mA = nullptr;
    cLayer* mB = nullptr;
    cLayer* mC = nullptr;
};

// One edit under test. The layers come in as arguments because a lambda at namespace scope cannot
// reach the fixture's protected members.
struct EditCase {
    char const* name;
    std::function<void(EditUndoTest*, cLayer* a, cLayer* b, cLayer* c)> edit;
};

class EveryEdit : public EditUndoTest, public ::testing::WithParamInterface<EditCase> {
public:
    // Being a member of the derived fixture, this may read mA, mB and mC and hand them to the
    // case.
    void Run() { GetParam().edit(this, mA, mB, mC); }
};

// State() prints layer addresses as well as contents, so undoing a deletion has to bring back the
// same layer object, not an equal copy.
TEST_P(EveryEdit, UndoAndRedoGiveBackTheExactProject)
{
    const std::string before = State();
    Run();
    const std::string after = State();
    // An edit that changed nothing would pass the comparisons below without testing anything.
    ASSERT_NE(after, before);
    ASSERT_TRUE(IsUndoPresent());

    // A single undo must reach the starting state, so an edit has to record itself as one step.
    ASSERT_EQ(ULUndo(), 1);
    EXPECT_EQ(State(), before);
    ASSERT_EQ(ULRedo(), 1);
    EXPECT_EQ(State(), after);
    // A second round: records that swap state stay in step.
    ASSERT_EQ(ULUndo(), 1);
    EXPECT_EQ(State(), before);
    ASSERT_EQ(ULRedo(), 1);
    EXPECT_EQ(State(), after);
}

// A three-image sequence coloured 50, 51, 52.
std::unique_ptr<cPackAnim> Clip()
{
    // The size is written out because W and H are protected in the fixture and this is a free
    // function. The index passed is i - 1, so the images go in after positions -1, 0 and 1 and
    // keep their order.
    std::unique_ptr<cPackAnim> seq(AnimInitAnimEx("clip", 16, 8));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(seq->PutNewImage(SolidBlock(16, 8, Colour(50 + i)).get(), i - 1, 0));
    return seq;
}

// Most entries call an operation that records its own undo step. Those that call a MakeUndo
// function do so after the change, because there the caller has to record it. A new entry must
// leave a step either way, or the test's IsUndoPresent check fails.
const EditCase kEdits[] = {
    {"NewLayerBelow", [](EditUndoTest*, cLayer*, cLayer*, cLayer*) { PUUserNewLayer(nullptr, "fresh", 0); }},
    {"NewLayerAbove", [](EditUndoTest*, cLayer*, cLayer*, cLayer* c) { PUUserNewLayer(c, nullptr, 1); }},
    {"CreateNewLayer", [](EditUndoTest*, cLayer*, cLayer*, cLayer*) { PUCreateNewLayer("made"); }},
    {"DeleteLayer", [](EditUndoTest*, cLayer*, cLayer*, cLayer* c) { PUUserDeleteLayer(c, 1); }},
    {"DeleteCurrentLayer", [](EditUndoTest*, cLayer*, cLayer*, cLayer*) { PUUserDeleteCurrentLayer(1); }},
    {"ChangeCurrentLayer", [](EditUndoTest*, cLayer*, cLayer*, cLayer* c) { PUChangeCurrentLayer(c, 4); }},
    {"ChangeCurrentImage", [](EditUndoTest*, cLayer*, cLayer*, cLayer*) { PUChangeCurrentImage(4); }},
    {"MakeAnimation", [](EditUndoTest*, cLayer*, cLayer* b, cLayer*) { PULayerMakeAnim(b); }},
    {"PositionLayer",
     [](EditUndoTest*, cLayer*, cLayer*, cLayer* c) {
         // The neighbour above, here B, must be read while c is still in the list; the record
         // needs it to put c back.
         cLayer* above = PUGetPrevLayer(nullptr, c);
         PURemoveLayer(nullptr, c);
         PUInsertLayer(nullptr, nullptr, c);
         MakeUndoPosLayer(c, above, 0);
     }},
    {"MoveCurrentLayer",
     [](EditUndoTest*, cLayer*, cLayer*, cLayer*) {
         // From the top to under C, two frames later; back to gap 0.
         PUMoveCurrentLayer(3, 2);
         // The record holds both directions: shift -2 to gap 0 for undo, shift 2 to gap 3 for
         // redo. Gap 3 lies below A, B and C.
         MakeUndoMoveLayer(-2, 0, 2, 3);
     }},
    {"FillRangeWithCurrentImage", [](EditUndoTest*, cLayer*, cLayer*, cLayer*) { PUCopyCurrentImageToSelection(1, 4); }},
    {"AddEmptyImages", [](EditUndoTest*, cLayer*, cLayer*, cLayer*) { PUAddImageToLayer(2, 0); }},
    {"AddCopies", [](EditUndoTest*, cLayer*, cLayer*, cLayer*) { PUAddImageToLayer(2, 1); }},
    {"InsertImages", [](EditUndoTest*, cLayer*, cLayer*, cLayer*) { PUInsertImageToLayer(1, 2); }},
    {"InsertTweens", [](EditUndoTest*, cLayer*, cLayer*, cLayer*) { PUInsertTweenImagesToLayer(1, 2, 1); }},
    {"DuplicateImages", [](EditUndoTest*, cLayer*, cLayer*, cLayer*) { PUDuplicateImageSelection(2, 1, 2); }},
    {"PasteImages",
     [](EditUndoTest*, cLayer*, cLayer*, cLayer*) {
         // The temporary clip is destroyed at the end of this statement. Its three images are
         // recorded as 2 to 4, starting at the current frame.
         PUPasteAnimToLayer(Clip().get());
         MakeUndoPasteImagesLayer(2, 4);
     }},
    {"RemoveImages", [](EditUndoTest*, cLayer*, cLayer*, cLayer*) { PURemoveImages(1, 2, 1, 0); }},
    {"RemoveImagesShifted", [](EditUndoTest*, cLayer*, cLayer*, cLayer*) { PURemoveImages(0, 3, 1, 1); }},
    {"ReverseImages", [](EditUndoTest*, cLayer*, cLayer*, cLayer*) { PUReverseImages(1, 4); }},
    {"ReverseImagesInterlaced",
     [](EditUndoTest*, cLayer*, cLayer*, cLayer*) {
         // State() does not print the field order, so setting it inside the edit does not disturb
         // the comparison with the state before.
         cMultiProject::Current()->mFieldOrder = 1;
         PUReverseImages(1, 4);
     }},
};

// The case name becomes the end of the test name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Kinds, EveryEdit, ::testing::ValuesIn(kEdits),
                         [](auto const& info) { return std::string(info.param.name); });

// The merged step keeps the place before the first change and the place after the last: undo goes
// from C frame 5 straight to A frame 2, and redo straight back, without stopping at B.
TEST_F(EditUndoTest, CurrentLayerChangesInARowUndoInOneStep)
{
    PUChangeCurrentLayer(mB, 0);
    PUChangeCurrentLayer(mC, 3);
    PUChangeCurrentImage(5);
    EXPECT_EQ(VLListCompteEntry(mProject->mUndoList), 1);
    EXPECT_EQ(mProject->mCurrentLayer, mC);

    ULUndo();
    EXPECT_EQ(mProject->mCurrentLayer, mA);
    EXPECT_EQ(mProject->CurrentFrame(), 2);
    ULRedo();
    EXPECT_EQ(mProject->mCurrentLayer, mC);
    EXPECT_EQ(mProject->CurrentFrame(), 5);
}

// Every step changes something seen: a change to where the project already is
// (the frame clamped to the layer included) records nothing and keeps the redo
// history; a run of changes back to where it began leaves no step, and of a
// step that closed paint on its way only the paint.
TEST_F(EditUndoTest, CurrentLayerChangesThatGoNowhereLeaveNoStep)
{
    // Leaves one step to redo and none to undo, so the calls below would show up if they recorded
    // a step or dropped the redo history.
    PUAddImageToLayer(1, 0);
    ULUndo();
    ASSERT_TRUE(IsRedoPresent());
    PUChangeCurrentImage(2);
    PUChangeCurrentLayer(mA, 2);
    EXPECT_TRUE(IsRedoPresent());
    EXPECT_FALSE(IsUndoPresent());
    // A real move records a step. The next call asks for frame 9 of B, is clamped to 0 where the
    // project already is, and leaves the count at 1.
    PUChangeCurrentLayer(mB, 0);
    PUChangeCurrentLayer(mB, 9); // a still image has one frame here
    EXPECT_EQ(mProject->CurrentFrame(), 0);
    EXPECT_EQ(VLListCompteEntry(mProject->mUndoList), 1);
    PUChangeCurrentLayer(mA, 2);
    EXPECT_EQ(mProject->mCurrentLayer, mA);
    EXPECT_EQ(VLListCompteEntry(mProject->mUndoList), 0);

    // Filling the page and setting the zone stands for a brush stroke not yet written to the
    // layer; the next layer change has to close it.
    HImage.page->Fill(Colour(77));
    MultiUndo_SetZone(0, 0, W - 1, H - 1);
    PUChangeCurrentLayer(mC, 3);
    PUChangeCurrentImage(4);
    ASSERT_EQ(VLListCompteEntry(mProject->mUndoList), 1);
    // The run is back at A frame 2, but its step also holds the paint, so it stays. Undo then
    // turns colour 77 back into 12, which is 10 + 2.
    PUChangeCurrentLayer(mA, 2);
    ASSERT_EQ(VLListCompteEntry(mProject->mUndoList), 1);
    EXPECT_EQ(ColourAt(mA, 2), 77);
    ASSERT_EQ(ULUndo(), 1);
    EXPECT_EQ(ColourAt(mA, 2), 12);
    EXPECT_EQ(mProject->mCurrentLayer, mA);
    EXPECT_FALSE(IsUndoPresent());
}

TEST_F(EditUndoTest, AMergedCurrentLayerChangeStillEndsTheRedoHistory)
{
    // Sets up a layer change that can still be undone, followed by an undone edit that can be
    // redone.
    PUChangeCurrentLayer(mC, 3);
    PUAddImageToLayer(1, 0);
    ULUndo();
    ASSERT_TRUE(IsRedoPresent());
    const int notice = mProject->mChangeNotice;

    // This change merges into the step before it, so the count stays at 1. The redo step was made
    // with C current and must go all the same, since B is current now, and the change notice must
    // still rise.
    PUChangeCurrentLayer(mB, 0);
    EXPECT_FALSE(IsRedoPresent());
    EXPECT_EQ(VLListCompteEntry(mProject->mUndoList), 1);
    EXPECT_EQ(mProject->mChangeNotice, notice + 1);
}

// Ownership follows the layer: while it is in the project, the project owns it, and once undo has
// taken it out, the record does. Mixing these up would free a layer in use or leak its tiles.
TEST_F(EditUndoTest, ANewLayerRecordDestroysTheLayerOnlyWhileItIsOutOfTheProject)
{
    // Freed while the layer is in the project: the layer stays.
    cLayer* kept = StillLayer(nullptr, 60);
    MakeUndoNewLayer(kept);
    ULReset();
    EXPECT_EQ(PUGetFirstLayer(nullptr), kept);
    EXPECT_EQ(ColourAt(kept, 0), 60);

    // Undone, then freed by a new edit: the layer and its tiles go.
    cLayer* dropped = StillLayer(nullptr, 61);
    MakeUndoNewLayer(dropped);
    // Counted before the undo: the undo itself must free nothing, because a redo still needs the
    // layer.
    const int tiles = TilesInUse();
    ULUndo();
    EXPECT_EQ(PUGetFirstLayer(nullptr), kept);
    EXPECT_EQ(TilesInUse(), tiles);
    // Only a record is made here, with no image added, so the drop in tiles comes from discarding
    // the undone step.
    MakeUndoAddImagesLayer(0, 0);
    EXPECT_LT(TilesInUse(), tiles);
}

TEST_F(EditUndoTest, SizesCountWhatTheRecordOwns)
{
    cLayer* l = StillLayer(nullptr, 70);
    MakeUndoNewLayer(l);
    // The list hands out its links, which are read as the whole record.
    auto* record = reinterpret_cast<UndoData*>(mProject->mUndoList->mLast);
    EXPECT_EQ(record->mSize(record->mData), 12);
    // Undo moves the layer into the record's ownership, so the same record now reports the layer's
    // size on top of its own 12.
    ULUndo();
    EXPECT_EQ(record->mSize(record->mData), 12 + PUSizeOfLayer(l));

    PURemoveImages(1, 2, 1, 0);
    // Fetched again because the new edit discards the undone record, which leaves the old pointer
    // dangling.
    record = reinterpret_cast<UndoData*>(mProject->mUndoList->mLast);
    EXPECT_GT(record->mSize(record->mData), 16);
}

} // namespace

namespace {

struct PaintCase {
    char const* name;
    std::function<void(cLayer* c)> edit;
};

class EditAfterPainting : public EditUndoTest, public ::testing::WithParamInterface<PaintCase> {};

// Painting on the current image is a step of its own that an edit closes; undo
// takes back the edit and the paint, each on the image it was made on.
TEST_P(EditAfterPainting, UndoTakesBackTheEditAndThePaint)
{
    // Taken before the paint, so the undo loop must remove the paint as well as the edit.
    const std::string before = State();
    HImage.page->Fill(Colour(77));
    MultiUndo_SetZone(0, 0, W - 1, H - 1);
    GetParam().edit(mC);
    const std::string after = State();

    // Loops until nothing is left because the number of steps depends on the edit: a layer change
    // can share one step with the paint it closes.
    while (IsUndoPresent())
        ULUndo();
    EXPECT_EQ(State(), before);
    EXPECT_EQ(ColourAt(mA, 2), 12);
    EXPECT_EQ(ColourAt(mC, 3), 21);
    while (IsRedoPresent())
        ULRedo();
    EXPECT_EQ(State(), after);
}

// The ReverseImages range 2 to 3 includes the painted frame 2, so the painted image itself moves
// and undo must still clean the right one.
const PaintCase kPaintEdits[] = {
    {"ChangeCurrentLayer", [](cLayer* c) { PUChangeCurrentLayer(c, 3); }},
    {"ChangeCurrentImage", [](cLayer*) { PUChangeCurrentImage(4); }},
    {"ReverseImages", [](cLayer*) { PUReverseImages(2, 3); }},
    {"AddImages", [](cLayer*) { PUAddImageToLayer(1, 1); }},
};

INSTANTIATE_TEST_SUITE_P(Edits, EditAfterPainting, ::testing::ValuesIn(kPaintEdits),
                         [](auto const& info) { return std::string(info.param.name); });

} // namespace

namespace {

// Reversing an interlaced range rebuilds each field from the other, which a
// second reversal cannot take back: the record keeps the images themselves.
TEST_F(EditTest, UndoOfAnInterlacedReversalGivesBackTheImagesExactly)
{
    // Replaces the project made by SetUp with one of field order 1, so it must come before any
    // layer is created.
    MakeProject(1);
    cLayer* l = AnimLayer(nullptr, 6, 10);
    // Every row gets its own colours and no two images share one: image 1, row 3, odd x gives 16 +
    // 6 + 1 = 23. With plain images a lost or swapped field line could go unnoticed.
    for (int i = 0; i < 6; ++i) {
        Block b(AllocBlock(W, H));
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                b->pixels[y * W + x] = Colour(i * 16 + y * 2 + x % 2);
        ASSERT_TRUE(l->mAnim->PutImage(b.get(), i, 0));
    }
    mProject->mCurrentLayer = l;
    const std::string before = State();
    PUReverseImages(1, 4);
    const std::string after = State();
    ASSERT_NE(after, before);
    // The second round shows that the record still holds exact images after having been used once
    // in each direction.
    for (int round = 0; round < 2; ++round) {
        ULUndo();
        EXPECT_EQ(State(), before);
        ULRedo();
        EXPECT_EQ(State(), after);
    }
}

} // namespace
