// Requesters of plug-ins: opening them (codes 228, 233, 234), their gadgets
// and drawing (230), their pixels (231, 232), and the one message function
// that turns the toolkit's messages into plug-in messages.
#include "pluginhost/plugreq.h"

#include "blend/pixelmix.h"
#include "core/array.h"
#include "core/mbstring.h"
#include "keyframes/filterreq.h"
#include "platform/services.h"
#include "platform/textdrawing.h"
#include "pluginhost/dispatcher.h"
#include "pluginhost/hosthooks.h"
#include "pluginhost/pifilterinfo.h"
#include "pluginhost/pixelrect.h"
#include "pluginhost/plugins.h"
#include "raster/invert.h"
#include "raster/pointdevice.h"
#include "raster/rectfill.h"
#include "raster/rgbablock.h"
#include "raster/wire.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aiguicolor.h"
#include "requester/ailockreq.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/aitextbutton.h"
#include "requester/hmovereq.h"
#include "requester/hreq.h"
#include "requester/reqgrab.h"
#include "requester/reqlist.h"
#include "requester/reqlock.h"
#include "requester/reqpos.h"
#include "requester/reqrefresh.h"
#include "requester/reqstoredplace.h"
#include "requester/reqsyscalls.h"
#include "requester/textfieldopen.h"
#include "requester/toolkithooks.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// The user data of a plug-in requester.
struct cPlugReqData {
    // Lends the record without owning it; when null, Call_PIMsgReq sends the plug-in nothing.
    PIFilterInfo* info;
    PIMsgProc msg; // null: the plug-in's PI_Msg
};

// Only a cast: the word comes from the plug-in and may name a closed requester, so callers test it
// with IsValidReq before reading through it.
HReq* Req(intptr_t word)
{
    return reinterpret_cast<HReq*>(word);
}

char const* Text(intptr_t word)
{
    return reinterpret_cast<char const*>(word);
}

// Text field contents cross the interface as UTF-8.
cWString FieldText(char const* text)
{
    return cWString(text, cWString::eUTF8);
}

intptr_t Now()
{
    // Whole thousandths of the clock's unit, the fraction cut off: 1.5 gives 1500.
    return intptr_t(fCurrentTime() * 1000.0);
}

intptr_t Fixed(double v)
{
    // 16.16 fixed point: 1.5 gives 98304. Values beyond the 32-bit range are held at its ends, so
    // 40000.0 gives 2147483647 instead of wrapping to a negative number.
    return intptr_t(int32_t(std::clamp(v * 65536.0, -2147483648.0, 2147483647.0)));
}

constexpr Pixel kGrey = nPixel::Make(255, 192, 192, 192);

// The drawing area of a requester inside its image.
struct cArea {
    int left, top, width, height;
};

// Plug-ins count from the corner of this inner area, while the image includes the border. With an
// inner left of 4, a plug-in's column 10 is column 14 of the image.
cArea Area(HReq const* req)
{
    return {req->innerLeft, req->innerTop, req->innerWidth, req->innerHeight};
}

void Show(HReq* req, int x, int y, int w, int h)
{
    // The pixels are already in the image, so a requester not yet shown needs no refresh; empty
    // sizes come from callers whose clipping left nothing.
    if (req->shown && w > 0 && h > 0)
        ReqRefresh(req, x, y, w, h);
}

// --- opening ---------------------------------------------------------------

unsigned long HostFlags(intptr_t flags)
{
    // Translates bit by bit, so a plug-in flag without a line here has no effect on the toolkit. A
    // modal requester also loses its depth control.
    unsigned long host = 0;
    if (flags & kPIReqNoTitle)
        host |= kOpenNoTitle;
    if (flags & (kPIReqModal | kPIReqNoDepth))
        host |= kOpenNoDepth;
    if (flags & kPIReqNoClose)
        host |= kOpenNoClose;
    if (flags & kPIReqDefaultPos)
        host |= kOpenDefaultPos;
    if (flags & kPIReqResizable)
        host |= kOpenResizable;
    return host;
}

// Attaches the user data and sends the plug-in message 100.
void Opened(HReq* req, PIFilter* filter, PIMsgProc msg)
{
    // Owned by the requester from here on; AIMessageFonc deletes it when the closing message
    // arrives.
    auto* data = new cPlugReqData{InfoOf(filter), msg};
    // Has to come before the message below, because Call_PIMsgReq finds the plug-in through the
    // user data. Until then AIMessageFonc answers toolkit messages itself and the plug-in hears
    // nothing.
    AIPutUserData(req, data);
    int x = 0, y = 0, w = 0, h = 0;
    AIGetReqPos(req, &x, &y);
    AIGetReqSize(req, &w, &h);
    PIMsgBlock words{x, y, w, h};
    Call_PIMsgReq(req, kPIMsgOpened, &words);
}

