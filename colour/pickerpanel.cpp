/*
 * Builds the colour picker panel, fills the tab in use and keeps pens, sliders, images and value
 * texts in step. Tab builders create buttons and image blocks; UpdateColorPickerColor is the
 * central refresh that recomputes HSL and redraws what the current tab shows. The edited pen is
 * chosen by CurrentColorSel, and LockColor and UpdatePalette are counters that hold back parts of
 * the refresh. Image pointers are global and may be null, so drawing code tests them. Once a block
 * is attached to a button it is no longer freed here, and its pointer is simply dropped with the
 * button.
 */
#include "colour/colourpicker.h"

#include "colour/colourhsl.h"
#include "colour/mixertab.h"
#include "colour/palette.h"
#include "colour/palettetab.h"
#include "colour/pickerhooks.h"
#include "colour/pickerimages.h"
#include "colour/pickerpanelhooks.h"
#include "colour/pickerprefs.h"
#include "colour/pickertabs.h"
#include "core/array.h"
#include "core/localstring.h"
#include "core/warn.h"
#include "core/wstring.h"
#include "platform/headless.h"
#include "platform/pointerstate.h"
#include "platform/textfit.h"
#include "project/himage.h"
#include "raster/invert.h"
#include "raster/rectfill.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aiopenreq.h"
#include "requester/aitextbutton.h"
#include "requester/menulookup.h"
#include "requester/pickcolor.h"
#include "requester/reqpos.h"
#include "requester/reqsyscalls.h"

#include <cstdio>

// Null means the panel is closed; the open, close and refresh functions all branch on it.
HReq* ColorReq = nullptr;
// Position of the colour area's slider, 0 to 255. OpenColorPicker recomputes it from the edited
// colour, and DrawColorPicker paints the area from it.
int sgSliderPickers = 128;
// Vertical origin of the tab contents: rows and frames are placed relative to it.
int YDEBUT = 32;
RGBABlock* CPicker = nullptr;
RGBABlock* CSlider = nullptr;
RGBABlock *RSliderBlock = nullptr, *GSliderBlock = nullptr, *BSliderBlock = nullptr, *HSliderBlock = nullptr,
          *SSliderBlock = nullptr, *LSliderBlock = nullptr;

