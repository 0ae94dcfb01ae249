// cGradient: a named ramp of colour and opacity from position 0 to 1. Two lists
// of points (colour, alpha), each by increasing position; between two neighbours
// the value runs in two straight halves that meet at the segment's mid point,
// where it is the average of the two. Colour points of types 4 and 5 follow the
// A and B pens: every sampling copies the pens into them first.
//
// Noise and dither are stored and handed on, never applied here.
#pragma once

#include "core/array.h"
#include "core/limits.h"
#include "core/pixel.h"
#include "core/wstring.h"

class cFileConfig;

enum eGradientPointType : int {
    ePointUser = 3, // keeps its own colour
    ePointAPen = 4, // follows the A pen
    ePointBPen = 5, // follows the B pen
};

struct GradientColorPoint {
    double Pos = 0.0;
    double MPos = 0.5; // mid point of the segment to the next point, 0..1 of its length
    int Type = ePointUser;
    Pixel Color = 0;
};

struct GradientAlphaPoint {
    double Pos = 0.0;
    double MPos = 0.5;
    int Alpha = 0;
};

class cGradient {
public:
    cGradient();
    // Built-in gradient n (1 to 8; any other number is the default gradient).
    explicit cGradient(int n);
    cGradient(cGradient const&) = default;
    cGradient& operator=(cGradient const&) = default;
    ~cGradient() = default;
    cGradient* Clone() const;

    // An opaque ramp from the A pen (type 4) to the B pen (type 5); the name stays.
    void SetToDefault();
    // Adds a point before the first of greater or equal position (replacing an
    // equal one) and makes it current; nothing past the last point or on an empty list.
    void AddColorPoint(double pos, Pixel color);
    void AddAlphaPoint(double pos, int alpha);
    // Delete the current inner point of that list and make the previous one current.
    void DeleteCurrentColorPoint();
    void DeleteCurrentAlphaPoint();

    // Copies the pens into the points of types 4 and 5.
    void UpdateABColors() const;
    // The value at t in the segment that ends at point i (1 <= i < count).
    Pixel InterpolateColor(int i, double t) const;
    int InterpolateAlpha(int i, double t) const;
    // n samples from 0 to 1 into either row (null rows are skipped); the full row
    // holds the colour premultiplied by the alpha.
    void SampleGradients(Pixel* colorRow, Pixel* fullRow, int n) const;
    // Mirrors both lists end for end.
    void Invert();

    // The key set in a section, each key after prefix. The caller saves the file.
    [[nodiscard]] bool Save(cFileConfig* file, cWString const& section, cWString const& prefix) const;
    [[nodiscard]] bool Load(cFileConfig* file, cWString const& section, cWString const& prefix);
    // ".grd" files (section "Gradient"). Save adds ".grd", asks before replacing a
    // file and answers whether the file was written. Load answers false, the
    // gradient as it was, for a name that is no regular file it may read, a file
    // that could not be read or one of no gradient section.
    [[nodiscard]] bool Save(cWString const& path) const;
    // The same; declined tells whether the user kept an existing file.
    [[nodiscard]] bool Save(cWString const& path, bool& declined) const;
    [[nodiscard]] bool Load(cWString const& path);
    // The points of a palette of eight "range%d" keys, thinned out.
    [[nodiscard]] bool LoadPalette(cFileConfig* file, cWString const& section, double alphaFactor);

    // The user's gradients.
    static cArrayPtr<cGradient>& Gradients();

    // Whether mCurrent and mTypeC name an existing point (or a segment's mid point).
    bool CurrentIsValid() const;

    // The two lists of points. A point's values change through its element; the
    // lists themselves only through SetPoints.
    cArray<GradientColorPoint> const& ColorPoints() const { return mPointC; }
    cArray<GradientAlphaPoint> const& AlphaPoints() const { return mPointA; }
    GradientColorPoint& ColorPoint(int i) { return mPointC[i]; }
    GradientAlphaPoint& AlphaPoint(int i) { return mPointA[i]; }
    // The one way the lists change: false, the gradient as it was, for a list
    // past nLimits::kGradientPoints.
    [[nodiscard]] bool SetPoints(cArray<GradientColorPoint> const& colours, cArray<GradientAlphaPoint> const& alphas);

    cWString mName;
    int mCurrent = 0;
    int mTypeC = 0; // 0 colour point, 1 alpha point, 2 colour mid point, 3 alpha mid point
    int mNoise = 0;
    int mDither = 0;

private:
    mutable cArray<GradientColorPoint> mPointC; // the pens' colours are copied in when sampled
    cArray<GradientAlphaPoint> mPointA;

    [[nodiscard]] bool Read(cFileConfig* file, cWString const& section, cWString const& prefix, cWString const& defName,
                            Pixel defColor);
};
