/*
 * Paints the coordinates panel into two button images, a table of seven text rows and a magnifier.
 * DrawCoordButton fills the colour and position rows and then the magnifier, while the
 * LockCoordButton calls set the highlights and the two measurement rows. The open requester, the
 * images, the last drawn highlights and the redraw flag are shared at file level. OpenMenuCoord
 * creates the panel, and the kAIMsgAskClose branch of AICoordMsg drops the pointers and stores the
 * position that SaveCoordPrefs writes.
 */
#include "tools/coordpanel.h"

#include "core/localstring.h"
#include "core/textnumber.h"
#include "core/wstring.h"
#include "display/displaydata.h"
#include "platform/platformhooks.h"
#include "platform/textdrawing.h"
#include "project/multiproject.h"
#include "raster/field.h"
#include "raster/invert.h"
#include "raster/rectfill.h"
#include "raster/rgbablock.h"
#include "raster/stretch.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aiguicolor.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/reqlist.h"
#include "requester/reqplace.h"
#include "requester/reqpos.h"
#include "requester/reqstoredplace.h"
#include "tools/toolhooks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

constexpr int kW = 185, kH = 105;
constexpr int kText = 10, kMagnifier = 11;
// Seven rows at a step of 14 with a height of 13 end at 6 * 14 + 13 = 97. The magnifier shows 49
// image pixels at twice their size, 98.
constexpr int kTxtW = 70, kTxtH = 97, kImgSize = 98, kTmpSize = 50, kSpan = 49;
constexpr int kRowStep = 14, kRowH = 13, kValueX = 17;
constexpr Pixel kSeparator = nPixel::Make(255, 64, 64, 64);

HReq* CoordReq = nullptr;
RGBABlock* CoordTxt = nullptr;
RGBABlock* CoordImg = nullptr;
RGBABlock* CoordTmp = nullptr;
// The highlight bits last painted; Highlights repaints a label only when its bit differs from
// this.
int LockOn = 0;
// Raised by ClearRedrawCoordFlag and on opening, lowered by DrawCoordButton. While it is 0,
// UpdateCoordButton draws only for a given colour.
int NeedRedrawCoord = 1;
int DockingMode = 2;
int ReqX = 100, ReqY = 100;
char sgRows[7][16] = {};

cAIGUIColor const& Scheme()
{
    return *AIGUIColor();
}

int RowTop(int row)
{
    return row * kRowStep;
}

// A text number of 0 paints the empty cell, which is how Measure blanks a label.
void Label(int row, int text, bool highlighted)
{
    if (!CoordTxt)
        return;
    const int top = RowTop(row);
    HRectBlock(CoordTxt, 0, top, 15, top + kRowH - 1,
               highlighted ? Scheme().mGadgetTextSelectable : Scheme().mGadgetTextBackground);
    if (text)
        HTextClipTrans(CoordTxt, row < 3 ? 4 : 5, top + 1, cWString(GetLocalString(text), cWString::eDefault),
                       Scheme().mGadgetTextInside, 0, top, 15, top + kRowH - 1);
}

void Value(int row, char const* text, Pixel colour)
{
    // The text is stored before the image is checked, so CoordRowText follows the values even when
    // there is no image.
    std::snprintf(sgRows[row], sizeof sgRows[row], "%s", text);
    if (!CoordTxt)
        return;
    const int top = RowTop(row);
    HRectBlock(CoordTxt, kValueX, top, kTxtW - 1, top + kRowH - 1, 0);
    if (!*text)
        return;
    cWString w(text, cWString::eDefault);
    // Right-aligned with a margin of 3: a text 20 pixels wide starts at column 47.
    const int x = kTxtW - 3 - StringLength(w);
    HTextClipTrans(CoordTxt, x, top + 1, w, colour, kValueX, top, kTxtW - 1, top + kRowH - 1);
}

void Measure(int labelA, char const* a, int labelB, char const* b)
{
    Label(5, labelA, false);
    Label(6, labelB, false);
    Value(5, a, Scheme().mGadgetTextInside);
    Value(6, b, Scheme().mGadgetTextInside);
}

void Highlights(int flags)
{
    flags &= 3;
    // Only changed bits repaint. From 2 to 3 the difference is 1, so just the Y label is redrawn.
    if ((LockOn ^ flags) & 2)
        Label(3, 1043, flags & 2);
    if ((LockOn ^ flags) & 1)
        Label(4, 1044, flags & 1);
    LockOn = flags;
}