namespace {

constexpr int kPickerInnerWidth = 185;
constexpr int kPickerInnerHeight = 184;

// One row of the sliders tab: its number field and slider, their texts, its ramp.
struct sSliderRow {
    // The ids lie between 100 and 199, the range RemovePickerGadgets clears for this tab; dy is
    // added to YDEBUT.
    int field, slider, label, fieldHelp, sliderHelp, dy;
    // Points at the global and not at the block, since the block is allocated anew each time the
    // tab is built.
    RGBABlock** ramp;
};

sSliderRow const kSliderRows[6] = {
    {103, 100, 21430, 21440, 21450, 27, &RSliderBlock},  {104, 101, 21431, 21441, 21451, 47, &GSliderBlock},
    {105, 102, 21432, 21442, 21452, 67, &BSliderBlock},  {113, 110, 21433, 21443, 21453, 90, &HSliderBlock},
    {114, 111, 21434, 21444, 21454, 110, &SSliderBlock}, {115, 112, 21435, 21445, 21455, 130, &LSliderBlock},
};

// Names of the colour area's modes 0 ... 5.
int const kPickerModeNames[6] = {21463, 21465, 21464, 21462, 21461, 21460};

// Rows 0 to 2 read the colour passed in, but rows 3 to 5 read the global HSL. CalcHSL must
// therefore have run for that colour first, or the two halves of the tab disagree.
int PickerRowValue(int row, Pixel c)
{
    switch (row) {
    case 0: return int(nPixel::Red(c));
    case 1: return int(nPixel::Green(c));
    case 2: return int(nPixel::Blue(c));
    case 3: return HSL.H;
    case 4: return HSL.S;
    default: return HSL.L;
    }
}

cWString Local(int number)
{
    return cWString(GetLocalString(number), cWString::eDefault);
}

// The sliders, colour area and mixer tabs: no resize corner, the fixed size.
void FixedPickerSize(HReq* req)
{
    AIChangeReqResizeFlag(req, 0);
    AIResizeReq(req, ReqX, ReqY, kPickerInnerWidth, kPickerInnerHeight);
}

void BuildSlidersTab(HReq* req)
{
    if (!req)
        return;
    FixedPickerSize(req);
    Pixel const c = EditedColor();
    for (int i = 0; i < 6; ++i) {
        sSliderRow const& row = kSliderRows[i];
        int const y = YDEBUT + row.dy;
        int const value = PickerRowValue(i, c);
        AIAddTextButton(req, row.field, 20, y, 28, GetLocalString(row.label));
        AISetButtonInfo(req, row.field, GetLocalString(row.fieldHelp));
        // Hue has 360 values, 0 to 359, while the other rows have 256.
        AIAddSlider(req, row.slider, 50, y, 129, 16, i == 3 ? 360 : 256, 1, value, 0, 0, 0, 0);
        AISetButtonInfo(req, row.slider, GetLocalString(row.sliderHelp));
        *row.ramp = AllocBlock(128, 16);
        // A block the button did not take is still ours to free. The null left behind makes later
        // ramp drawing skip this row.
        if (*row.ramp && !AIChangeButtonImage(req, row.slider, *row.ramp, 4)) {
            rgbablock_free(*row.ramp);
            *row.ramp = nullptr;
        }
        AISetTextButtonEx(req, row.field, "%d", value);
    }
    // The hue ramp does not depend on the edited colour, so it is drawn here and left out of
    // DrawGradSlider.
    if (HSliderBlock) {
        DrawHueSliderRamp(HSliderBlock);
        AIRefreshButton(req, 110);
    }
}

void BuildMixerTab(HReq* req)
{
    if (!req)
        return;
    OpenMixerTab(req);
    DisplayColorValue(req, kMixerValue);
}

// The mixer tab's pick: the edited pen takes the colour and everyone is told.
void MixerPick(Pixel colour)
{
    // While LockColor is raised, a refresh caused by this notice leaves the tab images and slider
    // positions alone. It is a counter, so nested locks work.
    ++LockColor;
    nPickerHooks::ToolDry(1);
    --LockColor;
    StoreEditedColor(colour);
    // Sets pen A to its own value: the colour does not change apart from becoming opaque, but the
    // notices go out even when pen B was the one edited.
    nPickerHooks::SetAPen(nPickerHooks::APen());
    CalcHSL();
}

// While the colour pick runs: the pen it picks into, the scratch colour of the
// secondary button and the running colours of the Control mix.
struct sPickerPick {
    // 0 picks into pen A, any other value into pen B.
    int pen;
    Pixel first, second;
    // Row 0 belongs to the primary button and row 1 to the secondary, each as red, green and blue.
    // They are doubles so that small mixing steps add up instead of being cut off.
    double run[2][3];
};

void SetRunning(double* run, Pixel c)
{
    run[0] = nPixel::Red(c);
    run[1] = nPixel::Green(c);
    run[2] = nPixel::Blue(c);
}

Pixel MixRunning(double* run, Pixel c, double m)
{
    unsigned const channel[3] = {nPixel::Red(c), nPixel::Green(c), nPixel::Blue(c)};
    // Moves each channel the fraction m towards the new colour. From 250 towards 255 with m = 0.01
    // the running value becomes 250.05: the returned byte is still 250, but the next step
    // continues from 250.05.
    for (int k = 0; k < 3; ++k)
        run[k] = (1 - m) * run[k] + m * channel[k];
    return nPixel::Make(255, unsigned(run[0]), unsigned(run[1]), unsigned(run[2]));
}

void StorePen(int pen, Pixel colour)
{
    if (pen)
        nPickerHooks::StoreBPen(colour);
    else
        nPickerHooks::StoreAPen(colour);
}

// One pointer step of the pick; the buttons and Control come from the pointer state.
int PickerPickStep(void* data, Pixel colour, int state)
{
    auto* pick = static_cast<sPickerPick*>(data);
    // Headless, a pick with no input left to run takes its default: cancelled.
    if (state == 0 && PlatformHeadless() && !HeadlessInputPending())
        return 0;
    // With both buttons down the secondary wins in a plain pick, and the primary wins while
    // Control is held.
    bool const primary = BoutonG != 0, secondary = BoutonD != 0;
    if (!ctrl) {
        // The secondary button changes only the scratch colour, never a pen. A plain pick also
        // restarts that button's running colour, so a following Control mix begins from the colour
        // just picked.
        if (secondary) {
            pick->second = colour;
            SetRunning(pick->run[1], colour);
        } else if (primary) {
            pick->first = colour;
            SetRunning(pick->run[0], colour);
            StorePen(pick->pen, colour);
        }
    } else {
        cPointDeviceChannel const& pressure = HImage.device.Channels[cPointDevice::Pressure];
        // Without a pressure channel each step mixes in one hundredth of the colour under the
        // pointer.
        double const m = pressure.Present ? pressure.Value / 10 : 0.01;
        if (primary) {
            colour = pick->first = MixRunning(pick->run[0], colour, m);
            StorePen(pick->pen, colour);
        } else if (secondary) {
            colour = pick->second = MixRunning(pick->run[1], colour, m);
        }
    }
    CalcHSL();
    // Setting pen A to its own value sends the notices for this step, whichever pen was stored.
    nPickerHooks::SetAPen(nPickerHooks::APen());
    nPickerPanelHooks::UpdateCoordButton(HImage.device.X, HImage.device.Y, 1, colour);
    return 1;
}

} // namespace

