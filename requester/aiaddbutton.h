// Gadgets placed in a panel through the call interface. Coordinates are
// relative to the requester's content area; the gadget is named by the id the
// panel chooses, which its messages carry back. Every call returns 1, or 0
// when the requester already has a gadget with the id or the gadget cannot be
// made (exceptions noted); the gadget is drawn at once and labels are copied.
// Each call taking a label as char const* has a cWString twin.
#pragma once

#include <cstdint>

template <class T>
class cArray;
class cWString;
struct HMenu;
struct HReq;
struct VideoDevice;

// Type numbers of the gadgets.
enum : int {
    kButtonTypePlain = 0,
    kButtonTypeAction = 1,
    kButtonTypeStat = 2,
    kButtonTypeDialog = 3,
    kButtonTypeDrag = 4,
    kButtonTypeMenuBar = 5,
    kButtonTypeFlat = 6,
    kButtonTypeInvert = 7,
    kButtonTypeText = 8,
    kButtonTypeHSeparator = 10,
    kButtonTypeVSeparator = 11,
    kButtonTypeCheckBox = 12,
    kButtonTypeFrame = 13,
    kButtonTypeMiniSlider = 14,
    kButtonTypeSlider = 15,
    kButtonTypeTabs = 16,
    kButtonTypeMiniDragBar = 17,
    kButtonTypeVideo = 18,
    kButtonTypeReq = 19,
    kButtonTypePopup = 20,
    kButtonTypePopupFlat = 21,
};

// The common maker of the button kinds: a gadget at (x, y) of the content
// area, w x h (w < 1 gives 19, h < 1 gives 16), kind flags plus tracking and
// right button (0x42), the label copied and centred. Null when the id exists
// or the gadget cannot be made. Nothing is drawn and no type is set.
HMenu* AddTypeButton(HReq* req, int id, int x, int y, int w, int h, char const* label, std::uint32_t kind);

int AIAddButton(HReq* req, int id, int x, int y, int w, int h, char const* label);
// Acts only when released near itself.
int AIAddActionButton(HReq* req, int id, int x, int y, int w, int h, char const* label);
int AIAddActionButton(HReq* req, int id, int x, int y, int w, int h, cWString const& label);
// A two-state button; acts like an action button.
int AIAddStatButton(HReq* req, int id, int x, int y, int w, int h, char const* label);
int AIAddStatButton(HReq* req, int id, int x, int y, int w, int h, cWString const& label);
int AIAddDialogButton(HReq* req, int id, int x, int y, int w, int h, char const* label);
int AIAddDragButton(HReq* req, int id, int x, int y, int w, int h, char const* label);
// Flat look, no press ring.
int AIAddFlatButton(HReq* req, int id, int x, int y, int w, int h, char const* label);
int AIAddFlatButton(HReq* req, int id, int x, int y, int w, int h, cWString const& label);
// Inverting look, no press ring.
int AIAddInvertButton(HReq* req, int id, int x, int y, int w, int h, char const* label);
// A frame around a group (sunken when flag is not 0); never under the pointer.
int AIAddFrame(HReq* req, int id, int x, int y, int w, int h, char const* label, int flag);
// The popup arrow at the right; the label starts 4 pixels in.
int AIAddPopupButton(HReq* req, int id, int x, int y, int w, int h, char const* label);
int AIAddPopupButton(HReq* req, int id, int x, int y, int w, int h, cWString const& label);
int AIAddPopupFlatButton(HReq* req, int id, int x, int y, int w, int h, char const* label);
// 19 x 16 with the label left of the box; selected when on is not 0.
int AIAddCheckBox(HReq* req, int id, int x, int y, char const* label, int on);
int AIAddCheckBox(HReq* req, int id, int x, int y, cWString const& label, int on);
// A line w wide with the label below it near its left end.
int AIAddHSeparator(HReq* req, int id, int x, int y, int w, char const* label);
// A line h high, one pixel right of x.
int AIAddVSeparator(HReq* req, int id, int x, int y, int h);
// 19 x 16 with the label left of it; the arrows of a text field that ends at
// most 8 pixels left of it on its row (the wheel over the field moves them).
int AIAddMiniSlider(HReq* req, int id, int x, int y, char const* label);
int AIAddMiniSlider(HReq* req, int id, int x, int y, cWString const& label);
// A big slider (w < 1 and h < 1 give 16) with its three extents and positions.
int AIAddSlider(HReq* req, int id, int x, int y, int w, int h, int totalX, int visX, int posX, int totalY, int visY,
                int posY, int flags);
// A row of tabs (h < 1 gives 18) reporting through message 215.
int AIAddTabs(HReq* req, int id, int x, int y, int w, int h, int current, cArray<cWString> const& titles);
// A menu bar reporting through message 220; w is cut to inner width - x - 1
// when x + w reaches the inner width. flags not 0 underlines it.
int AIAddMenuBar(HReq* req, int id, int x, int y, int w, int h, cArray<cWString> const& titles, int flags);
// A text field w x 16 with the label left of it.
int AIAddTextButton(HReq* req, int id, int x, int y, int w, char const* label);
int AIAddTextButton(HReq* req, int id, int x, int y, int w, cWString const& label);
int AIAddTextFlatButton(HReq* req, int id, int x, int y, int w, char const* label);
// A grip of four lines across (vertical not 0) or along the bar in the
// background's light and dark shades. Returns 1 in every case.
int AIAddMiniDragBar(HReq* req, int id, int x, int y, int w, int h, int vertical);
// With a device: an inverting button showing its live video; without one (or
// when the video cannot be attached) an inverting button named by text 2642.
// 0 when a device was given and its gadget cannot be made, else 1.
int AIAddVideoButton(HReq* req, int id, int x, int y, int w, int h, char const* label, VideoDevice* device, int a,
                     int b);
