/*
 * Makes gadgets in a requester from positions relative to its content area. A maker refuses a
 * taken id, gets the gadget from an allocator, shifts its position by innerLeft and innerTop, and
 * stores a type number. Button kinds go through Add and AddTypeButton, popups through AddPopup and
 * text fields through AddText, while the rest use an initialiser or allocator of their own.
 * Gadgets finished here are drawn last with TraceReqHMenuScreen, so the drawing sees their final
 * label, corners and kind.
 */
#include "requester/aiaddbutton.h"

#include "core/array.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/wstring.h"
#include "raster/rectfill.h"
#include "raster/rgbablock.h"
#include "requester/bigslider.h"
#include "requester/buttoninit.h"
#include "requester/drawhmenu.h"
#include "requester/gadgetsenders.h"
#include "requester/gerehmenudown.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/aitextbutton.h"
#include "requester/allocreqbutton.h"
#include "requester/menualloc.h"
#include "requester/menubargadget.h"
#include "requester/menulookup.h"
#include "requester/reqlist.h"
#include "requester/tabsgadget.h"
#include "requester/toolkithooks.h"

namespace {

// How far right of a text field its arrows (a mini slider) begin, at most.
constexpr int kArrowsBeside = 8;

// A new gadget for the creation calls: refused when the requester is not
// valid or already has the id.
bool Free(HReq* req, int id)
{
    // The order matters: null is tested before IsValidReq, and the id is looked up only in a
    // requester found valid.
    return req && IsValidReq(req) && !ChercheBoutonReq(req, id);
}

// Serves the kinds that need nothing more between making and drawing. Callers that must add
// something before the first drawing use AddTypeButton directly, as AIAddMiniDragBar does for its
// picture.
int Add(HReq* req, int id, int x, int y, int w, int h, char const* label, std::uint32_t kind, int type)
{
    HMenu* g = AddTypeButton(req, id, x, y, w, h, label, kind);
    if (!g)
        return 0;
    g->type = type;
    TraceReqHMenuScreen(g, req);
    return 1;
}

// Places the gadget as AddTypeButton does, but takes kind exactly as given, without adding
// kMenuImmediate or kMenuRightButton, and leaves labelFlags as AllocReqButton made them instead of
// centring the label.
int AddPopup(HReq* req, int id, int x, int y, int w, int h, char const* label, std::uint32_t kind, int type)
{
    if (!Free(req, id))
        return 0;
    HMenu* g = AllocReqButton(req, id);
    if (!g)
        return 0;
    if (w < 1)
        w = 19;
    if (h < 1)
        h = 16;
    g->left = std::int16_t(x + req->innerLeft);
    g->right = std::int16_t(g->left + w);
    g->top = std::int16_t(y + req->innerTop);
    g->bottom = std::int16_t(g->top + h);
    g->kind = kind;
    g->label = CopyMenuText(label);
    g->type = type;
    TraceReqHMenuScreen(g, req);
    return 1;
}

// Each of the four channels raised (light) or the three colour channels
// lowered (dark) by 64.
Pixel GripShade(Pixel c, bool light)
{
    // Channels stay within 0 to 255: 200 + 64 is 264 and gives 255. The dark side tests before
    // subtracting because v is unsigned, so 30 gives 0 where 30 - 64 would wrap to a huge number.
    auto up = [](unsigned v) { return v + 64 > 255 ? 255u : v + 64; };
    auto down = [](unsigned v) { return v < 64 ? 0u : v - 64; };
    if (light)
        return nPixel::Make(up(nPixel::Alpha(c)), up(nPixel::Red(c)), up(nPixel::Green(c)), up(nPixel::Blue(c)));
    return nPixel::Make(nPixel::Alpha(c), down(nPixel::Red(c)), down(nPixel::Green(c)), down(nPixel::Blue(c)));
}

} // namespace

