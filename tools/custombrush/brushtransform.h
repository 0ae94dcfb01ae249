// Transforms of the custom brush as a whole: size, rotation, outline, flips,
// crop to the used pixels, opaque backing, anti-aliasing and opacity mapping.
// One edit state, shared by the edit panel, its on-canvas handles and the
// single-step transforms of the keyboard actions and script words; the brush
// is rebuilt from it by ApplyChangeCBrush and previewed by FaitPreviewCBrush.
#pragma once

#include "core/limits.h"
#include "core/pixel.h"

struct ToolContext;

// Limits of the edit state.
inline constexpr int kBrushBorderMax = 20;  // Border from the panel and the key action
inline constexpr int kScriptBorderMax = 10; // Border from the script word

struct cBrushEditState {
    int Width = 1;  // target size before border and rotation, 1 .. nLimits::kBrushSide
    int Height = 1;
    double Angle = 0; // degrees
    int Border = 0;   // outline width, 0 .. kBrushBorderMax
    Pixel BorderColor = 0;
    int Opaque = 0; // the B pen behind the brush
    int bck_Width = 1; // size of the brush's source image
    int bck_Height = 1;
    int FlipX = 0;
    int FlipY = 0;
    int Optimize = 0;   // crop to the used pixels
    int OpacityMap = 0; // apply the opacity mapping curves
    int AAliasing = 1;  // smooth scaling and rotation
    int Constrain = 0;  // Width and Height keep the proportion of bck_Width to bck_Height
};

// The process-wide edit state.
extern cBrushEditState gBrushEdit;

// Loads the edit state from the context's custom brush tool (the source size
// stays as it was when the tool has no brush). False without such a tool.
[[nodiscard]] bool LoadBrushEditState(ToolContext* ctx);
// ApplyChangeCBrush / FaitPreviewCBrush with the edit state; a brush too large
// for a block (text 1000) or for the memory (the bytes asked and those free) is
// warned of once and left as it was, with its settings (false).
bool ApplyBrushEditState(ToolContext* ctx);
void PreviewBrushEditState(ToolContext* ctx);

// Value rules.
// A side typed or stepped: below 1 gives 1, above nLimits::kBrushSide gives nLimits::kBrushSide.
int BrushSideClamp(long long side);
// A doubled side, at most nLimits::kBrushSide; a halved one (toward zero), at least 1.
int BrushSideDouble(int side);
int BrushSideHalve(int side);
// The side that follows lead with Constrain: (int)(followSource × lead / leadSource), 1 at least.
int BrushSideFollow(int lead, int leadSource, int followSource);
// An angle stepped (buttons, keys, sliders, handles): above 359 it loses 360,
// then below -359 it gains 360.
double BrushAngleStep(double angle);
// An angle typed: brought into (-360, 360) by whole turns; not a number gives 0.
double BrushAngleTyped(double angle);

// Size of the changed brush image for a width × height brush with the border
// turned by rotation degrees under a pixel aspect: the bordered rectangle
// turned, in whole pixels, with the parity of the brush side it lies along.
// False (sizes left untouched) when a working block or the result would hold
// more pixels than an int counts: the caller warns with text 1000.
bool BrushChangedSize(int width, int height, int border, double rotation, double aspect, int* resultW, int* resultH);

// The single-step transforms on the current page's drawing context: nothing
// without a custom brush; otherwise the edit state is loaded from the tool,
// one value changes (shown on the open edit panel) and the brush is rebuilt.
void CB_DoubleBrushSize();
void CB_DoubleBrushX();
void CB_DoubleBrushY();
void CB_HalfBrushSize();
void CB_BrushHalveWidth();
void CB_BrushHalveHeight();
void CB_RotBrush90();
void CB_FlipBrushX();
void CB_FlipBrushY();
// Border + 1 (at most kBrushBorderMax) in the edit state's colour.
void CB_AddOutLine();
// Border + 1 (at most kScriptBorderMax) in the A pen colour, which the tool
// keeps; the edit state's colour is left as it was.
void CB_AddOutLineQuorvel();
void CB_OptimizeBrushSize();
void CB_RemoveTransparency();
