// The requester record: a floating panel of the main window with its own image,
// its system and user gadgets, its place in the depth order and the slots of
// its behaviour. Coordinates of the record are main-window pixels; coordinates
// inside it are pixels of its image.
#pragma once

#include "core/pixel.h"

#include <cstdint>

class cVoidArrayPtr;
class cWString;
struct HMenu;
struct RGBABlock;

// Requester flags.
enum : std::uint32_t {
    kReqNoTitle = 0x01,          // no title bar (panels without one carry 0x81)
    kReqKeepTextField = 0x02,    // creating it leaves the open text field open
    kReqBack = 0x04,             // keeps to the back of its priority band
    kReqFront = 0x08,            // raised with a title-bar flash when shown
    kReqWideTitle = 0x10,        // the title band spans the whole width
    kReqInactive = 0x20,         // drawn in the inactive look
    kReqResizable = 0x40,        // a press near the border resizes
    kReqBorderless = 0x80,
    kReqNoOutline = 0x100,       // no outline around the background
    kReqHeld = 0x200,            // kept hidden: showing every hidden requester passes it by
};

// Grab flags.
enum : std::uint32_t {
    kGrabCoords = 1,
    kGrabTicks = 2,
    kGrabTicksNoWait = 4,
};

struct HReq {
    std::int32_t left, right, top, bottom; // right = left + width, bottom = top + height
    std::int32_t width, height;
    RGBABlock* image;       // owned
    HMenu* sysMenus;        // system gadgets, ended by a record of id 0
    cVoidArrayPtr* menus;   // user gadgets (HMenu*), owned
    std::uint32_t flags;
    HReq* next;             // toward the front
    HReq* prev;             // toward the back
    std::int32_t priority;  // smaller lies further in front

    int (*gadgetFunction)(HReq*, HMenu*, int input);
    int (*userCloseFunction)(HReq*);
    int (*closeFunction)(HReq*);
    int (*depthFunction)(HReq*);
    HReq* (*moveFunction)(HReq*, int* x, int* y);
    void (*refreshFunction)(HReq*, int x, int y, int w, int h);
    int (*backgroundFunction)(HReq*, int x, int y);
    int (*coordinatesFunction)(HReq*, int sx, int sy, int* x, int* y);
    HMenu* (*findMenuFunction)(HReq*, int x, int y);
    HReq* (*resizeFunction)(HReq*, int* x, int* y, int* w, int* h, int mode);
    std::int32_t minWidth, minHeight;
    std::int32_t shown;
    int (*mouseShapeFunction)(HReq*, int x, int y);
    std::int32_t mouseShape;
    int (*scanKeyFunction)(const cWString& keys, HMenu*, HReq*, int code, int qualifiers);
    int (*messageFunction)(HReq*, int message, void* data);
    void* userData;
    std::int32_t id;        // unique for the run

    std::int32_t innerWidth, innerHeight, innerLeft, innerTop;
    std::uint32_t grab;
    std::uint32_t maximizeState;
    std::int32_t maximized;
    std::int32_t normalLeft, normalTop, normalWidth, normalHeight;
    std::int32_t maximizeQuestions;
    std::int32_t refreshLocks;
    std::int32_t refreshPending;
    std::int32_t pendingLeft, pendingTop, pendingRight, pendingBottom;
    std::int32_t modal;
    HMenu* hostMenu;        // gadget of another requester that shows this one
    HReq* hostReq;
    std::int32_t closing;
    Pixel background;

    // The inner rectangle the user or the stored preferences gave, kept while
    // the program fits the requester to the screen (ownPlaced 0: the current
    // one is its own). See requester/ownplace.h.
    std::int32_t ownLeft, ownTop, ownWidth, ownHeight;
    std::int32_t ownPlaced;
    // Its panel stores the own rectangle without being put back there at the
    // end of a run (AIPutBackOwnPlaces passes it by).
    std::int32_t storesOwnPlace;
    // Moved or resized by the user's hand since it opened.
    std::int32_t userPlaced;
    // Rows at its bottom (outer) holding controls that stay in sight: a
    // display window's play bar and frame fields. See requester/reqinsight.h.
    std::int32_t rowsInSight;
    // The time its next tick is due, as its ticks handler asked during the
    // last one (AISetTickDue); 0 when it asked none. See requester/reqgrab.h.
    double tickDue;
    // The big slider (its id) the wheel moves where nothing under the pointer
    // takes the step, 0 none. See requester/reqwheel.h.
    std::int32_t wheelSlider;

    // Paints the background and the frame outline into the image.
    void RedrawBG();
    // The background colour of one of its gadgets.
    Pixel MenuColor(const HMenu* menu) const;
    // Draws and shows every gadget, then refreshes the whole requester.
    void RedrawButtons();
    // Background, system gadget layout and every gadget, then a whole refresh.
    void Redraw();
    // Redraws every requester with the current scheme and repaints the desktop.
    static void RedrawAll();
    // Blends the colour over a content-area rectangle (inclusive corners in any
    // order) and refreshes it; 1, or 0 without an image.
    int Rectangle(int x0, int y0, int x1, int y1, Pixel colour);
    // Adds an inclusive rectangle to the pending refresh rectangle.
    void SetLockRefresh(int x0, int y0, int x1, int y1);
    // A button went down at (x, y) of the requester, before the gadget under it
    // is handled: message 115.
    void MouseButtonDown(int x, int y);
};