HMenu* AddTypeButton(HReq* req, int id, int x, int y, int w, int h, char const* label, std::uint32_t kind)
{
    if (!Free(req, id))
        return nullptr;
    HMenu* g = AllocReqButton(req, id);
    if (!g)
        return nullptr;
    if (w < 1)
        w = 19;
    if (h < 1)
        h = 16;
    // Corners are kept in the requester's image coordinates as 16-bit values, and right is left +
    // w, not left + w - 1. With x 10, innerLeft 4 and w 0, w first becomes 19, then left is 14 and
    // right 33.
    g->left = std::int16_t(x + req->innerLeft);
    g->right = std::int16_t(g->left + w);
    g->top = std::int16_t(y + req->innerTop);
    g->bottom = std::int16_t(g->top + h);
    // Both bits are added whatever the caller passes, so even the kind 0 of AIAddButton tracks at
    // once and takes right presses. AISetImmediateMode and AISetRightButtonMode can take them off
    // later.
    g->kind = kind | kMenuImmediate | kMenuRightButton;
    g->label = CopyMenuText(label);
    g->labelFlags = kLabelCentred;
    return g;
}

int AIAddButton(HReq* req, int id, int x, int y, int w, int h, char const* label)
{
    return Add(req, id, x, y, w, h, label, 0, kButtonTypePlain);
}

int AIAddActionButton(HReq* req, int id, int x, int y, int w, int h, char const* label)
{
    return Add(req, id, x, y, w, h, label, kMenuAction, kButtonTypeAction);
}

int AIAddActionButton(HReq* req, int id, int x, int y, int w, int h, cWString const& label)
{
    // The converted text is a temporary that lives until this call returns. That is long enough
    // because the gadget keeps its own copy of the label; the other cWString forms rely on the
    // same.
    return AIAddActionButton(req, id, x, y, w, h, cMBString(label).Chars());
}

int AIAddStatButton(HReq* req, int id, int x, int y, int w, int h, char const* label)
{
    return Add(req, id, x, y, w, h, label, kMenuStat, kButtonTypeStat);
}

int AIAddStatButton(HReq* req, int id, int x, int y, int w, int h, cWString const& label)
{
    return AIAddStatButton(req, id, x, y, w, h, cMBString(label).Chars());
}

int AIAddDialogButton(HReq* req, int id, int x, int y, int w, int h, char const* label)
{
    return Add(req, id, x, y, w, h, label, kMenuDialog, kButtonTypeDialog);
}

int AIAddDragButton(HReq* req, int id, int x, int y, int w, int h, char const* label)
{
    return Add(req, id, x, y, w, h, label, kMenuDrag, kButtonTypeDrag);
}

int AIAddFlatButton(HReq* req, int id, int x, int y, int w, int h, char const* label)
{
    return Add(req, id, x, y, w, h, label, kMenuFlat | kMenuQuiet, kButtonTypeFlat);
}

int AIAddFlatButton(HReq* req, int id, int x, int y, int w, int h, cWString const& label)
{
    return AIAddFlatButton(req, id, x, y, w, h, cMBString(label).Chars());
}

int AIAddInvertButton(HReq* req, int id, int x, int y, int w, int h, char const* label)
{
    return Add(req, id, x, y, w, h, label, kMenuSunken | kMenuQuiet, kButtonTypeInvert);
}

int AIAddFrame(HReq* req, int id, int x, int y, int w, int h, char const* label, int flag)
{
    return Add(req, id, x, y, w, h, label, flag ? kMenuFrame | kMenuSunken : kMenuFrame, kButtonTypeFrame);
}

int AIAddPopupButton(HReq* req, int id, int x, int y, int w, int h, char const* label)
{
    return AddPopup(req, id, x, y, w, h, label, kMenuPopup, kButtonTypePopup);
}

int AIAddPopupButton(HReq* req, int id, int x, int y, int w, int h, cWString const& label)
{
    return AIAddPopupButton(req, id, x, y, w, h, cMBString(label).Chars());
}

int AIAddPopupFlatButton(HReq* req, int id, int x, int y, int w, int h, char const* label)
{
    return AddPopup(req, id, x, y, w, h, label, kMenuPopup | kMenuFlat, kButtonTypePopupFlat);
}

int AIAddCheckBox(HReq* req, int id, int x, int y, char const* label, int on)
{
    if (!Free(req, id))
        return 0;
    HMenu* g = AllocReqButton(req, id);
    if (!g)
        return 0;
    // Only the top-left corner and the label are given before InitCheckBox; there is no width or
    // height parameter.
    g->left = std::int16_t(x + req->innerLeft);
    g->top = std::int16_t(y + req->innerTop);
    g->label = CopyMenuText(label);
    InitCheckBox(g);
    // Added after InitCheckBox, so the bit stands whatever that call does to kind, and before the
    // drawing, so the box first appears in its right state.
    if (on)
        g->kind |= kMenuSelected;
    g->type = kButtonTypeCheckBox;
    TraceReqHMenuScreen(g, req);
    return 1;
}

