/*
 * Shows and edits a keyed point on the canvas. A press runs Hit, which finds the nearest key,
 * tangent end or current-value marker and leaves the result in mHit and mHitIndex. Down copies the
 * kind to mPressed, Drag and Up act on that, and Option calls Down before it opens the menu whose
 * choice MenuChoice carries out. Nearest and Pick write the same hit fields, so these hold the
 * latest test and not necessarily the last press. Key data stays in the filter's key list, reached
 * through Keys, KeyID and Params, which are looked up afresh on each call.
 */
#include "filterstack/meta/metapath.h"

#include "core/localstring.h"
#include "core/pixel.h"
#include "filterstack/filterstackhooks.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/meta/perspectiveview.h"
#include "filterstack/parameterpoint.h"
#include "keyframes/keyinterp.h"
#include "keyframes/keylist.h"
#include "raster/pointdevice.h"
#include "requester/aipopup.h"
#include "requester/popup.h"
#include "requester/poptool.h"

#include <algorithm>
#include <cmath>

namespace nFilterStack {

namespace {

// Besides unselected keys, this colour draws the path chords and the label.
constexpr Pixel kKeyColour = nPixel::Make(255, 170, 0, 0);
constexpr Pixel kSelectedColour = nPixel::Make(255, 170, 170, 0);
constexpr Pixel kCurrentColour = nPixel::Make(255, 0, 170, 0);

// Texts of the context menu.
enum : int { kTextDelete = 27460, kTextConfirm, kTextCenter, kTextLinear, kTextSmooth, kTextSpline };

// These values are compared with the key's stored mode and passed to the key list's calls, so they
// must keep to its numbering. The menu lists the modes in another order: Linear, Smooth, Spline.
constexpr int kModeLinear = 0;
constexpr int kModeSpline = 1;
constexpr int kModeSmooth = 2;

// The path is drawn as a chord once a span is this short in time or this deep.
constexpr double kShortestSpan = 1.0 / 4096.0;
// Each level halves the span, so for keys less than 4096 apart the time limit alone ends the
// recursion by depth 24. The cap takes over for longer distances.
constexpr int kDeepestSpan = 24;

// Squared distance is enough for finding the nearest point and saves the square root; a limit
// compared with it must be squared too.
double Square(cPoint2D const& a, cPoint2D const& b)
{
    double const dx = b.x - a.x, dy = b.y - a.y;
    return dx * dx + dy * dy;
}

// Draw and PrevSpline use this to keep keys and path points with an infinite or NaN projection out
// of the drawing calls.
bool Finite(cPoint2D const& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

cPoint3D ValueOf(KeyVal const& v)
{
    return cPoint3D(v.xyz[0], v.xyz[1], v.xyz[2]);
}

// Whether the point parameter's axis (0 x, 1 y) is locked.
bool PointLocked(cParameter* point, int axis)
{
    // A dynamic_cast of a null pointer gives null, so a missing parameter falls through to "not
    // locked", as does one of another type.
    if (auto* p3 = dynamic_cast<cParameterPoint3*>(point))
        return p3->Locked(axis);
    if (auto* p2 = dynamic_cast<cParameterPoint2*>(point))
        return p2->Locked(axis);
    return false;
}


} // namespace

cMetaPath::cMetaPath(cParameter* point) : mPoint(point) {}

cMetaPath::cMetaPath(cParameter* point, cWString const& label, int placement)
    : mPoint(point), mLabel(label), mPlacement(placement)
{
}

cMetaPath::cMetaPath(cParameter* point, cWString const& label, int placement, tCallback const& select)
    : cMetaObject(select), mPoint(point), mLabel(label), mPlacement(placement)
{
}

cMetaPath::~cMetaPath()
{
    mPoint = nullptr;
}

// ---- helpers

KeyList* cMetaPath::Keys() const
{
    // Both casts fail for a null mPoint, so it is not dereferenced. A non-null result therefore
    // also proves that mPoint is a point parameter, which Up relies on.
    if (dynamic_cast<cParameterPoint3*>(mPoint) || dynamic_cast<cParameterPoint2*>(mPoint))
        return mPoint->Filter() ? mPoint->Filter()->Keys() : nullptr;
    return nullptr;
}

int cMetaPath::KeyID() const
{
    if (dynamic_cast<cParameterPoint3*>(mPoint) || dynamic_cast<cParameterPoint2*>(mPoint))
        return mPoint->MainKeyID();
    return 0;
}

KeyParams* cMetaPath::Params() const
{
    KeyList* l = Keys();
    int const id = KeyID();
    // An id of 0 stands for "no point parameter" in KeyID and is not looked up. Callers must
    // expect null from here.
    return l && id != 0 ? l->ops.getkeyparam(l, id) : nullptr;
}

cPoint3D cMetaPath::Position() const
{
    if (auto* p3 = dynamic_cast<cParameterPoint3*>(mPoint)) {
        cPathPoint3D const v = p3->Value();
        return cPoint3D(v.x, v.y, v.z);
    }
    if (auto* p2 = dynamic_cast<cParameterPoint2*>(mPoint)) {
        cPathPoint2D const v = p2->Value();
        return cPoint3D(v.x, v.y, 0.0);
    }
    return cPoint3D();
}

double cMetaPath::PerspectiveDistance() const
{
    // The qualification is needed: inside the class the plain name finds this member, which takes
    // no argument, and hides the namespace function.
    return nFilterStack::PerspectiveDistance(mPerspective);
}

cPoint2D cMetaPath::ToPerspective(cPoint3D const& p) const
{
    return PerspectiveView(mPerspective, p);
}

cPoint3D cMetaPath::MovePoint(cPoint3D const& p, cPoint3D const& d) const
{
    double const f = PerspectiveDistance();
    // A distance of 0 means a flat view, where the delta applies unchanged; it must be handled
    // before the division below.
    if (f == 0.0)
        return cPoint3D(p.x + d.x, p.y + d.y, p.z + d.z);
    // The scale comes from the depth of the current value, not from that of p. With a distance of
    // 1000 and a depth of 500 it is 1.5, so a pointer move of 10 shifts the point by 15. The depth
    // delta is not scaled.
    double const s = (Position().z + f) / f;
    return cPoint3D(p.x + s * d.x, p.y + s * d.y, p.z + d.z);
}

// Applies the scale of MovePoint once to the deltas, before a key changes, so all selected keys
// move by the same amount. A 2D point has depth 0, which makes the scale 1. The values are written
// straight into the key entries, so each one is passed to TouchKey, and the callers follow up with
// KeysChanged.
void cMetaPath::MoveSelection(double dx, double dy, double dz)
{
    double const f = PerspectiveDistance();
    if (f != 0.0) {
        double const s = (Position().z + f) / f;
        dx *= s;
        dy *= s;
    }
    if (KeyParams* kp = Params()) {
        for (mCursor = kp->First(); mCursor; mCursor = mCursor->Next()) {
            if (!mCursor->sel)
                continue;
            mCursor->val.xyz[0] += dx;
            mCursor->val.xyz[1] += dy;
            mCursor->val.xyz[2] += dz;
            TouchKey(mCursor);
        }
    }
    StopEnum();
}

// Ends the walk of MoveSelection. The cursor is cleared so that it does not keep pointing at a key
// entry, and the value of the current key is copied to the params, because Draw places the marker
// from there when params exist.
void cMetaPath::StopEnum()
{
    mCursor = nullptr;
    KeyParams* kp = Params();
    if (kp && kp->curKey)
        kp->val = kp->curKey->val;
}

void cMetaPath::SetKeyMode(int mode)
{
    KeyList* l = Keys();
    KeyParams* kp = Params();
    if (!l || !kp)
        return;
    int const id = KeyID();
    kl_lockrefresh(l);
    int i = 0;
    // The list's calls address keys by index, so i has to advance for unselected keys as well. The
    // loop runs inside the refresh lock, and an early return from it would leave the lock held.
    for (KeyEntry* k = kp->First(); k; k = k->Next(), ++i)
        if (k->sel)
            l->ops.setmodekey(l, id, i, mode);
    kl_unlockrefresh(l);
}

// ---- hit test

void cMetaPath::Hit(cPoint2D const& at)
{
    mHit = kHitNone;
    mHitIndex = 0;
    KeyList* l = Keys();
    KeyParams* kp = Params();
    if (!l || !kp)
        return;
    int const id = KeyID();
    // A squared distance, so anything further than about 31623 units away is not hit.
    double best = 1e9;
    int i = 0;
    for (KeyEntry* k = kp->First(); k; k = k->Next(), ++i) {
        cPoint2D const p = ToPerspective(ValueOf(k->val));
        double const d = Square(p, at);
        if (d < best) {
            mHit = kHitKey;
            mHitIndex = i;
            best = d;
        }
        // Tangent ends count only for selected Spline keys. They are stored as offsets from the
        // key and added after the projection, so they are in canvas units.
        if (k->sel && k->val.mode == kModeSpline) {
            for (int which = 0; which < 2; ++which) {
                KeyXYZ const t = l->ops.gettension(l, id, i, which);
                double const dt = Square(cPoint2D(p.x + t.x, p.y + t.y), at);
                if (dt <= best) {
                    mHit = which == 0 ? kHitTangentIn : kHitTangentOut;
                    mHitIndex = i;
                    best = dt;
                }
            }
        }
    }
    cPoint2D const c = ToPerspective(Position());
    double const dc = Square(c, at);
    if (!l->ops.iskey(l, id)) {
        if (dc <= best) {
            mHit = kHitCurrent;
            mHitIndex = 0;
        }
    } else if (mHit == kHitKey && dc <= best) {
        int j = 0;
        for (KeyEntry* k = kp->First(); k && k != kp->curKey; k = k->Next())
            ++j;
        if (kp->curKey)
            mHitIndex = j;
    }
}

bool cMetaPath::Nearest(cPointDevice const& device, cPoint2D& nearest)
{
    cPoint2D const at(device.RawX, device.RawY);
    Hit(at);
    // A far-off point serves as the answer when nothing is hit, so this handle loses against
    // nearer ones.
    nearest = cPoint2D(1e6, 1e6);
    KeyList* l = Keys();
    KeyParams* kp = Params();
    if (mHit == kHitCurrent) {
        nearest = ToPerspective(Position());
    } else if (mHit != kHitNone && l && kp) {
        int i = 0;
        KeyEntry* k = kp->First();
        for (; k && i < mHitIndex; k = k->Next())
            ++i;
        if (k) {
            nearest = ToPerspective(ValueOf(k->val));
            if (mHit == kHitTangentIn || mHit == kHitTangentOut) {
                // Repeats the sum made in Hit, so the returned point is the very spot whose
                // distance was measured.
                KeyXYZ const t = l->ops.gettension(l, KeyID(), mHitIndex, mHit == kHitTangentIn ? 0 : 1);
                nearest = cPoint2D(nearest.x + t.x, nearest.y + t.y);
            }
        }
    }
    return false;
}

void cMetaPath::Pick(cPoint2D const& at)
{
    mPicked = true;
    KeyParams* kp = Params();
    if (!kp)
        return;
    int i = 0;
    for (KeyEntry* k = kp->First(); k; k = k->Next(), ++i) {
        cPoint2D const p = ToPerspective(ValueOf(k->val));
        // The exact comparison works for a point that came from the same projection, as Nearest
        // returns it for a key. A tangent end or a rounded point usually matches no key and leaves
        // the hit as it was.
        if (p.x == at.x && p.y == at.y) {
            mHit = kHitKey;
            mHitIndex = i;
            return;
        }
    }
}

// ---- press, drag, release

void cMetaPath::Down(cPointDevice const* device)
{
    if (mSelectCB.IsSet())
        mSelectCB(this);
    mLast = cPoint2D(device->RawX, device->RawY);
    Hit(mLast);
    nFilterStackHooks::InitSelectionKey();
    // Drag and Up go by this copy, so a later hit test does not change the kind of thing being
    // dragged.
    mPressed = mHit;
    KeyList* l = Keys();
    int const id = KeyID();
    if (mHit == kHitKey && l) {
        bool const selected = l->ops.getselkey(l, id, mHitIndex) != 0;
        // This qualifier toggles the key and then clears the hit, so the following Drag and Up
        // leave the path alone. Without it, a key that is already selected keeps the whole
        // selection, which lets a group be dragged by one of its members.
        if (device->Qualifiers & 2u) {
            l->ops.setselkey(l, id, mHitIndex, selected ? 0 : 1);
            mHit = mPressed = kHitNone;
        } else if (!selected) {
            kl_lockrefresh(l);
            // Index -1 addresses all keys. Clearing must come first, or it would also clear the
            // key that was pressed.
            l->ops.setselkey(l, id, -1, 0);
            l->ops.setselkey(l, id, mHitIndex, 1);
            kl_unlockrefresh(l);
        }
    } else if (mHit == kHitCurrent) {
        // Dragging the marker changes the current value only, so no key stays selected.
        Unselect();
    }
}

void cMetaPath::MoveCurrent(double dx, double dy, double dz)
{
    if (auto* p3 = dynamic_cast<cParameterPoint3*>(mPoint)) {
        cPathPoint3D v = p3->Value();
        cPoint3D const moved = MovePoint(cPoint3D(v.x, v.y, v.z), cPoint3D(dx, dy, dz));
        v.x = moved.x;
        v.y = moved.y;
        v.z = moved.z;
        p3->Value(v);
    } else if (auto* p2 = dynamic_cast<cParameterPoint2*>(mPoint)) {
        // No perspective scale is needed here: a 2D point has depth 0, where the factor of
        // MovePoint is 1.
        cPathPoint2D v = p2->Value();
        v.x += dx;
        v.y += dy;
        p2->Value(v);
    }
}

void cMetaPath::Drag(cPointDevice const* device)
{
    cPoint2D const p(device->X, device->Y);
    // Without movement nothing is written, so a plain click does not touch the keys. The deltas
    // are taken from the previous event, which is why mLast is renewed at the end.
    if (p.x == mLast.x && p.y == mLast.y)
        return;
    double dx = p.x - mLast.x, dy = p.y - mLast.y, dz = 0.0;
    bool const shift = (device->Qualifiers & 1u) != 0;
    KeyList* l = Keys();
    int const id = KeyID();
    if (mPressed == kHitTangentIn || mPressed == kHitTangentOut) {
        if (l) {
            int const which = mPressed == kHitTangentIn ? 0 : 1;
            KeyXYZ t = l->ops.gettension(l, id, mHitIndex, which);
            t.x += dx;
            t.y += dy;
            l->ops.settension(l, id, mHitIndex, which, t);
            // The opposite tangent is mirrored in x and y, which keeps the path smooth through the
            // key. A drag to (30, 10) sets the other end to (-30, -10). Shift moves one side alone
            // and so breaks the tangent.
            if (!shift)
                l->ops.settension(l, id, mHitIndex, 1 - which, KeyXYZ{-t.x, -t.y, t.z});
        }
    } else if (mPressed == kHitKey || mPressed == kHitCurrent) {
        // Shift turns vertical movement into depth. A lock on either axis blocks depth as well, so
        // with y locked a Shift drag moves nothing.
        if (shift) {
            dz = dy;
            dx = dy = 0.0;
        }
        bool const lockX = PointLocked(mPoint, 0), lockY = PointLocked(mPoint, 1);
        if (lockX)
            dx = dz = 0.0;
        if (lockY)
            dy = dz = 0.0;
        if (mPressed == kHitKey) {
            // The moved keys give the current value; writing it as well would
            // key it at the current frame.
            MoveSelection(dx, dy, dz);
            mPoint->KeysChanged();
        } else {
            MoveCurrent(dx, dy, dz);
        }
    }
    mLast = p;
}

void cMetaPath::Up(cPointDevice const*)
{
    KeyList* l = Keys();
    KeyParams* kp = Params();
    if (!l || !kp || mPressed != kHitKey)
        return;
    int selected = 0;
    for (KeyEntry* k = kp->First(); k; k = k->Next())
        if (k->sel)
            ++selected;
    // Only a single selected key moves the current time to itself; with a group the time stays.
    if (selected != 1)
        return;
    int const id = KeyID();
    double const t = l->ops.getkeypos(l, id, mHitIndex);
    mPoint->GoToKeyTime(t, false);
    // The selection is checked again after the time change and restored if the key has lost it.
    if (!l->ops.getselkey(l, id, mHitIndex)) {
        kl_lockrefresh(l);
        l->ops.setselkey(l, id, -1, 0);
        l->ops.setselkey(l, id, mHitIndex, 1);
        kl_unlockrefresh(l);
    }
}

void cMetaPath::GlobalDrag(cPoint2D const& delta)
{
    MoveSelection(delta.x, delta.y, 0.0);
    // No press has to come before this call, so unlike in Drag the parameter may be null here.
    if (mPoint)
        mPoint->KeysChanged();
}

// ---- selection

void cMetaPath::SelectionInRectangle(cPoint2D const& a, cPoint2D const& b, int how)
{
    KeyList* l = Keys();
    KeyParams* kp = Params();
    if (!l || !kp)
        return;
    int const id = KeyID();
    double const x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    double const y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    kl_lockrefresh(l);
    int i = 0;
    for (KeyEntry* k = kp->First(); k; k = k->Next(), ++i) {
        double const x = k->val.xyz[0], y = k->val.xyz[1];
        if (x < x0 || x > x1 || y < y0 || y > y1)
            continue;
        bool const selected = k->sel != 0;
        if (how == 0 && !selected)
            l->ops.setselkey(l, id, i, 1);
        else if (how == 1 && selected)
            l->ops.setselkey(l, id, i, 0);
        else if (how == 2)
            l->ops.setselkey(l, id, i, selected ? 0 : 1);
    }
    kl_unlockrefresh(l);
}

void cMetaPath::Select(cPoint2D const& a, cPoint2D const& b)
{
    SelectionInRectangle(a, b, 0);
    nFilterStackHooks::InitSelectionKey();
}

void cMetaPath::Unselect(cPoint2D const& a, cPoint2D const& b)
{
    SelectionInRectangle(a, b, 1);
}

void cMetaPath::ToogleSelection(cPoint2D const& a, cPoint2D const& b)
{
    SelectionInRectangle(a, b, 2);
    nFilterStackHooks::InitSelectionKey();
}

// Takes the nearest key, however far within the limit of Hit. If a tangent end or the marker is
// nearer, no key is selected.
void cMetaPath::Select(cPoint2D const& at)
{
    Hit(at);
    KeyList* l = Keys();
    if (mHit == kHitKey && l && !l->ops.getselkey(l, KeyID(), mHitIndex))
        l->ops.setselkey(l, KeyID(), mHitIndex, 1);
    nFilterStackHooks::InitSelectionKey();
}

void cMetaPath::Unselect(cPoint2D const& at)
{
    Hit(at);
    KeyList* l = Keys();
    if (mHit == kHitKey && l && l->ops.getselkey(l, KeyID(), mHitIndex))
        l->ops.setselkey(l, KeyID(), mHitIndex, 0);
}

void cMetaPath::ToogleSelection(cPoint2D const& at)
{
    Hit(at);
    KeyList* l = Keys();
    if (mHit == kHitKey && l)
        l->ops.setselkey(l, KeyID(), mHitIndex, l->ops.getselkey(l, KeyID(), mHitIndex) ? 0 : 1);
    nFilterStackHooks::InitSelectionKey();
}

void cMetaPath::Select()
{
    if (KeyList* l = Keys())
        l->ops.setselkey(l, KeyID(), -1, 1);
    nFilterStackHooks::InitSelectionKey();
}

void cMetaPath::Unselect()
{
    KeyList* l = Keys();
    // The list is written to only if a key is selected, so pressing the marker repeatedly causes
    // no needless changes.
    if (l && IsSelected())
        l->ops.setselkey(l, KeyID(), -1, 0);
}

bool cMetaPath::IsSelected()
{
    KeyParams* kp = Params();
    if (!kp)
        return false;
    for (KeyEntry* k = kp->First(); k; k = k->Next())
        if (k->sel)
            return true;
    return false;
}

// ---- context menu

bool cMetaPath::Option(cPointDevice const* device)
{
    // The press comes first because it sets mHit for the menu and selects the key under the
    // pointer, which the mode lines then act on.
    Down(device);
    KeyList* l = Keys();
    // -1 matches no mode, so without a key list no line is checked.
    int const mode = l ? l->ops.getmode(l, KeyID()) : -1;
    PopTool pop;
    if (mHit == kHitCurrent) {
        pop.AddLine(GetLocalString(kTextDelete), kMenuDelete, kPopDisabled, nullptr);
    } else {
        // Deleting sits behind a second line that has to be confirmed. On the marker the line
        // above is disabled instead, and MenuChoice refuses that case too.
        pop.PushPath(GetLocalString(kTextDelete));
        pop.AddLine(GetLocalString(kTextConfirm), kMenuDelete, kPopRed, nullptr);
        pop.PopPath();
    }
    if (mHit == kHitKey) {
        pop.AddSeparator();
        pop.AddLine(GetLocalString(kTextCenter), kMenuCenter, 0, nullptr);
    }
    pop.AddSeparator();
    pop.AddLine(GetLocalString(kTextLinear), kMenuLinear, mode == kModeLinear ? kPopChecked : 0, nullptr);
    pop.AddLine(GetLocalString(kTextSmooth), kMenuSmooth, mode == kModeSmooth ? kPopChecked : 0, nullptr);
    pop.AddLine(GetLocalString(kTextSpline), kMenuSpline, mode == kModeSpline ? kPopChecked : 0, nullptr);
    MenuChoice(AIOpenPopup(pop.GetPop(), 1));
    return true;
}

void cMetaPath::MenuChoice(int id)
{
    KeyList* l = Keys();
    if (!l)
        return;
    int const key = KeyID();
    switch (id) {
    case kMenuDelete:
        if (mHit != kHitCurrent)
            l->ops.removekey(l, key);
        break;
    case kMenuCenter: {
        cPoint2D const size = ProjectSize();
        // Half the project size, so 1920 by 1080 gives (960, 540), at depth 0.
        l->ops.setvalxyzsel(l, key, 7, KeyXYZ{size.x * 0.5, size.y * 0.5, 0.0});
        break;
    }
    case kMenuLinear:
    case kMenuSmooth:
    case kMenuSpline: {
        int const mode = id == kMenuLinear ? kModeLinear : id == kMenuSmooth ? kModeSmooth : kModeSpline;
        // From the marker the mode is set for the whole key id; from anywhere else it goes to the
        // selected keys.
        if (mHit == kHitCurrent)
            l->ops.setmode(l, key, mode);
        else
            SetKeyMode(mode);
        break;
    }
    default:
        break;
    }
}

// ---- drawing

void cMetaPath::PrevSpline(cMetaHudContext* context, KeyParams* params, KeyEntry* a, KeyEntry* b,
                           cPoint2D const& pa, cPoint2D const& pb, double ta, double tb, int depth)
{
    KeyList* l = Keys();
    if (!l)
        return;
    double const tm = (ta + tb) * 0.5;
    KeyVal v{};
    l->ops.CalcInterpolation(params, a, b, &v, tm);
    cPoint2D const pm = ToPerspective(ValueOf(v));
    double const span = std::fabs(ta - tb);
    bool chord = span < kShortestSpan || depth >= kDeepestSpan || !Finite(pm);
    // Longer spans are always split, since the midpoint of an S-shaped curve can lie on the chord.
    // A span of 1 thus gives at least 8 pieces.
    if (!chord && span <= 0.125) {
        double const cross = (pm.x - pa.x) * (pb.y - pa.y) - (pm.y - pa.y) * (pb.x - pa.x);
        // The cross product is chord length times the midpoint's distance from it, so this allows
        // at most half a unit of deviation. For a chord from (0, 0) to (10, 0), a midpoint at (5,
        // 0.4) gives 8 <= 10 and is drawn; (5, 0.6) gives 12 and is split.
        chord = 2 * std::fabs(cross) <= std::max(std::fabs(pb.x - pa.x), std::fabs(pb.y - pa.y));
    }
    if (chord) {
        context->DrawLine(pa, pb, kKeyColour);
        return;
    }
    PrevSpline(context, params, a, b, pa, pm, ta, tm, depth + 1);
    PrevSpline(context, params, a, b, pm, pb, tm, tb, depth + 1);
}

void cMetaPath::Draw(cMetaHudContext* context)
{
    KeyList* l = Keys();
    KeyParams* kp = Params();
    if (l && kp) {
        int const id = KeyID();
        int i = 0;
        for (KeyEntry* k = kp->First(); k; k = k->Next(), ++i) {
            Pixel const colour = k->sel ? kSelectedColour : kKeyColour;
            cPoint2D const pk = ToPerspective(ValueOf(k->val));
            // A key without a finite projection loses its handle and both adjoining spans; the
            // span before it is dropped by the check on the next key below.
            if (!Finite(pk))
                continue;
            context->DrawHandle(pk, cHudContext::eHandle(0), colour, k->sel != 0);
            if (k->sel && k->val.mode == kModeSpline) {
                for (int which = 0; which < 2; ++which) {
                    // The first key has no incoming and the last no outgoing span, so a tangent
                    // there would shape nothing.
                    if (!(which == 0 ? k->Prev() : k->Next()))
                        continue;
                    KeyXYZ const t = l->ops.gettension(l, id, i, which);
                    cPoint2D const pt(pk.x + t.x, pk.y + t.y);
                    context->DrawLine(pk, pt, colour);
                    context->DrawHandle(pt, cHudContext::eHandle(0), colour, false);
                }
            }
            if (KeyEntry* next = k->Next()) {
                cPoint2D const pn = ToPerspective(ValueOf(next->val));
                if (Finite(pn))
                    PrevSpline(context, kp, k, next, pk, pn, k->pos, next->pos, 0);
            }
        }
    }
    cPoint2D const c = kp ? ToPerspective(ValueOf(kp->val)) : ToPerspective(Position());
    context->DrawHandle(c, cHudContext::eHandle(0), kCurrentColour, mPicked);
    if (!mLabel.IsEmpty())
        context->DrawText(c, mLabel, mPlacement, kKeyColour, false);
}

} // namespace nFilterStack
