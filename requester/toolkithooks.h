// Calls from the requester toolkit up to the layers above it: the shell's
// title-bar drag, quit confirmation, pointer messages, preferences and key names, the
// display's clipping of screen rectangles, its scaled copies and its canvas
// docking, the tools' compass dial and the layer panel's time codes. The shell
// installs them at start-up; until then each does the least that is safe.
#pragma once

#include "core/wstring.h"

class cOSPixelBlock;
struct IntuiMessage;
struct RGBABlock;
struct ToolContext;
struct HMenu;
struct HReq;
struct VideoDevice;

// A scaled copy of a platform pixel block to a screen rectangle.
struct AIBlitStep {
    cOSPixelBlock const* source = nullptr;
    double sx = 0, sy = 0, sw = 0, sh = 0; // source area
    int dx = 0, dy = 0, dw = 0, dh = 0;    // its place on the screen
};

using tRectStep = void (*)(int x0, int y0, int x1, int y1, void* data);

struct cToolkitHooks {
    // Follows a title-bar drag until the button is up. Default: waits for
    // the release without moving anything, 0.
    int (*dragReq)(HReq* req, HMenu* title) = nullptr;
    // 1 once the user confirmed quitting. Default: 0.
    int (*quitConfirmed)() = nullptr;
    // Calls step with every piece (inclusive corners) of the screen rectangle
    // that no shown requester from front on covers. Default: the whole
    // rectangle as one piece.
    void (*clipRectPieces)(HReq* front, int x, int y, int w, int h, tRectStep step, void* data) = nullptr;
    // Copies the part of the step's source that falls on the screen piece
    // (inclusive corners); non-zero on success. Default: 0, nothing drawn.
    int (*blitPiece)(AIBlitStep const& step, int x0, int y0, int x1, int y1) = nullptr;
    // Attaches the live video of a device to the gadget (freed with it); 1, or
    // 0 when it cannot. Default: 0 (no video devices yet).
    int (*initVideoButton)(HReq* req, int id, VideoDevice* device, int a, int b) = nullptr;

    // The [Main] "Gauge" preference: 0 shows no work gauge and no message
    // requester. Default: 1.
    int (*gaugeShown)() = nullptr;
    // The PanelToFront preference: panels stay in front of display windows.
    // Default: 0.
    int (*panelToFront)() = nullptr;
    // The name of the key bound to a keyboard action, null when none. The
    // text stays valid until the key map changes. Default: null.
    char const* (*actionShortcut)(char const* action) = nullptr;
    // A key name as the user reads it in the interface language. Default:
    // the name unchanged.
    cWString (*localizeKeyName)(cWString const& name) = nullptr;
    // Whether the canvas is docked in the main window. Default: 0.
    int (*canvasDocked)() = nullptr;
    // Docks or undocks the canvas. Default: nothing.
    void (*toggleCanvasDocking)() = nullptr;
    // The compass dial beside a gadget, showing an angle in degrees; its
    // update and closing. Default: no dial.
    void (*compassOpen)(HReq* req, int gadget, double angle) = nullptr;
    void (*compassUpdate)(double angle) = nullptr;
    void (*compassClose)() = nullptr;
    // The time display mode of frame numbers: 0 numbers, 1 time codes.
    // Default: 0.
    int (*timeCodeMode)() = nullptr;
    // A frame as a time code at the rate, and back. Default: the frame number
    // as "%d" and the text's leading integer.
    cWString (*makeTimeCode)(int frame, double rate) = nullptr;
    int (*parseTimeCode)(cWString const& text, double rate) = nullptr;
    // The shell's pointer and button handling. Default: the buttons and the
    // window position are kept, nothing is mapped into a project.
    int (*gereMessageMouse)(IntuiMessage* message, int newPress) = nullptr;
    // Iconifies the main window. Default: nothing.
    void (*keyIconify)() = nullptr;
    // Makes the custom brush from the block, which it takes over. Default:
    // the block is freed.
    void (*custombrush16FromBlock)(ToolContext* context, RGBABlock* block) = nullptr;
};

// Replaces the whole table; null slots take their defaults.
void SetToolkitHooks(const cToolkitHooks& hooks);

namespace nToolkit {
int DragReq(HReq* req, HMenu* title);
int QuitConfirmed();
void ClipRectPieces(HReq* front, int x, int y, int w, int h, tRectStep step, void* data);
int BlitPiece(AIBlitStep const& step, int x0, int y0, int x1, int y1);
int InitVideoButton(HReq* req, int id, VideoDevice* device, int a, int b);
int GaugeShown();
int PanelToFront();
char const* ActionShortcut(char const* action);
cWString LocalizeKeyName(cWString const& name);
int CanvasDocked();
void ToggleCanvasDocking();
void CompassOpen(HReq* req, int gadget, double angle);
void CompassUpdate(double angle);
void CompassClose();
int TimeCodeMode();
cWString MakeTimeCode(int frame, double rate);
int ParseTimeCode(cWString const& text, double rate);
int GereMessageMouse(IntuiMessage* message, int newPress);
void Key_Iconify();
void Custombrush16FromBlock(ToolContext* context, RGBABlock* block);
} // namespace nToolkit