// The frame leaves 2 pixels around the pen's box: A is at 6, 32 with size 108 by 20, so its frame
// is at 4, 30 with size 112 by 24.
void AddPenFrame(HReq* req)
{
    if (CurrentColorSel == 0)
        AIAddFrame(req, kPickerFrame, 4, YDEBUT - 2, 112, 24, nullptr, 1);
    else if (CurrentColorSel == 1)
        AIAddFrame(req, kPickerFrame, 119, YDEBUT - 2, 62, 24, nullptr, 1);
}

// Removes the buttons with ids first to first + 99 that exist, then clears the image pointers of
// that tab. Skipping the second part would leave the drawing functions writing to blocks whose
// buttons are gone.
void RemovePickerGadgets(HReq* req, int first)
{
    for (int id = first; id < first + 100; ++id)
        if (ChercheBoutonReq(req, id))
            AIRemoveButton(req, id);
    switch (first) {
    case 100:
        for (sSliderRow const& row : kSliderRows)
            *row.ramp = nullptr;
        break;
    case 200: BPalette = nullptr; break;
    case 300: CPicker = CSlider = nullptr; break;
    default: break;
    }
}

// Clears the pointers of every tab at once, without removing buttons or freeing blocks.
void ForgetPickerImages()
{
    for (sSliderRow const& row : kSliderRows)
        *row.ramp = nullptr;
    BPalette = CPicker = CSlider = nullptr;
}

void StoreEditedColor(Pixel colour)
{
    StorePen(CurrentColorSel, colour);
}

void OpenMenuColorPickerEx(int)
{
    if (ColorReq) {
        AIReqToFront(ColorReq, 1);
        return;
    }
    HReq* req = AIOpenReq(kPickerInnerWidth, kPickerInnerHeight, ReqX, ReqY, 0, GetLocalString(21400), AIEditColorFonc);
    if (!req)
        return;
    // The mixer tab reports picks and value changes through this host, so it is set before a tab
    // is selected.
    sMixerTabHost host;
    host.pickColour = MixerPick;
    host.displayValue = DisplayColorValue;
    SetMixerTabHost(host);
    cArray<cWString> titles;
    for (int i = 0; i < 4; ++i)
        titles.Append(Local(21410 + i));
    AIAddTabs(req, kPickerTabs, 5, 2, 177, 20, 0, titles);
    AISetButtonInfo(req, kPickerTabs, GetLocalString(21420));
    AIAddHSeparator(req, kPickerSeparator, 1, 23, 183, nullptr);
    // Must match the fixed 32 of the two pen boxes below, as AddPenFrame works from YDEBUT.
    YDEBUT = 32;
    AddPenFrame(req);
    AIAddStatButton(req, kPickerABox, 6, 32, 108, 20, nullptr);
    AISetButtonColor(req, kPickerABox, nPickerHooks::APen(), 4);
    AISetButtonInfoEx(req, kPickerABox, GetLocalString(21421), "PicColor");
    AIAddStatButton(req, kPickerBBox, 121, 32, 58, 20, nullptr);
    AISetButtonColor(req, kPickerBBox, nPickerHooks::BPen(), 4);
    AISetButtonInfoEx(req, kPickerBBox, GetLocalString(21422), "PicBColor");
    AIChangeTabs(req, kPickerTabs, ColorTabs);
    // Keeps this first refresh from searching the palette and redrawing the palette tab.
    ++UpdatePalette;
    UpdateColorPickerColor();
    --UpdatePalette;
}

void OpenMenuColorPicker()
{
    OpenMenuColorPickerEx(ColorTabs);
}

void CloseMenuColorPicker()
{
    if (ColorReq)
        AICloseReq(ColorReq);
}

