// The points of a levels mapping: 2, 3 or 4 input levels and the output levels
// they map to, each set strictly increasing within 0 to 255. A fixed-size
// record copied whole.
#pragma once

class cHistogram {
public:
    enum eHistogramMode : int { eTwoPoints = 2, eThreePoints = 3, eFourPoints = 4 };

    // Three points: (0, 128, 255) on both sides.
    cHistogram();

    eHistogramMode Mode() const { return mode; }
    // Lays the points out evenly for the count; a count outside 2 to 4 is refused.
    void Mode(eHistogramMode m);
    // Point i in use, kept strictly between its neighbours; other indices do nothing.
    void PointSrc(int i, int v);
    void PointDst(int i, int v);
    int PointSrc(int i) const { return src[i]; }
    int PointDst(int i) const { return dst[i]; }

    static bool ValidMode(int m) { return m >= eTwoPoints && m <= eFourPoints; }

    eHistogramMode mode;
    int src[4];
    int dst[4];

private:
    void SetPoint(int* points, int i, int v) const;

    [[maybe_unused]] unsigned char mSpare[1088] = {}; // keeps the record at its stored size
    eHistogramMode mModeCopy;
};

static_assert(sizeof(cHistogram) == 1128);
