// The custom brush tool (tool type 5): stamps the custom brush, a still image
// or an animation of images, along a stroke; size, opacity, angle and jitter
// follow the pen through connection codes. The tool holds two brushes: Brush,
// as cut, loaded or made, and ChangedBrush, the same with the edit settings
// applied (or an in-memory copy); every user takes ChangedBrush when set.
#pragma once

#include "blend/imageblend.h"
#include "core/pixel.h"
#include "tools/newtool.h"

struct HReq;
struct RGBABlock;
struct OpacityLIST;
struct cb_ImageAnim;
struct ToolContext;
struct cPointDevice;

// StrokeState values, set by Down.
enum {
    kCBStrokeLeft = 0,      // left button: stamps painted on the page
    kCBStrokeDryErase = 1,  // right button with Dry on: erases through the brush shape
    kCBStrokeRestore = 2,   // right button: restores the untouched page under the brush shape
    kCBStrokeMaskErase = 3, // right button with Stamp 1: takes the brush shape off the stroke mask
};

struct Custombrush16Tool {
    NewTool Header;
    double Opacity;    // percent
    int Width;         // of the brush images
    int Height;
    double Angle;      // degrees
    int FlipX;         // edit panel settings
    int FlipY;
    int Border;
    Pixel BorderColor;
    int Stamp;         // 0 as is, 1 mask, 2 two colours, 3 hue
    int Dry;           // right-button strokes erase instead of restoring
    int Anim;          // animation mode 0 .. 10
    int Opaque;
    double Size;       // percent
    double Rotation;   // degrees, applied by the edit panel
    unsigned char SubPixel;
    int Handle;        // 0 centre, 1 .. 4 corners, 5 custom
    int Optimize;
    int C_OPACITY;     // connection codes
    int C_SIZE;
    int C_ANGLE;
    int C_ANIM;        // stored only
    int C_JITTER;
    int CenterX;       // handle in brush pixels
    int CenterY;
    double Jitter;     // percent
    int DirtyValid;    // the stroke-mask rectangle below holds something
    int DirtyX0, DirtyY0, DirtyX1, DirtyY1; // corners inclusive
    int StepOn;
    double StepVal;    // percent of the larger brush side
    double Step;       // pixels: max(Width, Height) * StepVal / 100 while StepOn, else 0
    double StepCount;  // dot calls since the last stamp
    RGBABlock* PreviewImage; // owned
    HReq* PanelReq;
    int OpacityMap_On;
    OpacityLIST* OpacityCurves; // owned
    int AntiAlias;
    BlendIIFunc BlendII;
    int ImageFileKind; // 0 a file by path, 1 a preset image in the brush folder, 2 written by export
    char* ImageFileName; // owned
    char* ImageFilePath; // owned
    cb_ImageAnim* Brush;        // one reference
    cb_ImageAnim* ChangedBrush; // one reference, or null
    int PingPongBack;
    double PreviewTime;
    int StrokeState;
    int ButtonDown;
    RGBABlock* IconImage;  // owned
    RGBABlock* StampImage; // owned: the colour-stamped current image
    int CurrentImage;
    int StampImageIndex;   // -1 none

    // The image to stamp for index (-1: the current one), made current; null
    // without a brush. Owned by the tool or the brush.
    RGBABlock* ChangeImage(int index);
    // image as the stamp mode colours it (image itself for modes 0 and 1).
    RGBABlock* StampColor(RGBABlock* image);
    // Writes the stamp mode's name on the open panel.
    void DrawModeName();
};

// The tool behind header, or null when it is not a custom brush tool.
Custombrush16Tool* AsCustombrush(NewTool* tool);
// The context's tool when it is a custom brush tool, else null.
Custombrush16Tool* ContextCustombrush(ToolContext* ctx);
// The current tool when it is a custom brush tool, else null.
Custombrush16Tool* CurrentCustombrush();
// The custom brush tool record of type 5 (made on first use), or null.
Custombrush16Tool* GetCustombrushRecord();
// The brush in use: ChangedBrush when set (Brush's cache flushed), else Brush.
cb_ImageAnim* CustombrushInUse(Custombrush16Tool* tool);

// The factory of tool type 5; null when out of memory.
NewTool* GetCustombrush16Tool();

// Installs brush (the caller's reference) in the context's tool and returns 1;
// keep 0 resets the tool's parameters. 0 when the context's tool is not the
// custom brush tool (the reference is dropped).
int CustomBrush16SetAnim(ToolContext* ctx, cb_ImageAnim* brush, int keep);
void CBrushToggleAALiasing(ToolContext* ctx, int on);
void ResetCBOpacityMapping(ToolContext* ctx);
// Recomputes Step from Width, Height, StepOn and StepVal.
void CustombrushUpdateStep(Custombrush16Tool* tool);

// The operation slots.
void CustombrushDelete(NewTool* tool, int flags);
void* CustombrushGetAnim(NewTool* tool);
int CustombrushInfoSizeText(NewTool* tool, char* buffer, int size);
void CustombrushDown(ToolContext* ctx, cPointDevice* dev, int flag);
void CustombrushDot(ToolContext* ctx, cPointDevice* dev, int flags);
void CustombrushUp(ToolContext* ctx, cPointDevice* dev, int flag);
void CustombrushDry(ToolContext* ctx, int code);
void CustombrushBlend(ToolContext* ctx, int x, int y, int w, int h);

// The slots of the parameters, presets, script command and panel, and the
// panel's redraw (tools/custombrush/custombrushslots.cpp): the factory calls
// CustombrushFillSlots; CustomBrush16SetAnim installs CustombrushDuplicate as
// the duplicate slot and calls CustombrushRedrawInterface.
void CustombrushFillSlots(NewTool* tool);
NewTool* CustombrushDuplicate(NewTool* tool);
void CustombrushRedrawInterface(Custombrush16Tool* tool);
// With the preset deleted with its files: the preset's brush image file goes
// too (ImageFileName and ImageFilePath are set).
void CustombrushDeletePresetImage(Custombrush16Tool* tool);
