/*
 * Owns the handle objects of a filter, routes pointer events to them and paints them on the
 * overlay of the current tool. MetaMoveEvent is a state machine: 0 hovers, 1 drags one object, 2
 * moves the whole selection, 3 pulls a selection rectangle and 4 waits for release. Press picks
 * the state to enter and release leads back to 0. The state lives in file variables shared by all
 * contexts, so just one context can handle the pointer at a time. Drawing and coordinate calls go
 * to the overlay, with plain fallbacks when there is none.
 */
#include "filterstack/meta/metahudcontext.h"

#include "blend/toolcontext.h"
#include "filterstack/filter.h"
#include "filterstack/meta/metahandle.h"
#include "filterstack/meta/metapath.h"
#include "filterstack/meta/metaradius.h"
#include "filterstack/meta/previewsettings.h"
#include "filterstack/stack.h"
#include "keyframes/keylist.h"
#include "project/multiproject.h"
#include "raster/pointdevice.h"

#include <cmath>

namespace nFilterStack {

namespace {

// The pointer state machine of the one installed context.
int sMetaState = 0;
// Moves with a button held since a press entered state 2; a small count at release marks a click
// instead of a drag.
int sMetaCount = 0;
// Where the pointer was when state 2 began, compared with the release position.
cPoint2D sMetaDown;
// The position that the next global step is measured from.
cPoint2D sMetaGlobal;

constexpr Pixel kMetaRectColour = nPixel::Make(255, 170, 255, 0);

bool MetaHeld(cPointDevice const* device)
{
    // Any of the three lowest button bits counts as held.
    return (device->Buttons & 7u) != 0;
}

cPoint2D MetaPointer(cPointDevice const* device)
{
    return cPoint2D(device->X, device->Y);
}

} // namespace

cMetaHudContext::cMetaHudContext(cFilter* filter) : cMetaContext(filter) {}

cMetaHudContext::~cMetaHudContext()
{
    // Objects still in the list belong to the context and end with it.
    for (int i = 0; i < mObjects.Count(); ++i)
        delete mObjects[i];
    mObjects = cArrayPtr<cMetaObject>();
}

int cMetaHudContext::State()
{
    return sMetaState;
}

// Clears the shared pointer state but no context's own members: mDown, mPicked and the rectangle
// stay as they are.
void cMetaHudContext::ResetState()
{
    sMetaState = 0;
    sMetaCount = 0;
    sMetaDown = cPoint2D();
    sMetaGlobal = cPoint2D();
}

// Takes ownership and sets the back pointer that objects use to reach the overlay. Null is
// ignored.
void cMetaHudContext::AddObject(cMetaObject* object)
{
    if (!object)
        return;
    mObjects.Append(object);
    object->Context(this);
}

cMetaHandle* cMetaHudContext::AddHandle(cParameter* point, int kind, cWString const& label, int labelPlacement)
{
    auto* handle = new cMetaHandle(point, kind, label, labelPlacement);
    AddObject(handle);
    return handle;
}

cMetaRadius* cMetaHudContext::AddRadius(cParameter* centre, cParameter* radius)
{
    auto* handle = new cMetaRadius(centre, radius, 1.0);
    AddObject(handle);
    return handle;
}

cMetaPath* cMetaHudContext::AddPath(cParameter* point)
{
    auto* path = new cMetaPath(point);
    AddObject(path);
    return path;
}

cMetaPath* cMetaHudContext::AddPath(cParameter* point, cWString const& label, int flags)
{
    auto* path = new cMetaPath(point, label, flags);
    AddObject(path);
    return path;
}

// The object is not deleted; the caller has it back. mDown and mPicked are cleared first, so that
// later pointer events do not reach an object that may be gone.
bool cMetaHudContext::RemoveObject(cMetaObject* object)
{
    if (object == mDown)
        mDown = nullptr;
    if (object == mPicked)
        mPicked = nullptr;
    bool const found = mObjects.RemoveFirst(object);
    if (found)
        object->Context(nullptr);
    return found;
}

cHudContext* cMetaHudContext::Hud() const
{
    return mTool ? mTool->Hud : nullptr;
}

// The project's pixel ratio comes before the tool's own value; without a tool the pixels count as
// square.
double cMetaHudContext::AspectRatio() const
{
    if (!mTool)
        return 1.0;
    return mTool->Project ? mTool->Project->mPixelRatio : mTool->Aspect;
}

// Paints nothing itself: it asks the project for a refresh, and the objects are painted when
// MetaRefreshHud runs.
void cMetaHudContext::DrawAll()
{
    if (mTool && mTool->Project)
        mTool->Project->RefreshHud();
}

void cMetaHudContext::InvalideHud()
{
    DrawAll();
}

void cMetaHudContext::ResetSelected()
{
    cStack* stack = Filter() ? Filter()->Stack() : nullptr;
    // The refresh lock is held over the whole loop, so the stack is not refreshed between single
    // resets.
    if (stack)
        stack->LockRefresh();
    for (int i = 0; i < mObjects.Count(); ++i)
        if (mObjects[i]->IsSelected())
            mObjects[i]->Reset();
    if (stack)
        stack->UnlockRefresh();
}

void cMetaHudContext::GlobalDragStart(cPoint2D const& position)
{
    KeyList* keys = Filter() ? Filter()->Keys() : nullptr;
    if (keys)
        kl_lockrefresh(keys);
    // GlobalDrag without arguments asks whether the object takes part in shared moves. GlobalDrag
    // below uses the same test, so the same kind of objects are started and moved.
    for (int i = 0; i < mObjects.Count(); ++i)
        if (mObjects[i]->GlobalDrag() && mObjects[i]->IsSelected())
            mObjects[i]->GlobalDragStart(position);
    if (keys)
        kl_unlockrefresh(keys);
}

void cMetaHudContext::GlobalDrag(cPoint2D const& delta)
{
    KeyList* keys = Filter() ? Filter()->Keys() : nullptr;
    if (keys)
        kl_lockrefresh(keys);
    for (int i = 0; i < mObjects.Count(); ++i)
        if (mObjects[i]->GlobalDrag() && mObjects[i]->IsSelected())
            mObjects[i]->GlobalDrag(delta);
    if (keys)
        kl_unlockrefresh(keys);
}

cMetaObject* cMetaHudContext::LocatePoint(cPointDevice const* device, cPoint2D& nearest)
{
    if (!device)
        return nullptr;
    cPointDevice const copy = *device;
    cPoint2D const raw(copy.RawX, copy.RawY);
    cMetaObject* best = nullptr;
    double bestSquare = 0.0;
    cPoint2D bestPoint;
    for (int i = 0; i < mObjects.Count(); ++i) {
        cPoint2D c;
        bool const inside = mObjects[i]->Nearest(copy, c);
        cPoint2D const d = Pick(c, raw);
        double const s = d.x * d.x + d.y * d.y;
        // An object that reports the pointer inside is a candidate at any distance; others must be
        // within 8 screen pixels. NaN needs its own test because NaN > 64 is false.
        if (!inside && (s > 64.0 || std::isnan(s)))
            continue;
        // The smallest distance wins and a tie keeps the object added first. Inside a box whose
        // nearest handle is 50 pixels away (2500), a point 5 pixels away (25) is still chosen.
        if (best && bestSquare <= s)
            continue;
        best = mObjects[i];
        bestSquare = s;
        bestPoint = c;
    }
    // Without a hit, nearest keeps the caller's value. Press and MetaMoveEvent rely on that when
    // they preset it to the pointer.
    if (best)
        nearest = bestPoint;
    return best;
}

void cMetaHudContext::UnselectAll()
{
    for (int i = 0; i < mObjects.Count(); ++i)
        mObjects[i]->Unselect();
}

void cMetaHudContext::Press(cPointDevice const* device, bool control)
{
    cPoint2D p = MetaPointer(device);
    cMetaObject* o = LocatePoint(device, p);
    // On a hit this is the object's own point, not the pointer. With a handle at (100, 100)
    // pressed at (103, 100), a first move to (105, 100) shifts the selection by 5 and brings the
    // handle under the pointer.
    sMetaGlobal = p;
    if (!o) {
        bool selection = false;
        for (int i = 0; i < mObjects.Count() && !selection; ++i)
            selection = mObjects[i]->IsSelected();
        // A press on empty canvas with something selected moves the selection; a short click there
        // clears it at release.
        if (selection && !control) {
            sMetaCount = 0;
            sMetaDown = MetaPointer(device);
            sMetaState = 2;
            return;
        }
        // With control held the old selection stays, and the rectangle toggles objects on top of
        // it.
        if (!control)
            UnselectAll();
        sMetaCount = 0;
        sMetaState = 3;
        mRectStart = mRectEnd = p;
        mRectShown = true;
        return;
    }
    // An object that declines the option goes on as an ordinary press.
    if ((device->Buttons & 2u) && o->Option(device)) {
        sMetaState = 4;
        return;
    }
    if (control) {
        o->ToogleSelection(p);
        // State 4 swallows the rest of the press, so the toggle happens once and no drag follows.
        sMetaState = 4;
        return;
    }
    if (o->IsSelected()) {
        int selected = 0;
        for (int i = 0; i < mObjects.Count(); ++i)
            if (mObjects[i]->IsSelected())
                ++selected;
        // A single selected object takes the normal path below, where its own Down and Drag can do
        // more than shift it.
        if (selected > 1) {
            // A fresh gesture: its release never reads an earlier one's values.
            sMetaCount = 0;
            sMetaDown = MetaPointer(device);
            sMetaState = 2;
            GlobalDragStart(MetaPointer(device));
            return;
        }
    } else {
        UnselectAll();
        o->Select(p);
    }
    // Set before Down is called, so that a RemoveObject made during Down still finds mDown and
    // clears it.
    mDown = o;
    sMetaState = 1;
    o->Down(device);
}

void cMetaHudContext::MetaMoveEvent(cPointDevice const* device)
{
    if (!device)
        return;
    bool const held = MetaHeld(device);
    bool const control = (device->Qualifiers & 2u) != 0;
    cPoint2D const pointer = MetaPointer(device);
    switch (sMetaState) {
    case 0:
        if (held) {
            Press(device, control);
        } else {
            cPoint2D p = pointer;
            cMetaObject* o = LocatePoint(device, p);
            // Pick and Unpick are sent just when the object under the pointer changes, the old one
            // being released first.
            if (o && o != mPicked) {
                if (mPicked)
                    mPicked->Unpick();
                mPicked = o;
                o->Pick(p);
            } else if (!o && mPicked) {
                mPicked->Unpick();
                mPicked = nullptr;
            }
        }
        break;
    case 1:
        if (held) {
            // mDown can be null here if the object was removed during the drag.
            if (mDown)
                mDown->Drag(device);
        } else {
            if (mDown)
                mDown->Up(device);
            sMetaState = 0;
            mDown = nullptr;
        }
        break;
    case 2:
        if (held) {
            GlobalDrag(cPoint2D(pointer.x - sMetaGlobal.x, pointer.y - sMetaGlobal.y));
            sMetaGlobal = pointer;
            ++sMetaCount;
        } else {
            if (sMetaCount <= 3 && (std::fabs(pointer.x - sMetaDown.x) < 2.0 || std::fabs(pointer.y - sMetaDown.y) < 2.0))
                UnselectAll();
            sMetaState = 0;
        }
        break;
    case 3:
        if (held) {
            // The old rectangle is unpicked before the new one is picked; otherwise objects would
            // stay lit after the rectangle shrinks away from them.
            for (int i = 0; i < mObjects.Count(); ++i)
                mObjects[i]->Unpick(mRectStart, mRectEnd);
            mRectEnd = pointer;
            for (int i = 0; i < mObjects.Count(); ++i)
                mObjects[i]->Pick(mRectStart, mRectEnd);
        } else {
            for (int i = 0; i < mObjects.Count(); ++i)
                mObjects[i]->Unpick(mRectStart, mRectEnd);
            // Toggling serves both cases: without control everything was unselected at the press,
            // so enclosed objects become selected, and with control each one flips.
            for (int i = 0; i < mObjects.Count(); ++i)
                mObjects[i]->ToogleSelection(mRectStart, mRectEnd);
            sMetaState = 0;
            mRectShown = false;
        }
        break;
    default:
        // Nothing happens until all buttons are up.
        if (!held)
            sMetaState = 0;
        break;
    }
    DrawAll();
}

void cMetaHudContext::MetaRefreshHud()
{
    // A filter switched off in its stack shows nothing on the canvas: the
    // redraw that its check box asks for clears its handles and labels.
    if (HideHud() || (Filter() && !Filter()->Active()))
        return;
    // The filter's own drawing comes first, so the handles lie over it and the selection rectangle
    // over both.
    if (Filter())
        Filter()->MetaDraw(this);
    for (int i = 0; i < mObjects.Count(); ++i)
        mObjects[i]->Draw(this);
    if (mRectShown) {
        cPoint2D const a = mRectStart, b = mRectEnd;
        DrawLine(cPoint2D(a.x, a.y), cPoint2D(b.x, a.y), kMetaRectColour);
        DrawLine(cPoint2D(b.x, a.y), cPoint2D(b.x, b.y), kMetaRectColour);
        DrawLine(cPoint2D(b.x, b.y), cPoint2D(a.x, b.y), kMetaRectColour);
        DrawLine(cPoint2D(a.x, b.y), cPoint2D(a.x, a.y), kMetaRectColour);
    }
}

void cMetaHudContext::MetaStart()
{
    if (Filter())
        Filter()->MetaStart(this);
}

void cMetaHudContext::MetaStop()
{
    if (Filter())
        Filter()->MetaStop(this);
}

// ---- the overlay, forwarded

void cMetaHudContext::DrawGrid(cPoint2D const& a, cPoint2D const& b, Pixel colour)
{
    // Without a tool or an overlay the call does nothing, so objects can draw without checking.
    // The other drawing calls below work the same way.
    if (cHudContext* hud = Hud())
        hud->DrawGrid(a, b, colour);
}

void cMetaHudContext::DrawDrawingDisk(Pixel colour)
{
    if (cHudContext* hud = Hud())
        hud->DrawDrawingDisk(colour);
}

void cMetaHudContext::DrawLine(cPoint2D const& a, cPoint2D const& b, Pixel colour)
{
    if (cHudContext* hud = Hud())
        hud->DrawLine(a, b, colour);
}

void cMetaHudContext::DrawSpline(cPoint2D const& a, cPoint2D const& b, cPoint2D const& c, Pixel colour)
{
    if (cHudContext* hud = Hud())
        hud->DrawSpline(a, b, c, colour);
}

void cMetaHudContext::DrawPolyLine(cArray<cPoint2D> const& points, bool closed, Pixel colour)
{
    if (cHudContext* hud = Hud())
        hud->DrawPolyLine(points, closed, colour);
}

void cMetaHudContext::DrawHandle(cPoint2D const& at, eHandle kind, Pixel colour, bool filled)
{
    if (cHudContext* hud = Hud())
        hud->DrawHandle(at, kind, colour, filled);
}

void cMetaHudContext::DrawHandle(cPoint2D const& at, cPoint2D const& direction, eHandle kind, Pixel colour,
                                 bool filled)
{
    if (cHudContext* hud = Hud())
        hud->DrawHandle(at, direction, kind, colour, filled);
}

void cMetaHudContext::DrawText(cPoint2D const& at, cWString const& text, int size, Pixel colour, bool centred)
{
    if (cHudContext* hud = Hud())
        hud->DrawText(at, text, size, colour, centred);
}

void cMetaHudContext::DrawEllipse(cPoint2D const& centre, double a, double b, double c, Pixel colour, bool filled)
{
    if (cHudContext* hud = Hud())
        hud->DrawEllipse(centre, a, b, c, colour, filled);
}

void cMetaHudContext::DrawDisplaySegment(cPoint2D const& at, cPoint2D const& from, cPoint2D const& to,
                                         Pixel colour)
{
    if (cHudContext* hud = Hud())
        hud->DrawDisplaySegment(at, from, to, colour);
}

void cMetaHudContext::DrawImage(RGBABlock const* image, cPoint2D const& p1, cPoint2D const& p2, cPoint2D const& p3,
                                cPoint2D const& p4, double opacity)
{
    if (cHudContext* hud = Hud())
        hud->DrawImage(image, p1, p2, p3, p4, opacity);
}

// The offset from a to b as the overlay measures it. Without an overlay it is the plain
// difference, and the 8 pixel limits of the callers then count project units.
cPoint2D cMetaHudContext::Pick(cPoint2D const& a, cPoint2D const& b)
{
    cHudContext* hud = Hud();
    return hud ? hud->Pick(a, b) : cPoint2D(b.x - a.x, b.y - a.y);
}

// Without an overlay both this and ToProject return the point unchanged, so a conversion there and
// back still agrees.
cPoint2D cMetaHudContext::ToHud(cPoint2D const& p)
{
    cHudContext* hud = Hud();
    return hud ? hud->ToHud(p) : p;
}

cPoint2D cMetaHudContext::ToProject(cPoint2D const& p)
{
    cHudContext* hud = Hud();
    return hud ? hud->ToProject(p) : p;
}

cPoint2D cMetaHudContext::HudRotation(cPoint2D const& v)
{
    cHudContext* hud = Hud();
    return hud ? hud->HudRotation(v) : v;
}

cPoint2D cMetaHudContext::HudInverseRotation(cPoint2D const& v)
{
    cHudContext* hud = Hud();
    return hud ? hud->HudInverseRotation(v) : v;
}

} // namespace nFilterStack
