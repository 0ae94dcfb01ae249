// The colour picker's message function: the frame, the sliders tab, the
// colour area tab, tab changes and resizing; the palette tab's gadgets go to
// the palette tab.
#include "colour/colourhsl.h"
#include "colour/colourpicker.h"
#include "colour/mixertab.h"
#include "colour/palettetab.h"
#include "colour/pickerhooks.h"
#include "colour/pickerpanelhooks.h"
#include "colour/pickerprefs.h"
#include "colour/pickertabs.h"
#include "core/localstring.h"
#include "core/wstring.h"
#include "raster/rgbablock.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"
#include "requester/aipopup.h"
#include "requester/aitextbutton.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "requester/reqpos.h"
#include "requester/textfilters.h"

#include <algorithm>
#include <cstdint>

namespace {

// Message 217 as the screen pick sends it: the gadget, the colour found (the
// panel may replace it) and the point relative to the gadget.
struct sPickerColourAt {
    std::int32_t id;
    Pixel colour;
    std::int32_t x, y;
};

// Tells the tools of a coming pen change without redrawing the picker's images.
void PickerLockedDry()
{
    ++LockColor;
    nPickerHooks::ToolDry(1);
    --LockColor;
}

// After a change of the edited pen: the A pen set again, which tells everyone.
// A change made in HSL keeps its HSL values through the notice.
void PickerAnnounce(bool fromHSL)
{
    if (fromHSL)
        ++sgLockHSL;
    nPickerHooks::SetAPen(nPickerHooks::APen());
    if (fromHSL)
        --sgLockHSL;
}

int ChannelShift(int row)
{
    return row == 0 ? nPixel::kRedShift : row == 1 ? nPixel::kGreenShift : nPixel::kBlueShift;
}

Pixel WithChannel(Pixel c, int row, int value)
{
    int const shift = ChannelShift(row);
    return (c & ~(Pixel(0xff) << shift)) | (Pixel(unsigned(value) & 0xffu) << shift);
}

int ChannelOf(Pixel c, int row)
{
    return int((c >> ChannelShift(row)) & 0xffu);
}

int* HSLPart(int row)
{
    return row == 0 ? &HSL.H : row == 1 ? &HSL.S : &HSL.L;
}

void SetBoxes()
{
    if (!ColorReq)
        return;
    AISetButtonColor(ColorReq, kPickerABox, nPickerHooks::APen(), 4);
    AISetButtonColor(ColorReq, kPickerBBox, nPickerHooks::BPen(), 4);
}

// Gadget 20 or 21: another pen becomes the edited one, or the edited pen is
// picked from the screen.
void PressBox(HReq* req, int id)
{
    int const pen = id == kPickerBBox ? 1 : 0;
    if (pen != CurrentColorSel) {
        AIRemoveButton(req, kPickerFrame);
        CurrentColorSel = pen;
        AddPenFrame(req);
        AIRefreshButton(req, kPickerABox);
        AIRefreshButton(req, kPickerBBox);
    } else {
        ++LockColor;
        nPickerPanelHooks::ClearToolPreview();
        VLPickColor(req, id, pen);
        --LockColor;
    }
    PickerLockedDry();
    CalcHSL();
    PickerAnnounce(false);
}

// Fields 103 ... 105: one channel of the edited pen typed.
int TypedChannel(HReq* req, int row, int id)
{
    int const value = AIGetTextButton(req, id).ToInt();
    Pixel const c = EditedColor();
    if (value == ChannelOf(c, row))
        return 0;
    PickerLockedDry();
    StoreEditedColor(WithChannel(c, row, std::clamp(value, 0, 255)));
    CalcHSL();
    PickerAnnounce(false);
    return 1;
}

// Fields 113 ... 115: hue, saturation or lightness typed.
int TypedHSL(HReq* req, int row, int id)
{
    int const value = std::clamp(AIGetTextButton(req, id).ToInt(), 0, row == 0 ? 359 : 255);
    if (value == *HSLPart(row))
        return 0;
    PickerLockedDry();
    *HSLPart(row) = value;
    CalcRGB();
    PickerAnnounce(true);
    return 1;
}

void MovedSlider(HReq* req, AISliderMsg const* s)
{
    if (s->id >= 100 && s->id <= 102) {
        int const row = s->id - 100;
        PickerLockedDry();
        StoreEditedColor(WithChannel(EditedColor(), row, std::clamp(s->posX, 0, 255)));
        CalcHSL();
        DrawGradSlider(req);
        RedrawColorSlider(req);
        SetBoxes();
        PickerLockedDry();
    } else if (s->id >= 110 && s->id <= 112) {
        int const row = s->id - 110;
        ++sgLockHSL;
        PickerLockedDry();
        *HSLPart(row) = std::clamp(s->posX, 0, row == 0 ? 359 : 255);
        CalcRGB();
        DrawGradSlider(req);
        RedrawColorSlider(req);
        SetBoxes();
        PickerLockedDry();
        --sgLockHSL;
    } else if (s->id == kPickerSlider) {
        PickerLockedDry();
        sgSliderPickers = std::clamp(s->posY, 0, 255);
        DrawColorPicker(req, true);
    }
}

// A press (with the slider's quantity) or a drag (without it) at (x, y) of the
// colour area.
void AreaPick(HReq* req, int x, int y, bool press)
{
    int const w = CPicker->width, h = CPicker->height;
    int const p = sgSliderPickers;
    switch (CurrentColorPicker) {
    case 0:
        if (press)
            HSL.H = p * 359 / 255;
        HSL.S = 255 - x * 255 / (w - 1);
        HSL.L = 255 - y * 255 / (h - 1);
        break;
    case 1:
        HSL.H = x * 359 / (w - 1);
        HSL.S = 255 - y * 255 / (h - 1);
        if (press)
            HSL.L = 255 - p;
        break;
    case 2:
        HSL.H = x * 359 / (w - 1);
        if (press)
            HSL.S = p;
        HSL.L = 255 - y * 255 / (h - 1);
        break;
    case 3:
    case 4:
    case 5:
        DrawColorPicker(req, false);
        if (!CPicker)
            return;
        StoreEditedColor(CPicker->rows[y][x] | 0xffu);
        DrawColorPicker(req, true);
        CalcHSL();
        PickerAnnounce(false);
        return;
    default: return;
    }
    CalcRGB();
    PickerAnnounce(true);
}

// The point of a colour area message, held to the area; false without an area.
bool AreaPoint(AIGadgetMsg const* g, int* x, int* y)
{
    if (!CPicker || CPicker->width < 2 || CPicker->height < 2)
        return false;
    *x = std::clamp(int(g->x), 0, CPicker->width - 1);
    *y = std::clamp(int(g->y), 0, CPicker->height - 1);
    return true;
}

void PickerModeMenu(HReq* req)
{
    static int const names[6] = {21463, 21465, 21464, 21462, 21461, 21460};
    PopTool pop;
    for (int mode = 0; mode < 6; ++mode)
        pop.AddLine(GetLocalString(names[mode]), mode, mode == CurrentColorPicker ? kPopChecked : 0, nullptr);
    int const chosen = AIOpenPopup(pop.GetPop(), std::clamp(CurrentColorPicker, 0, 5));
    if (chosen < 0 || chosen > 5)
        return;
    CurrentColorPicker = chosen;
    RemovePickerGadgets(req, 300);
    OpenColorPicker(req);
    UpdateColorPickerColor();
}

int PressArea(HReq* req, AIGadgetMsg const* g)
{
    int x = 0, y = 0;
    // No area (it could not be made): nothing to read.
    if (!AreaPoint(g, &x, &y))
        return 1;
    PickerLockedDry();
    if (g->buttons == 1) {
        PickerLockedDry();
        AreaPick(req, x, y, true);
    } else if (g->buttons == 2) {
        PickerModeMenu(req);
    }
    return 1;
}

void ChangeTab(HReq* req, int tab)
{
    AIGetReqPos(req, &ReqX, &ReqY);
    // Every tab's gadgets go, the new tab's too when it is chosen again.
    for (int first : {100, 200, 300, 400}) {
        if (first == 400 && tab != kTabMixer)
            CloseMixerTab();
        RemovePickerGadgets(req, first);
    }
    ColorTabs = tab;
    CalcHSL();
    BuildPickerTab(req, tab);
    UpdateColorPickerColor();
}

// The height on the palette tab: whole rows of cases, at least 184.
int SnapPaletteHeight(int h)
{
    double const rows = (h - 86) / 9.0 - 0.49;
    int k = int(rows);
    if (k < rows)
        ++k;
    return std::max(86 + 9 * k, 184);
}

void Resizing(AIReqResizeMsg* r)
{
    if (r->edges & 16) {
        Height = SnapPaletteHeight(r->h);
        r->h = Height;
        r->w = 185;
        r->x = ReqX;
    } else if (r->edges & 8) {
        int const h = SnapPaletteHeight(r->h);
        r->y += r->h - h;
        Height = r->h = h;
        r->w = 185;
        r->x = ReqX;
    } else if (r->edges & 6) {
        r->w = 185;
        r->x = ReqX;
    }
}

} // namespace

