// The furniture of the display windows: selecting a window and its project,
// telling the navigator, docking, live video and fields.
#pragma once

struct HReq;
struct MaxiZoom;

// The display window requester whose title is active; null when none.
extern HReq* CurrentSelectedReq;

// Gadget ids of a display window.
enum : int {
    kZoomArea = 1,
    kZoomField = 2,
    kZoomMiniSlider = 3,
    kZoomIn = 4,
    kZoomOut = 5,
    kZoomFit = 6,
    kZoomOneOne = 7,
    kZoomKnob = 8,
    kZoomHand = 9,
    kZoomAspect = 10,
    kZoomVideo = 11,
    kZoomHSlider = 12,
    kZoomScrollRight = 13,
    kZoomScrollLeft = 14,
    kZoomVSlider = 15,
    kZoomScrollDown = 16,
    kZoomScrollUp = 17,
    kZoomWholeFrame = 18,
    kZoomField1 = 19,
    kZoomField2 = 20,
    kZoomToggles = 21,
    kZoomRemote = 22,
};

// Smallest requester with furniture, and with all of it hidden.
constexpr int kZoomMinW = 589, kZoomMinH = 200, kZoomBareMin = 16;
// The rows of furniture along the bottom of a window's content: the scroll and
// zoom row, the play bar and the frame fields.
constexpr int kFurnitureRows = 58;
// The rows of a window's outer rectangle that stay in sight, with a border of
// bottomBorder rows below its content.
constexpr int FurnitureRowsInSight(int bottomBorder)
{
    return bottomBorder + kFurnitureRows;
}

// The display record of a display window's requester; null for any other
// requester and for a window that carries none.
MaxiZoom* ZoomOfReq(HReq* req);

// Tells the navigator the visible part of the project; null clears it.
void NavInfo(MaxiZoom* display);
void MultiZoom_SelectReq(HReq* req);
// Brings the window to front and makes its project current; 1 when the project changed.
int SelectProjectZoom(HReq* req);
void ZoomChangeMaxiReqMode(int mode, void* display);
void ToggleNavZoomVideo(void* display);
void ZoomSetField(void* display, int field);
// Sets the field buttons from the project's field order and current field.
void ZoomFieldButtons(MaxiZoom* display);
// The angle shown in titles: rounded half away from zero into -179..180.
int ZoomTitleAngle(double angle);