int AIAddCheckBox(HReq* req, int id, int x, int y, cWString const& label, int on)
{
    return AIAddCheckBox(req, id, x, y, cMBString(label).Chars(), on);
}

int AIAddHSeparator(HReq* req, int id, int x, int y, int w, char const* label)
{
    if (!Free(req, id))
        return 0;
    HMenu* g = AllocReqButton(req, id);
    if (!g)
        return 0;
    // The start and the width of the line are set before InitHSeparator runs; bottom is not set in
    // this function.
    g->left = std::int16_t(x + req->innerLeft);
    g->top = std::int16_t(y + req->innerTop);
    g->right = std::int16_t(g->left + w);
    g->label = CopyMenuText(label);
    InitHSeparator(g);
    g->type = kButtonTypeHSeparator;
    TraceReqHMenuScreen(g, req);
    return 1;
}

int AIAddVSeparator(HReq* req, int id, int x, int y, int h)
{
    if (!Free(req, id))
        return 0;
    HMenu* g = AllocReqButton(req, id);
    if (!g)
        return 0;
    // With x 20 and innerLeft 4 the line's left is 25. Here top and bottom carry the length, and
    // right is not set in this function.
    g->left = std::int16_t(x + 1 + req->innerLeft);
    g->top = std::int16_t(y + req->innerTop);
    g->bottom = std::int16_t(g->top + h);
    InitVSeparator(g);
    g->type = kButtonTypeVSeparator;
    TraceReqHMenuScreen(g, req);
    return 1;
}

int AIAddMiniSlider(HReq* req, int id, int x, int y, char const* label)
{
    if (!Free(req, id))
        return 0;
    HMenu* g = AllocMiniSlider(req, id, x + req->innerLeft, y + req->innerTop, label);
    if (!g)
        return 0;
    g->type = kButtonTypeMiniSlider;
    // The arrows of the text field they follow on its row: the wheel over the
    // field steps it as they do.
    for (int i = 0; req->menus && i < req->menus->Count(); ++i) {
        auto* f = static_cast<HMenu*>((*req->menus)[i]);
        // A field matches when it has text, has no slider yet, shares the exact top and ends 0 to
        // 8 pixels left of the arrows: a field with right 100 takes arrows at left 100 to 108, but
        // not at 99 or 109. The loop runs on after a match, so every matching field gets the id.
        // The field must already be in the list, so add it before its arrows.
        if (f && f != g && f->text && !f->wheelSlider && f->top == g->top && g->left >= f->right &&
            g->left - f->right <= kArrowsBeside)
            f->wheelSlider = id;
    }
    return 1;
}

int AIAddMiniSlider(HReq* req, int id, int x, int y, cWString const& label)
{
    return AIAddMiniSlider(req, id, x, y, cMBString(label).Chars());
}

int AIAddSlider(HReq* req, int id, int x, int y, int w, int h, int totalX, int visX, int posX, int totalY, int visY,
                int posY, int flags)
{
    if (!Free(req, id))
        return 0;
    if (w < 1)
        w = 16;
    if (h < 1)
        h = 16;
    HMenu* g = AllocSliderButton(req, id, x + req->innerLeft, y + req->innerTop, w, h, totalX, visX, posX, totalY,
                                 visY, posY, AIDownSlider, AIMoveSliderCB, AIReleaseSliderCB,
                                 static_cast<unsigned long>(flags));
    if (!g)
        return 0;
    // Only the type is left to set; no drawing is asked for here, as the gadget comes complete
    // from AllocSliderButton.
    g->type = kButtonTypeSlider;
    return 1;
}

int AIAddTabs(HReq* req, int id, int x, int y, int w, int h, int current, cArray<cWString> const& titles)
{
    if (!Free(req, id))
        return 0;
    // Only h has a default; w goes to AllocTabs as given.
    if (h < 1)
        h = 18;
    HMenu* g = AllocTabs(req, id, x + req->innerLeft, y + req->innerTop, w, h, current, titles, TabsFonc);
    if (!g)
        return 0;
    g->type = kButtonTypeTabs;
    return 1;
}

