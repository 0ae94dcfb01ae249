// The special brush (tool type 11): each dab moves colour already on the
// page. Smear lays the average colour of the untouched image under the dab,
// impress that of the spare page, shift carries the image under the previous
// dab to the next, mixer starts from the A pen and mixes with what it meets.
// The page is painted directly in Dot; only the erase stroke (right button
// with Dry on) goes through the stroke mask and Blend.
#pragma once

#include "raster/pointdevice.h"
#include "tools/brushes/maskbrush.h"
#include "tools/newtool.h"

class cProfile;
struct HReq;
struct MaskBlock;
struct RGBABlock;

namespace nSpecialMode {
constexpr int kSmear = 10;
constexpr int kShift = 28;
constexpr int kImpress = 30;
constexpr int kMixer = 31;
} // namespace nSpecialMode

struct Specialbrush16Tool {
    NewTool Header;
    double Radius;        // 1 .. 1000
    double SizeFactor;    // connection factors the dab was built with
    int Power;            // percent; the dab's strength is (Power / 100)^2
    int Opacity;          // percent, source of OpacityLUT
    int Dry;              // dry at release; the right button erases
    MaskBlock* Dab;       // owned; null when it could not be made
    int Aspect;           // percent
    double AspectFactor;
    int Angle;            // degrees
    double AngleFactor;
    int ConAspect, ConAngle, ConPower, ConSize;
    int HandleX, HandleY; // the dab point under the pointer
    int DirtyValid;
    int DirtyX0, DirtyY0, DirtyX1, DirtyY1; // touched since the last dry, inclusive
    int StepOn;
    double StepVal;       // spacing in percent of the radius
    double Step;          // spacing in pixels
    double StepCarry;
    cPointDevice LastPoint;
    RGBABlock* ColourBlock; // owned: the shift and mixer pick-up, the preview's save-under
    cProfile* Profile;    // owned
    HReq* PanelReq;
    unsigned char OpacityLUT[256];
    int EraseStroke;
};

// The record behind a special brush, or null.
Specialbrush16Tool* AsSpecialbrush(NewTool* tool);

// A new special brush; null when out of memory.
NewTool* GetSpecialbrush16Tool();

// Rebuilds the dab for the size, aspect and angle connection values: 1, or 0
// (no dab).
int DrawSpecialMask(Specialbrush16Tool* tool, double size, double aspect, double angle);
// OpacityLUT from Opacity: entry i = trunc(i * Opacity / 100), kept to a byte.
void SpecialFillTable(Specialbrush16Tool* tool);
// Step = Radius * StepVal / 100 while spacing is on, else 0.
void SpecialStepDistance(Specialbrush16Tool* tool);
// The side of the shift and mixer block, 2 r + 3 of the clamped radius.
int SpecialBlockSide(double radius);
// Profile editor callback: the panel and the dab follow the curve.
void SpecialChangeProfile(void* tool);

// The special brush's side of the mask brushes' shared logic (maskbrush.h).
template <>
struct MaskBrushTraits<Specialbrush16Tool> {
    static constexpr auto kPanel = &Specialbrush16Tool::PanelReq;
    static constexpr auto kStepValue = &Specialbrush16Tool::StepVal;
    static constexpr auto kStepDistance = &Specialbrush16Tool::Step;
    static constexpr auto kCarry = &Specialbrush16Tool::StepCarry;
    static constexpr auto kLast = &Specialbrush16Tool::LastPoint;
    static constexpr auto kWet = &Specialbrush16Tool::DirtyValid;
    static constexpr auto kUnder = &Specialbrush16Tool::ColourBlock;
    static constexpr auto kTable = &Specialbrush16Tool::OpacityLUT;
    static constexpr auto kErase = &Specialbrush16Tool::EraseStroke;
    static Specialbrush16Tool* Of(NewTool* tool) { return AsSpecialbrush(tool); }
    static MaskBlock* NewDab(Specialbrush16Tool const& tool, double size, double aspect, double angle);
    static MaskBlock* Shape(Specialbrush16Tool const& tool, double gain, double radius, double aspect, double angle);
    static void Spacing(Specialbrush16Tool* tool) { SpecialStepDistance(tool); }
    static void FillTable(Specialbrush16Tool* tool) { SpecialFillTable(tool); }
    static int SizeSteps(Specialbrush16Tool const&) { return 64; }
    static bool LinearGain(Specialbrush16Tool const&) { return false; }
    static bool FloorGhost(Specialbrush16Tool const&) { return false; }
    static bool PreviewFromWidth(Specialbrush16Tool const&) { return false; }
};
