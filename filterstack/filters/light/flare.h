// A lens flare element: placed on the line from the light through the lens
// point (position 0 at the light, 1 at the lens point), clipped to the image,
// then drawn into it. Glows, ghosts and streaks add light; pictures blend.
#pragma once

#include "core/pixel.h"
#include "core/point2d.h"
#include "raster/field.h"
#include "raster/unmultiply.h"

struct RGBABlock;

namespace nFilterStack {

inline constexpr double kFlareTwoPi = 6.283185307179586;

class cFlare {
public:
    // colour: the tint of the element's own colours; brightness: the strength
    // of the light it adds; size: its half-width in pixels; aspect: the
    // render's pixel aspect ratio.
    cFlare(Pixel colour, double brightness, double size, double position, int blades, double shape,
           double rotation, double aspect);
    virtual ~cFlare() = default;
    cFlare(cFlare const&) = delete;
    cFlare& operator=(cFlare const&) = delete;

    // Places the element for the light and lens points; sets centre and box.
    virtual void ComputeBBox(double size, double lightX, double lightY, double lensX, double lensY);
    // Prepares drawing; false when nothing of the element lies in dst.
    virtual bool PreRender(RGBABlock* dst);
    // Draws the rows of the field (0 all, 1 odd, 2 even).
    virtual void Render(RGBABlock* dst, nField::eFieldPosition field) const = 0;
    // Limits the box to dst; false when it lies wholly outside (or is not a number).
    bool Clip(RGBABlock const* dst);

    double Size() const { return mSize; }
    double Position() const { return mPosition; }
    int Blades() const { return mBlades; }
    cPoint2D Centre() const { return mCentre; }
    double X0() const { return mX0; }
    double X1() const { return mX1; }
    double Y0() const { return mY0; }
    double Y1() const { return mY1; }

protected:
    // The centre on the line, and a box of half-width e around it.
    void Place(double e, double lightX, double lightY, double lensX, double lensY);

    Pixel mColour;
    double mBrightness;
    double mSize;
    double mPosition;
    int mBlades;
    double mShape;
    double mRotation;
    double mAspect;
    cPoint2D mCentre{10.0, 10.0};
    double mX0 = 0.0;
    double mX1 = 0.0;
    double mY0 = 0.0;
    double mY1 = 0.0;
};

// The line P + t·D against the circle of centre C and radius R: 0 without a
// crossing, else 2 with both parameters written.
int IntersectLineCircle(cPoint2D const& p, cPoint2D const& d, cPoint2D const& c, double r, double* t1, double* t2);

// The red, green and blue of c tinted by those of tint; the alpha stays.
inline Pixel Tint(Pixel c, Pixel tint)
{
    using nUnmultiply::PremultiplyByte;
    return nPixel::Make(nPixel::Alpha(c), PremultiplyByte(nPixel::Red(c), nPixel::Red(tint)),
                        PremultiplyByte(nPixel::Green(c), nPixel::Green(tint)),
                        PremultiplyByte(nPixel::Blue(c), nPixel::Blue(tint)));
}

// Adds light of strength k (256 = the whole colour) in colour c to a pixel.
inline void AddLight(Pixel& p, Pixel c, int k)
{
    auto add = [k](unsigned v, unsigned by) {
        int const s = static_cast<int>(v) + ((static_cast<int>(by) * k) >> 8);
        return static_cast<unsigned>(s < 0 ? 0 : s > 255 ? 255 : s);
    };
    p = nPixel::Make(add(nPixel::Alpha(p), nPixel::Alpha(c)), add(nPixel::Red(p), nPixel::Red(c)),
                     add(nPixel::Green(p), nPixel::Green(c)), add(nPixel::Blue(p), nPixel::Blue(c)));
}

// The rectangle of pixels an element visits: its box widened by a pixel on
// each side, held inside the image.
struct cFlareRows {
    int xs, xe, ys, ye;
    cFlareRows(cFlare const& flare, RGBABlock const* dst);
    // The first visited row of the field and the step between rows.
    int First(nField::eFieldPosition field) const;
    static int Step(nField::eFieldPosition field) { return field == nField::kFrame ? 1 : 2; }
};

} // namespace nFilterStack
