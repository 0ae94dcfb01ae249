// Calls from the requester toolkit up to the layers above it: the shell's
// title-bar drag and quit confirmation, the display's clipping of screen
// rectangles and its scaled copies. The shell installs them at start-up; until
// then each does the least that is safe.
#pragma once

class cOSPixelBlock;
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
};

// Replaces the whole table; null slots take their defaults.
void SetToolkitHooks(const cToolkitHooks& hooks);

namespace nToolkit {
int DragReq(HReq* req, HMenu* title);
int QuitConfirmed();
void ClipRectPieces(HReq* front, int x, int y, int w, int h, tRectStep step, void* data);
int BlitPiece(AIBlitStep const& step, int x0, int y0, int x1, int y1);
int InitVideoButton(HReq* req, int id, VideoDevice* device, int a, int b);
} // namespace nToolkit
