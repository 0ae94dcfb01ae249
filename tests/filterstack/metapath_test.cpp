// The motion path and the tripod on a 3D point: perspective drawing, the hit
// test, selecting and dragging keys (in depth with Shift), tangents, the
// context menu's choices, and turning the orientation with Shift-drags.
#include "recordinghud.h"
#include "stackfixture.h"

#include "blend/toolcontext.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/meta/metapath.h"
#include "filterstack/meta/metasimplehandle3d.h"
#include "filterstack/parameterpoint.h"
#include "filterstack/parameterrotation.h"
#include "keyframes/keylist.h"
#include "project/multiproject.h"
#include "raster/pointdevice.h"

#include <cmath>
#include <limits>

using namespace nFilterStack;

namespace {

class cFlyFilter : public cFilter {
public:
    cFlyFilter() : cFilter(nullptr, cWString(L"Fly"), cWString(L"Fly"), true)
    {
        position = new cParameterPoint3(this, cWString(L"Position"), cPathPoint3D{}, false, 0,
                                        cParameter::eDisplayDefault, cWString());
        distance = new cParameterBoundedDouble(this, cWString(L"Distance"), 1000, 10, 100000, false, 0,
                                               cParameter::eDisplayDefault, cWString(), cWString(), 1.0);
        heading = new cParameterRotationH(this, cWString(L"H"), cRotationAlign{}, false, 0,
                                          cParameter::eDisplayDefault, cWString());
        pitch = new cParameterRotationP(this, cWString(L"P"), cRotationAlign{}, false, 0,
                                        cParameter::eDisplayDefault, cWString());
        bank = new cParameterRotationB(this, cWString(L"B"), cRotationAlign{}, false, 0,
                                       cParameter::eDisplayDefault, cWString());
        AddParameter(position);
        AddParameter(distance);
        AddParameter(heading);
        AddParameter(pitch);
        AddParameter(bank);
    }
    bool IsInPlace() const override { return true; }
    cAuid ClassAUID() const override { return nStackTest::kTestClassA; }
    cAuid BinAUID() const override { return nStackTest::kTestBin; }

    cParameterPoint3* position;
    cParameterBoundedDouble* distance;
    cParameterRotationH* heading;
    cParameterRotationP* pitch;
    cParameterRotationB* bank;
};

// The path and the tripod work with a current project and with state held by cMetaHudContext
// outside the object. The fixture sets up both before adding the path and resets both afterwards,
// so one test cannot affect the next.
class MetaPath : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The 200 by 100 frame puts the centre at (100, 50), the point that perspective and the
        // menu's centre choice refer to.
        mProject = new cMultiProject(200, 100, "path", 25.0, 1.0, 0, 0);
        MultiProject_SetCurrentDirect(mProject);
        tool.Hud = &hud;
        context.DrawingContext(&tool);
        cMetaHudContext::ResetState();
        path = context.AddPath(filter.position);
        path->Perspective(filter.distance);
    }
    void TearDown() override
    {
        cMetaHudContext::ResetState();
        // The current project is cleared before the delete so that it never points to freed
        // memory. The fixture's members are destroyed after TearDown, when no project is current.
        MultiProject_SetCurrentDirect(nullptr);
        delete mProject;
    }
    // The time is set first because the value and the IsKey check refer to that frame. The filter
    // is left at this frame, so a test that needs another current frame sets it after its last Key
    // call.
    void Key(double frame, double x, double y, double z)
    {
        filter.SetKeyTime(frame);
        filter.position->Value(cPathPoint3D{x, y, z, 0});
        if (!filter.position->IsKey())
            filter.position->KeysStateKButton();
    }
    // Walks the list to the key with index i, counted from 0 in list order and not by frame. It
    // returns null when there are too few keys, so callers must ask for one that exists.
    KeyEntry* Entry(int i)
    {
        KeyList* l = filter.Keys();
        KeyEntry* k = l->ops.getkeyparam(l, path->KeyID())->First();
        while (k && i-- > 0)
            k = k->Next();
        return k;
    }
    // Builds a pointer sample with raw and final positions equal. In the qualifiers these tests
    // use 1 for Shift and 2 for Control.
    static cPointDevice Sample(double x, double y, unsigned buttons, unsigned qualifiers = 0)
    {
        cPointDevice d;
        d.X = d.RawX = x;
        d.Y = d.RawY = y;
        d.Buttons = buttons;
        d.Qualifiers = qualifiers;
        return d;
    }

    cNoAutoKey mNoAutoKey;
    cMultiProject* mProject = nullptr;
    cFlyFilter filter;
    cRecordingHud hud;
    ToolContext tool;
    cMetaHudContext context{&filter};
    cMetaPath* path = nullptr;
};