intptr_t OpenReq(PIFilter* filter, uintptr_t code, intptr_t* block)
{
    // The plain form has no words beyond 5 to offer, so they are cleared in the caller's block,
    // which must have room for 11. A cleared word 6 also makes PI_Msg the message function.
    if (code == kPIOpenReq)
        for (int i = 6; i <= 10; ++i)
            block[i] = 0;
    // Clamps before narrowing: 5000000000 becomes 2147483647 instead of whatever its low 32 bits
    // hold.
    auto word = [](intptr_t v) { return int(std::clamp<intptr_t>(v, INT_MIN, INT_MAX)); };
    int const w = word(block[0]), h = word(block[1]);
    int x = word(block[2]), y = word(block[3]);
    unsigned long const flags = HostFlags(block[4]);
    // The place a plug-in stored comes back on the screen; its size is its layout's.
    AIFitStoredPos(&x, &y, w, h, flags);
    HReq* req = AIOpenReq(w, h, x, y, flags, Text(block[5]) ? Text(block[5]) : "", AIMessageFonc);
    if (!req)
        return 0;
    // The id is taken now because the plug-in may close the requester while handling its opening
    // message. The address alone could by then belong to another requester, so pointer and id are
    // tested together.
    int const id = req->id;
    Opened(req, filter, reinterpret_cast<PIMsgProc>(block[6]));
    if (!IsValidReq(req, id))
        return 0;
    // A modal requester is run by the lock call, and no handle is returned: the answer is 0, as it
    // is after a failure.
    if (block[4] & kPIReqModal) {
        AILockReq(req);
        return 0;
    }
    return reinterpret_cast<intptr_t>(req);
}

intptr_t OpenFilterReq(PIFilter* filter, intptr_t* block)
{
    // Word 3 may be null, and then the requester opens without a key list.
    auto const* keys = reinterpret_cast<PIKeys const*>(block[3]);
    auto* list = keys ? static_cast<KeyList*>(keys->list) : nullptr;
    HReq* req = AIOpenFilterReqEx(int(block[0]), int(block[1]), HostFlags(block[4]), AIMessageFonc, list,
                                  static_cast<unsigned long>(block[5]));
    if (!req)
        return 0;
    int const id = req->id;
    Opened(req, filter, reinterpret_cast<PIMsgProc>(block[2]));
    // The plug-in may have closed the requester during the opening message; a dead handle must not
    // be returned.
    return IsValidReq(req, id) ? reinterpret_cast<intptr_t>(req) : 0;
}

// --- gadgets ---------------------------------------------------------------

// Input modes: repeat, else immediate as its bit; quiet; right button.
void SetModes(HReq* req, int id, intptr_t flags)
{
    // Repeat wins over immediate: with both flags set the immediate mode is not touched. The
    // remaining modes are written whether their flag is set or not, so a later change can also
    // switch them off.
    if (flags & kPIGadgetRepeat) {
        AISetRepeatMode(req, id, 1);
    } else {
        AISetRepeatMode(req, id, 0);
        AISetImmediateMode(req, id, (flags & kPIGadgetImmediate) ? 1 : 0);
    }
    AISetQuietMode(req, id, (flags & kPIGadgetQuiet) ? 1 : 0);
    AISetRightButtonMode(req, id, (flags & kPIGadgetRightButton) ? 1 : 0);
}

// The colour of an inverting button from the interface scheme; none keeps the
// toolkit's.
void InvertColour(HReq* req, int id, intptr_t flags)
{
    // The tests run in a fixed order, so flags naming both drag and action give the drag colour.
    cAIGUIColor const& c = *AIGUIColor();
    if (flags & kPIGadgetDrag)
        AISetButtonColor(req, id, c.mGadgetDrag, 0);
    else if (flags & kPIGadgetDialog)
        AISetButtonColor(req, id, c.mGadgetDialog, 0);
    else if (flags & kPIGadgetStat)
        AISetButtonColor(req, id, c.mGadgetStat, 0);
    else if (flags & kPIGadgetAction)
        AISetButtonColor(req, id, c.mGadgetAction, 0);
}

// Sub-code 10: the kind is the first that the flags name.
intptr_t AddButton(HReq* req, intptr_t* block)
{
    int const x = int(block[2]), y = int(block[3]), w = int(block[4]), h = int(block[5]), id = int(block[6]);
    intptr_t const flags = block[7];
    char const* label = Text(block[8]);
    // Kept for the edit case below, where the requester may be gone before this function ends.
    int const reqId = req->id;
    int made = 0;
    // The order of the tests is part of the interface. Frame comes before invert, so a frame with
    // the invert flag stays a frame and only passes the flag on.
    if (flags & kPIGadgetFrame) {
        made = AIAddFrame(req, id, x, y, w, h, label, (flags & kPIGadgetInvert) ? 1 : 0);
    } else if (flags & kPIGadgetVSeparator) {
        // Separators answer 0 although they are added; they take no input, so no modes are set.
        AIAddVSeparator(req, id, x, y, h);
        return 0;
    } else if (flags & kPIGadgetHSeparator) {
        AIAddHSeparator(req, id, x, y, w, label);
        return 0;
    } else if (flags & kPIGadgetPopup) {
        made = (flags & kPIGadgetFlat) ? AIAddPopupFlatButton(req, id, x, y, w, h, label)
                                       : AIAddPopupButton(req, id, x, y, w, h, label);
    } else if (flags & kPIGadgetInvert) {
        made = AIAddInvertButton(req, id, x, y, w, h, label);
        if (made)
            InvertColour(req, id, flags);
    } else if (flags & (kPIGadgetText | kPIGadgetText2)) {
        // Created empty and filled afterwards, so that the label passes through FieldText like
        // later changes of the text.
        made = AIAddTextButton(req, id, x, y, w, "");
        if (made) {
            if (label)
                AISetTextButton(req, id, FieldText(label));
            if (flags & kPIGadgetEdit) {
                // Opening the field tells the plug-in, which may close the requester.
                AIActivateTextButton(req, id);
                // The gadget was made, so its result is still returned, but SetModes must be
                // skipped as it would reach into a closed requester.
                if (!IsValidReq(req, reqId))
                    return made;
            } else if (flags & kPIGadgetLocked) {
                AILockTextButton(req, id, 1);
            }
        }
    } else if (flags & (kPIGadgetStat | kPIGadgetAction | kPIGadgetDialog | kPIGadgetDrag)) {
        // Stat is tested first and drag is what remains, so a gadget naming stat and drag becomes
        // a stat button.
        if (flags & kPIGadgetStat)
            made = AIAddStatButton(req, id, x, y, w, h, label);
        else if (flags & kPIGadgetAction)
            made = AIAddActionButton(req, id, x, y, w, h, label);
        else if (flags & kPIGadgetDialog)
            made = AIAddDialogButton(req, id, x, y, w, h, label);
        else
            made = AIAddDragButton(req, id, x, y, w, h, label);
        if (made && (flags & kPIGadgetSelected))
            AIChangeStatButton(req, id, 1);
    } else if (flags & kPIGadgetCheckBox) {
        // Check boxes and mini sliders return directly and do not get the input modes from the
        // flags.
        return AIAddCheckBox(req, id, x, y, label, (flags & kPIGadgetSelected) ? 1 : 0);
    } else if (flags & kPIGadgetMiniSlider) {
        return AIAddMiniSlider(req, id, x, y, label);
    } else {
        made = (flags & kPIGadgetFlat) ? AIAddFlatButton(req, id, x, y, w, h, label)
                                       : AIAddButton(req, id, x, y, w, h, label);
    }
    if (!made)
        return 0;
    SetModes(req, id, flags);
    return made;
}

