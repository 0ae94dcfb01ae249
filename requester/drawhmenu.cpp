/*
 * Draws gadgets into the pixel image of their requester, with a separate step to bring them to the
 * screen. TraceReqHMenu picks the gadget's own draw function or DrawHMenu, which chooses one body
 * by kind and then lays the popup arrow, shortcut, label, selection and lookup table over it in
 * that order. The list functions walk the two gadget stores, the system array and the user list.
 */
#include "requester/drawhmenu.h"

#include "core/array.h"
#include "project/displaylut.h"
#include "project/himage.h"
#include "raster/clipdraw.h"
#include "raster/draw.h"
#include "raster/rectblend.h"
#include "raster/rgbablock.h"
#include "requester/aiguicolor.h"
#include "requester/gadgetdraw.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/iconsheet.h"
#include "requester/reqrefresh.h"

#include <algorithm>

using namespace nGadgetDraw;

void nGadgetDraw::ApplyLut(RGBABlock* img, int x0, int y0, int x1, int y1)
{
    cDisplayLut* lut = CurrentDisplayLut();
    if (!lut || !img || !img->pixels)
        return;
    // The rectangle is cut to the image before the pointer is formed, so the offset stays within
    // the pixels. A rectangle wholly outside ends up with x1 < x0 or y1 < y0 and is dropped.
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, img->width - 1);
    y1 = std::min(y1, img->height - 1);
    if (x1 < x0 || y1 < y0)
        return;
    ApplyDisplayLut(lut, img->pixels + static_cast<long>(y0) * img->width + x0, x1 - x0 + 1, y1 - y0 + 1,
                    img->width);
}

namespace {

// Edges of the gadget rectangle as four lines.
void Outline(RGBABlock* img, int l, int t, int r, int b, Pixel c)
{
    ClipDrawBlock(img, l, t, r, t, c);
    ClipDrawBlock(img, l, t, l, b, c);
    ClipDrawBlock(img, l, b, r, b, c);
    ClipDrawBlock(img, r, t, r, b, c);
}

void DrawIcon(RGBABlock* img, HMenu* g, int l, int t, int r, int b)
{
    MenuImage const* icon = g->icon;
    if ((g->kind & kMenuSelected) && g->selectedIcon)
        icon = g->selectedIcon;
    if (!icon)
        return;
    // Centres the icon: from l 10 to r 29 a width of 16 starts at 10 + (29 - 10 - 16 + 1) / 2 =
    // 12, with two pixels free on each side. The icon's and the gadget's own offsets then shift
    // it.
    HCopyBlock8Trans(icon->x, icon->y, img, l + (r - l - icon->width + 1) / 2 + icon->dx + g->imageDx,
                     t + (b - t - icon->height + 1) / 2 + icon->dy + g->imageDy, icon->width, icon->height);
}

void DrawPicture(RGBABlock* img, HMenu* g, int l, int t, int r, int b)
{
    RGBABlock const* pic = g->image;
    if ((g->kind & kMenuSelected) && g->selectedImage)
        pic = g->selectedImage;
    if (!pic)
        return;
    HClipRectBlendBlock(pic, 0, 0, img, l + (r - l - pic->width + 1) / 2 + g->imageDx,
                        t + (b - t - pic->height + 1) / 2 + g->imageDy, pic->width, pic->height, l + 1, t + 1, r, b);
}

void DrawPopupArrow(RGBABlock* img, int l, int t, int r, int b)
{
    MenuImage const& a = ImagePopUp;
    HCopyBlock8Trans(a.x, a.y, img, PopupArrowLeft(l, r), t + (b - t - a.height + 1) / 2, a.width, a.height);
}

// A gadget with any of these kinds is not inverted by DrawSelected, even when selected.
constexpr std::uint32_t kOwnSelectedLook = kMenuStat | kMenuMiniSlider | kMenuDialog | kMenuDrag | kMenuAction;

void DrawSelected(RGBABlock* img, HMenu* g, int l, int t, int r, int b)
{
    if (!(g->kind & kMenuSelected) || (g->kind & kOwnSelectedLook))
        return;
    // A popup gets two overlapping calls: the inside is inverted twice and returns to its look, so
    // only a ring along the edge stays inverted.
    if ((g->kind & kMenuPopup) && !(g->kind & kMenuFlat)) {
        HNotBlock(img, l + 1, t + 1, r, b);
        HNotBlock(img, l + 2, t + 2, r - 2, b - 2);
    } else {
        HNotBlock(img, l + 1, t + 1, r - 1, b - 1);
    }
}

void DrawDisplayLut(RGBABlock* img, int l, int t, int r, int b)
{
    ApplyLut(img, l + 1, t + 1, r - 1, b - 1);
}

// Fill, border, icon and picture of a gadget of the plain kinds.
void DrawBody(HReq* req, HMenu* g, Pixel c, int l, int t, int r, int b)
{
    RGBABlock* img = req->image;
    const std::uint32_t kind = g->kind;
    // kMenuGradientFill without a direction fills nothing, so what the image already holds stays
    // behind the gadget.
    if (!(kind & (kMenuGradientFill | kMenuHGradient | kMenuVGradient)))
        HRectBlock(img, l, t, r, b, c);
    else if (kind & (kMenuHGradient | kMenuVGradient))
        FillGradient(req, g, c);

    // Neither sunken nor flat gives a raised edge; kMenuSunken wins over kMenuFlat; flat alone has
    // no edge.
    if (!(kind & (kMenuSunken | kMenuFlat))) {
        ClipDrawBlock(img, l + 1, t + 1, r - 1, t + 1, Lighter(c));
        ClipDrawBlock(img, l + 1, t + 2, l + 1, b - 1, Lighter(c));
        Outline(img, l, t, r, b, kBlack);
    } else if (kind & kMenuSunken) {
        ClipDrawBlock(img, l, t, r, t, kFrameGrey);
        ClipDrawBlock(img, l, t, l, b, kFrameGrey);
        ClipDrawBlock(img, l + 1, b, r, b, Lighter(c));
        ClipDrawBlock(img, r, t + 1, r, b - 1, Lighter(c));
    }
    DrawIcon(img, g, l, t, r, b);
    DrawPicture(img, g, l, t, r, b);
}

} // namespace

