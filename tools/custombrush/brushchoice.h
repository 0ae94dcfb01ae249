// Choosing the custom brush's current image from outside a stroke, the names
// of the animation and stamp modes, the panel's view of the current image and
// the copy of a file-linked brush into memory.
#pragma once

struct ToolContext;
struct RGBABlock;
struct Custombrush16Tool;

// Animation modes (Custombrush16Tool::Anim).
enum {
    kCBAnimNone = 0,
    kCBAnimOnce = 1,
    kCBAnimStartOnce = 2,
    kCBAnimLoop = 3,
    kCBAnimPingPong = 4,
    kCBAnimRandom = 5,
    kCBAnimPressure = 6,
    kCBAnimSpeed = 7,
    kCBAnimDirection = 8,
    kCBAnimTiltDirection = 9,
    kCBAnimChannel = 10,
};

// One step of the animation as a stroke's dot makes it (modes 0 to 5);
// CurrentImage and PingPongBack move, nothing else. count is the image count.
void CustombrushAnimStep(Custombrush16Tool* tool, int count);
// Steps the custom brush tool's animation once, outside a stroke.
void AnimBrushNextImage(ToolContext* ctx);
// With the random mode, jumps to a random image (at the start of a render).
void AnimBrushStrokeStart(ToolContext* ctx);
// Key actions: the next (+1) or previous (-1) image of the current tool's brush;
// cycles the stamp mode 0 -> 1 -> 2 -> 3 -> 0.
void CB_ChangeAnimBrush(int step);
void CB_ToggleStampBrush();

// The localised name of animation mode 0 .. 8; empty for other values.
char const* GetAnimModeName(int mode);
// The panel's view of image (nothing while a button is down or the panel is closed).
void DrawCurrentBrush(Custombrush16Tool* tool, RGBABlock* image, double aspect);
// Copies Brush into memory as ChangedBrush so strokes stop reading its file.
void PreloadSource(Custombrush16Tool* tool);
