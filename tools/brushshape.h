// Brush dabs: 16-bit coverage blocks of odd width and height whose centre pixel
// is the brush handle. A smooth dab is an ellipse whose fall-off from centre to
// rim follows a profile curve; a grain dab scatters small cones over the same
// ellipse. The caller owns the block (FreeMaskBlock); null when it cannot be
// allocated. Radius below 1.2 is taken as 1.2, aspect below 0.01 as 0.01; the
// angle is in radians, counter-clockwise on screen from the horizontal to the
// radius axis; distances along a column are multiplied by the pixel aspect.
#pragma once

class cProfile;
struct MaskBlock;

// Rotated smooth dab. Aspect exactly 1, or an angle of exactly 0 or 2 pi, gives
// the unrotated dab. The short form takes the current project's pixel aspect.
MaskBlock* MakeToolsShapeRatioAngle(cProfile* profile, double gain, double radius, double aspect, double angle);
MaskBlock* MakeToolsShapeRatioAngleEx(cProfile* profile, double gain, double radius, double aspect, double angle,
                                      double pixelAspect);
// Unrotated smooth dab; vertical is the ratio of the vertical semi-axis to the radius.
MaskBlock* MakeToolsShapeRatio(cProfile* profile, double gain, double radius, double vertical);
// The odd block size that holds the dab of radius and aspect turned by the angle
// of the given cosine and sine.
void CalcRotBox(double radius, double cosine, double sine, double aspect, int* width, int* height,
                double pixelAspect);

// Grain dab: cones of radius grainRadius spread over the ellipse, each peaking at
// the profile's value at its distance from the centre; overlaps keep the larger.
// The same seed gives the same pattern; the C library generator is reseeded
// afterwards so that it does not continue the seeded sequence. spare is unused.
MaskBlock* MakeGrainShapeRatioAngle(cProfile* profile, double gain, double radius, double aspect, double angle,
                                    double grainRadius, double spare, int seed);
MaskBlock* MakeGrainShapeRatioAngleEx(cProfile* profile, double gain, double radius, double aspect, double angle,
                                      double grainRadius, double spare, int seed, double pixelAspect);