TEST_F(MetaPath, KeysAreDrawnInPerspectiveTowardTheProjectCentre)
{
    Key(0, 60, 40, 500);
    Key(10, 60, 40, 500);
    context.MetaRefreshHud();
    ASSERT_EQ(hud.handles.size(), 3u); // two keys and the current value
    for (cDrawnHandle const& h : hud.handles) {
        // Distance 1000 and depth 500 scale by 1000 / 1500 about the centre: 100 + (60 - 100) * 2
        // / 3 = 73.33 and 50 + (40 - 50) * 2 / 3 = 43.33.
        EXPECT_NEAR(h.at.x, 73.333333, 1e-5);
        EXPECT_NEAR(h.at.y, 43.333333, 1e-5);
    }
    EXPECT_EQ(hud.handles[2].colour, nPixel::Make(255, 0, 170, 0));
    EXPECT_FALSE(hud.lines.empty()); // the path between them
    // Without a distance the path is flat; a depth cancelling the distance divides by 1e-5.
    path->Perspective(nullptr);
    EXPECT_EQ(path->ToPerspective(cPoint3D(60, 40, 500)).x, 60);
    path->Perspective(filter.distance);
    // Depth -1000 makes the divisor 0, which is replaced by 1e-5. The point is 1 px right of the
    // centre, so the offset from 100 is the scale itself.
    EXPECT_NEAR(path->ToPerspective(cPoint3D(101, 50, -1000)).x, 100 + 1000 / 1e-5, 1e-3);
}

TEST_F(MetaPath, TheHitTestPrefersTangentsAndTheCurrentFrame)
{
    path->Perspective(nullptr);
    cPoint2D at;
    EXPECT_FALSE(path->Nearest(Sample(3, 4, 0), at)); // no keys: the current value
    EXPECT_EQ(path->HitKind(), cMetaPath::kHitCurrent);
    EXPECT_FALSE(path->Nearest(Sample(1e6, 1e6, 0), at));
    EXPECT_EQ(path->HitKind(), cMetaPath::kHitNone);
    // When nothing is hit, the pointer's own position comes back.
    EXPECT_EQ(at.x, 1e6);

    Key(0, 50, 50, 0);
    Key(10, 50, 50, 0); // on the same point
    filter.SetKeyTime(10);
    path->Nearest(Sample(51, 50, 0), at);
    EXPECT_EQ(path->HitKind(), cMetaPath::kHitKey);
    EXPECT_EQ(path->HitIndex(), 1); // the key of the current frame
    // A selected Spline key's zero tangents lie on it and win.
    KeyList* l = filter.Keys();
    l->ops.setmodekey(l, path->KeyID(), 0, 1);
    l->ops.setselkey(l, path->KeyID(), 0, 1);
    // In these calls the key index comes before the side, where 0 is the incoming and 1 the
    // outgoing tangent. Zero vectors put both tangent ends exactly on key 0.
    l->ops.settension(l, path->KeyID(), 0, 0, KeyXYZ{0, 0, 0});
    l->ops.settension(l, path->KeyID(), 0, 1, KeyXYZ{0, 0, 0});
    path->Nearest(Sample(51, 50, 0), at);
    // Four candidates now share one spot. The outgoing tangent wins over the incoming one, and
    // over key 1 although that is the key of the current frame.
    EXPECT_EQ(path->HitKind(), cMetaPath::kHitTangentOut);
    EXPECT_EQ(path->HitIndex(), 0);
}

