/*
 * Edits a box, given by centre, width, height and angle, through eight handles: the middle of a
 * side sets a size, a corner turns the box. Place maps box coordinates to project coordinates and
 * InvRotation leads back for resizing, so the two have to change together. Pick and Down set
 * mIndex and mGrab, and Drag reads mGrab as an offset for a side and as the last pointer position
 * for a corner. With mObjectSelect set, a pick can miss and leave mIndex at -1.
 */
#include "filterstack/meta/filterstackmetamanipulationbox.h"

#include "core/array.h"
#include "core/limits.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/meta/metapoint.h"
#include "filterstack/meta/nearestpoint.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterinteger.h"
#include "raster/pointdevice.h"

#include <algorithm>
#include <cmath>

namespace nFilterStack {

namespace {

constexpr Pixel kBoxWhite = nPixel::Make(255, 255, 255, 255);
constexpr Pixel kBoxRed = nPixel::Make(255, 255, 0, 0);
constexpr double kHandleReach = 15;
constexpr double kSingleToDegrees = 57.2957763671875;
constexpr int kMinimumSegments = 20;

// Accepts floating and integer parameters; null or another type reads as 0.
double SizeValue(cParameter const* p)
{
    if (auto const* d = dynamic_cast<cParameterDouble const*>(p))
        return d->Value();
    if (auto const* i = dynamic_cast<cParameterInteger const*>(p))
        return i->Value();
    return 0;
}

// Integers are cut toward zero, 99.9 becoming 99, and clamped before the cast because converting
// an out-of-range double to int is undefined. A non-finite result leaves the parameter as it was.
void WriteSize(cParameter* p, double v)
{
    if (!std::isfinite(v))
        return;
    if (auto* d = dynamic_cast<cParameterDouble*>(p))
        d->Value(v);
    else if (auto* i = dynamic_cast<cParameterInteger*>(p))
        i->Value(static_cast<int>(std::clamp(std::trunc(v), -2147483648.0, 2147483647.0)));
}

double Angle0(double y, double x)
{
    return x == 0 && y == 0 ? 0.0 : std::atan2(y, x);
}

} // namespace

cFilterStackMetaManipulationBox::cFilterStackMetaManipulationBox(cParameter* position, cParameter* width,
                                                                 cParameter* height, cParameter* angle, eType kind)
    : mPosition(position), mWidth(width), mHeight(height), mAngle(angle), mKind(kind)
{
}

cPoint2D cFilterStackMetaManipulationBox::Position() const
{
    return MetaPointOr0(mPosition);
}

double cFilterStackMetaManipulationBox::Width() const
{
    return SizeValue(mWidth);
}

double cFilterStackMetaManipulationBox::Height() const
{
    return SizeValue(mHeight);
}

double cFilterStackMetaManipulationBox::Theta() const
{
    auto const* a = dynamic_cast<cParameterAngle const*>(mAngle);
    return a ? a->Value() * 0.017453292519943295 : 0.0;
}

double cFilterStackMetaManipulationBox::Aspect() const
{
    return Context() ? Context()->AspectRatio() : 1.0;
}

// Box coordinates have x to the right and y upward before the turn, hence the minus for the
// downward result. The vertical offset is divided by the aspect ratio, which must not be 0:
// unturned and with an aspect of 2, y = 10 lands 5 above the centre.
cPoint2D cFilterStackMetaManipulationBox::Place(double x, double y) const
{
    cPoint2D const p = Position();
    double const t = Theta();
    double const r = 1 / Aspect();
    return cPoint2D(p.x + x * std::cos(t) - y * std::sin(t), p.y - r * (x * std::sin(t) + y * std::cos(t)));
}

// Unturned, the order is lower left, lower right, upper right, upper left. Draw joins neighbours
// in this order.
void cFilterStackMetaManipulationBox::GetPoints(cPoint2D* corners) const
{
    double const w = Width() / 2;
    double const h = Height() / 2;
    corners[0] = Place(-w, -h);
    corners[1] = Place(w, -h);
    corners[2] = Place(w, h);
    corners[3] = Place(-w, h);
}

// Right, lower, left, upper: Drag counts on even indices changing the width and odd ones the
// height.
void cFilterStackMetaManipulationBox::GetHandles(cPoint2D* handles) const
{
    double const w = Width() / 2;
    double const h = Height() / 2;
    handles[0] = Place(w, 0);
    handles[1] = Place(0, -h);
    handles[2] = Place(-w, 0);
    handles[3] = Place(0, h);
}

// Undoes Place except for the sign: a point placed from (x, y) comes back as (-x, -y). Drag takes
// absolute values, so it is not affected, but code that needs to know the side would be.
cPoint2D cFilterStackMetaManipulationBox::InvRotation(cPoint2D const& q) const
{
    cPoint2D const p = Position();
    double const t = Theta();
    double const dx = q.x - p.x;
    double const dy = (q.y - p.y) * Aspect();
    return cPoint2D(-dx * std::cos(t) + dy * std::sin(t), dy * std::cos(t) + dx * std::sin(t));
}

int cFilterStackMetaManipulationBox::NearestHandle(cPoint2D const& at, cPoint2D& point, double& distance) const
{
    cPoint2D all[8];
    GetHandles(all);
    // Corners follow the four side handles, so an index of 4 or more means a corner; Down, Drag
    // and Draw depend on this.
    GetPoints(all + 4);
    int const best = NearestPoint(all, 8, at, distance);
    point = all[best];
    return best;
}

void cFilterStackMetaManipulationBox::Pick(cPoint2D const& at)
{
    double distance = 0;
    // mGrab receives the handle's own position, which Down needs next. Without a callback the
    // nearest handle is taken however far away it is.
    mIndex = NearestHandle(at, mGrab, distance);
    if (distance > kHandleReach && mObjectSelect.IsSet())
        mIndex = -1;
}

bool cFilterStackMetaManipulationBox::Nearest(cPointDevice const& device, cPoint2D& nearest)
{
    cPoint2D const p(device.X, device.Y);
    double distance = 0;
    NearestHandle(p, nearest, distance);
    if (distance > kHandleReach && mObjectSelect.IsSet()) {
        cPoint2D c[4];
        GetPoints(c);
        double const x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
        double const x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
        double const y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
        double const y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
        // Over the box but out of reach of a handle, the reported point is about 4.2 from the
        // pointer. The bounds are upright, so for a turned box they also take in places just
        // outside its sides.
        if (p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1)
            nearest = cPoint2D(p.x + 3, p.y + 3);
    }
    return false;
}

void cFilterStackMetaManipulationBox::Down(cPointDevice const* device)
{
    cPoint2D const raw = Press(device);
    // Tests the index left by the previous pick, so it has to run before Pick overwrites it.
    if (mIndex == -1 && mObjectSelect.IsSet())
        mObjectSelect(this, cPoint2D(device->X, device->Y));
    Pick(raw);
    // A corner starts its turn from the pointer itself. A side keeps the way from pointer to
    // handle: a handle at 50 grabbed at 47 keeps 3.
    if (mIndex >= 4)
        mGrab = raw;
    else
        mGrab = cPoint2D(mGrab.x - raw.x, mGrab.y - raw.y);
}

void cFilterStackMetaManipulationBox::Drag(cPointDevice const* device)
{
    cPoint2D const p(device->X, device->Y);
    if (mIndex >= 0 && mIndex < 4) {
        // Adding the offset gives the handle's new place. The centre stays fixed, so the size is
        // twice the distance and the opposite side moves too: offset 3 and pointer at 57 give 60,
        // so a width of 120.
        cPoint2D const uv = InvRotation(cPoint2D(p.x + mGrab.x, p.y + mGrab.y));
        if (mIndex == 0 || mIndex == 2)
            WriteSize(mWidth, 2 * std::fabs(uv.x));
        else
            WriteSize(mHeight, 2 * std::fabs(uv.y));
    } else if (mIndex >= 4) {
        cPoint2D const c = Position();
        double const a = Aspect();
        // The pointer's angle about the centre, with y scaled by the aspect to match Place. Moving
        // from right of the centre to straight above it gives a1 = 180 and a2 = 90 degrees, so the
        // angle grows by 90.
        double const a1 = Angle0((c.y - mGrab.y) * a, c.x - mGrab.x);
        double const a2 = Angle0((c.y - p.y) * a, c.x - p.x);
        if (auto* angle = dynamic_cast<cParameterAngle*>(mAngle)) {
            double const v = angle->Value() + (a1 - a2) * kSingleToDegrees;
            if (std::isfinite(v))
                angle->Value(v);
        }
        // The start moves along, so the next Drag adds only its own step.
        mGrab = p;
    }
}

void cFilterStackMetaManipulationBox::Draw(cMetaHudContext* context)
{
    cPoint2D c[4];
    GetPoints(c);
    if (mKind == kRectangle || mKind == kEllipse) {
        for (int i = 0; i < 4; ++i)
            context->DrawLine(c[i], c[(i + 1) % 4], kBoxWhite);
        if (mKind == kEllipse)
            DrawEllipse(context);
    }
    // The sides' midpoints: lower, right, upper, left.
    static constexpr int kSideIndex[4] = {1, 0, 3, 2};
    // Side i joins corners i and i + 1, and the table gives its handle number: side 0, the lower
    // one, is handle 1.
    for (int i = 0; i < 4; ++i) {
        cPoint2D const& a = c[i];
        cPoint2D const& b = c[(i + 1) % 4];
        context->DrawHandle(cPoint2D((a.x + b.x) / 2, (a.y + b.y) / 2), cHudContext::eHandle(0), kBoxRed,
                            mIndex == kSideIndex[i]);
    }
    if (mAngle)
        for (int i = 0; i < 4; ++i)
            context->DrawHandle(c[i], cHudContext::eHandle(0), kBoxRed, mIndex == 4 + i);
}

void cFilterStackMetaManipulationBox::DrawEllipse(cMetaHudContext* context)
{
    double const a = Width() / 2;
    double const b = Height() / 2;
    if ((a == 0 && b == 0) || !std::isfinite(a) || !std::isfinite(b))
        return;
    double const larger = std::max(a, b);
    // The segment count follows the larger half axis, with 20 as the least. The upper limit is
    // applied before the cast, so a huge size is not converted to int directly.
    int const n = larger > kMinimumSegments ? static_cast<int>(std::min(larger, double(nLimits::kBoxSegments)))
                                            : kMinimumSegments;
    double const step = 6.283185307179586 / n;
    cPoint2D const p = Position();
    double const t0 = Theta();
    double const r = 1 / Aspect();
    cArray<cPoint2D> points;
    for (int i = 0; i < n; ++i) {
        double const t = i * step;
        // The same point as Place(a * cos(t), -b * sin(t)), written out with position, angle and
        // aspect read once before the loop.
        points.Append(cPoint2D(p.x + a * std::cos(t) * std::cos(t0) + b * std::sin(t) * std::sin(t0),
                            p.y + r * (b * std::sin(t) * std::cos(t0) - a * std::cos(t) * std::sin(t0))));
    }
    context->DrawPolyLine(points, true, kBoxWhite);
}

} // namespace nFilterStack
