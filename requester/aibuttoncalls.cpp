/*
 * Changes, queries and removes existing gadgets, found by requester and id. Calls that change the
 * look write the HMenu fields and then draw with TraceReqHMenuScreen, while those that change
 * input modes, pointer shape or help texts draw nothing. A label standing outside its gadget is
 * wiped while the old text and flags are still in place, and only then replaced. Removal first
 * ends any open text edit, which may close the requester, so validity is checked again before
 * going on.
 */
#include "requester/aibuttoncalls.h"

#include "project/himage.h"
#include "core/array.h"
#include "core/mbstring.h"
#include "core/wstring.h"
#include "raster/rectfill.h"
#include "raster/rgbablock.h"
#include "requester/bigslider.h"
#include "requester/drawhmenu.h"
#include "requester/gerehmenudown.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/menualloc.h"
#include "requester/menulookup.h"
#include "requester/reqlist.h"
#include "requester/reqrefresh.h"
#include "requester/tabsgadget.h"
#include "requester/textfieldclose.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The placements beyond the gadget's own rectangle; a label there needs a wipe of its own before
// it changes.
constexpr std::uint32_t kOutsideLabel = kLabelLeftOut | kLabelRightOut | kLabelAbove | kLabelBelow;

HMenu* Find(HReq* req, int id)
{
    return req ? ChercheBoutonReq(req, id) : nullptr;
}

// One drawing with the erase pass: wipes the label where it stands now.
void EraseLabel(HReq* req, HMenu* g)
{
    // Set for this one drawing only; left on, it would make later drawings wipe the label too.
    g->labelFlags |= kLabelErase;
    TraceReqHMenuScreen(g, req);
    g->labelFlags &= ~kLabelErase;
}

void EraseOutsideLabel(HReq* req, HMenu* g)
{
    if (g->label && *g->label && (g->labelFlags & kOutsideLabel))
        EraseLabel(req, g);
}

// Ends the edit of the open text field; false when that closed the requester.
bool EndTextEdit(HReq* req)
{
    // Saved first because CloseTMenu may close req, after which req->id must not be read. The open
    // field is the one recorded in HImage and may belong to another requester.
    int const reqId = req->id;
    if (HImage.activeMenu && HImage.activeReq)
        CloseTMenu(HImage.activeMenu, HImage.activeReq, 0);
    return IsValidReq(req, reqId);
}

std::uint32_t StyleFlags(int style, bool underline)
{
    std::uint32_t f;
    // In each group the lowest bit wins, so the result has one horizontal and one vertical flag:
    // style 5 (1 and 4) gives kLabelLeftIn with kLabelVCentred, and style 0 is centred both ways.
    if (style & 1)
        f = kLabelLeftIn;
    else if (style & 2)
        f = kLabelRightIn;
    else if (style & 4)
        f = kLabelLeftOut;
    else if (style & 8)
        f = kLabelRightOut;
    else
        f = kLabelCentred;
    if (style & 16)
        f |= kLabelTop;
    else if (style & 32)
        f |= kLabelBottom;
    else if (style & 64)
        f |= kLabelAbove;
    else if (style & 128)
        f |= kLabelBelow;
    else
        f |= kLabelVCentred;
    if (underline && (style & 256))
        f |= kLabelUnderlined;
    return f;
}

int SetName(HReq* req, int id, int style, char const* text, bool underline)
{
    HMenu* g = Find(req, id);
    if (!g)
        return 0;
    EraseOutsideLabel(req, g);
    g->labelFlags = StyleFlags(style, underline);
    // Both callers pass text from a buffer of their own, so freeing first cannot destroy the new
    // text, even when the old label was an argument of the format.
    std::free(g->label);
    g->label = CopyMenuText(text);
    TraceReqHMenuScreen(g, req);
    return 1;
}

int SetKind(HReq* req, int id, std::uint32_t set, std::uint32_t clear)
{
    HMenu* g = Find(req, id);
    if (!g)
        return 0;
    // Clearing comes before setting, so a bit named in both ends up set.
    g->kind = (g->kind & ~clear) | set;
    return 1;
}

int Mode(HReq* req, int id, int on, std::uint32_t bits)
{
    return on ? SetKind(req, id, bits, 0) : SetKind(req, id, 0, bits);
}

} // namespace

int AIRemoveButton(HReq* req, int id)
{
    // The edit ends before the removal because the open field may be the very gadget being
    // removed.
    if (!IsValidReq(req) || !EndTextEdit(req))
        return 0;
    return RemoveReqButton(req, id);
}

