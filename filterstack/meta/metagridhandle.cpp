/*
 * Edits one point of a grid parameter, reading and writing the parameter's value directly, so no
 * copy of the position is kept here. Nearest chooses the member under the pointer and stores it in
 * mCurrent, which Down, Drag and Draw then use. The satellites are held as offsets from the
 * centre, which is why moving the centre carries them along. The rectangle calls test the centre
 * alone.
 */
#include "filterstack/meta/metagridhandle.h"

#include "filterstack/meta/metacolours.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/parameterpointgrid.h"
#include "raster/pointdevice.h"
#include "requester/poptool.h"

#include <algorithm>
#include <cmath>

namespace nFilterStack {

namespace {

constexpr Pixel kGridSelectedColour = nPixel::Make(255, 170, 170, 0);
constexpr Pixel kGridSatelliteColour = nPixel::Make(255, 170, 170, 255);

// The index in cPointGrid3D of each handle.
constexpr int kGridMember[5] = {0, 3, 4, 1, 2};
// Indexed by eHandle. The centre is its own opposite, but Drag does not look it up.
constexpr cMetaGridHandle::eHandle kGridOpposite[5] = {cMetaGridHandle::kCenter, cMetaGridHandle::kBottom,
                                                   cMetaGridHandle::kTop, cMetaGridHandle::kRight,
                                                   cMetaGridHandle::kLeft};
// The order matters to Nearest, where the last of several equally near satellites is taken.
constexpr cMetaGridHandle::eHandle kGridSatellites[4] = {cMetaGridHandle::kTop, cMetaGridHandle::kBottom,
                                                     cMetaGridHandle::kLeft, cMetaGridHandle::kRight};

double GridDistance(cPoint2D const& a, cPoint2D const& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

cMetaGridHandle::cMetaGridHandle(cParameter* grid, int kind, cWString const& label, int labelPlacement,
                                 bool satellites, tCallback const& select)
    : cMetaObject(select), mGrid(grid), mKind(kind), mLabel(label), mPlacement(labelPlacement),
      mSatellites(satellites)
{
}

cMetaGridHandle::~cMetaGridHandle()
{
    // The parameter is not owned, so it is let go without being deleted.
    mGrid = nullptr;
}

cPoint3D cMetaGridHandle::Position(eHandle handle) const
{
    auto const* grid = dynamic_cast<cParameterPointGrid3 const*>(mGrid);
    // The range check protects the kGridMember lookup; the cast gives null for a parameter of
    // another type.
    if (!grid || handle < 0 || handle > kRight)
        return cPoint3D(0, 0, 0);
    return grid->Value().Point(kGridMember[handle]);
}

void cMetaGridHandle::Position(eHandle handle, cPoint3D const& p)
{
    auto* grid = dynamic_cast<cParameterPointGrid3*>(mGrid);
    if (!grid || handle < 0 || handle > kRight)
        return;
    // Changes one member in a copy and sets the whole value, so the other four members keep what
    // they had.
    cPointGrid3D v = grid->Value();
    v.Point(kGridMember[handle]) = p;
    grid->Value(v);
}

// With the centre at (100, 100) and a top offset of (0, -30), the top satellite is drawn at (100,
// 70).
cPoint2D cMetaGridHandle::Drawn(eHandle handle) const
{
    cPoint3D const c = Position(kCenter);
    if (handle == kCenter)
        return cPoint2D(c.x, c.y);
    cPoint3D const o = Position(handle);
    return cPoint2D(c.x + o.x, c.y + o.y);
}

void cMetaGridHandle::Draw(cMetaHudContext* context)
{
    Pixel const colour = mSelected ? kGridSelectedColour : kMetaHandleColour;
    cPoint2D const centre = Drawn(kCenter);
    if (SatellitesShown()) {
        // Lines first, so that the handles are painted over their ends.
        for (eHandle h : kGridSatellites)
            context->DrawLine(centre, Drawn(h), kGridSatelliteColour);
        for (eHandle h : kGridSatellites)
            context->DrawHandle(Drawn(h), cHudContext::eHandle(0), colour, mPicked && mCurrent == h);
    }
    context->DrawHandle(centre, cHudContext::eHandle(0), colour, mPicked && mCurrent == kCenter);
    if (!mLabel.IsEmpty())
        context->DrawText(centre, mLabel, mPlacement, colour, false);
}

bool cMetaGridHandle::Nearest(cPointDevice const& device, cPoint2D& nearest)
{
    cPoint2D const at(device.X, device.Y);
    mCurrent = kCenter;
    nearest = Drawn(kCenter);
    double best = GridDistance(nearest, at);
    if (SatellitesShown()) {
        for (eHandle h : kGridSatellites) {
            cPoint2D const p = Drawn(h);
            double const d = GridDistance(p, at);
            // Equality counts, so a satellite with a zero offset, lying exactly on the centre, can
            // still be pulled out.
            if (d <= best) {
                best = d;
                nearest = p;
                mCurrent = h;
            }
        }
    }
    return false;
}

// The corners may come in any order, and the border counts as inside. For corners (50, 80) and
// (10, 20), a centre at (10, 50) is enclosed.
bool cMetaGridHandle::Encloses(cPoint2D const& a, cPoint2D const& b) const
{
    cPoint2D const c = Drawn(kCenter);
    return c.x >= std::min(a.x, b.x) && c.x <= std::max(a.x, b.x) && c.y >= std::min(a.y, b.y) &&
           c.y <= std::max(a.y, b.y);
}

void cMetaGridHandle::Pick(cPoint2D const& a, cPoint2D const& b)
{
    if (Encloses(a, b))
        mPicked = true;
}

void cMetaGridHandle::Unpick(cPoint2D const& a, cPoint2D const& b)
{
    if (Encloses(a, b))
        mPicked = false;
}

void cMetaGridHandle::ToogleSelection(cPoint2D const& a, cPoint2D const& b)
{
    if (Encloses(a, b))
        mSelected = !mSelected;
}

void cMetaGridHandle::Select(cPoint2D const& a, cPoint2D const& b)
{
    if (Encloses(a, b))
        mSelected = true;
}

void cMetaGridHandle::Unselect(cPoint2D const& a, cPoint2D const& b)
{
    if (Encloses(a, b))
        mSelected = false;
}

void cMetaGridHandle::Down(cPointDevice const* device)
{
    if (mCurrent == kCenter && mSelectCB.IsSet())
        mSelectCB(this);
    // The press is stored unsnapped while Drag uses the snapped pointer, so the first step also
    // contains the snapping offset.
    mLast = cPoint2D(device->RawX, device->RawY);
}

void cMetaGridHandle::Drag(cPointDevice const* device)
{
    cPoint2D const at(device->X, device->Y);
    cPoint3D q = Position(mCurrent);
    // The same delta suits the centre and a satellite, because an offset changes by as much as its
    // end point moves. z is left as it is.
    q.x += at.x - mLast.x;
    q.y += at.y - mLast.y;
    Position(mCurrent, q);
    if (mCurrent != kCenter && !(device->Qualifiers & 1)) {
        // The opposite keeps its length; with the moved one at zero length
        // there is no direction to follow and it stays.
        eHandle const opposite = kGridOpposite[mCurrent];
        cPoint3D const o = Position(opposite);
        // Ratio of the opposite's length to the moved one's. With q = (30, 40) and an opposite of
        // length 100, f is 100 / 50 = 2 and the opposite becomes (-60, -80).
        double const f = std::hypot(o.x, o.y) / std::hypot(q.x, q.y);
        cPoint3D const mirrored(-q.x * f, -q.y * f, o.z);
        if (std::isfinite(mirrored.x) && std::isfinite(mirrored.y))
            Position(opposite, mirrored);
    }
    mLast = at;
}

// Writes the centre alone; adding delta to the satellites too would move them twice.
void cMetaGridHandle::GlobalDrag(cPoint2D const& delta)
{
    cPoint3D c = Position(kCenter);
    c.x += delta.x;
    c.y += delta.y;
    Position(kCenter, c);
}

bool cMetaGridHandle::Option(cPointDevice const*)
{
    PopTool pop;
    pop.AddLine("Reset", kMenuReset, 0, nullptr);
    MenuChoice(AIOpenPopup(pop.GetPop(), 1));
    // True tells the context that the press is used up, so no drag starts from it.
    return true;
}

void cMetaGridHandle::MenuChoice(int id)
{
    // Resets every selected object of the context, not just this point. Another id, or a handle
    // outside a context, does nothing.
    if (id == kMenuReset && Context())
        Context()->ResetSelected();
}

} // namespace nFilterStack