int Trunc(double v)
{
    // NaN fails to equal itself and gives 0. The clamp matters because converting a double outside
    // the range of int is undefined.
    if (!(v == v))
        return 0;
    return int(std::clamp(v, -2e9, 2e9));
}

nField::eFieldPosition FieldShown(cMultiProject const* p)
{
    if (!p)
        return nField::kFrame;
    // The field is odd when order and current field are the same number, even when one is 1 and
    // the other 2; other values show the whole frame.
    if ((p->mFieldOrder == 1 && p->mCurrentField == 1) || (p->mFieldOrder == 2 && p->mCurrentField == 2))
        return nField::kOddField;
    if ((p->mFieldOrder == 1 && p->mCurrentField == 2) || (p->mFieldOrder == 2 && p->mCurrentField == 1))
        return nField::kEvenField;
    return nField::kFrame;
}

// Shown without premultiplication.
unsigned Straight(unsigned channel, unsigned alpha)
{
    if (alpha == 0)
        return 0;
    if (alpha == 255)
        return channel;
    // Channel 64 at alpha 128 shows 127. The limit holds a channel larger than its alpha to 255.
    return std::min(255u, channel * 255 / alpha);
}

void DrawMagnifier(double x, double y)
{
    if (!CoordImg || !CoordTmp)
        return;
    // Puts the pointer's pixel at column and row 24, the middle of the 49. For x = 100.7, x0 is 76
    // and px below is 24.
    const int x0 = Trunc(std::floor(x - 24)), y0 = Trunc(std::floor(y - 24));
    const bool odd = (y0 & 1) != 0;
    // The block is read from an even image row, so its odd and even rows match those of the image
    // when nField::Copy picks a field. For y0 = 51 reading starts at 48, for y0 = 50 also at 48,
    // and the copy skips the extra rows.
    const int first = odd ? 3 : 2;
    RGBABlock* work = AllocBlock(kSpan, 54);
    if (!work)
        return;
    GetDisplay(work, x0, y0 - first, kSpan, kSpan + first + 1);
    HFillBlockAlpha(work, 255);
    nField::Copy(work, FieldShown(cMultiProject::Current()), 0, first, CoordTmp, nField::kFrame, 0, 0, kSpan, kSpan);
    rgbablock_free(work);
    const int px = Trunc(std::floor(x - x0)), py = Trunc(std::floor(y - y0));
    // The pointer's pixel is marked before stretching, so the mark is enlarged with it.
    HSelectBlock(CoordTmp, px, py, px, py);
    StretchBlock(CoordTmp, 0, 0, kSpan, kSpan, CoordImg, 0, 0, kImgSize, kImgSize);
    AIRefreshButton(CoordReq, kMagnifier);
}

void OpenButton(HReq* req)
{
    AIAddInvertButton(req, kText, 6, 2, kTxtW, 98, "");
    AISetButtonInfo(req, kText, GetLocalString(21605));
    CoordTxt = AllocBlock(kTxtW, kTxtH);
    if (!CoordTxt)
        return;
    CoordTxt->Clear();
    static constexpr int kLabels[] = {1010, 1011, 1012, 1043, 1044};
    for (int row = 0; row < 5; ++row)
        Label(row, kLabels[row], false);
    // Separators lie in the one-pixel gap between rows, the first at 13, so repainting a cell
    // leaves them intact.
    for (int row = 1; row < 7; ++row)
        HRectBlock(CoordTxt, 0, RowTop(row) - 1, kTxtW - 1, RowTop(row) - 1, kSeparator);
    HRectBlock(CoordTxt, 16, 0, 16, kTxtH - 1, kSeparator);
    AIChangeButtonImage(req, kText, CoordTxt, 0);
    AIAddInvertButton(req, kMagnifier, 80, 2, kImgSize, kImgSize, "");
    AISetButtonInfo(req, kMagnifier, GetLocalString(21606));
    CoordImg = AllocBlock(kImgSize, kImgSize);
    CoordTmp = AllocBlock(kTmpSize, kTmpSize);
    // The magnifier needs both blocks. If either is missing both are dropped, and DrawMagnifier
    // then returns at once while the text rows go on working.
    if (!CoordImg || !CoordTmp) {
        rgbablock_free(CoordImg);
        rgbablock_free(CoordTmp);
        CoordImg = CoordTmp = nullptr;
        return;
    }
    AIChangeButtonImage(req, kMagnifier, CoordImg, 4);
    // Turning both highlights on and then off makes both labels differ from LockOn each time, so
    // they end up painted plain whatever an earlier panel left there. The last call also blanks
    // the measurement rows.
    LockOn = 0;
    Highlights(3);
    LockCoordButton(0);
}