int DrawHMenu(HReq* req, HMenu* g)
{
    if (!req || !g || !req->image || !req->image->pixels)
        return 0;
    RGBABlock* img = req->image;
    // The depth gadget takes its own light blue the first time it is drawn.
    if (g->id == kSysDepth && !(g->kind & kMenuOwnColour)) {
        g->kind |= kMenuOwnColour;
        g->colour = nPixel::Make(255, 150, 150, 255);
    }
    // From here on a result of 1 also covers gadgets that need no drawing: hidden, outside the
    // image or with reversed edges.
    if (g->kind & kMenuHidden)
        return 1;
    const int l = g->left, t = g->top, r = g->right, b = g->bottom;
    if (r < 0 || b < 0 || l >= img->width || t >= img->height || r < l || b < t)
        return 1;

    const Pixel c = req->MenuColor(g);
    const std::uint32_t kind = g->kind;
    // Compares with the whole mask because these kinds may consist of several bits; testing for a
    // non-zero result would then also catch gadgets that share just one of them.
    if ((kind & kMenuFrame) == kMenuFrame) {
        Outline(img, l, t, r, b, kFrameGrey);
        DrawPicture(img, g, l, t, r, b);
    } else if ((kind & kMenuHSeparator) == kMenuHSeparator) {
        ClipDrawBlock(img, l, t, r, t, AIGUIColor()->mGadgetSeparatorDark);
        ClipDrawBlock(img, l, t + 1, r, t + 1, AIGUIColor()->mGadgetSeparatorLight);
    } else if ((kind & kMenuVSeparator) == kMenuVSeparator) {
        ClipDrawBlock(img, l, t, l, b, kBlack);
    } else if (kind & kMenuTextBody) {
        DrawTextField(req, g, c);
    } else {
        DrawBody(req, g, c, l, t, r, b);
    }

    if (kind & kMenuPopup)
        DrawPopupArrow(img, l, t, r, b);
    DrawShortcut(req, g);
    DrawLabel(req, g);
    DrawSelected(img, g, l, t, r, b);
    // Comes last, so the lookup table also changes the label and the inverted pixels.
    if (kind & kMenuDisplayLut)
        DrawDisplayLut(img, l, t, r, b);
    return 1;
}

int TraceReqHMenu(HMenu* menu, HReq* req)
{
    return menu->drawFunction ? menu->drawFunction(req, menu) : DrawHMenu(req, menu);
}

int DrawMenu(HReq* req, HMenu* menu)
{
    return TraceReqHMenu(menu, req);
}

void TraceReqHMenuScreen(HMenu* menu, HReq* req)
{
    if (!menu || !req)
        return;
    TraceReqHMenu(menu, req);
    AfficheMenu(req, menu);
}

void TraceReqMenuList(HReq* req)
{
    // The system array ends at the gadget with id 0, while the user list has a count and may hold
    // null entries.
    if (req->sysMenus)
        for (HMenu* m = req->sysMenus; m->id != 0; ++m)
            TraceReqHMenu(m, req);
    if (req->menus)
        for (int i = 0; i < req->menus->Count(); ++i)
            if (HMenu* m = static_cast<HMenu*>((*req->menus)[i]))
                TraceReqHMenu(m, req);
}

void TraceReqSysMenu(HReq* req)
{
    if (req->sysMenus)
        for (HMenu* m = req->sysMenus; m->id != 0; ++m)
            TraceReqHMenuScreen(m, req);
}
