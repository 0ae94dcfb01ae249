// The half-tone engine: every pixel redrawn as a point of a screen of cells,
// each cell holding one spot whose size follows the pixel's grey, brightness or
// saturation. The constructor screens the whole block in place. The screen may
// be shaken by a jitter read from a process-wide table of random fractions
// whose read index runs on from pixel to pixel and render to render.
#pragma once

#include "core/pixel.h"
#include "filterstack/filters/stylize/halftonerow.h"

#include <cstdint>

struct RGBABlock;

class cRenderHalfTone {
public:
    enum eType : std::int32_t {
        eDot = 0,
        eSoftDot = 1,
        eSquare = 2,
        eCross = 3,
        eScale = 4,
        eLines = 5,
        eStraightLines = 6,
        eCrossHatch = 7,
    };
    enum eMode : std::int32_t {
        eGrey = 0,
        eBrightness = 1,
        eColour = 2,
        eInvertedColour = 3,
        eSaturation = 4,
    };
    static constexpr int kLastType = 7;
    static constexpr int kLastMode = 4;
    static constexpr int kRandomSize = 4113;

    // Jitters and mix as fractions, the angle in degrees. A type outside 0 to 7
    // is clamped.
    cRenderHalfTone(RGBABlock* block, double cellsAcross, double cellsDown, double jitterAcross, double jitterDown,
                    double angleDegrees, eType type, eMode mode, double mix);
    virtual ~cRenderHalfTone() = default;

    // Screens one pixel; u, v its place as fractions of the block's size; its
    // jitters are the random reads number read and read + 1.
    void Evaluate(Pixel* pixel, double u, double v, std::int64_t read) const;
    // Screens rows first to last of block, whose reads start at firstRead.
    void ScreenRows(RGBABlock* block, int first, int last, std::int64_t firstRead) const;

    static void RGB_2_HSV(unsigned char r, unsigned char g, unsigned char b, unsigned char* h, unsigned char* s,
                          unsigned char* v);
    static void HSV_2_RGB(unsigned char h, unsigned char s, unsigned char v, unsigned char* r, unsigned char* g,
                          unsigned char* b);

    static double dotSpot(double x, double y, double t);
    static double softSpot(double x, double y, double t);
    static double blokSpot(double x, double y, double t);
    static double xSpot(double x, double y, double t);
    static double scaleSpot(double x, double y, double t);
    static double lineSpot(double x, double y, double t);
    static double xhatchSpot(double x, double y, double t);

    // The random table, filled once on first use.
    static float const* RandomFractions();
    // The table index of the next read, and a new one (0 to 4112).
    static std::int64_t RandAt();
    static void RandAt(std::int64_t at);
    // Takes count reads at once; returns the number of the first. Read n takes the
    // entry (2 + 2 n) mod 4113: where an index that starts at 2, moves by two and
    // wraps when it passes the end stands.
    static std::int64_t TakeReads(std::int64_t count);
    static float RandomRead(std::int64_t read);

private:
    template <class Spot>
    void Screen(Pixel* pixel, double u, double v, float jitterX, float jitterY, Spot spot) const;
    template <class Spot>
    void ScreenRows(RGBABlock* block, int first, int last, std::int64_t firstRead, Spot spot) const;
    void ScreenRowsWith(nHalfToneRow::tScreenRun run, RGBABlock* block, int first, int last,
                        std::int64_t firstRead) const;

    double mCellsAcross, mCellsDown, mJitterAcross, mJitterDown, mMix;
    double mCos = 1, mSin = 0;
    eType mType;
    double mPhase;
    double (*mSpot)(double, double, double);
    eMode mMode;
    double mAngle;
};