// Sub-codes 12 and 35.
intptr_t ChangeButton(HReq* req, intptr_t* block)
{
    int const id = int(block[2]);
    intptr_t const flags = block[3];
    char const* text = Text(block[4]);
    // A negative type means that the requester has no such gadget.
    int const type = AIGetButtonType(req, id);
    if (type < 0)
        return 0;
    // These kinds are left as they are, and the call still answers 1.
    if (type == kButtonTypeVSeparator || type == kButtonTypeFrame)
        return 1;
    if (type == kButtonTypeText) {
        if (text)
            AISetTextButton(req, id, FieldText(text));
        if (flags & kPIGadgetEdit) {
            int const reqId = req->id;
            // The field is unlocked before it is activated for typing; the lock the flags ask for
            // is applied only afterwards.
            AILockTextButton(req, id, 0);
            AIActivateTextButton(req, id);
            // Activating the field notifies the plug-in, which may close the requester. The id
            // read before the call tells whether req may still be used.
            if (!IsValidReq(req, reqId))
                return 1;
        }
        AILockTextButton(req, id, (flags & kPIGadgetLocked) ? 1 : 0);
        return 1;
    }
    if (type == kButtonTypeCheckBox) {
        AIChangeCheckBox(req, id, (flags & kPIGadgetSelected) ? 1 : 0);
    } else {
        // The selected state follows the flag both ways, so a call without the flag releases the
        // button. The modes are rewritten as well, so the flags must describe the whole wanted
        // state and not just a difference.
        AIChangeStatButton(req, id, (flags & kPIGadgetSelected) ? 1 : 0);
        SetModes(req, id, flags);
    }
    // A null text keeps the label; sub-code 12 or 35, whichever clears word 4 in ReqCommand, uses
    // this to change flags alone.
    if (text)
        AIChangeButtonName(req, id, text);
    return 0;
}

// Sub-code 24: the text field's text as UTF-8 within the buffer.
void GetString(HReq* req, intptr_t* block)
{
    char* buffer = reinterpret_cast<char*>(block[3]);
    intptr_t const size = block[4];
    // The size is capped before it is narrowed to int: 5000000000 is passed as 1073741824 and
    // stays positive.
    if (buffer && size > 0)
        nHost::CopyUTF8(AIGetTextButton(req, int(block[2])), buffer, int(std::min<intptr_t>(size, 1 << 30)));
}

// Sub-code 31. The gadget owns its picture: without the ownership flag it gets
// a copy and the plug-in keeps its block.
intptr_t PutImage(HReq* req, intptr_t* block)
{
    int const id = int(block[2]);
    auto* image = reinterpret_cast<RGBABlock*>(block[3]);
    // A null picture also goes this way. With word 4 set the block itself is handed over, and the
    // plug-in must not use it as its own after success.
    if (!image || block[4])
        return AIChangeButtonImage(req, id, image, 0);
    auto const* from = reinterpret_cast<PIBlock const*>(block[3]);
    // Tested before allocating, since the copy below reads width × height pixels from the
    // plug-in's block.
    if (from->width < 1 || from->height < 1 || !from->pixels)
        return 0;
    RGBABlock* copy = AllocBlockFast(from->width, from->height);
    if (!copy)
        return 0;
    std::memcpy(copy->pixels, from->pixels, std::size_t(from->width) * std::size_t(from->height) * sizeof(Pixel));
    // The copy belongs to the gadget only when the call succeeds; on 0 it is still ours and is
    // freed.
    int const r = AIChangeButtonImage(req, id, copy, 0);
    if (!r)
        rgbablock_free(copy);
    return r;
}

