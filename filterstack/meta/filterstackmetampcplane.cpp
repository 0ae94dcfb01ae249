/*
 * Draws one plane's outline, name and pivot handle through the multiplane camera, and turns drags
 * into changes of the plane's position and angle. BuildPlumbing reads the parameters into a shared
 * pipeline and corner array; Anchor, Draw and GlobalDrag project with these, so it has to run
 * first whenever a parameter may have changed. Down stores the press position, and Drag applies
 * the movement since the last event, passing a plain drag of a picked plane on to GlobalDrag.
 */
#include "filterstack/meta/filterstackmetampcplane.h"

#include "filterstack/imagesource.h"
#include "filterstack/meta/3d/multiplaneview.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/meta/mpcparameters.h"
#include "filterstack/parametercolor.h"
#include "filterstack/parameterenum.h"
#include "filterstack/parametersource.h"
#include "raster/pointdevice.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace nFilterStack {

namespace {

constexpr Pixel kMPCYellow = nPixel::Make(255, 255, 255, 0);
constexpr Pixel kMPCRed = nPixel::Make(255, 255, 0, 0);
// Farther than this (display pixels) the pivot counts as not projected.
constexpr double kMPCFar = 10000000.0;

cPoint3D PlaneMinus(cPoint3D const& a, cPoint3D const& b)
{
    return cPoint3D(a.x - b.x, a.y - b.y, a.z - b.z);
}

cPoint3D PlanePlus(cPoint3D const& a, cPoint3D const& b)
{
    return cPoint3D(a.x + b.x, a.y + b.y, a.z + b.z);
}

cPoint3D PlaneTimes(double k, cPoint3D const& a)
{
    return cPoint3D(k * a.x, k * a.y, k * a.z);
}

// atan2 that answers 0 at the origin.
double PointerHeading(double y, double x)
{
    return y == 0.0 && x == 0.0 ? 0.0 : std::atan2(y, x);
}

} // namespace

// All four bytes are dimmed, the top one included. For 255 the steps are 171 * 255 / 256 = 170,
// then 85. No result exceeds 85, so the bytes cannot run into each other when they are put
// together.
Pixel MPCDimmed(Pixel colour)
{
    Pixel out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        unsigned const c = (colour >> shift) & 0xFFu;
        out |= Pixel((171u * c / 256u) / 2u) << shift;
    }
    return out;
}

cFilterStackMetaMPCPlane::cFilterStackMetaMPCPlane(tCallback const& select, cParameter* colour, cParameter* tile,
                                                   int width, int height, cParameter* cameraPosition,
                                                   cParameter* /*cameraTarget*/, cParameter* cameraRoll,
                                                   cParameter* fieldOfView, cParameter* image, cParameter* anchor,
                                                   cParameter* position, cParameter* angle, cParameter* scale)
    : cMetaObject(select), mWidth(width), mHeight(height), mColour(colour), mTile(tile),
      mCameraPosition(cameraPosition), mCameraRoll(cameraRoll),
      mFieldOfView(fieldOfView), mImage(image), mAnchor(anchor), mPosition(position), mAngle(angle), mScale(scale)
{
}

void cFilterStackMetaMPCPlane::Position(cPoint3D const& p)
{
    nMPC::Point3(mPosition, p);
}

// The plane's matrix is left on the pipeline, so that points given in the plane's own coordinates
// can be projected afterwards. The scale is stored in percent, so 150 becomes a factor of 1.5, and
// the angle goes from degrees to radians. Without an image parameter the plane has size 0 by 0.
void cFilterStackMetaMPCPlane::BuildPlumbing()
{
    nMPC::Camera(mPipeline, mWidth, mHeight, mFieldOfView, mCameraPosition, mCameraRoll);
    n3D::PushMultiPlane(mPipeline, nMPC::Point3(mPosition), nMPC::Real(mScale, 100.0) / 100.0,
                        nMPC::Angle(mAngle) * nMPC::kDegree, nMPC::Point2(mAnchor));
    double w = 0.0, h = 0.0;
    if (auto const* image = dynamic_cast<cParameterImageSource const*>(mImage)) {
        cImageSource const* source = image->ValuePtr();
        w = source->RawWidth();
        h = source->RawHeight();
    }
    n3D::MultiPlaneCorners(w, h, mCorners);
}

// The pivot is a point of the plane itself, hence z = 0 before projection.
cPoint2D cFilterStackMetaMPCPlane::Anchor() const
{
    cPoint2D const a = nMPC::Point2(mAnchor);
    return mPipeline.Apply3Dto2D(cPoint3D(a.x, a.y, 0.0));
}