void OpenColorPicker(HReq* req)
{
    if (!req)
        return;
    // Comes first, because the slider below is created with this position and the area is later
    // painted from it.
    sgSliderPickers = PickerSliderPosition(CurrentColorPicker, HSL, EditedColor(), sgSliderPickers);
    FixedPickerSize(req);
    AIAddInvertButton(req, kPickerArea, 5, YDEBUT + 27, 154, 100, nullptr);
    AISetButtonInfo(req, kPickerArea, GetLocalString(21540));
    CPicker = AllocBlock(151, 97);
    if (CPicker && !AIChangeButtonImage(req, kPickerArea, CPicker, 4)) {
        rgbablock_free(CPicker);
        CPicker = nullptr;
    }
    AIAddSlider(req, kPickerSlider, 164, YDEBUT + 27, 16, 100, 0, 0, 0, 256, 1, sgSliderPickers, 0);
    AISetButtonInfo(req, kPickerSlider, GetLocalString(21541));
    CSlider = AllocBlock(16, 97);
    // Gives up on the slider image and the value line if either block is lacking. The slider block
    // is not attached yet and is freed here, while an area block already on its button stays
    // there.
    if (!CPicker || !CSlider) {
        rgbablock_free(CSlider);
        CSlider = nullptr;
        HWarn(GetLocalString(1000));
        return;
    }
    // The ramp depends on the mode alone, so drawing it once per build is enough. The colour area
    // follows the slider and is painted by DrawColorPicker.
    DrawPickerSliderRamp(CSlider, CurrentColorPicker);
    if (!AIChangeButtonImage(req, kPickerSlider, CSlider, 4)) {
        rgbablock_free(CSlider);
        CSlider = nullptr;
    }
    AIAddInvertButton(req, kPickerValue, 5, YDEBUT + 130, 175, 16, nullptr);
    AISetButtonInfo(req, kPickerValue, GetLocalString(21542));
}

void BuildPickerTab(HReq* req, int tab)
{
    switch (tab) {
    case kTabSliders: BuildSlidersTab(req); break;
    case kTabPicker: OpenColorPicker(req); break;
    case kTabMixer: BuildMixerTab(req); break;
    case kTabPalette: OpenColorPalette(req); break;
    default: break;
    }
}

void DrawColorPicker(HReq* req, bool marker)
{
    if (!CPicker)
        return;
    int mx = -10, my = -10;
    // Repaints the whole area, which also wipes the previous marker before a new one is inverted
    // into it.
    DrawPickerArea(CPicker, CurrentColorPicker, sgSliderPickers, HSL, EditedColor(), &mx, &my);
    if (marker) {
        // A cross reaching 3 pixels each way. The default place of -10 puts it at -13 to -7,
        // wholly outside the block.
        HSelectBlock(CPicker, mx - 3, my, mx + 3, my);
        HSelectBlock(CPicker, mx, my - 3, mx, my + 3);
    }
    AIRefreshButton(req, kPickerArea);
    DisplayColorValue(ColorReq, kPickerValue);
}

void DrawGradSlider(HReq* req)
{
    if (ColorTabs != kTabSliders || !req)
        return;
    Pixel const c = EditedColor();
    // The order follows the channel numbers of DrawChannelSliderRamp, where 3 is saturation and 4
    // is lightness. Null ramps are skipped there.
    RGBABlock* const ramps[5] = {RSliderBlock, GSliderBlock, BSliderBlock, SSliderBlock, LSliderBlock};
    for (int channel = 0; channel < 5; ++channel)
        DrawChannelSliderRamp(ramps[channel], channel, HSL, c);
}

void RedrawColorSlider(HReq* req)
{
    if (!req)
        return;
    Pixel const c = EditedColor();
    for (int i = 0; i < 6; ++i) {
        sSliderRow const& row = kSliderRows[i];
        int const value = PickerRowValue(i, c);
        AISetTextButtonEx(req, row.field, "%d", value);
        // Under LockColor the number fields still follow the colour but the sliders are not moved.
        if (!LockColor)
            AIChangeSlider(req, row.slider, i == 3 ? 360 : 256, 1, value, 0, 0, 0);
    }
}