// Sub-code 36: the labels are the block's array of count texts.
intptr_t AddTabs(HReq* req, intptr_t* block)
{
    // Word 9 points to at least count label pointers, which are read without any end mark.
    auto const* labels = reinterpret_cast<char const* const*>(block[9]);
    intptr_t const count = block[7];
    if (!labels || count < 1)
        return 0;
    cArray<cWString> titles;
    // A null label becomes an empty title instead of being skipped, so the tab indexes stay those
    // of the plug-in's array.
    for (intptr_t i = 0; i < count; ++i)
        titles.Append(cWString(labels[i] ? labels[i] : "", cWString::eDefault));
    return AIAddTabs(req, int(block[6]), int(block[2]), int(block[3]), int(block[4]), int(block[5]),
                     int(block[8]), titles);
}

// --- drawing ---------------------------------------------------------------

// Sub-codes 20 and 27: text over the drawing area, clipped.
intptr_t DrawText(HReq* req, intptr_t* block, bool clip)
{
    char const* text = Text(block[2]);
    RGBABlock* image = req->image;
    if (!text || !image)
        return 0;
    cArea const a = Area(req);
    // Without a clip the whole drawing area serves as one. Bounds are inclusive and relative to
    // that area.
    int cx0 = 0, cy0 = 0, cx1 = a.width - 1, cy1 = a.height - 1;
    if (clip) {
        // The plug-in's clip can only shrink the area: in one 200 wide, columns 20 to 400 become
        // 20 to 199, giving a scratch block 180 wide.
        cx0 = std::max(int(block[8]), 0);
        cy0 = std::max(int(block[9]), 0);
        cx1 = std::min(int(block[10]), a.width - 1);
        cy1 = std::min(int(block[11]), a.height - 1);
    }
    // Nothing visible is not a failure, so the answer is 1.
    if (cx0 > cx1 || cy0 > cy1)
        return 1;
    cWString const wide(text, cWString::eUTF8);
    int const x = int(block[3]), y = int(block[4]);
    intptr_t const flags = block[5];
    // Measured over the full text, including what the clip hides, because the background box and
    // the refresh both need its true right end.
    int const width = TextLength(wide, wide.Length());
    // Drawn into a scratch block of the clip rectangle, then laid in.
    int const w = cx1 - cx0 + 1, h = cy1 - cy0 + 1;
    RGBABlock* scratch = AllocBlockFast(w, h);
    if (!scratch)
        return 0;
    // First pixel of the clip rectangle in the image; the copies in both directions start from
    // here.
    Pixel* origin = image->pixels + std::size_t(a.top + cy0) * std::size_t(image->width) + std::size_t(a.left + cx0);
    // The present pixels are copied first because the text is laid over them, and flag 1 leaves
    // the background undrawn. The edges of the scratch block do the clipping.
    for (int j = 0; j < h; ++j)
        std::memcpy(scratch->pixels + std::size_t(j) * std::size_t(w), origin + std::size_t(j) * std::size_t(image->width),
                    std::size_t(w) * sizeof(Pixel));
    if (!(flags & 1)) {
        // Requester background comes before grey, and grey before the colour in word 7. The box is
        // 16 rows high and starts 4 above y: for y = 20 it covers rows 16 to 31.
        Pixel const bg = (flags & 2) ? req->background : (flags & 4) ? kGrey : Pixel(uint32_t(block[7]));
        HRectBlock(scratch, x - cx0, y - 4 - cy0, x - cx0 + width - 1, y - 4 - cy0 + 15, bg);
    }
    // Coordinates are relative to the clip corner: x = 30 with a clip from column 20 lands in
    // scratch column 10.
    HTextTrans(scratch, x - cx0, y - cy0, wide, Pixel(uint32_t(block[6])));
    for (int j = 0; j < h; ++j)
        std::memcpy(origin + std::size_t(j) * std::size_t(image->width), scratch->pixels + std::size_t(j) * std::size_t(w),
                    std::size_t(w) * sizeof(Pixel));
    rgbablock_free(scratch);
    // Refreshes only the overlap of text box and clip. Text from x = 10, 50 wide, under a clip of
    // 20 to 39 gives column 20 and width 20; text outside the clip gives a size that Show ignores.
    int const sx = std::max(x, cx0), sy = std::max(y - 4, cy0);
    Show(req, a.left + sx, a.top + sy, std::min(x + width, cx1 + 1) - sx, std::min(y - 4 + 16, cy1 + 1) - sy);
    return 1;
}

intptr_t Rectangle(HReq* req, intptr_t* block)
{
    RGBABlock* image = req->image;
    if (!image)
        return 0;
    cArea const a = Area(req);
    int x0 = int(block[2]), y0 = int(block[3]), x1 = int(block[4]), y1 = int(block[5]);
    // Corners may come in any order; the tests below need them sorted.
    if (x0 > x1)
        std::swap(x0, x1);
    if (y0 > y1)
        std::swap(y0, y1);
    // Must precede the clamping, which would otherwise pull an outside rectangle onto the edge and
    // draw a line there.
    if (x1 < 0 || y1 < 0 || x0 >= a.width || y0 >= a.height)
        return 0;
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, a.width - 1);
    y1 = std::min(y1, a.height - 1);
    intptr_t const flags = block[6];
    // Inverting wins over the colour flags. Otherwise the choice is requester background, then
    // grey, then word 7.
    if (flags & 8)
        HNotBlock(image, a.left + x0, a.top + y0, a.left + x1, a.top + y1);
    else
        HRectBlock(image, a.left + x0, a.top + y0, a.left + x1, a.top + y1,
                   (flags & 2) ? req->background : (flags & 4) ? kGrey : Pixel(uint32_t(block[7])));
    // Corners are inclusive, hence the + 1: columns 2 to 5 are 4 wide.
    Show(req, a.left + x0, a.top + y0, x1 - x0 + 1, y1 - y0 + 1);
    return 1;
}

