// The main window and its screen record. The program draws its whole
// interface into the window's back buffer (an RGBABlock of the content size);
// changed rectangles are shown at the next event pump or HScreenFlush.
// Without a display the window is an in-memory screen of the same kind.
// Main thread only.
#pragma once

#include "core/pixel.h"

#include <cstdint>

class cDirtyRects;
class cScreenList;
struct RGBABlock;
struct SDL_Window;
struct HNewScreen;

struct HScreen {
    std::int32_t width, height;               // content size = back buffer size
    std::int32_t desktopWidth, desktopHeight; // bounding box of all monitors
    Pixel fillColour;                         // colour of HRectFill
    std::int32_t depth;                       // not set (0)
    std::int32_t reserved1;
    std::int32_t mainWidth, mainHeight;       // the first monitor's size
    std::int32_t reserved2;
    std::int32_t fullScreen;
    std::int32_t bubbles;                     // help bubbles shown while not 0
    cScreenList* monitors;
    void (*rectPreview)(int x1, int y1, int x2, int y2);
};

// The content area in global coordinates.
struct HContentRect {
    int top, left, bottom, right;
};

// Opens the window (344 x 362, centred on the main monitor) and its screen
// record; null when the record cannot be made. The request is not used.
HScreen* HOpenScreen(HNewScreen* request);
// Closes the window, deletes the monitor list and frees the record.
void HCloseScreen(HScreen* screen);
// Resizes the content area keeping its top-left corner; a new back buffer.
void HResizeScreen(HScreen* screen, int width, int height);
// The record HOpenScreen made, or null.
HScreen* HMainScreen();
// The back buffer (null while no screen is open).
RGBABlock* HScreenBackBuffer();
// Marks a rectangle [x0, x1) x [y0, y1) of the window as changed.
void HScreenChanged(int x0, int y0, int x1, int y1);
// Shows the changed rectangles now (flattened onto opaque).
void HScreenFlush();
// The rectangles changed since the window was last shown.
cDirtyRects const& HScreenPendingChanges();

// Creates and shows the window at (x, y) with a content of width x height and
// its back buffer; answers true. Without a window the process ends.
bool MacOSXCreateWindow(SDL_Window** window, int x, int y, int width, int height, bool resizable);
// The main window (null headless or before the screen opens).
SDL_Window* MacOSXGetWindow();
// Whether a main window (or the in-memory one) is open.
bool MacOSXGetWindowOpen();
// Sets the window title from 8-bit text in the program's encoding.
void VLChangeWindowName(HScreen* screen, char const* title);

// The content rectangle as last stored, and as read from the window now.
HContentRect HGetContentRect();
HContentRect HReadContentRect();

// The part of the main window that a panel at window point (x, y) should stay
// in; a point outside the screen record gives the whole content area and false.
bool FindBestScreenPos(int x, int y, int* ox, int* oy, int* ow, int* oh);

// Restore and store the window's place and size ("MacOSXPrefs").
void MacOSXLoadPrefs();
void MacOSXSavePrefs();
// The frame the window manager draws around the window, in pixels.
struct HWindowFrame {
    int top = 0, left = 0, bottom = 0, right = 0;
};

// The content rectangle that MacOSXLoadPrefs takes from a stored text of
// "left top right bottom": the stored one held by the one rule to the usable
// area, less the frame, of the monitor under its centre (else under its
// top-left corner, else the first) (*kept true); without a stored rectangle
// the first monitor's usable area less the frame (*kept false).
HContentRect ChooseWindowRect(cScreenList const& monitors, char const* stored, HWindowFrame const& frame,
                              bool* kept = nullptr);

// The window followed a change of the system's window (moved, resized).
void HScreenWindowChanged();
// The window must be shown again whole (exposed).
void HScreenExposed();

// Operations other platforms provide; nothing here.
void DisplayBest(HScreen*);
void DisplayFast(HScreen*);
void DisplayFullSize(HScreen*);
void DisplayNormalSize(HScreen*);
void HScreenFunction(HScreen*, unsigned long);
void VelmoraToIcon(HScreen*);
void VLWarpPointer(HScreen*, int, int);
