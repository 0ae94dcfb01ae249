/*
 * Shows a 3D position with short axes turned by its heading, pitch and bank, and lets a drag with
 * the qualifier held change these angles. The overloads without an argument read an angle and
 * those with one write it, both through the two templates below. Draw takes the projected position
 * as the origin and gets the axis ends from ApplyMatrix.
 */
#include "filterstack/meta/metasimplehandle3d.h"

#include "core/pixel.h"
#include "filterstack/meta/3d/matrixxyz.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/meta/perspectiveview.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterpoint.h"
#include "filterstack/parameterrotation.h"
#include "raster/pointdevice.h"

namespace nFilterStack {

namespace {

// Degrees to radians as single precision rounds it.
constexpr double kDegree = 0.01745329238474369;

// An angle may come from the matching rotation parameter or from a plain angle parameter. Anything
// else, null included, reads as 0 degrees.
template <class tRotation>
double AngleOf(cParameter* p)
{
    if (auto* r = dynamic_cast<tRotation*>(p))
        return r->Value().angle;
    if (auto* a = dynamic_cast<cParameterAngle*>(p))
        return a->Value();
    return 0.0;
}

template <class tRotation>
void SetAngle(cParameter* p, double degrees)
{
    if (auto* r = dynamic_cast<tRotation*>(p)) {
        // The value is read first and only its angle replaced, so the other fields of the rotation
        // are kept.
        cRotationAlign v = r->Value();
        v.angle = degrees;
        r->Value(v);
    } else if (auto* a = dynamic_cast<cParameterAngle*>(p)) {
        a->Value(degrees);
    }
}

} // namespace

cMetaSimpleHandle3D::cMetaSimpleHandle3D(cParameter* position, cParameter* heading, cParameter* pitch,
                                         cParameter* bank, cParameter* fifth)
    : mPosition(position), mHeading(heading), mPitch(pitch), mBank(bank), mFifth(fifth)
{
}

double cMetaSimpleHandle3D::H() const
{
    return AngleOf<cParameterRotationH>(mHeading);
}

double cMetaSimpleHandle3D::P() const
{
    return AngleOf<cParameterRotationP>(mPitch);
}

double cMetaSimpleHandle3D::B() const
{
    return AngleOf<cParameterRotationB>(mBank);
}

void cMetaSimpleHandle3D::H(double degrees)
{
    SetAngle<cParameterRotationH>(mHeading, degrees);
}

void cMetaSimpleHandle3D::P(double degrees)
{
    SetAngle<cParameterRotationP>(mPitch, degrees);
}

void cMetaSimpleHandle3D::B(double degrees)
{
    SetAngle<cParameterRotationB>(mBank, degrees);
}

cPoint3D cMetaSimpleHandle3D::Position() const
{
    // A 2D point is not accepted here and gives the origin.
    if (auto* p3 = dynamic_cast<cParameterPoint3*>(mPosition)) {
        cPathPoint3D const v = p3->Value();
        return cPoint3D(v.x, v.y, v.z);
    }
    return cPoint3D();
}

cPoint2D cMetaSimpleHandle3D::ToPerspective(cPoint3D const& p) const
{
    return PerspectiveView(mPerspective, p);
}

void cMetaSimpleHandle3D::ApplyMatrix(cArray<cPoint3D> const& in, cArray<cPoint3D>& out) const
{
    cMatrixXYZ m(H() * kDegree, P() * kDegree, B() * kDegree, 1, 1, 1);
    // Only the depth is added to the turned points. The x and y of the position reach the drawing
    // separately, as the segment's origin in Draw.
    m.Move(cPoint3D(0, 0, Position().z));
    m.Apply(in, out);
}

bool cMetaSimpleHandle3D::Nearest(cPointDevice const& device, cPoint2D& nearest)
{
    nearest = ToPerspective(Position());
    // Reports a hit only while the qualifier that Drag also requires is held.
    return (device.Qualifiers & 1u) != 0;
}

void cMetaSimpleHandle3D::Down(cPointDevice const* device)
{
    if (mSelectCB.IsSet())
        mSelectCB(this);
    mLast = cPoint2D(device->RawX, device->RawY);
}

void cMetaSimpleHandle3D::Drag(cPointDevice const* device)
{
    cPoint2D const p(device->X, device->Y);
    double const dx = p.x - mLast.x, dy = p.y - mLast.y;
    if (device->Qualifiers & 1u) {
        if (device->Buttons & 1u) {
            // Half a degree per unit: 20 to the right adds 10 to the heading. The buttons are
            // tested separately, so holding both turns all three angles.
            H(H() + dx * 0.5);
            P(P() + dy * 0.5);
        }
        if (device->Buttons & 2u)
            B(B() - dy * 0.5);
    }
    // Renewed even when no angle changed, so pressing the qualifier during a drag does not cause a
    // jump.
    mLast = p;
}

void cMetaSimpleHandle3D::Draw(cMetaHudContext* context)
{
    cPoint2D const c = ToPerspective(Position());
    struct cAxis {
        cPoint3D a;
        Pixel colour;
    };
    static constexpr cAxis kAxes[] = {{cPoint3D(50, 0, 0), nPixel::Make(255, 170, 0, 0)},
                                      {cPoint3D(50, 0, 0), nPixel::Make(255, 0, 170, 0)},
                                      {cPoint3D(0, -50, 0), nPixel::Make(255, 0, 0, 170)},
                                      {cPoint3D(0, 0, -50), nPixel::Make(255, 170, 0, 0)}};
    cArray<cPoint3D> in, out;
    // Creates the one element that the loop overwrites for each axis; without it in[0] would not
    // exist.
    in.Append(cPoint3D());
    for (cAxis const& axis : kAxes) {
        in[0] = axis.a;
        ApplyMatrix(in, out);
        context->DrawDisplaySegment(c, cPoint2D(out[0].x, out[0].y), cPoint2D(0, 0), axis.colour);
    }
}

} // namespace nFilterStack