int AIAddMenuBar(HReq* req, int id, int x, int y, int w, int h, cArray<cWString> const& titles, int flags)
{
    if (!Free(req, id))
        return 0;
    // With innerWidth 300 and x 10, a w of 290 reaches the edge and becomes 289, while 289 is
    // kept. The test uses x before innerLeft is added, since innerWidth measures the content area
    // alone.
    if (x + w >= req->innerWidth)
        w = req->innerWidth - x - 1;
    HMenu* g = AllocMenuBar(req, id, x + req->innerLeft, y + req->innerTop, w, h, titles, MenuBarFonc, flags);
    if (!g)
        return 0;
    g->type = kButtonTypeMenuBar;
    return 1;
}

namespace {

int AddText(HReq* req, int id, int x, int y, int w, char const* label, bool flat)
{
    if (!Free(req, id))
        return 0;
    HMenu* g = AllocTextButton(req, id, x + req->innerLeft, y + req->innerTop, w, 2048, label);
    if (!g)
        return 0;
    // The validator belongs to the text record, so it is set only when the gadget has one.
    if (g->text)
        g->text->validator = ValideString;
    // AllocTextButton is given no kind, so the flat look is added afterwards and needs a drawing
    // of its own to show.
    if (flat) {
        g->kind |= kMenuFlat;
        TraceReqHMenuScreen(g, req);
    }
    g->type = kButtonTypeText;
    return 1;
}

} // namespace

int AIAddTextButton(HReq* req, int id, int x, int y, int w, char const* label)
{
    return AddText(req, id, x, y, w, label, false);
}

int AIAddTextButton(HReq* req, int id, int x, int y, int w, cWString const& label)
{
    return AIAddTextButton(req, id, x, y, w, cMBString(label).Chars());
}

int AIAddTextFlatButton(HReq* req, int id, int x, int y, int w, char const* label)
{
    return AddText(req, id, x, y, w, label, true);
}

int AIAddMiniDragBar(HReq* req, int id, int x, int y, int w, int h, int vertical)
{
    HMenu* g = AddTypeButton(req, id, x, y, w, h, nullptr, kMenuFlat | kMenuQuiet);
    if (!g)
        return 1;
    g->type = kButtonTypeMiniDragBar;
    // Read back from the gadget rather than from w and h, so the defaults count: a w of 0 gives gw
    // 19.
    const int gw = g->right - g->left, gh = g->bottom - g->top;
    if (RGBABlock* grip = AllocBlock(gw, gh)) {
        const Pixel bg = req->background;
        // HRectBlock takes inclusive corners, hence the - 1. The whole block is filled first
        // because the lines cover only four positions.
        HRectBlock(grip, 0, 0, gw - 1, gh - 1, bg);
        // Two pairs of a light line followed by a dark one: 1 and 4 are light, 2 and 5 dark, and 0
        // and 3 stay background. A background channel of 100 gives 164 and 36. Positions are fixed
        // and do not scale with the bar; with vertical not 0 they are columns, else rows.
        for (int at : {1, 2, 4, 5}) {
            const Pixel c = GripShade(bg, at == 1 || at == 4);
            if (vertical)
                HRectBlock(grip, at, 0, at, gh - 1, c);
            else
                HRectBlock(grip, 0, at, gw - 1, at, c);
        }
        // The gadget owns the picture from here on, so grip is not freed. If no block could be
        // made, the bar is still kept, without lines.
        g->image = grip;
    }
    TraceReqHMenuScreen(g, req);
    return 1;
}

int AIAddVideoButton(HReq* req, int id, int x, int y, int w, int h, char const* label, VideoDevice* device, int a,
                     int b)
{
    if (device) {
        // Made without drawing, so that nothing shows until InitVideoButton has succeeded.
        HMenu* g = AddTypeButton(req, id, x, y, w, h, label, kMenuSunken | kMenuQuiet);
        if (!g)
            return 0;
        g->type = kButtonTypeVideo;
        if (nToolkit::InitVideoButton(req, id, device, a, b)) {
            TraceReqHMenuScreen(g, req);
            return 1;
        }
        // The gadget must go before the substitute is added: that uses the same id, and Free would
        // refuse it.
        RemoveReqButton(req, id);
    }
    // Reached without a device and after a failed attach alike; the caller's label is not used
    // here.
    Add(req, id, x, y, w, h, GetLocalString(2642), kMenuSunken | kMenuQuiet, kButtonTypeInvert);
    return 1;
}