TEST_F(MetaPath, PressSelectsDragMovesAndShiftMovesInDepth)
{
    path->Perspective(nullptr);
    Key(0, 20, 20, 5);
    Key(10, 80, 60, 5);
    filter.SetKeyTime(5);
    KeyList* l = filter.Keys();
    int const id = path->KeyID();

    // Control flips the key and the drag moves nothing.
    cPointDevice d = Sample(20, 20, 1, 2);
    path->Down(&d);
    EXPECT_EQ(l->ops.getselkey(l, id, 0), 1);
    d = Sample(30, 30, 1, 2);
    path->Drag(&d);
    EXPECT_EQ(Entry(0)->val.xyz[0], 20);

    // Pressing an unselected key selects it alone; a selected one keeps the others.
    d = Sample(80, 60, 1);
    path->Down(&d);
    EXPECT_EQ(l->ops.getselkey(l, id, 0), 0);
    // Selecting key 0 directly leaves both keys selected, so the second press lands on a key that
    // is already selected and must not drop the other.
    l->ops.setselkey(l, id, 0, 1);
    path->Down(&d);
    // The drag of (3, -2) from the press applies to both keys: (20, 20) becomes (23, 18) and (80,
    // 60) becomes (83, 58).
    d = Sample(83, 58, 1);
    path->Drag(&d);
    EXPECT_EQ(Entry(0)->val.xyz[0], 23);
    EXPECT_EQ(Entry(0)->val.xyz[1], 18);
    EXPECT_EQ(Entry(1)->val.xyz[0], 83);
    EXPECT_EQ(filter.Keys()->ops.getnumkeys(filter.Keys(), id), 2); // no key made at the current frame

    // With Shift the vertical motion goes to depth only.
    d = Sample(90, 48, 1, 1);
    path->Drag(&d);
    for (int i : {0, 1}) {
        EXPECT_EQ(Entry(i)->val.xyz[0], i ? 83 : 23);
        EXPECT_EQ(Entry(i)->val.xyz[1], i ? 58 : 18);
        EXPECT_EQ(Entry(i)->val.xyz[2], -5);
    }
    // Two selected keys: the release keeps the frame.
    path->Up(&d);
    EXPECT_EQ(filter.Keys()->pos, 5);

    // With x locked only y moves, also with Shift (no depth).
    filter.position->Locked(0, true);
    d = Sample(90, 48, 1);
    path->Down(&d);
    // This drag moves both keys down by 52 - 48 = 4, to 22 and 62. The Shift drag that follows
    // adds 8 more, which changes neither y nor depth.
    d = Sample(99, 52, 1);
    path->Drag(&d);
    d = Sample(110, 60, 1, 1);
    path->Drag(&d);
    for (int i : {0, 1}) {
        EXPECT_EQ(Entry(i)->val.xyz[0], i ? 83 : 23);
        EXPECT_EQ(Entry(i)->val.xyz[1], i ? 62 : 22);
        EXPECT_EQ(Entry(i)->val.xyz[2], -5);
    }
}

TEST_F(MetaPath, ReleasingTheOnlySelectedKeyGoesToItsFrame)
{
    path->Perspective(nullptr);
    Key(0, 20, 20, 0);
    Key(10, 80, 60, 0);
    filter.SetKeyTime(4);
    cPointDevice d = Sample(80, 60, 1);
    path->Down(&d);
    path->Up(&d);
    KeyList* l = filter.Keys();
    // Unlike the release with two selected keys, this one moves the current frame from 4 to the
    // pressed key's frame.
    EXPECT_EQ(l->pos, 10);
    EXPECT_EQ(l->ops.getselkey(l, path->KeyID(), 1), 1);
    EXPECT_EQ(l->ops.getselkey(l, path->KeyID(), 0), 0);
}