int ReadInt(char const* key, int def)
{
    char b[64], d[32];
    std::snprintf(d, sizeof d, "%d", def);
    nPlatformHooks::LoadPrefString(L"Coord", cWString(key, cWString::eDefault), b, cWString(d, cWString::eDefault), sizeof b);
    return TextInt(b);
}

void WriteInt(char const* key, int value)
{
    char b[32];
    std::snprintf(b, sizeof b, "%d", value);
    nPlatformHooks::SavePrefString(L"Coord", cWString(key, cWString::eDefault), cWString(b, cWString::eDefault));
}

} // namespace

bool CoordPanelIsOpen()
{
    return CoordReq != nullptr;
}

void OpenMenuCoord()
{
    if (CoordReq && IsValidReq(CoordReq)) {
        AIReqToFront(CoordReq, 1);
        return;
    }
    HReq* req = AIOpenReq(kW, kH, ReqX, ReqY, 0, GetLocalString(21600), AICoordMsg);
    if (!req)
        return;
    // Set before OpenButton, whose final LockCoordButton does nothing while CoordReq is null.
    CoordReq = req;
    OpenButton(req);
    NeedRedrawCoord = 1;
}

void CloseCoord()
{
    if (CoordReq && IsValidReq(CoordReq))
        AICloseReq(CoordReq);
}

int AICoordMsg(HReq* req, int message, void* data)
{
    switch (message) {
    case kAIMsgOpened:
        CoordReq = req;
        nToolHooks::PanelToggle(kToolPanelCoord, 1);
        break;
    case kAIMsgAskClose:
        // Keeps the last position for the next opening and for SaveCoordPrefs.
        AIGetReqPos(req, &ReqX, &ReqY);
        // The gadgets own the two attached images; the work block is ours.
        rgbablock_free(CoordTmp);
        CoordTmp = nullptr;
        CoordTxt = CoordImg = nullptr;
        CoordReq = nullptr;
        nToolHooks::PanelToggle(kToolPanelCoord, 0);
        break;
    case kAIMsgTakeRect:
    case kAIMsgDockResized:
        if (auto* r = static_cast<AIReqRectMsg*>(data))
            AIResizeReq(req, r->x, r->y, r->w, r->h);
        break;
    default:
        break;
    }
    return 1;
}

void ClearRedrawCoordFlag()
{
    NeedRedrawCoord = 1;
}

void UpdateCoordButton(double x, double y, int withColour, Pixel colour)
{
    if (!NeedRedrawCoord && !withColour)
        return;
    // Drops the highlights and measurements of an earlier shape before the new position is drawn.
    LockCoordButton(0);
    DrawCoordButton(x, y, withColour, colour);
}

void DrawCoordButton(double x, double y, int withColour, Pixel colour)
{
    if (!CoordReq)
        return;
    NeedRedrawCoord = 0;
    cMultiProject* p = cMultiProject::Current();
    const int w = p ? p->mWidth : 0, h = p ? p->mHeight : 0;
    bool shown = withColour != 0;
    // Outside the image no pixel is read and the three colour rows are left blank, unless the
    // caller gave a colour.
    if (!shown && x >= 0 && y >= 0 && x < w && y < h) {
        colour = HGetPixelDisplay(int(x), int(y));
        shown = true;
    }
    const unsigned a = nPixel::Alpha(colour);
    const unsigned channels[3] = {nPixel::Red(colour), nPixel::Green(colour), nPixel::Blue(colour)};
    char b[16];
    for (int row = 0; row < 3; ++row) {
        if (shown)
            std::snprintf(b, sizeof b, "%u", Straight(channels[row], a));
        else
            b[0] = 0;
        Value(row, b, Scheme().mGadgetTextInside);
    }
    // The limit keeps the text to five characters, as in -9999, for the narrow value column.
    std::snprintf(b, sizeof b, "%d", std::clamp(Trunc(x), -9999, 9999));
    // The far edge still counts as inside here: x equal to the width keeps the normal text colour
    // although no pixel is read there.
    Value(3, b, x >= 0 && x <= w ? Scheme().mGadgetTextInside : Scheme().mGadgetTextSelectable);
    std::snprintf(b, sizeof b, "%d", std::clamp(Trunc(y), -9999, 9999));
    Value(4, b, y >= 0 && y <= h ? Scheme().mGadgetTextInside : Scheme().mGadgetTextSelectable);
    AIRefreshButton(CoordReq, kText);
    DrawMagnifier(x, y);
}

