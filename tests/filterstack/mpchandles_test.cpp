// The multiplane camera on the canvas: the plane handle (outline, pivot,
// drags across, in depth and around), the camera handle (found anywhere, pan,
// dolly, roll), and how the filter builds, rebuilds and picks them.
#include "metapointer.h"
#include "mpcfixture.h"
#include "recordinghud.h"

#include "blend/toolcontext.h"
#include "filterstack/filters/multiplane/multiplanecamera.h"
#include "filterstack/meta/filterstackmetampccamera.h"
#include "filterstack/meta/filterstackmetampcplane.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/parametercolor.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterenum.h"
#include "filterstack/parametergroup.h"
#include "filterstack/parametergrouparray.h"
#include "filterstack/parameterpoint.h"
#include "filterstack/filters/multiplane/rendermultiplanecamera.h"
#include "project/himage.h"
#include "raster/rgbablock.h"

#include <cmath>
#include <memory>

using namespace nFilterStack;

namespace {

constexpr Pixel kBlue = nPixel::Make(255, 0, 0, 255);

// A global because the callback below is a plain function. A test sets it to 0 before it counts.
int sgArrayUpdates = 0;
void CountUpdate(cParameter::eUpdateGUIReason reason)
{
    if (reason == cParameter::eValueChanged)
        ++sgArrayUpdates;
}

class MPCHandles : public cMPCFilter {
protected:
    // The handles of a tab with the planes added so far, drawn on the recording overlay.
    cMetaHudContext* Install(int tab)
    {
        // The tab is chosen before the handles are installed, since it decides whether the
        // camera's or the planes' handles are built.
        mpc.tabs->Value(tab);
        context.reset(static_cast<cMetaHudContext*>(mpc.InstallMeta()));
        tool.Hud = &hud;
        // The overlay has to be in place before MetaStart and before a test calls Draw.
        context->DrawingContext(&tool);
        mpc.MetaStart(context.get());
        return context.get();
    }
    static cPathPoint3D At(cParameterGroup* plane)
    {
        return Child<cParameterPoint3>(plane, cFSFMultiPlaneCamera::kPlanePosition)->Value();
    }
    template <class T>
    T* Handle(int i) const
    {
        // Null both for an index past the end and for a handle of the other class, so a null check
        // also checks the kind.
        return i < mpc.Handles().Count() ? dynamic_cast<T*>(mpc.Handles()[i]) : nullptr;
    }
    static cPointDevice Pointer(double x, double y, unsigned buttons, unsigned qualifiers = 0)
    {
        cPointDevice d = MetaPointer(x, y, qualifiers);
        // MetaPointer presses the main button, so the buttons are replaced here to allow the
        // secondary one.
        d.Buttons = buttons;
        return d;
    }
    // A press at from and one drag step to to.
    static void Gesture(cMetaObject* handle, cPoint2D from, cPoint2D to, unsigned buttons, unsigned qualifiers = 0)
    {
        cPointDevice const down = Pointer(from.x, from.y, buttons, qualifiers);
        cPointDevice const drag = Pointer(to.x, to.y, buttons, qualifiers);
        handle->Down(&down);
        handle->Drag(&drag);
        // The release repeats the drag's position, so the whole movement is that of a single step.
        handle->Up(&drag);
    }