int AIRemoveAllButtons(HReq* req)
{
    if (!IsValidReq(req))
        return 0;
    while (req->menus && req->menus->Count() > 0) {
        if (!EndTextEdit(req))
            return 0;
        // Slot 0 is read afresh each round, since ending an edit or removing a gadget can change
        // the list. If the removal fails, the slot is dropped only while it still holds the same
        // pointer; without that the loop would meet it forever, and without the comparison another
        // gadget could be lost.
        HMenu* first = static_cast<HMenu*>((*req->menus)[0]);
        if (!first || !RemoveReqButton(req, first->id)) {
            // An empty slot or a gadget that went away meanwhile.
            if (IsValidReq(req) && req->menus->Count() > 0 && (*req->menus)[0] == first)
                req->menus->Remove(0);
        }
        // The loop condition reads req->menus, so req must be known to be valid again first.
        if (!IsValidReq(req))
            return 0;
    }
    return 1;
}

int AIActivateButton(HReq* req, int id, int active)
{
    HMenu* g = Find(req, id);
    if (!g)
        return -1;
    // The engraved flag is the only record of the state. Any active other than 0 counts as on, so
    // 2 for an active gadget draws nothing and returns 2.
    bool const isActive = !(g->labelFlags & kLabelEngraved);
    if (isActive != (active != 0)) {
        EraseLabel(req, g);
        if (active)
            g->labelFlags &= ~kLabelEngraved;
        else
            g->labelFlags |= kLabelEngraved;
        TraceReqHMenuScreen(g, req);
    }
    return active;
}

int AIGetButtonType(HReq* req, int id)
{
    HMenu* g = Find(req, id);
    return g ? g->type : -1;
}

int AISetButtonCursor(HReq* req, int id, int shape)
{
    HMenu* g = Find(req, id);
    if (!g)
        return -1;
    int const old = g->mouseShape;
    g->mouseShape = shape;
    return old;
}

int AISetButtonInfoEx(HReq* req, int id, char const* info, char const* action)
{
    HMenu* g = Find(req, id);
    if (!g)
        return 0;
    std::free(g->info);
    g->info = CopyMenuText(info);
    std::free(g->infoAction);
    g->infoAction = CopyMenuText(action);
    return 1;
}

int AISetButtonInfo(HReq* req, int id, char const* info)
{
    // The null action also clears one set earlier; to keep it, call AISetButtonInfoEx with both
    // texts.
    return AISetButtonInfoEx(req, id, info, nullptr);
}

int AISetButtonInfo(HReq* req, int id, cWString const& info)
{
    return AISetButtonInfo(req, id, cMBString(info).Chars());
}

int AISetButtonName(HReq* req, int id, int style, char const* format, ...)
{
    // A null format leaves the text empty, and a longer result is cut to 8191 characters plus the
    // ending zero.
    char text[8192];
    text[0] = 0;
    if (format) {
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
    }
    return SetName(req, id, style, text, true);
}

int AISetButtonName(HReq* req, int id, int style, cWString const& text)
{
    return SetName(req, id, style, cMBString(text).Chars(), false);
}

int AIChangeButtonName(HReq* req, int id, char const* text)
{
    HMenu* g = Find(req, id);
    if (!g)
        return 0;
    // This also covers text being g->label itself, which would otherwise be freed before it is
    // copied. A null against an existing label is not equal and goes on to remove it.
    if ((!g->label && !text) || (g->label && text && std::strcmp(g->label, text) == 0))
        return 1;
    EraseOutsideLabel(req, g);
    std::free(g->label);
    g->label = CopyMenuText(text);
    TraceReqHMenuScreen(g, req);
    return 1;
}

int AIChangeButtonName(HReq* req, int id, cWString const& text)
{
    return AIChangeButtonName(req, id, cMBString(text).Chars());
}

int AIChangeButtonImage(HReq* req, int id, RGBABlock* block, int mode)
{
    HMenu* g = Find(req, id);
    if (!g)
        return 0;
    // A reference to the member, so the delete and the assignment below act on the gadget itself.
    RGBABlock*& slot = (mode & 1) ? g->selectedImage : g->image;
    RGBABlock* const other = (mode & 1) ? g->image : g->selectedImage;
    // The gadget owns each picture once: a block it holds already is kept, and
    // one held in the other slot is copied.
    if (block && block == other)
        block = block->Duplicate();
    // Handing back the block already in the slot must not delete it. A null block deletes the old
    // picture and leaves the slot empty.
    if (slot != block) {
        delete slot;
        slot = block;
    }
    // Bit 0 only chose the slot and is not stored: mode 7 keeps 6.
    g->imageOptions = std::uint32_t(mode) & 6u;
    if (mode & 4)
        g->kind |= kMenuDisplayLut;
    else
        g->kind &= ~kMenuDisplayLut;
    TraceReqHMenuScreen(g, req);
    return 1;
}