// The state of the anti-aliased line in progress, read by its span function.
struct cAADraw {
    // Set by AADraw before each line. There is one such state for the program, so only one line
    // can be in progress at a time.
    HReq* req;
    int mode;
    Pixel colour;
    int x0, y0, x1, y1; // clip rectangle in the requester's image
} sgAA;

void AAColorDraw(int x, int y, int count, unsigned char* coverage, void*)
{
    cAADraw const& d = sgAA;
    // The line drawer's spans may leave the clip rectangle, so rows are rejected and columns
    // trimmed before the image is touched.
    if (y < d.y0 || y > d.y1)
        return;
    // Coverage holds one byte per pixel and has to move along with x. With a clip from 10, a span
    // at 7 of 5 pixels skips 3 coverage bytes and leaves 2 pixels at 10.
    if (x < d.x0) {
        coverage += d.x0 - x;
        count -= d.x0 - x;
        x = d.x0;
    }
    if (x + count - 1 > d.x1)
        count = d.x1 - x + 1;
    // Spans lying wholly left or right of the clip end here with a count of 0 or less.
    if (count <= 0)
        return;
    RGBABlock* image = d.req->image;
    Pixel* row = image->pixels + std::size_t(y) * std::size_t(image->width) + std::size_t(x);
    switch (d.mode) {
    // Exclusive or ignores the coverage, so drawing the same line again with the same colour
    // brings the old pixels back.
    case 8:
        for (int i = 0; i < count; ++i)
            row[i] ^= d.colour;
        break;
    // Background pixels are written at full strength, again without regard to coverage.
    case 2:
        for (int i = 0; i < count; ++i)
            row[i] = d.req->background;
        break;
    // Grey and the default colour are blended by coverage, which gives the soft edge.
    case 4:
        AeroPenP(row, kGrey, coverage, count, 255, 1, 0, 0);
        break;
    default:
        AeroPenP(row, d.colour, coverage, count, 255, 1, 0, 0);
        break;
    }
    // Each span refreshes itself, so AADraw needs no refresh after the line.
    Show(d.req, x, y, count, 1);
}

intptr_t AADraw(HReq* req, intptr_t* block)
{
    if (!req->image)
        return 0;
    cArea const a = Area(req);
    sgAA.req = req;
    sgAA.mode = int(block[8]);
    sgAA.colour = Pixel(uint32_t(block[9]));
    // The clip is cut to the drawing area and moved into image coordinates, the ones in which
    // AAColorDraw receives its spans.
    sgAA.x0 = a.left + std::max(int(block[10]), 0);
    sgAA.y0 = a.top + std::max(int(block[11]), 0);
    sgAA.x1 = a.left + std::min(int(block[12]), a.width - 1);
    sgAA.y1 = a.top + std::min(int(block[13]), a.height - 1);
    // End points carry 16 fraction bits, so the area's corner is shifted alike: an inner left of 4
    // adds 262144.
    long const ox = long(a.left) << 16, oy = long(a.top) << 16;
    FastWire(AAColorDraw, req->image, int32_t(block[2]) + ox, int32_t(block[3]) + oy, int(int32_t(block[4]) + ox),
             int(int32_t(block[5]) + oy), int(block[6]), int(block[7]), -255, -255, 0, 0);
    return 1;
}

// Codes 231 and 232: pixels of the drawing area.
intptr_t ReqData(uintptr_t code, intptr_t* block)
{
    HReq* req = Req(block[6]);
    auto* buffer = reinterpret_cast<Pixel*>(block[0]);
    // Word 6 is tested for a live requester before its image is looked at.
    if (!buffer || !IsValidReq(req) || !req->image)
        return 0;
    if (code == kPIWriteReqData && (block[3] < 1 || block[4] < 1))
        return 0;
    cArea const a = Area(req);
    cPixelRect r(block);
    // A negative row length would wrap to a huge index in Offset. Clip also answers false for an
    // empty rectangle.
    if (r.pitch < 0 || !r.Clip(0, 0, a.width, a.height))
        return 0;
    RGBABlock* image = req->image;
    // Clipped rows keep their place in the plug-in's buffer. For x = -3, width 10 and modulo 2 the
    // pitch is 12, and 7 pixels of row j are copied from or to index j × 12 + 3.
    for (int j = 0; j < r.h; ++j) {
        Pixel* at = image->pixels + std::size_t(a.top + r.y + j) * std::size_t(image->width) + std::size_t(a.left + r.x);
        if (code == kPIReadReqData)
            std::memcpy(buffer + r.Offset(j), at, std::size_t(r.w) * sizeof(Pixel));
        else
            std::memcpy(at, buffer + r.Offset(j), std::size_t(r.w) * sizeof(Pixel));
    }
    // Only a write changes the image, so only a write refreshes the screen.
    if (code == kPIWriteReqData)
        Show(req, a.left + r.x, a.top + r.y, r.w, r.h);
    return 1;
}

// --- code 230 --------------------------------------------------------------