    cRecordingHud hud;
    ToolContext tool;
    // Declared last and so destroyed first, while the overlay and the tool context it points to
    // still exist.
    std::unique_ptr<cMetaHudContext> context;
};

TEST_F(MPCHandles, APlaneOfTheProjectAtTheOriginOutlinesTheProject)
{
    AddPlane();
    Install(cFSFMultiPlaneCamera::kPlanesTab);
    auto* plane = Handle<cFilterStackMetaMPCPlane>(0);
    ASSERT_NE(plane, nullptr);
    plane->Draw(context.get());
    ASSERT_EQ(hud.lines.size(), 4u);
    // Clockwise from the top left. Each line must end where the next one begins, the fourth back
    // at the first corner.
    cPoint2D const corners[4] = {{0, 0}, {80, 0}, {80, 60}, {0, 60}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(hud.lines[i].from.x, corners[i].x, 1e-6) << i;
        EXPECT_NEAR(hud.lines[i].from.y, corners[i].y, 1e-6) << i;
        EXPECT_NEAR(hud.lines[i].to.x, corners[(i + 1) % 4].x, 1e-6) << i;
        EXPECT_NEAR(hud.lines[i].to.y, corners[(i + 1) % 4].y, 1e-6) << i;
        EXPECT_EQ(hud.lines[i].colour, kBlue);
    }
    ASSERT_EQ(hud.handles.size(), 1u);
    EXPECT_NEAR(hud.handles[0].at.x, 40, 1e-6);
    EXPECT_NEAR(hud.handles[0].at.y, 30, 1e-6);
    // Found within 8 display pixels of its pivot only.
    cPoint2D nearest;
    // (45, 33) is about 5.8 pixels from the pivot at (40, 30). The later (60, 30) is 20 away and
    // finds nothing, although it lies inside the outline.
    cPointDevice const near = MetaPointer(45, 33);
    EXPECT_EQ(context->LocatePoint(&near, nearest), plane);
    cPointDevice const far = MetaPointer(60, 30);
    EXPECT_EQ(context->LocatePoint(&far, nearest), nullptr);
}

TEST_F(MPCHandles, SwitchedOffTheCameraLeavesNoOutlineHandleOrLabelOnTheCanvas)
{
    AddPlane();
    Install(cFSFMultiPlaneCamera::kPlanesTab);
    // Draws through the context, as the canvas does, so that the filter's on and off state is
    // taken into account.
    context->MetaRefreshHud();
    ASSERT_EQ(hud.texts.size(), 1u);
    EXPECT_EQ(hud.handles.size(), 1u);
    EXPECT_EQ(hud.lines.size(), 4u);
    // Unticked in the stack: the overlay drawn again holds nothing of it.
    mpc.Active(false);
    // The recorder adds to what it has, so it is emptied before each drawing that is to be
    // counted.
    hud.Clear();
    context->MetaRefreshHud();
    EXPECT_TRUE(hud.texts.empty());
    EXPECT_TRUE(hud.handles.empty());
    EXPECT_TRUE(hud.lines.empty());
    // Ticked again, all of it comes back.
    mpc.Active(true);
    hud.Clear();
    context->MetaRefreshHud();
    EXPECT_EQ(hud.texts.size(), 1u);
    EXPECT_EQ(hud.handles.size(), 1u);
}

TEST_F(MPCHandles, TilingExtendsTheTiledEdgesDimmed)
{
    cParameterGroup* group = AddPlane();
    Install(cFSFMultiPlaneCamera::kPlanesTab);
    auto* tile = Child<cParameterEnum<cRenderMultiPlaneCamera::eTileMode>>(group, cFSFMultiPlaneCamera::kPlaneTile);
    ASSERT_NE(tile, nullptr);
    struct cCase {
        int mode;
        // Tiling one way extends two edges at both ends, which gives four dimmed segments, and
        // tiling both ways gives eight. Mode 4 has no outline at all but keeps its pivot handle.
        std::size_t outline, dim;
    } const cases[] = {{0, 4, 0}, {1, 4, 4}, {2, 4, 4}, {3, 4, 8}, {4, 0, 0}};
    for (cCase const& c : cases) {
        tile->Value(cRenderMultiPlaneCamera::eTileMode(c.mode));
        hud.Clear();
        Handle<cFilterStackMetaMPCPlane>(0)->Draw(context.get());
        std::size_t outline = 0, dim = 0;
        // A line in any other colour is counted as outline, so a stray colour makes the count
        // wrong and does not go unseen.
        for (cDrawnSegment const& l : hud.lines)
            (l.colour == kBlue ? outline : l.colour == MPCDimmed(kBlue) ? dim : outline) += 1;
        EXPECT_EQ(outline, c.outline) << c.mode;
        EXPECT_EQ(dim, c.dim) << c.mode;
        EXPECT_EQ(hud.handles.size(), 1u) << c.mode;
    }
    // Every channel is divided by three, alpha included: 255 / 3 = 85.
    EXPECT_EQ(MPCDimmed(nPixel::Make(255, 255, 0, 0)), nPixel::Make(85, 85, 0, 0));
}

TEST_F(MPCHandles, DraggingAPlaneAcrossInDepthAndAround)
{
    cParameterGroup* group = AddPlane();
    Child<cParameterBoundedDouble>(group, cFSFMultiPlaneCamera::kPlaneScale)->Value(25);
    Install(cFSFMultiPlaneCamera::kPlanesTab);
    auto* plane = Handle<cFilterStackMetaMPCPlane>(0);
    ASSERT_NE(plane, nullptr);

    // Never hovered: a plain drag moves nothing.
    Gesture(plane, {40, 30}, {43, 32}, 1);
    EXPECT_EQ(At(group).x, 0);
    // Hovered: the plane moves four times the pointer's way at a quarter scale.
    plane->Pick(cPoint2D(40, 30));
    Gesture(plane, {40, 30}, {43, 32}, 1);
    // The pointer went (3, 2), and 3 * 4 = 12 and 2 * 4 = 8.
    EXPECT_NEAR(At(group).x, 12, 1e-9);
    EXPECT_NEAR(At(group).y, 8, 1e-9);
    EXPECT_EQ(At(group).z, 0);

    struct cCase {
        unsigned qualifiers;
        // Ten pixels down with Shift moves the plane 10 in depth; with qualifier 2 the same drag
        // leaves the depth alone.
        double dz;
    } const depth[] = {{1, 10}, {2, 0}};
    for (auto const& c : depth) {
        // Each case is measured from the depth the one before it left.
        double const z = At(group).z;
        Gesture(plane, {50, 30}, {50, 40}, 1, c.qualifiers);
        EXPECT_EQ(At(group).z - z, c.dz) << c.qualifiers;
        EXPECT_NEAR(At(group).x, 12, 1e-9);
    }

    // Shift and the secondary button: a quarter turn counter-clockwise about the projected pivot.
    hud.Clear();
    // The plane has moved since the start, so its pivot is no longer at (40, 30). It is read from
    // a fresh drawing, after clearing, so that handle 0 is the new one.
    plane->Draw(context.get());
    cPoint2D const pivot = hud.handles.at(0).at;
    // From right of the pivot to straight above it. Y grows downwards on the canvas, so y - 10 is
    // up and the turn is +90.
    Gesture(plane, {pivot.x + 10, pivot.y}, {pivot.x, pivot.y - 10}, 2, 1);
    EXPECT_NEAR(Child<cParameterAngle>(group, cFSFMultiPlaneCamera::kPlaneRotation)->Value(), 90, 1e-9);
}

TEST_F(MPCHandles, APlaneSeenEdgeOnOrAtTheEyeIsNotMovedToNowhere)
{
    cParameterGroup* group = AddPlane();
    Install(cFSFMultiPlaneCamera::kPlanesTab);
    auto* plane = Handle<cFilterStackMetaMPCPlane>(0);
    // Puts the eye in the plane's own depth, where there is no distance left to project through.
    mpc.position->Value(cPathPoint3D{0, 0, 0, 0});
    plane->GlobalDrag(cPoint2D(5, 5));
    cPathPoint3D const p = At(group);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    // Scale 0: a point on the canvas.
    mpc.position->Value(cPathPoint3D{0, 0, 1000, 0});
    // With the plane shrunk to a point, a way on the canvas has no matching way on the plane, and
    // dividing by the scale would give no finite position.
    Child<cParameterBoundedDouble>(group, cFSFMultiPlaneCamera::kPlaneScale)->Value(0);
    plane->GlobalDrag(cPoint2D(5, 5));
    EXPECT_EQ(At(group).x, 0);
    EXPECT_TRUE(std::isfinite(At(group).y));
}

TEST_F(MPCHandles, TheCameraHandlePansDolliesAndRolls)
{
    AddPlane();
    Install(cFSFMultiPlaneCamera::kCameraTab);
    auto* camera = Handle<cFilterStackMetaMPCCamera>(0);
    ASSERT_NE(camera, nullptr);
    cPoint2D nearest;
    // Far outside the 80 x 60 canvas, yet the camera handle must still answer.
    cPointDevice const anywhere = MetaPointer(-300, 500);
    EXPECT_EQ(context->LocatePoint(&anywhere, nearest), camera);

    auto eye = [&] { return mpc.position->Value(); };
    auto target = [&] { return mpc.target->Value(); };
    // The pointer goes (-6, 4) and the camera the opposite way, (6, -4), so the picture follows
    // the pointer. Eye and target move together, which keeps their distance at 1000.
    Gesture(camera, {10, 10}, {4, 14}, 1);
    EXPECT_EQ(eye().x, 6);
    EXPECT_EQ(eye().y, -4);
    EXPECT_EQ(target().x, 6);
    EXPECT_EQ(target().y, -4);
    EXPECT_EQ(eye().z - target().z, 1000);

    hud.zoom = 2;
    // Ten canvas pixels at a zoom of 2 are 20 on the display, and the dolly goes by those: eye and
    // target both move 20 in depth.
    Gesture(camera, {10, 10}, {10, 20}, 1, 1);
    EXPECT_EQ(eye().z, 1020);
    EXPECT_EQ(target().z, 20);

    // A quarter turn clockwise on the screen about the page centre (40, 30),
    // from 45 degrees to -45 (315): the short way across 0.
    hud.zoom = 1;
    RGBABlock page(80, 60, false);
    // The page is a local block, so the global pointer is put back right after the gesture, before
    // the block goes out of scope.
    RGBABlock* const saved = HImage.page;
    HImage.page = &page;
    // Measured from (40, 30), the press is at (10, -10), 45 degrees, and the drag at (10, 10), 315
    // degrees. The roll must come out as -90 and not 270.
    Gesture(camera, {50, 20}, {50, 40}, 2, 1);
    HImage.page = saved;
    EXPECT_NEAR(mpc.roll->Value(), -90, 1e-9);
    // Rolling leaves the eye where the pan put it.
    EXPECT_EQ(eye().x, 6);
}

TEST_F(MPCHandles, TabsRebuildTheHandlesOnce)
{
    for (int i = 0; i < 3; ++i)
        AddPlane();
    mpc.position->Value(cPathPoint3D{3, 4, 900, 0});
    Install(cFSFMultiPlaneCamera::kCameraTab);
    auto targetIsInFront = [&] {
        cPathPoint3D const t = mpc.target->Value();
        // The target belongs straight ahead of the eye at a distance of 1000: 900 - 1000 = -100.
        return t.x == 3 && t.y == 4 && t.z == -100;
    };
    EXPECT_TRUE(targetIsInFront());
    ASSERT_EQ(mpc.Handles().Count(), 1);
    EXPECT_NE(Handle<cFilterStackMetaMPCCamera>(0), nullptr);
    // The context's count is checked next to the filter's list, since a handle that left one but
    // not the other would still be drawn or picked.
    EXPECT_EQ(context->ObjectCount(), 1);

    // Moved away on purpose, so the next check shows that switching the tab sets the target again.
    mpc.target->Value(cPathPoint3D{});
    mpc.tabs->ValueGUI(cFSFMultiPlaneCamera::kPlanesTab);
    EXPECT_TRUE(targetIsInFront());
    ASSERT_EQ(mpc.Handles().Count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(Handle<cFilterStackMetaMPCPlane>(i), nullptr) << i;
    EXPECT_EQ(context->ObjectCount(), 3);
    // Building again must replace the handles and not add a second set.
    mpc.BuildAllMeta(context.get());
    EXPECT_EQ(context->ObjectCount(), 3);

    // With plane 2 current only its handle is marked.
    mpc.planes->Value(1);
    // The mark is brought up to date by drawing, not by the change of the current plane.
    mpc.MetaDraw(context.get());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Handle<cFilterStackMetaMPCPlane>(i)->IsCurrent(), i == 1) << i;

    // Picking a plane's handle makes its plane current and tells the array's widget.
    sgArrayUpdates = 0;
    mpc.planes->SetUpdateGUICB(cFunctor1<cParameter::eUpdateGUIReason>(&CountUpdate));
    cPointDevice const press = MetaPointer(40, 30);
    // All three planes lie at the origin and their pivots coincide, so the handle is called
    // directly and not looked up by position.
    Handle<cFilterStackMetaMPCPlane>(2)->Down(&press);
    EXPECT_EQ(mpc.planes->Value(), 2);
    EXPECT_EQ(sgArrayUpdates, 1);

    mpc.tabs->ValueGUI(cFSFMultiPlaneCamera::kCameraTab);
    ASSERT_EQ(mpc.Handles().Count(), 1);
    EXPECT_EQ(context->ObjectCount(), 1);
    // The camera handle selects no plane.
    Handle<cFilterStackMetaMPCCamera>(0)->Down(&press);
    EXPECT_EQ(mpc.planes->Value(), 2);

    // A plane added on the camera tab gets its handle beside the camera's and picks itself.
    cParameterGroup* added = AddPlane();
    ASSERT_EQ(mpc.Handles().Count(), 2);
    // Another plane is made current first, so that the added plane picking itself shows as a
    // change.
    mpc.planes->Value(0);
    // Handle 1 belongs to the fourth plane, because handle 0 is the camera's. A handle's index is
    // therefore not its plane's index, and the check compares the parameter itself.
    Handle<cFilterStackMetaMPCPlane>(1)->Down(&press);
    EXPECT_EQ(mpc.planes->Parameter(mpc.planes->Value()), added);
    mpc.planes->ResetUpdateGUICB();
}

TEST_F(MPCHandles, DeletingAndResettingDropTheHandles)
{
    AddPlane();
    AddPlane();
    Install(cFSFMultiPlaneCamera::kPlanesTab);
    ASSERT_EQ(context->ObjectCount(), 2);
    // DeleteCurrentParameter removes the plane that is current, so one is chosen first.
    mpc.planes->Value(0);
    mpc.planes->DeleteCurrentParameter();
    EXPECT_EQ(mpc.Handles().Count(), 1);
    EXPECT_EQ(context->ObjectCount(), 1);
    mpc.ResetAllValues();
    // The reset removes the planes as well, and no handle may remain that refers to one of them.
    EXPECT_EQ(mpc.Handles().Count(), 0);
    EXPECT_EQ(context->ObjectCount(), 0);
    // After a reset on the camera tab, the next draw brings the camera handle back.
    mpc.tabs->Value(cFSFMultiPlaneCamera::kCameraTab);
    // The tab was set without the user's path through ValueGUI, so drawing is what has to notice
    // the missing camera handle.
    mpc.MetaDraw(context.get());
    EXPECT_NE(Handle<cFilterStackMetaMPCCamera>(0), nullptr);
    EXPECT_EQ(context->ObjectCount(), 1);
}

} // namespace
