// The mask brushes painting wet: airbrush (tool type 0), wet brush (3) and
// pencil (6). One record for the three; each dab is merged into the stroke
// mask and the page is recomputed from the untouched image through the
// opacity table, so wet paint never builds up past full coverage and can be
// taken away with the right button until it dries.
#pragma once

#include "blend/mikernel.h"
#include "raster/pointdevice.h"
#include "tools/brushes/maskbrush.h"
#include "tools/newtool.h"

class cProfile;
struct HReq;
struct MaskBlock;
struct RGBABlock;
struct Airbrush16Tool;

// What sets one brush of the family apart.
struct AirbrushKind {
    int nameText;           // localised name
    char const* scriptWord; // first word of the backup line
    double radius;          // factory and reset values
    int power;
    int opacity;
    int conPower;
    bool linearGain;        // dab gain power/100 instead of its square
    int sizeSteps;          // dab rebuilt when floor(steps * size) changes
    bool wholeLoadedStep;   // a loaded step distance is truncated to pixels
    bool randomKernels;     // pixels enter the stroke mask whole, at random
    bool floorPreviewCorner;
    bool previewFromWidth;  // the panel's dab preview is sized by the width
    void (*fillTable)(unsigned char* table, int opacity);
};

extern const AirbrushKind kAirbrushKind;

struct Airbrush16Tool {
    NewTool Header;
    double Radius;
    double SizeFactor;
    int Power;
    int Opacity;
    int Dry;
    MaskBlock* Dab;
    int Aspect;
    double AspectFactor;
    int Angle;
    double AngleFactor;
    int ConAspect;
    int ConAngle;
    int ConPower;
    int ConSize;
    int HandleX, HandleY;
    int Dirty;
    int DirtyX0, DirtyY0, DirtyX1, DirtyY1;
    int StepOn;
    double StepValue;
    double StepDistance;
    double Carry;
    cPointDevice LastSample;
    RGBABlock* SavedImage;
    cProfile* Profile;
    HReq* Panel;
    unsigned char OpacityTable[256];
    int RightErase;
    const AirbrushKind* Kind;
    // The oil and warp brushes' own settings (0 for the others).
    int Grain;                    // 0 smooth dab; 1, 2, 3 grain dab
    int GrainSeed;
    double Light;                 // oil: percent of 255 lit and shaded
    BlendOilMIFunc OilKernel;     // oil: kernel of the draw mode
    Pixel OilColours[512];        // oil: lit, plain and shaded colours
    BlendMIFunc WarpKernel;       // warp: kernel of the draw mode
    int PreviewPower;             // warp: the power the preview table is for
    unsigned char PreviewTable[256];
};
using Pencilbrush16Tool = Airbrush16Tool;
using Oilbrush16Tool = Airbrush16Tool;
using Warpbrush16Tool = Airbrush16Tool;

// The record behind a tool of this family, or null.
Airbrush16Tool* AsAirbrush(NewTool* tool);

// A new brush of the family; null when out of memory.
NewTool* MakeAirbrushOfKind(const AirbrushKind& kind);
NewTool* GetAirbrush16Tool();

// Rebuilds the dab for a size, aspect and angle factor; 1, or 0 (no dab).
int DrawAirMask(Airbrush16Tool* tool, double size, double aspect, double angle);
// Refills the opacity table by the brush's rule.
void AirFillTable(Airbrush16Tool* tool);
// The straight table: entry i = i * opacity / 100, at most 255.
void AirbrushTable(unsigned char* table, int opacity);
// radius * step value / 100 while spacing is on, else 0.
void AirStepDistance(Airbrush16Tool* tool);
// The grain radius of a grain setting: 8, 4 or 1.5 pixels for 1, 2 and 3,
// 4 for any other value.
double AirGrainRadius(int grain);

// The operation slots of the family's own.
void AirDown(ToolContext* ctx, cPointDevice* sample, int flags);
void AirDot(ToolContext* ctx, cPointDevice* sample, int flags);
void AirBlend(ToolContext* ctx, int x, int y, int w, int h);
void AirDry(ToolContext* ctx, int code);
// Clears the stroke mask over the wet rectangle and forgets it.
void AirClearWet(ToolContext* ctx, Airbrush16Tool* tool);
// A brush of the family made from another one's settings, with a fresh dab;
// null when out of memory.
Airbrush16Tool* AirCopySettings(Airbrush16Tool* from);

// The family's side of the mask brushes' shared logic (maskbrush.h).
template <>
struct MaskBrushTraits<Airbrush16Tool> {
    static constexpr auto kPanel = &Airbrush16Tool::Panel;
    static constexpr auto kStepValue = &Airbrush16Tool::StepValue;
    static constexpr auto kStepDistance = &Airbrush16Tool::StepDistance;
    static constexpr auto kCarry = &Airbrush16Tool::Carry;
    static constexpr auto kLast = &Airbrush16Tool::LastSample;
    static constexpr auto kWet = &Airbrush16Tool::Dirty;
    static constexpr auto kUnder = &Airbrush16Tool::SavedImage;
    static constexpr auto kTable = &Airbrush16Tool::OpacityTable;
    static constexpr auto kErase = &Airbrush16Tool::RightErase;
    static Airbrush16Tool* Of(NewTool* tool) { return AsAirbrush(tool); }
    static MaskBlock* NewDab(Airbrush16Tool const& tool, double size, double aspect, double angle);
    static MaskBlock* Shape(Airbrush16Tool const& tool, double gain, double radius, double aspect, double angle);
    static void Spacing(Airbrush16Tool* tool) { AirStepDistance(tool); }
    static void FillTable(Airbrush16Tool* tool) { AirFillTable(tool); }
    static int SizeSteps(Airbrush16Tool const& tool) { return tool.Kind->sizeSteps; }
    static bool LinearGain(Airbrush16Tool const& tool) { return tool.Kind->linearGain; }
    static bool FloorGhost(Airbrush16Tool const& tool) { return tool.Kind->floorPreviewCorner; }
    static bool PreviewFromWidth(Airbrush16Tool const& tool) { return tool.Kind->previewFromWidth; }
};
