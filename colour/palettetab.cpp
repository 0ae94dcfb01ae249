#include "colour/palettetab.h"

#include "colour/colourhsl.h"
#include "colour/colourpicker.h"
#include "colour/palette.h"
#include "colour/pickerhooks.h"
#include "colour/pickerprefs.h"
#include "core/localstring.h"
#include "core/vllist.h"
#include "core/warn.h"
#include "raster/rectfill.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"
#include "requester/aipopup.h"
#include "requester/drawhelpers.h"
#include "requester/iconsheet.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "requester/reqpos.h"
#include "requester/reqsyscalls.h"
#include "requester/textrequest.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

RGBABlock* BPalette = nullptr;
int PalHeight = 98, sgNumPalHeight = 11, sgCurrentPalColor = 0;

namespace {

constexpr Pixel kCaseBackground = nPixel::Make(255, 64, 64, 64);
// A stored height beyond these is damaged: the tab keeps to them.
constexpr int kPaletteMinHeight = 184, kPaletteMaxHeight = 4096;
// Cases a palette may reach by a hand-made append or insert.
constexpr int kHandCases = nLimits::kPaletteColours - 1;

bool TabShown()
{
    return ColorReq && ColorTabs == kTabPalette && BPalette;
}

void PaletteLockedDry()
{
    ++LockColor;
    nPickerHooks::ToolDry(1);
    --LockColor;
}

void PaletteAnnounce()
{
    nPickerHooks::SetAPen(nPickerHooks::APen());
}

// The case under a point of the cases image; may lie past the last case.
int CaseUnder(double x, double y)
{
    int const column = std::clamp(int(x / 9), 0, 15);
    int const row = int(y / 9);
    return std::max(0, sgCurrentPalColor + 16 * row + column);
}

// The framing rule: the current case framed when it can show.
void FrameCurrentCase()
{
    if (!Current)
        return;
    int const k = Current->CurrentCase;
    if (k >= 0 && (CurrentColorSel == 1 || (k < Current->NumColor && k >= sgCurrentPalColor)))
        DrawInvertColor(k);
}

// With the A pen edited the pressed case becomes current.
void FollowAPen(int index)
{
    if (CurrentColorSel != 0 || !Current)
        return;
    Current->CurrentCase = index;
    RedrawPaletteTab();
}

void SearchAndRedraw()
{
    SearchAColorInPalette();
    RedrawPaletteTab();
}

// The edited pen takes a case's colour and everyone is told.
void TakeCase(int index)
{
    StoreEditedColor(ReturnColorCP(index));
    PaletteAnnounce();
    CalcHSL();
}

bool AppendCase(Pixel colour)
{
    if (Current->NumColor >= kHandCases) {
        HWarn(GetLocalString(21503));
        return false;
    }
    Current->Col[Current->NumColor] = colour;
    return Current->NumColor.Set(Current->NumColor + 1);
}

void InsertCase(int index, Pixel colour)
{
    if (Current->NumColor >= kHandCases) {
        HWarn(GetLocalString(21503));
        return;
    }
    std::memmove(Current->Col + index + 1, Current->Col + index,
                 sizeof(Pixel) * std::size_t(Current->NumColor - index));
    Current->Col[index] = colour;
    (void)Current->NumColor.Set(Current->NumColor + 1); // below the bound, as checked
}

void DeleteCase(int index)
{
    if (Current->NumColor <= 1) {
        HWarn(GetLocalString(21504));
        return;
    }
    std::memmove(Current->Col + index, Current->Col + index + 1,
                 sizeof(Pixel) * std::size_t(Current->NumColor - index - 1));
    (void)Current->NumColor.Set(Current->NumColor - 1); // at least 1, as checked
}

void PaletteMenu(HReq* req, int index);

int PressCases(HReq* req, AIGadgetMsg const* g)
{
    if (g->buttons == 2) {
        PaletteMenu(req, CaseUnder(g->x, g->y));
        return 1;
    }
    if (g->buttons != 1)
        return 1;
    PaletteLockedDry();
    int const index = CaseUnder(g->x, g->y);
    if (index >= Current->NumColor) {
        AppendCase(EditedColor());
        DrawPaletteCP();
        PaletteSliderRange(req);
        Current->CurrentCase = Current->NumColor - 1;
        RedrawPaletteTab();
        return 0;
    }
    if (g->qualifiers & 2) {
        DeleteCase(index);
        PaletteSliderRange(req);
        DrawPaletteCP();
    } else if (g->qualifiers & 1) {
        SetColorCase(index, EditedColor());
        PaletteSliderRange(req);
        DrawPaletteCP();
    } else if (g->qualifiers & 4) {
        InsertCase(index, EditedColor());
        PaletteSliderRange(req);
        DrawPaletteCP();
    } else {
        TakeCase(index);
    }
    DisplayColorValue(req, kPaletteValue);
    FollowAPen(index);
    return 1;
}

void DragCases(HReq* req, AIGadgetMsg const* g)
{
    int const index = CaseUnder(g->x, g->y);
    if (index >= Current->NumColor || g->buttons != 1)
        return;
    PaletteLockedDry();
    TakeCase(index);
    DisplayColorValue(req, kPaletteValue);
    FollowAPen(index);
}

void ScrollTo(HReq* req, int first)
{
    sgCurrentPalColor = first;
    PaletteSliderRange(req);
    RedrawPaletteTab();
}

ColorPalette* PaletteAt(int position)
{
    VLListEntry* e = PalList.mFirst;
    for (int i = 0; e && i < position; ++i)
        e = e->mNext;
    return reinterpret_cast<ColorPalette*>(e);
}

int PositionOf(ColorPalette const* palette)
{
    int i = 0;
    for (VLListEntry* e = PalList.mFirst; e; e = e->mNext, ++i)
        if (reinterpret_cast<ColorPalette*>(e) == palette)
            return i;
    return 0;
}

// Cases between the current case and index take a straight run of colours.
void BlendCases(int index)
{
    int const k = Current->CurrentCase;
    if (k < 0) {
        TakeCase(-1);
        FollowAPen(index);
        return;
    }
    if (index == k) {
        SetColorCase(index, EditedColor());
    } else if (k < Current->NumColor) {
        int const lo = std::min(index, k), hi = std::max(index, k);
        Pixel const a = Current->Col[lo], b = Current->Col[hi];
        double const n = hi - lo + 1;
        auto mix = [&](unsigned ca, unsigned cb, int j) { return unsigned(int(ca + (j - lo) * (double(cb) - ca) / n)); };
        for (int j = lo + 1; j < hi; ++j)
            Current->Col[j] = nPixel::Make(255, mix(nPixel::Red(a), nPixel::Red(b), j),
                                           mix(nPixel::Green(a), nPixel::Green(b), j),
                                           mix(nPixel::Blue(a), nPixel::Blue(b), j));
    }
    Current->CurrentCase = index;
    RedrawPaletteTab();
    TakeCase(index);
    FollowAPen(index);
}

void ExchangeCase(int index)
{
    Pixel const c = EditedColor(), t = Current->Col[index];
    int const k = Current->CurrentCase;
    if (k >= 0 && k < Current->NumColor)
        Current->Col[k] = t;
    Current->Col[index] = c;
    StoreEditedColor(t);
    nPickerHooks::SetAPen(c);
    Current->CurrentCase = index;
    RedrawPaletteTab();
}

// A new palette of one case holding the edited colour, named by the user.
void NewPalette()
{
    char name[512] = {};
    if (HTextRequest(GetLocalString(21494), name, sizeof name) != 0)
        return;
    if (ColorPalette* p = NewColorPalette(name)) {
        (void)p->NumColor.Set(1); // within the bound
        p->Col[0] = EditedColor();
        Current = p;
    }
}

void CopyPalette()
{
    ColorPalette* source = Current;
    ColorPalette* p = NewColorPalette(nullptr);
    if (!p)
        return;
    VLListEntry const links = p->links;
    std::memcpy(p, source, sizeof *p);
    p->links = links;
    char const* prefix = GetLocalString(21495);
    if (strncasecmp(source->Name, prefix, std::strlen(prefix)) != 0) {
        // Cut to the name's room.
        std::string const joined = std::string(prefix) + " " + source->Name;
        SetPaletteName(p, joined.c_str());
    }
    Current = p;
}

// Deletes the current palette; the last one gives way to a palette of the
// reference colours, and stays when that cannot be made.
void DeletePalette()
{
    ColorPalette* gone = Current;
    if (PalList.mFirst == PalList.mLast) {
        ColorPalette* p = NewColorPalette(nullptr);
        if (!p)
            return;
        (void)p->NumColor.Set(256); // within the bound
        std::copy_n(RefPalette, 256, p->Col);
    }
    FreeColorPalette(gone);
    Current = reinterpret_cast<ColorPalette*>(PalList.mFirst);
}

void PaletteMenu(HReq* req, int index)
{
    PopTool pop;
    int const current = PositionOf(Current);
    int i = 0;
    for (VLListEntry* e = PalList.mFirst; e; e = e->mNext, ++i) {
        auto const* p = reinterpret_cast<ColorPalette const*>(e);
        pop.AddLine(p->Name[0] ? p->Name : GetLocalString(21480), 10000 + i,
                    kPopNotPath | (p == Current ? kPopChecked : 0), nullptr);
    }
    pop.AddSeparator();
    bool const isCase = index < Current->NumColor;
    if (isCase) {
        for (int id = 900; id <= 903; ++id)
            pop.AddLine(GetLocalString(21482 + id - 900), id, 0, nullptr);
        pop.AddSeparator();
    } else if (Current->NumColor <= nLimits::kPaletteColours) {
        pop.AddLine(GetLocalString(21481), 904, 0, nullptr);
        pop.AddSeparator();
    }
    for (int id = 1000; id <= 1003; ++id)
        pop.AddLine(GetLocalString(21486 + id - 1000), id, 0, nullptr);
    pop.AddSeparator();
    pop.PushPath(GetLocalString(21490));
    pop.AddLine(GetLocalString(21491), 2000, 0, nullptr);
    pop.AddLine(GetLocalString(21492), 2001, 0, nullptr);
    pop.AddSeparator();
    pop.AddLine(GetLocalString(21493), 2002, 0, nullptr);
    pop.PopPath();
    PaletteMenuCommand(req, AIOpenPopup(pop.GetPop(), current), index);
}

} // namespace

