// cProfile: the editable curve. A list of points in the unit square in ascending x
// (at least two, the first at x = 0 and the last at x = 1), a current point and a
// mode that says how the points are joined.
//
// Every lookup table runs from the curve's right end: a table of scale S has the
// entries 0 .. ceil(S), entry j holding the value at x = 1 - j/S times the table's
// largest value. Evaluate(t) gives the value at x = 1 - t.
//
// Curves are stored as a line of text, as curve files (".prf", a configuration
// file with one section "Curve") and as "Prof_" keys in any configuration section.
#pragma once

#include "core/array.h"
#include "core/point2d.h"
#include "core/wstring.h"

class cFileConfig;

class cProfile {
public:
    enum eProfileMode : int {
        eSmooth = 0,     // cubic pieces, flat at both ends
        eLinear = 1,     // straight pieces
        ePolynomial = 2, // one polynomial through every point
    };

    // Numbered presets 1 .. 11; any other number is the straight line (0, 0) - (1, 1).
    explicit cProfile(int preset);
    // The straight line (0, 0) - (1, 1), linear, with the given name.
    explicit cProfile(cWString const& name);
    ~cProfile() = default;
    cProfile(cProfile const&) = delete;
    // The whole curve: name, points, mode and current index.
    cProfile& operator=(cProfile const& other);

    // A new curve with the same name, points, mode and current index.
    cProfile* Clone() const;
    // The straight line, linear, current 0; the name stays.
    void Reset();

    cWString const& Name() const { return mName; }
    eProfileMode Mode() const { return mMode; }
    int Current() const { return mCurrent; }
    int Count() const { return mPoints.Count(); }
    cPoint2D const& Point(int index) const { return mPoints[index]; }

    void Mode(eProfileMode mode);
    void Name(cWString const& name) { mName = name; }
    // Unchecked; DeleteCurrentPoint removes only a current point strictly inside.
    void Current(int index) { mCurrent = index; }
    // Replaces one point, unchecked and without re-sorting.
    void Point(int index, cPoint2D const& point);
    // Adds a point before the first point of greater x (nothing when there is none)
    // and makes it current. A curve without points gets the two default points.
    void InsertPoint(double x, double y);
    // The points added in their order as InsertPoint adds each one, on a curve in
    // ascending x, in work that grows with the points (a sort at most); the last
    // one added is current.
    void InsertPoints(cPoint2D const* points, int count);
    // Removes the current point unless it is the first or the last.
    void DeleteCurrentPoint();
    // x becomes 1 - x, then the points are sorted again.
    void FlipX();
    // y becomes 1 - y.
    void FlipY();

    // Draws the curve into entries 0 .. ceil(scale) of table, values 0 .. maximum;
    // entries the curve does not reach keep what they held.
    void Build(unsigned short* table, double scale, int maximum) const;
    void BuildLUT(unsigned short* table, double scale) const;
    // Entries 0 .. ceil(scale), values 0 .. 1.
    void BuildLUT(float* table, double scale) const;
    // The value at x = 1 - t, 0 .. 1, from a cached table of scale 1000.
    double Evaluate(double t) const;

    // "count current mode " then "x y " for each point.
    cWString ToString() const;
    void FromString(cWString const& text);

    // Curve files; ".prf" is added to the path. Non-zero on success; a Load that
    // fails leaves the curve as it was.
    [[nodiscard]] int Save(cWString const& path) const;
    [[nodiscard]] int Load(cWString const& path);
    // The curve as keys prefix + "Prof_..." of a section of another file; the caller
    // saves that file. LoadSub returns 0 and keeps the curve when the keys do not
    // describe at least two points, or when a pending quit stops the reading
    // (core/savebreak.h LoadBreakPending). Reading grows with the points.
    void SaveSub(cFileConfig* file, cWString const& section, cWString const& prefix) const;
    [[nodiscard]] int LoadSub(cFileConfig* file, cWString const& section, cWString const& prefix);

private:
    struct cKeys;

    // A mode number read from outside: 0, 1 and 2 as they are, anything else linear.
    static eProfileMode ModeFromNumber(int n);
    void SetDefault();
    void EmptyTable() const;
    void BringCurrentIntoRange();
    void Store(cFileConfig* file, cWString const& section, cKeys const& keys) const;
    [[nodiscard]] int Read(cFileConfig* file, cWString const& section, cKeys const& keys, int minimumCount);

    cWString mName;
    eProfileMode mMode;
    int mCurrent;
    cArray<cPoint2D> mPoints;
    mutable cArray<unsigned short> mTable;
};

// The target of DrawInLut: the table, the last index that may be written and the
// largest value.
struct cProfileLutTarget {
    unsigned short* table;
    int last;
    int maximum;
};

// Draws the straight piece (x0, y0) - (x1, y1) into the table of target, a
// cProfileLutTarget.
void DrawInLut(double x0, double y0, double x1, double y1, void* target);
