/*
 * Turns a centre, a length and an angle parameter into the two ends of a segment, and a dragged
 * end back into length and angle. Drawing and picking both take their ends from GetPoints, so the
 * spot that is drawn is the spot that is grabbed. Down has to run before Drag: it chooses the end
 * and stores the offset that Drag adds to the pointer.
 */
#include "filterstack/meta/filterstackmetamanipulationline.h"

#include "filterstack/meta/metacolours.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/meta/metapoint.h"
#include "filterstack/parameterdouble.h"
#include "raster/pointdevice.h"

#include <cmath>

namespace nFilterStack {

namespace {

constexpr Pixel kEndColour = nPixel::Make(255, 255, 0, 0);
// Single-precision pi, as the stored angles were made with it.
constexpr double kFlipTurn = 3.1415927410125732;

} // namespace

cFilterStackMetaManipulationLine::cFilterStackMetaManipulationLine(cParameter* position, cParameter* length,
                                                                   cParameter* angle)
    : mPosition(position), mLength(length), mAngle(angle)
{
}

cPoint2D cFilterStackMetaManipulationLine::Position() const
{
    return MetaPointOr0(mPosition);
}

// Half the length goes to either side of the centre, and a positive angle moves the second end to
// a smaller y. Centre (0, 0), length 100, angle 90 and ratio 1 give about (0, 50) and (0, -50). A
// missing length or angle counts as 0. Drag multiplies y by the ratio divided out here, so the two
// must change together.
void cFilterStackMetaManipulationLine::GetPoints(cPoint2D* ends) const
{
    cPoint2D const p = Position();
    auto const* length = dynamic_cast<cParameterDouble const*>(mLength);
    auto const* angle = dynamic_cast<cParameterAngle const*>(mAngle);
    double const h = length ? length->Value() / 2 : 0.0;
    double const theta = angle ? angle->Value() * M_PI / 180 : 0.0;
    double const r = 1 / (Context() ? Context()->AspectRatio() : 1.0);
    ends[0] = cPoint2D(p.x - h * std::cos(theta), p.y + r * h * std::sin(theta));
    ends[1] = cPoint2D(p.x + h * std::cos(theta), p.y - r * h * std::sin(theta));
}

int cFilterStackMetaManipulationLine::NearerEnd(cPoint2D const& at, cPoint2D* point) const
{
    cPoint2D ends[2];
    GetPoints(ends);
    double const d0 = std::hypot(ends[0].x - at.x, ends[0].y - at.y);
    double const d1 = std::hypot(ends[1].x - at.x, ends[1].y - at.y);
    int const end = d0 < d1 ? 0 : 1;
    *point = ends[end];
    return end;
}

void cFilterStackMetaManipulationLine::Draw(cMetaHudContext* context)
{
    cPoint2D ends[2];
    GetPoints(ends);
    context->DrawLine(ends[0], ends[1], kMetaLineColour);
    for (int i = 0; i < 2; ++i)
        context->DrawHandle(ends[i], cHudContext::eHandle(0), kEndColour, mEnd == i);
}

bool cFilterStackMetaManipulationLine::Nearest(cPointDevice const& device, cPoint2D& nearest)
{
    NearerEnd(cPoint2D(device.X, device.Y), &nearest);
    return false;
}

void cFilterStackMetaManipulationLine::Pick(cPoint2D const& at)
{
    mEnd = NearerEnd(at, &mGrab);
}

void cFilterStackMetaManipulationLine::Down(cPointDevice const* device)
{
    cPoint2D const raw = Press(device);
    Pick(raw);
    // Pick left the end's own position in mGrab; now it becomes end minus press, so the end does
    // not jump to the pointer when the drag starts.
    mGrab = cPoint2D(mGrab.x - raw.x, mGrab.y - raw.y);
}

void cFilterStackMetaManipulationLine::Drag(cPointDevice const* device)
{
    if (mEnd < 0)
        return;
    cPoint2D const p = Position();
    double const x = device->X - p.x + mGrab.x;
    double const y = (device->Y - p.y + mGrab.y) * (Context() ? Context()->AspectRatio() : 1.0);
    // With the centre at (100, 100), end 1 dragged to (100, 70) and ratio 1, x is 0 and y is -30:
    // the angle becomes 90 and the length 60.
    double a = x == 0 && y == 0 ? 0.0 : std::atan2(-y, x);
    double const d = std::sqrt(x * x + y * y);
    // End 0 lies opposite the direction the angle describes, hence the half turn.
    if (mEnd == 0)
        a += kFlipTurn;
    // Checked before either write, so a bad value leaves both parameters as they were.
    if (!std::isfinite(a) || !std::isfinite(d))
        return;
    if (auto* angle = dynamic_cast<cParameterAngle*>(mAngle))
        angle->Value(a * 180 / M_PI);
    if (auto* length = dynamic_cast<cParameterDouble*>(mLength))
        length->Value(2 * d);
}

} // namespace nFilterStack