void PaletteMenuCommand(HReq* req, int answer, int index)
{
    if (!Current)
        return;
    bool const isCase = index >= 0 && index < Current->NumColor;
    if (answer >= 10000) {
        ColorPalette* p = PaletteAt(answer - 10000);
        if (!p)
            return;
        Current = p;
        sgCurrentPalColor = 0;
        PaletteSliderRange(req);
        SearchAndRedraw();
    } else if (answer >= 900 && answer <= 903 && isCase) {
        switch (answer) {
        case 900:
            SetColorCase(index, EditedColor());
            if (CurrentColorSel == 0)
                FollowAPen(index);
            else
                DrawPaletteCP();
            break;
        case 901: ExchangeCase(index); break;
        case 902: BlendCases(index); break;
        default:
            DeleteCase(index);
            PaletteSliderRange(req);
            FollowAPen(index);
            break;
        }
    } else if (answer == 904 && !isCase) {
        AppendCase(EditedColor());
        PaletteSliderRange(req);
        Current->CurrentCase = Current->NumColor - 1;
        RedrawPaletteTab();
    } else if (answer == 1000 || answer == 1003 || answer == 2001) {
        if (answer == 1000)
            NewPalette();
        else if (answer == 1003)
            DeletePalette();
        else
            (void)SaveColorPalette(nullptr); // a failure is said by the save
        sgCurrentPalColor = 0;
        PaletteSliderRange(req);
        DrawPaletteCP();
    } else if (answer == 1001) {
        CopyPalette();
    } else if (answer == 1002) {
        char name[sizeof Current->Name];
        std::memcpy(name, Current->Name, sizeof name);
        if (HTextRequest(GetLocalString(21494), name, sizeof name) != 0)
            return;
        SetPaletteName(Current, name);
    } else if (answer == 2000 || answer == 2002) {
        if (answer == 2000) {
            (void)LoadColorPalette(nullptr); // a refusal is said by the load
        } else {
            FreeAllPalettes();
            FillDefaultPaletteGlobal();
        }
        sgCurrentPalColor = 0;
        PaletteSliderRange(req);
        SearchAndRedraw();
    } else {
        return;
    }
    DisplayColorValue(req, kPaletteValue);
}