intptr_t ReqCommand(intptr_t* block)
{
    // Word 0 chooses the command and word 1 is the requester, except for the compass change, where
    // word 1 is the angle value itself.
    intptr_t const sub = block[0];
    HReq* req = Req(block[1]);
    switch (sub) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 12: case 20: case 21: case 22: case 27: case 35: case 38:
        // With a closed requester most commands answer 0, but some answer 1 as they do after
        // success, so the result does not always tell whether anything was done.
        if (!IsValidReq(req))
            return sub == kPIReqToBack ? 1 : 0;
        break;
    // These work without a requester, so word 1 is not tested.
    case kPIReqTextLength:
    case kPIReqCompassChange:
    case kPIReqCompassClose:
        break;
    default:
        // The others pass the handle to the toolkit, which must not see a
        // closed requester.
        if (!IsValidReq(req))
            return sub == kPIReqGrabCoords || sub == kPIReqGrabTicks || sub == kPIReqButtonInfo ? 1 : 0;
        break;
    }
    switch (sub) {
    case kPIReqInfo: {
        int x = 0, y = 0, w = 0, h = 0;
        AIGetReqPos(req, &x, &y);
        AIGetReqSize(req, &w, &h);
        // The results go back into the caller's block, which therefore needs at least 6 words.
        block[2] = x;
        block[3] = y;
        block[4] = w;
        block[5] = h;
        return 1;
    }
    case kPIReqSetTitle:
        // A null title is passed as an empty text.
        return AIRenameReq(req, Text(block[2]) ? Text(block[2]) : "");
    case kPIReqToFront:
        AIReqToFront(req, 0);
        return 0;
    case kPIReqToBack:
        AIReqToBack(req);
        return 1;
    case kPIReqMove:
        // The inner offset is taken off the target: 100 with an inner left of 4 passes 96.
        HMoveReq(req, int(block[2]) - req->innerLeft, int(block[3]) - req->innerTop);
        return 1;
    case kPIReqResize:
        AIResizeReq(req, int(block[2]), int(block[3]), int(block[4]), int(block[5]));
        return 1;
    case kPIReqAddButton:
        return AddButton(req, block);
    case kPIReqRemoveButton:
        AIRemoveButton(req, int(block[2]));
        return 0;
    case kPIReqButtonFlags:
        // Clears the text word in the caller's block, so that ChangeButton leaves the label alone.
        block[4] = 0;
        return ChangeButton(req, block);
    case kPIReqChangeButton:
        return ChangeButton(req, block);
    case kPIReqButtonInfo:
        AISetButtonInfo(req, int(block[2]), Text(block[3]));
        return 1;
    case kPIReqText:
        return DrawText(req, block, false);
    case kPIReqTextClip:
        return DrawText(req, block, true);
    case kPIReqRectangle:
        return Rectangle(req, block);
    case kPIReqAADraw:
        return AADraw(req, block);
    case kPIReqGetString:
        GetString(req, block);
        return 1;
    case kPIReqPutString:
        return Text(block[3]) ? AISetTextButton(req, int(block[2]), FieldText(Text(block[3]))) : 0;
    case kPIReqGrabCoords:
        AISetGrabCoords(req, int(block[2]));
        return 1;
    case kPIReqGrabTicks:
        AISetGrabTicks(req, int(block[2]));
        return 1;
    case kPIReqTextLength: {
        char const* text = Text(block[2]);
        if (!text)
            return 0;
        cWString const wide(text, cWString::eUTF8);
        // The requested count is held within the text: for 4 characters, 10 measures all 4 and -1
        // measures none.
        return TextLength(wide, std::clamp(int(block[3]), 0, wide.Length()));
    }
    case kPIReqPutStringUnit:
        return Text(block[3]) ? AISetTextButtonUnit(req, int(block[2]), FieldText(Text(block[3]))) : 0;
    case kPIReqPutImage:
        return PutImage(req, block);
    case kPIReqAddSlider:
        // The order differs from the block's: the id in word 6 goes first and word 7 goes last.
        return AIAddSlider(req, int(block[6]), int(block[2]), int(block[3]), int(block[4]), int(block[5]),
                           int(block[8]), int(block[9]), int(block[10]), int(block[11]), int(block[12]),
                           int(block[13]), int(block[7]));
    case kPIReqChangeSlider:
        return AIChangeSlider(req, int(block[2]), int(block[3]), int(block[4]), int(block[5]), int(block[6]),
                              int(block[7]), int(block[8]));
    case kPIReqButtonName:
        // The label is text, never a format.
        return AISetButtonName(req, int(block[2]), int(block[4]), "%s", Text(block[3]) ? Text(block[3]) : "");
    case kPIReqAddTabs:
        return AddTabs(req, block);
    case kPIReqChangeTabs:
        return AIChangeTabs(req, int(block[2]), int(block[3]));
    case kPIReqGetImage:
        return reinterpret_cast<intptr_t>(AIGetButtonImage(req, int(block[2]), block[3] ? 1 : 0));
    case kPIReqRefreshImage: {
        // The lock is held until the refresh has returned its result.
        cReqLockGuard lock;
        return AIRefreshButtonImage(req, int(block[2]), int(block[3]), int(block[4]), int(block[5]), int(block[6]));
    }
    case kPIReqCompassOpen:
        // The compass dial belongs to the tools; the toolkit reaches it
        // through its hooks and gives no answer.
        nToolkit::CompassOpen(req, int(block[2]), PIFixedValue(block[3]));
        return 1;
    case kPIReqCompassChange:
        nToolkit::CompassUpdate(PIFixedValue(block[1]));
        return 0;
    case kPIReqCompassClose:
        nToolkit::CompassClose();
        return 0;
    case kPIReqAddVideo:
        // Without video devices (the toolkit's video hook) the gadget is an
        // inverting button that says so.
        return AIAddVideoButton(req, int(block[6]), int(block[2]), int(block[3]), int(block[4]), int(block[5]),
                                nullptr, reinterpret_cast<VideoDevice*>(block[7]), int(block[8]), int(block[9]));
    default:
        return 0;
    }
}