int AIEditColorFonc(HReq* req, int message, void* data)
{
    switch (message) {
    case kAIMsgOpened:
        if (req) {
            ColorReq = req;
            nPickerPanelHooks::PaletteToggle(1);
            CalcHSL();
        }
        return 1;
    case kAIMsgAskClose:
        AIGetReqPos(req, &ReqX, &ReqY);
        ColorReq = nullptr;
        ForgetPickerImages();
        nPickerPanelHooks::PaletteToggle(0);
        CloseMixerTab();
        return 1;
    case kAIMsgTakeRect: {
        auto* r = static_cast<AIReqRectMsg*>(data);
        if (!r)
            return 1;
        ReqY = r->y;
        // Only the palette tab has a height of its own.
        if (ColorTabs == kTabPalette) {
            RemovePickerGadgets(req, 200);
            AIResizeReq(req, ReqX, ReqY, 185, Height);
            OpenColorPalette(req);
        } else {
            AIResizeReq(req, ReqX, ReqY, 185, 184);
        }
        return 1;
    }
    case kAIMsgValidateText: {
        auto* t = static_cast<AITextMsg*>(data);
        if (t && ((t->id >= 103 && t->id <= 105) || (t->id >= 113 && t->id <= 115)))
            AITextFilterInteger(t->text);
        return 1;
    }
    case kAIMsgResizing:
        AIGetReqPos(req, &ReqX, &ReqY);
        if (data)
            Resizing(static_cast<AIReqResizeMsg*>(data));
        return 1;
    case kAIMsgDockResized:
        if (auto* r = static_cast<AIReqRectMsg*>(data))
            AIResizeReq(req, r->x, r->y, r->w, r->h);
        return 1;
    case kAIMsgTab: {
        auto* t = static_cast<AIIndexMsg*>(data);
        if (t && t->id == kPickerTabs && t->index >= 0 && t->index <= 3)
            ChangeTab(req, t->index);
        return 1;
    }
    case kAIMsgSliderMove:
    case kAIMsgSliderRelease: {
        auto* s = static_cast<AISliderMsg*>(data);
        if (!s)
            return 1;
        if (s->id == kPaletteScroll)
            return PaletteTabMessage(req, message, data);
        MovedSlider(req, s);
        return 1;
    }
    case kAIMsgColourAt: {
        auto* pick = static_cast<sPickerColourAt*>(data);
        if (!pick || pick->id != kPickerArea || !CPicker)
            return 1;
        DrawColorPicker(req, false);
        if (CPicker) {
            int const x = std::clamp(int(pick->x), 0, CPicker->width - 1);
            int const y = std::clamp(int(pick->y), 0, CPicker->height - 1);
            pick->colour = CPicker->rows[y][x];
        }
        DrawColorPicker(req, true);
        return 1;
    }
    default: break;
    }

    if (message != kAIMsgGadgetDown && message != kAIMsgGadgetUp && message != kAIMsgGadgetTrack)
        return 1;
    auto* g = static_cast<AIGadgetMsg*>(data);
    if (!g)
        return 1;
    if (g->id >= 200 && g->id <= 299 && g->id != kPaletteValue)
        return PaletteTabMessage(req, message, data);
    if (g->id == kMixerImage)
        return MixerTabGadget(req, message, g);
    if (message == kAIMsgGadgetDown) {
        if (g->id == kPickerArea)
            return PressArea(req, g);
        return 1;
    }
    if (message == kAIMsgGadgetTrack) {
        int x = 0, y = 0;
        if (g->id == kPickerArea && g->buttons == 1 && AreaPoint(g, &x, &y))
            AreaPick(req, x, y, false);
        return 1;
    }
    switch (g->id) {
    case kPickerABox:
    case kPickerBBox: PressBox(req, g->id); return 1;
    case 103:
    case 104:
    case 105: return TypedChannel(req, g->id - 103, g->id);
    case 113:
    case 114:
    case 115: return TypedHSL(req, g->id - 113, g->id);
    case kPaletteValue:
    case kPickerValue:
    case kMixerValue:
        if (CurrentColorMode == 0 || CurrentColorMode == 1)
            CurrentColorMode = 1 - CurrentColorMode;
        DisplayColorValue(req, g->id);
        return 1;
    default: return 1;
    }
}