void UpdateColorPickerColor()
{
    if (!ColorReq) {
        nPickerPanelHooks::DrawMainColor();
        return;
    }
    AISetButtonColor(ColorReq, kPickerABox, nPickerHooks::APen(), 4);
    AISetButtonColor(ColorReq, kPickerBBox, nPickerHooks::BPen(), 4);
    // Has to precede the value texts, area and sliders below, which read HSL.
    CalcHSL();
    if (ColorTabs == kTabPalette)
        DisplayColorValue(ColorReq, kPaletteValue);
    else if (ColorTabs == kTabMixer)
        DisplayColorValue(ColorReq, kMixerValue);
    if (!LockColor) {
        if (ColorTabs == kTabSliders) {
            DrawGradSlider(ColorReq);
        } else if (ColorTabs == kTabPalette) {
            // Needs a current palette, and UpdatePalette suppresses the search when raised.
            if (!UpdatePalette && Current) {
                SearchAColorInPalette();
                RedrawPaletteTab();
            }
        } else if (ColorTabs == kTabPicker) {
            DrawColorPicker(ColorReq, true);
        }
    }
    // Stands outside the lock test so that the numbers stay current. In the unlocked case it also
    // runs after the ramps have been redrawn.
    if (ColorTabs == kTabSliders)
        RedrawColorSlider(ColorReq);
    nPickerPanelHooks::DrawMainColor();
}

int VLPickColor(HReq*, int, int pen)
{
    Pixel const saved = pen ? nPickerHooks::BPen() : nPickerHooks::APen();
    // The primary mix starts from the pen's present colour, the secondary mix from black.
    sPickerPick pick{pen, saved, 0, {}};
    SetRunning(pick.run[0], saved);
    SetRunning(pick.run[1], 0);
    int const result = AIPickColor(PickerPickStep, &pick);
    // Each step has already written to the pen, so a cancelled pick has to put the old colour
    // back.
    if (!result)
        StorePen(pen, saved);
    UpdateColorPickerColor();
    return result;
}

void DrawInvertColor(int index)
{
    if (!BPalette || !Current || index < 0 || index >= nLimits::kPaletteColours)
        return;
    // Cells are 9 pixels apart, 16 to a row, and sgCurrentPalColor scrolls by 9 pixels for every
    // 16 colours. Index 35 with a scroll of 16 gives x = 3 * 9 = 27 and y = 2 * 9 - 9 = 9.
    int const x = (index % 16) * 9;
    int const y = (index / 16) * 9 - (sgCurrentPalColor * 9) / 16;
    // The white rectangle is one pixel larger on each side than the colour drawn over it, which
    // leaves a white frame.
    HRectBlock(BPalette, x, y - 1, x + 9, y + 8, nPixel::Make(255, 255, 255, 255));
    HRectBlock(BPalette, x + 1, y, x + 8, y + 7, Current->Col[index]);
    AIRefreshButton(ColorReq, kPaletteCases);
}

Pixel ReturnColor(int index)
{
    if (!Current)
        return nPixel::Make(255, 255, 255, 255);
    // A negative index also has a side effect: it resets the palette's current case to the first
    // one.
    if (index < 0) {
        Current->CurrentCase = 0;
        return Current->Col[0];
    }
    // Past the last used colour the edited colour is returned, not an unused entry.
    return index < Current->NumColor ? Current->Col[index] : EditedColor();
}

void DisplayColorValue(HReq* req, int id)
{
    if (!req || (CurrentColorMode != 0 && CurrentColorMode != 1))
        return;
    cWString title(L"Default");
    // The range test guards the index into kPickerModeNames.
    if (ColorTabs == kTabPicker && CurrentColorPicker >= 0 && CurrentColorPicker <= 5)
        title = Local(kPickerModeNames[CurrentColorPicker]);
    else if (ColorTabs == kTabMixer)
        title = cWString(MixerTabTitle(), cWString::eDefault);
    else if (ColorTabs == kTabPalette && Current)
        title = cWString(Current->Name, cWString::eDefault);
    // Shortened before the numbers are appended, so a long palette name cannot cut into the
    // values.
    title = FitText(title, 62);
    Pixel const c = EditedColor();
    int const rgb = CurrentColorMode == 0;
    int const values[3] = {rgb ? int(nPixel::Red(c)) : HSL.H, rgb ? int(nPixel::Green(c)) : HSL.S,
                           rgb ? int(nPixel::Blue(c)) : HSL.L};
    cWString text = title;
    for (int k = 0; k < 3; ++k) {
        char number[16];
        std::snprintf(number, sizeof number, ":%03d", values[k]);
        text += L" ";
        // Uses the same label numbers as the slider rows, starting at red or at hue. A value of 7
        // appears as the label followed by :007.
        text += Local((rgb ? 21430 : 21433) + k);
        text += cWString(number, cWString::eDefault);
    }
    AISetButtonName(req, id, 1, text);
}