void OpenColorPalette(HReq* req)
{
    if (!req)
        return;
    Height = std::clamp(Height, kPaletteMinHeight, kPaletteMaxHeight);
    AIChangeReqResizeFlag(req, 1);
    AIResizeReq(req, ReqX, ReqY, 185, Height);
    PalHeight = Height - 86;
    sgNumPalHeight = (Height - 88) / 8 - 1;
    sgCurrentPalColor = 0;
    int const y0 = YDEBUT + 27;
    AIAddInvertButton(req, kPaletteCases, 8, y0, 148, Height - 83, nullptr);
    AISetButtonInfo(req, kPaletteCases, GetLocalString(21470));
    BPalette = AllocBlock(145, PalHeight);
    if (BPalette && !AIChangeButtonImage(req, kPaletteCases, BPalette, 4)) {
        rgbablock_free(BPalette);
        BPalette = nullptr;
    }
    AIAddSlider(req, kPaletteScroll, 160, y0, 16, PalHeight - 30, 0, 0, 0, 0, 0, 0, 2);
    AIAddDragButton(req, kPaletteUp, 160, y0 + PalHeight - 29, 16, 0, nullptr);
    if (RGBABlock* up = GetBlockFromMenuImage(&ImageHaut); up && !AIChangeButtonImage(req, kPaletteUp, up, 0))
        rgbablock_free(up);
    AISetRepeatMode(req, kPaletteUp, 1);
    AIAddDragButton(req, kPaletteDown, 160, y0 + PalHeight - 13, 16, 0, nullptr);
    if (RGBABlock* down = GetBlockFromMenuImage(&ImageBas); down && !AIChangeButtonImage(req, kPaletteDown, down, 0))
        rgbablock_free(down);
    AISetRepeatMode(req, kPaletteDown, 1);
    AIAddInvertButton(req, kPaletteValue, 5, y0 + PalHeight + 6, 175, 0, nullptr);
    AISetButtonInfo(req, kPaletteValue, GetLocalString(21472));
    SearchAndRedraw();
    PaletteSliderRange(req);
}

