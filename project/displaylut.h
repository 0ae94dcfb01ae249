// The display lookup table of a project: a gamma, gain and offset curve per
// colour channel that corrects what the canvas shows for the monitor, and its
// inverse for colours read back from the screen. Each table is a snapshot of
// the process-wide settings taken when it is made.
#pragma once

#include "core/pixel.h"

class cDisplayLut {
public:
    cDisplayLut();
    virtual ~cDisplayLut();

    // The forward curve (rounded) and its inverse (truncated), 0 to 255.
    static int Gamma(int v, double gamma, double gain, double offset);
    static int InvGamma(int v, double gamma, double gain, double offset);
    // A gamma or gain that is not finite or too near 0 brought back to a usable value.
    static double SafeGamma(double v);
    static double SafeGain(double v);

    Pixel Invert(Pixel p) const;
    // w x h pixels, rows pitch pixels apart; alpha kept.
    void Apply(Pixel* pixels, int w, int h, int pitch) const;
    bool Active() const { return mActive; }
    Pixel Entry(int i) const { return mTable[i & 255]; }

    static double sgGammaRed, sgGammaGreen, sgGammaBlue;
    static double sgGainRed, sgGainGreen, sgGainBlue;
    static double sgOffsetRed, sgOffsetGreen, sgOffsetBlue;
    static bool sgLockGamma, sgLockGain, sgLockOffset;
    static bool sgEnable;

private:
    void BuildTable();

    double mGamma[3];
    double mGain[3];
    double mOffset[3];
    bool mActive;
    Pixel mTable[256];
};

void DeleteDisplayLut(cDisplayLut* lut);
// The current project's table; null while no project is open.
cDisplayLut* CurrentDisplayLut();
// Nothing for a null table.
void ApplyDisplayLut(cDisplayLut* lut, Pixel* first, int w, int h, int pitch);
// The table must exist.
Pixel InvertDisplayLut(cDisplayLut* lut, Pixel p);
