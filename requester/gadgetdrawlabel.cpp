/*
 * Places, shortens and draws the text of gadgets. DrawLabel measures the label, takes its position
 * and clip rectangle from PlaceLabel, lets FitBeforeArrow shorten it, and then erases, engraves or
 * draws it plainly. DrawShortcut works alone, with a fixed place at the right edge.
 */
#include "core/wstring.h"
#include "platform/textdrawing.h"
#include "raster/draw.h"
#include "raster/rgbablock.h"
#include "requester/aiguicolor.h"
#include "requester/gadgetdraw.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/iconsheet.h"
#include "requester/toolkithooks.h"

#include <algorithm>

namespace nGadgetDraw {

cLabelPlace PlaceLabel(HReq const* req, HMenu const* g, int width)
{
    const int l = g->left, t = g->top, r = g->right, b = g->bottom;
    const std::uint32_t f = g->labelFlags;
    // Without flags the text starts 4 pixels in and is centred vertically: t 10 and b 29 give y 29
    // - 10 - 3 = 16. The clip rectangle is the gadget without its border.
    cLabelPlace p{l + 4, b - (b - t + 1) / 2 - 3, l + 1, t + 1, r - 1, b - 1, false};
    bool above = false, below = false;

    // The first matching flag wins. For kLabelCentred, l 10, r 109 and a width of 40 give x 40,
    // with 30 pixels free on each side.
    if (f & kLabelReqCentred)
        p.x = std::max((req->width - width) / 2, l + 2);
    else if (f & kLabelCentred)
        p.x = l + (r - l - width + 1) / 2;
    else if (f & kLabelRightOut)
        p.x = r + 4, p.outside = true;
    else if (f & kLabelLeftOut)
        p.x = l - 4 - width, p.outside = true;
    else if (f & kLabelLeftIn)
        p.x = l + 4;
    else if (f & kLabelRightIn)
        p.x = r - 4 - width;

    // The empty branch keeps the centred y from above and stops the flags below it from being
    // tested.
    if (f & kLabelVCentred)
        ;
    else if (f & kLabelBottom)
        p.y = b - 12;
    else if (f & kLabelTop)
        p.y = t + 6;
    else if (f & kLabelAbove)
        p.y = t - 12, p.outside = above = true;
    else if (f & kLabelBelow)
        p.y = b + 6, p.outside = below = true;

    // Outside labels may use the inner width of the requester; vertically the clip opens only
    // toward the side the label is on, so a label beside the gadget stays within the gadget's
    // rows.
    if (p.outside) {
        p.cx0 = req->innerLeft;
        p.cx1 = req->innerLeft + req->innerWidth;
        if (above)
            p.cy0 = req->innerTop;
        if (below)
            p.cy1 = req->innerTop + req->innerHeight;
    }
    p.x += g->labelDx;
    p.y += g->labelDy;
    return p;
}

int PopupArrowLeft(int l, int r)
{
    MenuImage const& a = ImagePopUp;
    // A 10 pixel arrow in a gadget from 0 to 50 starts at 36; in a gadget too narrow for the arrow
    // and 8 more pixels it is centred instead.
    return a.width + 8 < r - l ? r - a.width - 4 : l + (r - l - a.width + 1) / 2;
}

namespace {

// A popup's label inside it ends before its arrow: cut there, with an
// ellipsis, where it is longer.
cWString FitBeforeArrow(HMenu const* g, cLabelPlace const& p, cWString const& text, int* width)
{
    if (!(g->kind & kMenuPopup) || p.outside || (g->labelFlags & (kLabelReqCentred | kLabelCentred | kLabelRightIn)))
        return text;
    int const room = PopupArrowLeft(g->left, g->right) - 2 - p.x;
    if (*width <= room)
        return text;
    cWString cut = text;
    // Characters go one at a time until the rest fits with the ellipsis; with none left the
    // ellipsis is returned even if too wide. The new width goes back to the caller, which uses it
    // for the underline.
    while (cut.Length() > 0) {
        cut = cWString(cut.Chars(), cut.Length() - 1);
        cWString shown = cut;
        shown += L'\u2026';
        if (int const w = StringLength(shown); w <= room || cut.Length() == 0) {
            *width = w;
            return shown;
        }
    }
    return text;
}

void Underline(RGBABlock* img, cLabelPlace const& p, int x, int y, int width, Pixel colour)
{
    HRectClipBlock(img, x, y, x + width, y, colour, p.cx0, p.cy0, p.cx1, p.cy1);
}

// The text once, transparent inside the gadget or on the background outside it.
void Text(RGBABlock* img, cLabelPlace const& p, int x, int y, cWString const& text, Pixel colour, Pixel background,
          bool opaque)
{
    if (opaque)
        HTextClip(img, x, y, text, colour, background, p.cx0, p.cy0, p.cx1, p.cy1);
    else
        HTextClipTrans(img, x, y, text, colour, p.cx0, p.cy0, p.cx1, p.cy1);
}

} // namespace

void DrawShortcut(HReq* req, HMenu* g)
{
    if (!g->shortcutAction)
        return;
    char const* key = nToolkit::ActionShortcut(g->shortcutAction);
    if (!key || !*key)
        return;
    const cWString text(key, cWString::eDefault);
    const int l = g->left, t = g->top, r = g->right, b = g->bottom;
    HTextClipTrans(req->image, r - StringLength(text) - 4, b - (b - t + 1) / 2 - 3, text,
                   AIGUIColor()->mMenuShortcut, l + 1, t + 1, r - 1, b - 1);
}

void DrawLabel(HReq* req, HMenu* g)
{
    if (!g->label || !*g->label)
        return;
    const cAIGUIColor& scheme = *AIGUIColor();
    RGBABlock* img = req->image;
    const cWString label(g->label, cWString::eDefault);
    int width = StringLength(label);
    const cLabelPlace p = PlaceLabel(req, g, width);
    // The place worked out from the full width stays valid, because the labels that can be cut
    // start at a fixed left edge.
    const cWString text = FitBeforeArrow(g, p, label, &width);
    const std::uint32_t f = g->labelFlags;

    // Later tests override earlier ones, so type 13 beats even kLabelOwnColour.
    Pixel colour = scheme.mGadgetTextInside;
    if (p.outside)
        colour = scheme.mGadgetTextOutside;
    if (g->kind & kMenuFlat)
        colour = scheme.mGadgetTextOutside;
    if (g->id == kSysTitle)
        colour = scheme.mReqTitle;
    if (f & kLabelOwnColour)
        colour = g->labelColour;
    if (g->type == 13)
        colour = scheme.mGadgetTextOutside;

    const Pixel bg = req->background;
    const bool underlined = (f & kLabelUnderlined) != 0;
    if (f & kLabelErase) {
        // Wipes a label that is being removed: every pixel it may have drawn.
        if (f & kLabelEngraved) {
            // Engraved text was drawn as two copies one pixel apart, and both have to be covered.
            HTextClip(img, p.x, p.y - 1, text, bg, bg, p.cx0, p.cy0, p.cx1, p.cy1);
            HTextClip(img, p.x + 1, p.y, text, bg, bg, p.cx0, p.cy0, p.cx1, p.cy1);
            if (underlined) {
                Underline(img, p, p.x, p.y + 8, width, bg);
                Underline(img, p, p.x + 1, p.y + 9, width, bg);
            }
        } else {
            HTextClip(img, p.x, p.y, text, bg, bg, p.cx0, p.cy0, p.cx1, p.cy1);
            if (underlined)
                Underline(img, p, p.x, p.y + 9, width, bg);
        }
        return;
    }
    if (f & kLabelEngraved) {
        // The lighter copy goes over the darker one without hiding it.
        Text(img, p, p.x, p.y - 1, text, Darker(bg), bg, p.outside);
        Text(img, p, p.x + 1, p.y, text, Lighter(bg), bg, false);
        if (underlined) {
            Underline(img, p, p.x, p.y + 8, width, Darker(bg));
            Underline(img, p, p.x + 1, p.y + 9, width, Lighter(bg));
        }
        return;
    }
    // Outside the gadget the text is drawn on the requester's background colour, so a redraw
    // replaces the old pixels rather than adding to them.
    Text(img, p, p.x, p.y, text, colour, bg, p.outside);
    if (underlined)
        Underline(img, p, p.x, p.y + 9, width, colour);
}

} // namespace nGadgetDraw