void DrawPaletteCP()
{
    if (!TabShown())
        return;
    BPalette->Fill(kCaseBackground);
    for (int r = 0; r < sgNumPalHeight; ++r)
        for (int c = 0; c < 16; ++c) {
            int const i = sgCurrentPalColor + 16 * r + c;
            Pixel const colour = Current && i < Current->NumColor ? Current->Col[i] : kCaseBackground;
            HRectBlock(BPalette, 9 * c + 1, 9 * r, 9 * c + 8, 9 * r + 7, colour);
        }
    AIRefreshButton(ColorReq, kPaletteCases);
}

void PaletteSliderRange(HReq* req)
{
    int const cases = Current ? Current->NumColor : 0;
    int const rows = std::max(1, int(std::ceil((cases + 2) * 0.0625)));
    AIChangeSlider(req, kPaletteScroll, 0, 0, 0, rows, sgNumPalHeight, sgCurrentPalColor / 16);
}

void RedrawPaletteTab()
{
    if (!TabShown())
        return;
    DrawPaletteCP();
    FrameCurrentCase();
}

int PaletteTabMessage(HReq* req, int message, void* data)
{
    if (!data || !Current)
        return 1;
    if (message == kAIMsgSliderMove || message == kAIMsgSliderRelease) {
        auto const* s = static_cast<AISliderMsg const*>(data);
        if (s->id == kPaletteScroll)
            ScrollTo(req, std::max(0, s->posY) * 16);
        return 1;
    }
    auto const* g = static_cast<AIGadgetMsg const*>(data);
    if (g->id == kPaletteCases && (message == kAIMsgGadgetDown || message == kAIMsgGadgetTrack)) {
        // The announces below leave the palette to this handler.
        UpdatePalette = 1;
        int answer = 1;
        if (message == kAIMsgGadgetDown)
            answer = PressCases(req, g);
        else
            DragCases(req, g);
        UpdatePalette = 0;
        return answer;
    }
    if (message != kAIMsgGadgetDown)
        return 1;
    if (g->id == kPaletteUp)
        ScrollTo(req, std::max(0, sgCurrentPalColor - 16));
    else if (g->id == kPaletteDown && Current->NumColor - sgCurrentPalColor + 2 > 16 * sgNumPalHeight)
        ScrollTo(req, sgCurrentPalColor + 16);
    return 1;
}
