// A soft band on one colour channel: full between the tolerances, falling to
// zero linearly out to the softness bounds, zero outside. The setters keep
// softness in <= tolerance in <= tolerance out <= softness out. The keyers turn
// it into lookup tables; an inactive range lets everything through.
#pragma once

struct cColorChannelRange {
    double softnessIn = 0.0;
    double toleranceIn = 0.0;
    double toleranceOut = 0.0;
    double softnessOut = 0.0;
    bool active = false;

    void SoftnessIn(double v);
    void ToleranceIn(double v);
    void ToleranceOut(double v);
    void SoftnessOut(double v);

    // 256 entries, 0 to 255, indexed by the channel value.
    void RenderLUT(unsigned char* lut) const;
    // 360 entries indexed by hue in degrees, 0 to 359 (359 full).
    void RenderHueLUT(int* lut) const;
};