bool cFilterStackMetaMPCPlane::Inside(cPoint2D const& a, cPoint2D const& b)
{
    BuildPlumbing();
    cPoint2D const p = Anchor();
    // The corners may come in any order: (10, 50) and (30, 20) span x from 10 to 30 and y from 20
    // to 50. A pivot whose coordinates are not numbers fails the comparisons and counts as
    // outside.
    return p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) &&
           p.y <= std::max(a.y, b.y);
}

void cFilterStackMetaMPCPlane::Draw(cMetaHudContext* context)
{
    if (!context)
        return;
    BuildPlumbing();
    cPoint3D const* c = mCorners;
    // The extensions are made in the plane's space and projected afterwards, so they follow the
    // perspective. A plane 100 wide gets 1000 units beyond each corner along x.
    cPoint3D const e1 = PlaneTimes(10.0, PlaneMinus(c[1], c[0])), e3 = PlaneTimes(10.0, PlaneMinus(c[3], c[0]));
    auto at = [&](cPoint3D const& p) { return mPipeline.Apply3Dto2D(p); };
    cPoint2D const A[4] = {at(c[0]), at(c[1]), at(c[2]), at(c[3])};
    // The ends of the extensions along x (B) and y (C) beyond each corner.
    cPoint2D const B[4] = {at(PlaneMinus(c[0], e1)), at(PlanePlus(c[1], e1)), at(PlanePlus(c[2], e1)),
                           at(PlaneMinus(c[3], e1))};
    cPoint2D const C[4] = {at(PlaneMinus(c[0], e3)), at(PlaneMinus(c[1], e3)), at(PlanePlus(c[2], e3)),
                           at(PlanePlus(c[3], e3))};

    auto const* colourParameter = dynamic_cast<cParameterPixel const*>(mColour);
    // Red stands in when the colour parameter is missing or of another type.
    Pixel const own = colourParameter ? colourParameter->Value() : kMPCRed;
    Pixel const outline = mCurrent || mSelected ? kMPCYellow : own;
    Pixel const dim = MPCDimmed(outline);
    auto const* tileParameter = dynamic_cast<cParameterEnumA const*>(mTile);
    int const tile = tileParameter ? tileParameter->ValueGUI() : 0;
    bool const alongX = tile == 1 || tile == 3, alongY = tile == 2 || tile == 3;
    // A tile value outside 0 to 3 drops the outline only; the name and the handle are still drawn.
    if (tile >= 0 && tile <= 3) {
        for (int i = 0; i < 4; ++i) {
            // For i = 0 with tiling along x this draws B[0] to A[0] dimmed, A[0] to A[1] in full
            // and A[1] to B[1] dimmed: one straight line in three pieces. The edges at i = 1 and 3
            // do the same with C.
            int const next = (i + 1) % 4;
            // Edges 0-1 and 2-3 run along the plane's x axis, 1-2 and 3-0 along its y axis.
            bool const xEdge = i % 2 == 0;
            if (xEdge && alongX)
                context->DrawLine(B[i], A[i], dim);
            if (!xEdge && alongY)
                context->DrawLine(C[i], A[i], dim);
            context->DrawLine(A[i], A[next], outline);
            if (xEdge && alongX)
                context->DrawLine(A[next], B[next], dim);
            if (!xEdge && alongY)
                context->DrawLine(A[next], C[next], dim);
        }
    }

    cPoint2D const anchor = Anchor();
    auto const* image = dynamic_cast<cParameterImageSource const*>(mImage);
    if (image)
        context->DrawText(anchor, image->ValuePtr()->Name(), 0, own, mPicked);
    // The handle has the plane's own colour unless the plane is current; then it is yellow if also
    // selected and red if not. The outline differs: it turns yellow for either state.
    Pixel const mark = !mCurrent ? own : mSelected ? kMPCYellow : kMPCRed;
    context->DrawHandle(anchor, cHudContext::eHandle(0), mark, mPicked);
}

bool cFilterStackMetaMPCPlane::Nearest(cPointDevice const& device, cPoint2D& nearest)
{
    cMetaHudContext* context = Context();
    cPoint2D const p = nMPC::ToHud(context, cPoint2D(device.X, device.Y));
    BuildPlumbing();
    cPoint2D const a = nMPC::ToHud(context, Anchor());
    double const d = cPoint2D::Distance(a, p);
    // A distance that is not a number fails this test too, so a pivot that cannot be projected is
    // reported as infinitely far away. The measuring is done in display pixels and the result
    // converted back to project coordinates.
    if (d < kMPCFar)
        nearest = nMPC::ToProject(context, a);
    else
        nearest = cPoint2D(std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity());
    return false;
}

void cFilterStackMetaMPCPlane::Pick(cPoint2D const& a, cPoint2D const& b)
{
    if (Inside(a, b))
        mPicked = true;
}