// --- messages --------------------------------------------------------------

// Data of messages 200 to 202: no pressure word for 201; a held gadget's
// pointer moves (202) send a pressure of 0 as 255.
void GadgetWords(AIGadgetMsg const* m, PIMsgBlock& w, bool pressure, bool zeroAsFull)
{
    // The position is sent twice: words 1 and 2 in whole pixels, words 7 and 8 in 16.16, so x =
    // 10.5 gives 10 and 688128.
    w[0] = m->id;
    w[1] = intptr_t(m->x);
    w[2] = intptr_t(m->y);
    w[3] = m->buttons;
    // Devices without a pressure channel count as fully pressed.
    int p = 255;
    // Pressure 0.5 gives 127; values outside 0 to 1 are held at 0 or 255.
    if (m->device && m->device->Channels[cPointDevice::Pressure].Present)
        p = int(std::clamp(m->device->Channels[cPointDevice::Pressure].Value * 255.0, 0.0, 255.0));
    if (zeroAsFull && p == 0)
        p = 255;
    w[4] = pressure ? p : 0;
    w[5] = Now();
    w[6] = (m->qualifiers & 2) ? 1 : 0;
    w[7] = Fixed(m->x);
    w[8] = Fixed(m->y);
}

// Data of messages 210 and 211.
void GrabWords(AIGadgetMsg const* m, PIMsgBlock& w, bool ticks)
{
    cPointDevice const* d = m->device;
    // With ticks the buttons come from the message, otherwise from the device, or 0 when there is
    // none.
    w[0] = ticks ? m->buttons : (d ? intptr_t(d->Buttons) : 0);
    // Words 1 and 2 hold the device's position, repeated in words 3 and 4, while the message's own
    // position follows in words 8 and 9.
    w[1] = d ? Fixed(d->X) : 0;
    w[2] = d ? Fixed(d->Y) : 0;
    w[3] = w[1];
    w[4] = w[2];
    w[5] = (d && d->Channels[cPointDevice::Pressure].Present)
               ? intptr_t(d->Channels[cPointDevice::Pressure].Value * 255.0)
               : 255;
    w[6] = Now();
    w[7] = (m->qualifiers & 2) ? 1 : 0;
    w[8] = intptr_t(m->x);
    w[9] = intptr_t(m->y);
    w[10] = 0;
}

// The function key number of a key code, 0 for another key.
int FunctionKey(int code)
{
    // The place in the table is the answer less one: code 122 gives 1 and code 111, the last,
    // gives 12.
    static int const keys[12] = {122, 120, 99, 118, 96, 97, 98, 100, 101, 109, 103, 111};
    for (int i = 0; i < 12; ++i)
        if (keys[i] == code)
            return i + 1;
    return 0;
}

} // namespace

int Call_PIMsgReq(HReq* req, int message, PIMsgBlock* block)
{
    // Null before Opened has attached the data and again after closing; in both cases the message
    // is dropped.
    auto* user = static_cast<cPlugReqData*>(AIGetUserData(req));
    if (!user || !user->info)
        return 0;
    // Done for every message, so the plug-in sees the present page and folders in its record.
    FillCurrentPIInfo(user->info);
    intptr_t* data = block ? block->data() : nullptr;
    // A function given at opening replaces PI_Msg for this requester. The user data is not read
    // after the call, in which the plug-in may close the requester and so free it.
    if (user->msg)
        return user->msg(&user->info->filter, message, req, data);
    PIMsgProc msg = EntryMsg(user->info);
    return msg ? msg(&user->info->filter, message, req, data) : 0;
}

int Call_PIMsg(PIFilterInfo* info, int message, void* argument, PIMsgBlock* block)
{
    // Goes by the record instead of a requester, so PI_Msg is called even where requesters have
    // functions of their own.
    PIMsgProc msg = EntryMsg(info);
    if (!msg)
        return 0;
    FillCurrentPIInfo(info);
    return msg(&info->filter, message, argument, block ? block->data() : nullptr);
}

