/*
 * Converts the edited pen to integer HSL and back, and steps either form by small amounts. A
 * channel step changes the A pen and then derives HSL from the edited pen. An HSL step runs the
 * other way: HSL changes first, the pen is rebuilt from it, and sgLockHSL stays raised meanwhile
 * so that CalcHSL cannot replace HSL with values from the rounded pen.
 */
#include "colour/colourhsl.h"

#include "colour/colourkeys.h"
#include "colour/pickerhooks.h"
#include "raster/hsl.h"

#include <algorithm>

sPickerHSL HSL;
int sgLockHSL = 0;
int LockColor = 0;
int CurrentColorSel = 0;

namespace {

// Rounds to nearest: 0.5 gives 127.5 + 0.5, so 128. The cap only matters for results above 1.
int Byte(double c)
{
    return std::min(int(255 * c + 0.5), 255);
}

// Tells the tool a colour change is coming, without redrawing the picker's ramps.
void AnnounceChange()
{
    ++LockColor;
    nPickerHooks::ToolDry(1);
    --LockColor;
}

void AddChannel(int shift, int step)
{
    AnnounceChange();
    Pixel const pen = nPickerHooks::APen();
    // Clamped before it is shifted back, so 250 + 10 gives 255 and never carries into the next
    // channel.
    int const value = std::clamp(int((pen >> shift) & 0xffu) + step, 0, 255);
    Pixel const colour = (pen & ~(Pixel(0xff) << shift)) | (Pixel(value) << shift);
    nPickerHooks::SetAPen(colour);
    // HSL follows the new colour, the picker open or not.
    CalcHSL();
}

// Applies a change of HSL to the edited colour and tells everyone, keeping HSL as it is.
void ApplyHSL(void (*change)(int), int step)
{
    ++sgLockHSL;
    AnnounceChange();
    change(step);
    CalcRGB();
    // CalcRGB stores silently; setting the A pen to its own value gives the notice, even when B
    // was edited.
    nPickerHooks::SetAPen(nPickerHooks::APen());
    --sgLockHSL;
}

} // namespace

Pixel EditedColor()
{
    return CurrentColorSel ? nPickerHooks::BPen() : nPickerHooks::APen();
}

void CalcHSL()
{
    if (sgLockHSL)
        return;
    Pixel const c = EditedColor();
    // The present HSL goes in as starting values, which is how a grey comes out with its old hue.
    double h = HSL.H / 359.0, s = HSL.S / 255.0, l = HSL.L / 255.0;
    RGB_to_HSL(nPixel::Red(c) / 255.0, nPixel::Green(c) / 255.0, nPixel::Blue(c) / 255.0, &h, &s, &l);
    HSL.H = std::min(int(359 * h + 0.5), 359);
    HSL.S = Byte(s);
    HSL.L = Byte(l);
}

void UpdateHSLColor()
{
    CalcHSL();
}

void CalcRGB()
{
    double r = 0, g = 0, b = 0;
    HSL_to_RGB(HSL.H / 359.0, HSL.S / 255.0, HSL.L / 255.0, &r, &g, &b);
    Pixel const colour = nPixel::Make(255, unsigned(Byte(r)), unsigned(Byte(g)), unsigned(Byte(b)));
    if (CurrentColorSel)
        nPickerHooks::StoreBPen(colour);
    else
        nPickerHooks::StoreAPen(colour);
}

void AddRed(int step) { AddChannel(nPixel::kRedShift, step); }
void AddGreen(int step) { AddChannel(nPixel::kGreenShift, step); }
void AddBlue(int step) { AddChannel(nPixel::kBlueShift, step); }

void AddSaturation(int step)
{
    ApplyHSL([](int d) { HSL.S = std::clamp(HSL.S + d, 0, 255); }, step);
}

void AddLum(int step)
{
    ApplyHSL([](int d) { HSL.L = std::clamp(HSL.L + d, 0, 255); }, step);
}

void AddHue(int step)
{
    ApplyHSL(
        [](int d) {
            // Loops take steps beyond one turn too: 359 + 1 gives 0, and 10 - 730 = -720 also ends
            // at 0.
            HSL.H += d;
            while (HSL.H < 0)
                HSL.H += 360;
            while (HSL.H > 359)
                HSL.H -= 360;
        },
        step);
}

void Key_AddHue() { AddHue(1); }
void Key_SubHue() { AddHue(-1); }
void Key_AddSat() { AddSaturation(1); }
void Key_SubSat() { AddSaturation(-1); }
void Key_AddLum() { AddLum(1); }
void Key_SubLum() { AddLum(-1); }
void Key_AddRed() { AddRed(1); }
void Key_SubRed() { AddRed(-1); }
void Key_AddGreen() { AddGreen(1); }
void Key_SubGreen() { AddGreen(-1); }
void Key_AddBlue() { AddBlue(1); }
void Key_SubBlue() { AddBlue(-1); }