void cFilterStackMetaMPCPlane::Pick(cPoint2D const& p)
{
    cMetaHudContext* context = Context();
    cPoint2D const at = nMPC::ToHud(context, p);
    BuildPlumbing();
    cPoint2D const a = nMPC::ToHud(context, Anchor());
    // This asks only whether the pivot can be projected, not whether the press is close to it: a
    // pivot 500 pixels away is still picked.
    mPicked = cPoint2D::Distance(a, at) < kMPCFar;
}

// The rectangle forms from here on change the state only if the pivot lies inside; a plane outside
// keeps what it had.
void cFilterStackMetaMPCPlane::Unpick(cPoint2D const& a, cPoint2D const& b)
{
    if (Inside(a, b))
        mPicked = false;
}

void cFilterStackMetaMPCPlane::ToogleSelection(cPoint2D const& a, cPoint2D const& b)
{
    if (Inside(a, b))
        mSelected = !mSelected;
}

void cFilterStackMetaMPCPlane::Select(cPoint2D const& a, cPoint2D const& b)
{
    if (Inside(a, b))
        mSelected = true;
}

void cFilterStackMetaMPCPlane::Unselect(cPoint2D const& a, cPoint2D const& b)
{
    if (Inside(a, b))
        mSelected = false;
}

void cFilterStackMetaMPCPlane::Down(cPointDevice const* device)
{
    mLast = Press(device);
}

void cFilterStackMetaMPCPlane::Drag(cPointDevice const* device)
{
    cPoint2D const raw(device->RawX, device->RawY);
    cPoint2D const delta = cPoint2D(raw.x - mLast.x, raw.y - mLast.y);
    bool const shift = device->Qualifiers & 1u, control = device->Qualifiers & 2u;
    bool const primary = device->Buttons & 1u, secondary = device->Buttons & 2u;
    // The two Shift drags work whether or not the plane is picked; the plain drag needs mPicked.
    if (shift) {
        if (primary) {
            cPoint3D const p = nMPC::Point3(mPosition);
            Position(cPoint3D(p.x, p.y, p.z + delta.y));
        } else if (secondary) {
            BuildPlumbing();
            cPoint2D const q = Anchor();
            // Both headings are taken about the projected pivot with y negated, so
            // counter-clockwise is positive. With the pivot at (0, 0), a move from (10, 0) to (0,
            // -10) goes from 0 to 90 degrees and adds 90 to the angle.
            double const a1 = PointerHeading(q.y - mLast.y, mLast.x - q.x);
            double const a2 = PointerHeading(q.y - raw.y, raw.x - q.x);
            nMPC::Angle(mAngle, nMPC::Angle(mAngle) + (a2 - a1) / nMPC::kDegree);
        }
    } else if (!control && primary && mPicked) {
        GlobalDrag(delta);
    }
    // Kept up to date in every case, so each event brings only its own movement.
    mLast = raw;
}

// Converts a movement on the picture into one of the plane at its present depth; z is kept. The
// projected edges from corner 0 give the directions for the two parts of delta.
void cFilterStackMetaMPCPlane::GlobalDrag(cPoint2D const& delta)
{
    BuildPlumbing();
    double const W = mCorners[1].x - mCorners[0].x;
    cPoint2D const p0 = mPipeline.Apply3Dto2D(mCorners[0]);
    cPoint2D const p1 = mPipeline.Apply3Dto2D(mCorners[1]);
    cPoint2D const p3 = mPipeline.Apply3Dto2D(mCorners[3]);
    double const d1 = cPoint2D::Distance(p0, p1), d3 = cPoint2D::Distance(p0, p3);
    // A plane seen as a point or a line (or not at all) gives no direction to move in.
    if (!(std::isfinite(d1) && std::isfinite(d3) && d1 > 0.0 && d3 > 0.0))
        return;
    // Plane units per projected unit, taken from the x edge and used for both axes. A plane 200
    // wide that appears 100 wide gives k = 2, so without any turn a drag of (5, 0) moves it by 10
    // in x.
    double const k = W / d1;
    double const u = ((p1.x - p0.x) * k / d1) * delta.x + ((p3.x - p0.x) * k / d3) * delta.y;
    double const v = ((p1.y - p0.y) * k / d1) * delta.x + ((p3.y - p0.y) * k / d3) * delta.y;
    // Angle and roll are in degrees here; their sum is converted once, and (u, v) is turned by it
    // before being added to the position.
    double const theta = (nMPC::Angle(mAngle) + 2.0 * nMPC::Angle(mCameraRoll)) * nMPC::kDegree;
    cPoint3D const p = nMPC::Point3(mPosition);
    Position(cPoint3D(p.x + u * std::cos(theta) - v * std::sin(theta), p.y + u * std::sin(theta) + v * std::cos(theta),
                      p.z));
}

} // namespace nFilterStack
