// The colour picker panel: the requester in which the user sets the A and B
// pens, with its sliders, colour area, mixer and palette tabs.
#pragma once

#include "core/pixel.h"

struct HReq;
struct RGBABlock;

// Gadgets of the frame (always there) and of each tab (one hundred ids a tab).
enum : int {
    kPickerTabs = 10,
    kPickerSeparator = 11,
    kPickerABox = 20,
    kPickerBBox = 21,
    kPickerFrame = 22,
    kPickerArea = 300,
    kPickerSlider = 301,
    kPickerValue = 302,
    kPaletteCases = 200,
    kPaletteScroll = 211,
    kPaletteUp = 212,
    kPaletteDown = 213,
    kPaletteValue = 214,
    kMixerImage = 400,
    kMixerValue = 410,
};

// Tabs: 0 sliders, 1 colour area, 2 mixer, 3 palette (ColorTabs).
enum : int { kTabSliders = 0, kTabPicker = 1, kTabMixer = 2, kTabPalette = 3 };

// The open requester; null while closed.
extern HReq* ColorReq;
// The colour area slider's position, 0 ... 255.
extern int sgSliderPickers;
// Top of the tabs' content.
extern int YDEBUT;
// Images of the shown tab, owned by their gadgets; null for a tab not shown.
extern RGBABlock* CPicker;
extern RGBABlock* CSlider;
extern RGBABlock *RSliderBlock, *GSliderBlock, *BSliderBlock, *HSliderBlock, *SSliderBlock, *LSliderBlock;

// Opens the picker on tab ColorTabs, or brings it to the front when open.
void OpenMenuColorPickerEx(int tab);
void OpenMenuColorPicker();
void CloseMenuColorPicker();

// Builds the colour area tab (gadgets 300 ... 302) in req.
void OpenColorPicker(HReq* req);
// Redraws the colour area of the current mode, with its cross marker when asked,
// and the area's value line.
void DrawColorPicker(HReq* req, bool marker);
// The ramps of the red, green, blue, saturation and lightness sliders.
void DrawGradSlider(HReq* req);
// The numbers of the sliders tab and, unless LockColor is raised, its knobs.
void RedrawColorSlider(HReq* req);
// Brings the panel and the main panel's colour boxes in step with the pens.
void UpdateColorPickerColor();
// Modal screen pick into the pen (0 A, 1 B) with the primary button; the
// secondary button picks into a scratch colour. 0 when cancelled (the pen
// then keeps its colour).
int VLPickColor(HReq* req, int id, int pen);
// The white frame around palette case index, then gadget 200 redrawn.
void DrawInvertColor(int index);
// Case index's colour for the case walk: opaque white without a palette,
// case 0 (made current) for a negative index, the edited colour past the cases.
Pixel ReturnColor(int index);

// The requester's message function.
int AIEditColorFonc(HReq* req, int message, void* data);
// Rewrites the value line id (214, 302 or 410): the tab's title and the edited
// colour in RGB or HSL numbers.
void DisplayColorValue(HReq* req, int id);
// The edited pen (A or B) takes the colour, without notice.
void StoreEditedColor(Pixel colour);
