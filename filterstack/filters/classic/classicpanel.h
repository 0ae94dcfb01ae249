// What the classic filter panels (convolution, fix-motion, shadow, speed)
// share: the preview, preview check box and apply button under their settings,
// the preview drawn on a reduced copy of the page, and the reading of numbers
// from configuration text.
#pragma once

#include <string_view>

struct HReq;
struct KeyList;
struct RGBABlock;

namespace nClassicPanel {

// Gadget ids every classic panel uses.
enum : int {
    kUpperSeparator = 10,
    kPreviewImage = 20,
    kLowerSeparator = 30,
    kApply = 40,
    kPreviewBox = 50,
};

// The longer side of the preview icon.
constexpr int kIconSize = 162;

// The separator at y, the 166 x 166 preview under it, the preview check box
// (checked when preview is not 0), a second separator and the apply button.
void AddPreviewGadgets(HReq* req, int y, int preview);

// Redraws the preview of an open panel: without preview its image is removed;
// otherwise effect(icon, data) changes the page's reduced copy, which is laid
// over the checkerboard and handed to the preview gadget. Nothing without a
// page, or when no icon can be made.
void TracePreview(HReq* req, int preview, void (*effect)(RGBABlock* icon, void* data), void* data);

// Lays an icon over the checkerboard and hands it to the preview gadget,
// which owns it from then on.
void ShowPreviewIcon(HReq* req, RGBABlock* icon);

// Toggles preview (0 or 1), updates the check box and redraws through redraw.
void TogglePreview(HReq* req, int& preview, void (*redraw)());

// The mode's label (labelText) at (9, 5) and its popup at (90, 5) with its
// help (infoText); the popup's name is the panel's to set.
void AddModeGadgets(HReq* req, int label, int popup, int labelText, int infoText);

// A keyframed panel: an open one (open) is brought to the front and null
// answered; otherwise the key list is made through make on the first opening
// (null, nothing opened, when it cannot be) and the panel opened on it with a
// filter area of 185 x height under the title text. The new panel, or null.
HReq* OpenKeyedPanel(HReq* open, KeyList*& keys, KeyList* (*make)(), int height,
                     int (*message)(HReq*, int, void*), int title);

// An integer field of width 63 at (x, y) with its label left of it (label
// text, 0 for none), its unit (unit text, 0 for none) and help, and the mini
// slider at (156, y) that steps it.
void AddStepField(HReq* req, int field, int slider, int x, int y, int label, int unit, int info);
// Shows value in an open panel's field.
void ShowInt(HReq* req, int field, int value);
// value moved by a mini slider's step, held to lowest .. highest and shown.
void StepInt(HReq* req, int field, int& value, int step, int lowest, int highest);


// Whether a preference value says "ON" (any case).
bool IsOn(std::string_view text);

} // namespace nClassicPanel