TEST_F(MetaPath, DraggingATangentKeepsTheOtherOppositeUnlessShiftIsHeld)
{
    path->Perspective(nullptr);
    Key(0, 20, 20, 0);
    Key(10, 80, 60, 0);
    Key(20, 20, 90, 0);
    KeyList* l = filter.Keys();
    int const id = path->KeyID();
    l->ops.setmodekey(l, id, 1, 1);
    // The key is selected and in Spline mode so that its tangents can be hit. The outgoing vector
    // (10, 0) puts its end at (80 + 10, 60), where the press goes.
    l->ops.setselkey(l, id, 1, 1);
    l->ops.settension(l, id, 1, 1, KeyXYZ{10, 0, 0});
    l->ops.settension(l, id, 1, 0, KeyXYZ{-10, 0, 0});
    cPointDevice d = Sample(90, 60, 1);
    path->Down(&d);
    ASSERT_EQ(path->HitKind(), cMetaPath::kHitTangentOut);
    // Moving by (2, 5) makes the outgoing tangent (12, 5), and the incoming one is set to its
    // opposite.
    d = Sample(92, 65, 1);
    path->Drag(&d);
    KeyXYZ out = l->ops.gettension(l, id, 1, 1), in = l->ops.gettension(l, id, 1, 0);
    EXPECT_EQ(out.x, 12);
    EXPECT_EQ(out.y, 5);
    EXPECT_EQ(in.x, -12);
    EXPECT_EQ(in.y, -5);
    // On a tangent Shift does not mean depth. It frees the two sides from each other: the outgoing
    // y grows by 10 to 15 while the incoming y stays at -5.
    d = Sample(92, 75, 1, 1);
    path->Drag(&d);
    in = l->ops.gettension(l, id, 1, 0);
    EXPECT_EQ(l->ops.gettension(l, id, 1, 1).y, 15);
    EXPECT_EQ(in.y, -5);
}

TEST_F(MetaPath, RectanglesSelectByStoredPositionInEitherCornerOrder)
{
    Key(0, 20, 20, 900); // drawn far from where it is stored
    Key(10, 80, 60, 0);
    // Depth 900 draws key 0 near (57.9, 34.2), outside this rectangle, yet its stored (20, 20) is
    // inside. The larger corner comes first on purpose.
    path->Select(cPoint2D(30, 70), cPoint2D(10, 10));
    EXPECT_TRUE(path->IsSelected());
    KeyList* l = filter.Keys();
    EXPECT_EQ(l->ops.getselkey(l, path->KeyID(), 0), 1);
    EXPECT_EQ(l->ops.getselkey(l, path->KeyID(), 1), 0);
    // Both keys are in this rectangle, key 1 exactly on its corner, so edges count as inside. Each
    // is flipped, which swaps the selection.
    path->ToogleSelection(cPoint2D(10, 10), cPoint2D(80, 60));
    EXPECT_EQ(l->ops.getselkey(l, path->KeyID(), 0), 0);
    EXPECT_EQ(l->ops.getselkey(l, path->KeyID(), 1), 1);
    path->Unselect();
    EXPECT_FALSE(path->IsSelected());
}

TEST_F(MetaPath, MenuChoicesActOnTheSelectionOrTheCurrentValue)
{
    path->Perspective(nullptr);
    Key(0, 20, 20, 3);
    Key(10, 80, 60, 0);
    Key(20, 40, 40, 0);
    KeyList* l = filter.Keys();
    int const id = path->KeyID();
    filter.SetKeyTime(5);
    cPointDevice d = Sample(20, 20, 2);
    // This press selects key 0, and the menu choices below act on that selection; key 1 must keep
    // its mode.
    path->Down(&d);
    path->MenuChoice(cMetaPath::kMenuCenter);
    EXPECT_EQ(Entry(0)->val.xyz[0], 100);
    EXPECT_EQ(Entry(0)->val.xyz[1], 50);
    EXPECT_EQ(Entry(0)->val.xyz[2], 0);
    path->MenuChoice(cMetaPath::kMenuSpline);
    EXPECT_EQ(l->ops.getmodekey(l, id, 0), 1);
    EXPECT_EQ(l->ops.getmodekey(l, id, 1), 0);
    path->MenuChoice(cMetaPath::kMenuDelete);
    EXPECT_EQ(l->ops.getnumkeys(l, id), 2);
    // On the current value: no delete, the mode is the working value's.
    cPathPoint3D const now = filter.position->Value();
    d = Sample(now.x, now.y, 2);
    path->Down(&d);
    ASSERT_EQ(path->HitKind(), cMetaPath::kHitCurrent);
    path->MenuChoice(cMetaPath::kMenuDelete);
    EXPECT_EQ(l->ops.getnumkeys(l, id), 2);
    path->MenuChoice(cMetaPath::kMenuSmooth);
    // Smooth sets mode 2 on the working value, while the remaining first key keeps its mode 0.
    EXPECT_EQ(l->ops.getmode(l, id), 2);
    EXPECT_EQ(l->ops.getmodekey(l, id, 0), 0);
    // Headless the menu answers Cancel: nothing changes.
    EXPECT_TRUE(path->Option(&d));
    EXPECT_EQ(l->ops.getnumkeys(l, id), 2);
}