// Like the three calls after it, this paints only into CoordTxt; the AIRefreshButton for that
// image is in DrawCoordButton.
void LockCoordButton(int flags)
{
    if (!CoordReq)
        return;
    Highlights(flags);
    Measure(0, "", 0, "");
}

void LockCoordButtonAngleSize(int flags, double angle, int size)
{
    if (!CoordReq)
        return;
    Highlights(flags);
    char a[16], s[16];
    std::snprintf(s, sizeof s, "%d", size);
    std::snprintf(a, sizeof a, "%.2f", angle);
    // The size goes in row 5 and the angle in row 6, the reverse of the parameter order.
    Measure(21610, s, 1051, a);
}

void LockCoordButtonWidthHeight(int flags, int w, int h)
{
    if (!CoordReq)
        return;
    Highlights(flags);
    char a[16], b[16];
    std::snprintf(a, sizeof a, "%d", w);
    std::snprintf(b, sizeof b, "%d", h);
    Measure(1008, a, 1009, b);
}

void LockCoordButtonAB(int flags, int a, int b)
{
    if (!CoordReq)
        return;
    Highlights(flags);
    char x[16], y[16];
    std::snprintf(x, sizeof x, "%d", a);
    std::snprintf(y, sizeof y, "%d", b);
    Measure(21611, x, 21612, y);
}

void GetDisplay(RGBABlock* dst, int x, int y, int w, int h)
{
    if (!dst || !dst->pixels)
        return;
    w = std::min(w, int(dst->width));
    h = std::min(h, int(dst->height));
    cMultiProject* p = cMultiProject::Current();
    const int iw = p ? p->mWidth : 0, ih = p ? p->mHeight : 0;
    const int x1 = std::max(x, 0), y1 = std::max(y, 0);
    const int x2 = std::min(x + w, iw), y2 = std::min(y + h, ih);
    // The background is painted only when clipping cut something off; otherwise the pixels cover
    // the whole area.
    if (x1 != x || y1 != y || x2 != x + w || y2 != y + h)
        HRectBlock(dst, 0, 0, w - 1, h - 1, Scheme().mReqBackground);
    if (x2 <= x1 || y2 <= y1)
        return;
    // The output starts where the clipped part belongs. With x = -5 and a width of 49 in a block
    // 49 wide, copying starts at column 5, takes 44 pixels and skips 5 to reach the next row.
    Pixel* out = dst->pixels + std::size_t(y1 - y) * dst->width + (x1 - x);
    HGetDisplayData(x1, y1, out, x2 - x1, y2 - y1, dst->width - (x2 - x1));
}

void LoadCoordPrefs()
{
    int dx = 0, dy = 0;
    AIReqDefaultPos(&dx, &dy, kW, kH);
    ReqX = ReadInt("WIN_X", dx);
    ReqY = ReadInt("WIN_Y", dy);
    // The stored position is fitted before the panel may open below, since OpenMenuCoord uses ReqX
    // and ReqY as they are.
    AIFitStoredPos(&ReqX, &ReqY, kW, kH, 0);
    ReadInt("DockingMode", DockingMode);
    DockingMode = 2;
    char b[32];
    nPlatformHooks::LoadPrefString(L"Coord", L"Display", b, L"OFF", sizeof b);
    const bool on = strcasecmp(b, "ON") == 0;
    if (on)
        OpenMenuCoord();
    nToolHooks::PanelToggle(kToolPanelCoord, on ? 1 : 0);
}

void SaveCoordPrefs()
{
    // The order matters: the open state is read while CoordReq is still set, then the panel is
    // closed so that its closing message can update ReqX and ReqY, and only then are they written.
    nPlatformHooks::SavePrefString(L"Coord", L"Display", CoordReq ? L"ON" : L"OFF");
    WriteInt("DockingMode", 2);
    CloseCoord();
    WriteInt("WIN_X", ReqX);
    WriteInt("WIN_Y", ReqY);
}

char const* CoordRowText(int row)
{
    return row >= 0 && row < 7 ? sgRows[row] : "";
}

int CoordLockFlags()
{
    return LockOn;
}