int AIMessageFonc(HReq* req, int message, void* data)
{
    // Answers for requesters whose user data is not attached yet or already gone.
    if (!AIGetUserData(req))
        return 1;
    PIMsgBlock w{};
    // Holds for the gadget messages only; the other cases cast data to their own type.
    auto const* g = static_cast<AIGadgetMsg const*>(data);
    switch (message) {
    case kAIMsgAskClose: {
        auto const* c = static_cast<AIReqCloseMsg const*>(data);
        if (c) {
            w[0] = c->x;
            w[1] = c->y;
            w[2] = c->w;
            w[3] = c->h;
            w[4] = c->final;
        }
        // Sent while the user data is still attached, since Call_PIMsgReq needs it to find the
        // plug-in.
        Call_PIMsgReq(req, kPIMsgClosing, &w);
        // The last message: the requester's user data goes with it.
        delete static_cast<cPlugReqData*>(AIGetUserData(req));
        // Clearing the pointer makes later messages stop at the first test instead of using freed
        // memory.
        AIPutUserData(req, nullptr);
        return 1;
    }
    case kAIMsgTakeRect: {
        auto const* r = static_cast<AIReqRectMsg const*>(data);
        if (r) {
            // Size comes before position here, the reverse of the closing message.
            w[0] = r->w;
            w[1] = r->h;
            w[2] = r->x;
            w[3] = r->y;
        }
        Call_PIMsgReq(req, kPIMsgTakeRect, &w);
        return 1;
    }
    case kAIMsgValidateText: {
        auto const* t = static_cast<AITextMsg const*>(data);
        w[0] = t ? t->id : 0;
        Call_PIMsgReq(req, kPIMsgTextValidated, &w);
        return 1;
    }
    case kAIMsgMoved: {
        auto const* m = static_cast<AIReqMoveMsg const*>(data);
        // Moves with mode 0 are not passed on.
        if (m && m->mode) {
            w[0] = m->x;
            w[1] = m->y;
            w[2] = 1;
            Call_PIMsgReq(req, kPIMsgMoved, &w);
        }
        return 1;
    }
    case kAIMsgProjectChanged:
        Call_PIMsgReq(req, kPIMsgProjectChanged, nullptr);
        return 1;
    case kAIMsgDockResized:
        Call_PIMsgReq(req, kPIMsgDockResized, nullptr);
        return 1;
    case kAIMsgProjectActivated:
        Call_PIMsgReq(req, kPIMsgProjectActivated, nullptr);
        return 1;
    case kAIMsgGadgetDown:
    case kAIMsgGadgetUp:
    case kAIMsgGadgetTrack:
        if (!g)
            return 1;
        // The release carries no pressure, and only tracking turns a pressure of 0 into 255.
        GadgetWords(g, w, message != kAIMsgGadgetUp, message == kAIMsgGadgetTrack);
        // Down and up keep the toolkit's number while tracking gets the plug-in's own. The
        // plug-in's answer is discarded and the toolkit gets 1.
        return Call_PIMsgReq(req, message == kAIMsgGadgetTrack ? kPIMsgGadgetTrack : message, &w), 1;
    case kAIMsgGrabCoords:
    case kAIMsgGrabTicks:
        if (!g)
            return 1;
        // Both kinds share one layout; the flag only chooses where the buttons come from.
        GrabWords(g, w, message == kAIMsgGrabTicks);
        Call_PIMsgReq(req, message, &w);
        return 1;
    case kAIMsgMiniSlider:
        if (!g)
            return 1;
        w[0] = g->id;
        w[1] = g->step;
        w[2] = Now();
        w[3] = (g->qualifiers & 2) ? 1 : 0;
        Call_PIMsgReq(req, kPIMsgMiniSlider, &w);
        return 1;
    case kAIMsgSliderMove:
    case kAIMsgSliderRelease: {
        auto const* m = static_cast<AISliderMsg const*>(data);
        if (!m)
            return 1;
        w[0] = m->id;
        w[1] = m->posX;
        w[2] = m->posY;
        w[3] = Now();
        // Bit 1 of the qualifiers as 0 or 1, the same value that the other messages get by testing
        // & 2.
        w[4] = (m->qualifiers >> 1) & 1;
        w[5] = m->buttons;
        Call_PIMsgReq(req, message, &w);
        return 1;
    }
    case kAIMsgTab: {
        auto const* m = static_cast<AIIndexMsg const*>(data);
        if (!m)
            return 1;
        w[0] = m->id;
        w[1] = m->index;
        w[2] = Now();
        Call_PIMsgReq(req, kPIMsgTab, &w);
        return 1;
    }
    case kAIMsgKey: {
        auto const* k = static_cast<AIKeyMsg const*>(data);
        if (!k)
            return 1;
        // Function keys are tried first and answer 0, unlike the other messages, and no character
        // message follows.
        if (int const f = FunctionKey(k->code)) {
            w[0] = f;
            w[1] = Now();
            Call_PIMsgReq(req, kPIMsgFunctionKey, &w);
            return 0;
        }
        // Only the first character is sent, and a key that yields none sends nothing.
        if (k->keys.Length() > 0) {
            w[0] = intptr_t(k->keys[0]);
            w[1] = Now();
            Call_PIMsgReq(req, kPIMsgChar, &w);
        }
        return 1;
    }
    case kAIMsgVideoPaused:
        Call_PIMsgReq(req, kPIMsgVideoPaused, nullptr);
        return 1;
    case kAIMsgVideoChanged:
        Call_PIMsgReq(req, kPIMsgVideoChanged, nullptr);
        return 1;
    case 500:
    case 501:
    case 502:
        // Maps 500, 501 and 502 to the plug-in messages 121, 122 and 123.
        Call_PIMsgReq(req, message - 379, nullptr);
        return 1;
    case 503:
        Call_PIMsgReq(req, kPIMsgClearKeys, nullptr);
        return 1;
    default:
        return 1;
    }
}

intptr_t GereCB_Requesters(PIFilter* filter, uintptr_t code, intptr_t* block)
{
    switch (code) {
    case kPIOpenReq:
    case kPIOpenReqEx:
        return OpenReq(filter, code, block);
    case kPIOpenFilterReq:
        return OpenFilterReq(filter, block);
    case kPICloseReq:
        // The handle may be stale, as the user can have closed the requester already; closing it
        // again then does nothing.
        if (IsValidReq(Req(block[0])))
            AICloseReq(Req(block[0]));
        return 0;
    case kPIReqCmd:
        return ReqCommand(block);
    case kPIReadReqData:
    case kPIWriteReqData:
        return ReqData(code, block);
    case kPIPopup:
        return GereCB_Popup(block);
    default:
        return 0;
    }
}