RGBABlock* AIGetButtonImage(HReq* req, int id, int selected)
{
    HMenu* g = Find(req, id);
    if (!g)
        return nullptr;
    // The gadget still owns the picture, so the caller must not delete it, and the pointer ends
    // with the next replacement.
    return selected ? g->selectedImage : g->image;
}

int AISetButtonColor(HReq* req, int id, Pixel colour, int mode)
{
    HMenu* g = Find(req, id);
    if (!g)
        return 0;
    // The colour counts only with kMenuOwnColour set; without the flag a first call goes through
    // even if the value happens to match.
    if ((g->kind & kMenuOwnColour) && g->colour == colour)
        return 0;
    g->colour = colour;
    g->kind |= kMenuOwnColour;
    if (mode & 4)
        g->kind |= kMenuDisplayLut;
    TraceReqHMenuScreen(g, req);
    return 1;
}

void AIResizeButton(HReq* req, int id, int w, int h)
{
    HMenu* g = Find(req, id);
    if (!g)
        return;
    if (req->image) {
        // Cleared while the corners still hold the old size; shrinking from 50 to 30 would
        // otherwise leave the outer 20 columns standing.
        HRectBlock(req->image, g->left, g->top, g->right, g->bottom, req->background);
        // The corners are inclusive but the refresh takes a width and height, hence the + 1: left
        // 14 and right 33 make 20 columns.
        if (req->shown && req->refreshFunction)
            req->refreshFunction(req, g->left, g->top, g->right - g->left + 1, g->bottom - g->top + 1);
    }
    g->right = std::int16_t(g->left + w);
    g->bottom = std::int16_t(g->top + h);
    TraceReqHMenuScreen(g, req);
}

int AIRefreshButton(HReq* req, int id)
{
    HMenu* g = Find(req, id);
    if (!g)
        return 0;
    TraceReqHMenuScreen(g, req);
    return 1;
}

int AIGetButtonPos(HReq* req, int id, int* x, int* y, int* w, int* h, int absolute)
{
    if (!IsValidReq(req))
        return 0;
    HMenu* g = ChercheBoutonReq(req, id);
    if (!g)
        return 0;
    if (x)
        *x = absolute ? g->left : g->left - req->innerLeft;
    if (y)
        *y = absolute ? g->top : g->top - req->innerTop;
    if (w)
        *w = g->right - g->left;
    if (h)
        *h = g->bottom - g->top;
    // The outputs are filled whichever answer follows. As right and bottom are inclusive, a
    // requester 200 wide accepts a right of 199 but not 200.
    return g->left >= 0 && g->top >= 0 && g->right < req->width && g->bottom < req->height ? 1 : 0;
}

int AIGetCheckBox(HReq* req, int id)
{
    HMenu* g = Find(req, id);
    return g && (g->kind & kMenuSelected) ? 1 : 0;
}

int AIChangeCheckBox(HReq* req, int id, int on)
{
    HMenu* g = Find(req, id);
    if (!g)
        return 0;
    if (on)
        SelectMenuReq(req, g);
    else
        DeselectMenuReq(req, g);
    return 1;
}

int AIChangeStatButton(HReq* req, int id, int on)
{
    return AIChangeCheckBox(req, id, on);
}

int AIChangeSlider(HReq* req, int id, int totalX, int visX, int posX, int totalY, int visY, int posY)
{
    HMenu* g = Find(req, id);
    return g ? ChangeSliderButton(req, g, totalX, visX, posX, totalY, visY, posY) : 0;
}

int AIChangeTabs(HReq* req, int id, int index)
{
    HMenu* g = Find(req, id);
    return g ? ChangeTabs(req, g, index) : 0;
}

int AISetRepeatMode(HReq* req, int id, int on)
{
    // One bit is set and the other cleared in the same step, so turning repeat off also turns
    // immediate tracking on, whatever it was before.
    return on ? SetKind(req, id, kMenuRepeat, kMenuImmediate) : SetKind(req, id, kMenuImmediate, kMenuRepeat);
}

int AISetImmediateMode(HReq* req, int id, int on)
{
    return Mode(req, id, on, kMenuImmediate);
}

int AISetQuietMode(HReq* req, int id, int on)
{
    return Mode(req, id, on, kMenuQuiet);
}

int AISetRightButtonMode(HReq* req, int id, int on)
{
    return Mode(req, id, on, kMenuRightButton);
}