TEST_F(MetaPath, AKeyThatIsNotFiniteEndsItsSpanAsAChord)
{
    Key(0, 20, 20, 0);
    Key(10, 80, 60, 0);
    Key(20, 40, 40, 0);
    // Comparisons with NaN are false, so a span with such an end needs its own way to finish
    // drawing. The last Key call left the current frame at 20, so the current value is still
    // finite and makes the third handle.
    Entry(1)->val.xyz[0] = std::numeric_limits<double>::quiet_NaN();
    context.MetaRefreshHud(); // returns
    EXPECT_EQ(hud.handles.size(), 3u); // the key that is not finite is skipped
}

TEST_F(MetaPath, TheTripodTurnsWithShiftDrags)
{
    auto* tripod = new cMetaSimpleHandle3D(filter.position, filter.heading, filter.pitch, filter.bank, nullptr);
    context.AddObject(tripod);
    filter.position->Value(cPathPoint3D{50, 50, 0, 0});
    cPoint2D at;
    // The tripod claims the pointer only with Shift held, but then even from far away, and it
    // reports its own position.
    EXPECT_FALSE(tripod->Nearest(Sample(190, 90, 1), at));
    EXPECT_TRUE(tripod->Nearest(Sample(190, 90, 1, 1), at));
    EXPECT_EQ(at.x, 50);

    cPointDevice d = Sample(10, 10, 1);
    tripod->Down(&d);
    d = Sample(30, 30, 1); // no Shift: nothing turns
    tripod->Drag(&d);
    EXPECT_EQ(tripod->H(), 0);
    // Degrees are half the motion since the last sample: 12 / 2 = 6 for H and 8 / 2 = 4 for P. The
    // drag without Shift still moved the starting point on to (30, 30).
    d = Sample(42, 38, 1, 1);
    tripod->Drag(&d);
    EXPECT_EQ(tripod->H(), 6);
    EXPECT_EQ(tripod->P(), 4);
    EXPECT_EQ(tripod->B(), 0);
    // With both button bits set H and P turn as before, and B also changes by -8 / 2 = -4.
    d = Sample(54, 46, 3, 1);
    tripod->Drag(&d);
    EXPECT_EQ(tripod->H(), 12);
    EXPECT_EQ(tripod->P(), 8);
    EXPECT_EQ(tripod->B(), -4);
    EXPECT_FALSE(filter.heading->Value().align);

    // Heading 90: the x axis collapses and the z axis points right.
    tripod->H(90);
    // The drags left P at 8 and B at -4. Both are zeroed so that heading alone decides the drawn
    // axes.
    tripod->P(0);
    tripod->B(0);
    hud.Clear();
    tripod->Draw(&context);
    ASSERT_EQ(hud.segments.size(), 4u);
    // Segment ends are relative to the tripod's point, so a collapsed axis gives 50 * cos 90 = 0
    // and not 50. The z axis gives 50 * sin 90 = 50, and -50 in y points up.
    EXPECT_NEAR(hud.segments[0].from.x, 0, 1e-5);
    EXPECT_NEAR(hud.segments[3].from.x, 50, 1e-5);
    EXPECT_NEAR(hud.segments[3].from.y, 0, 1e-5);
    EXPECT_NEAR(hud.segments[2].from.y, -50, 1e-9);
    EXPECT_EQ(hud.segments[1].colour, nPixel::Make(255, 0, 170, 0));
}

} // namespace
