#include "requester/tabsgadget.h"

#include "platform/interfacefont.h"
#include "platform/pointerstate.h"
#include "platform/quitflag.h"
#include "platform/textdrawing.h"
#include "raster/rgbablock.h"
#include "requester/aiguicolor.h"
#include "requester/allocreqbutton.h"
#include "requester/drawhmenu.h"
#include "requester/gadgetmsg.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/menulookup.h"
#include "requester/npolygon.h"
#include "requester/reqlist.h"
#include "requester/reqrefresh.h"
#include "requester/waitmove.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

// Space around a title in its cell where the titles fit, the title 5 pixels
// into it, and the lean of the slanted edge between two tabs either way of
// a cell's end.
constexpr int kPadding = 10, kTitleIn = 5, kLean = 6;
constexpr int kTabHeight = 17;

// Space around a title in its cell: 10 pixels, less when the titles would not
// fit the gadget's width otherwise, down to 4.
int Padding(HMenu const* g)
{
    int const count = g->tabs->titles.Count();
    if (count < 1)
        return kPadding;
    int text = 0;
    for (int i = 0; i < count; ++i)
        text += StringLength(g->tabs->titles[i]);
    return std::clamp((g->right - g->left - text) / count, 4, kPadding);
}

// Whether the titles do not fit at 10 pixels each: the cells close up.
bool Tight(HMenu const* g)
{
    return g->tabs && Padding(g) < kPadding;
}

// The lean: 6 pixels where the titles fit; steeper where tight, so that the
// titles stay clear of the edges.
int Lean(HMenu const* g)
{
    return Tight(g) ? std::clamp((Padding(g) - 4) * kTabHeight / 22, 0, kLean) : kLean;
}

// The column of the slanted edge of a tab whose cell ends at X, on row r of a
// tab standing on row y.
int EdgeAt(int lean, int X, int y, int r)
{
    return X - lean + (2 * lean * (r - (y - kTabHeight)) + kTabHeight / 2) / kTabHeight;
}

// Where a title width pixels wide starts in a tight cell from x to X on row y:
// clear of its left edge and of the slant of a chosen tab before it, and of
// its own slant, with 2 pixels to spare where the cell allows; centred
// between them.
int TitleX(int lean, int x, int X, int y, int width)
{
    int const top = y - 3 - FontBaseline(), bottom = y - 1; // the rows the glyphs take
    int const left = std::max(x + 3, EdgeAt(lean, x, y, bottom) + 3);
    int const right = EdgeAt(lean, X, y, top) - 2;
    return std::max(left + (right - left + 1 - width) / 2, x + 1);
}

// A one-pixel line between the points, both ends included, cut to the
// inclusive rectangle and the block.
void LineClipped(RGBABlock* img, int x0, int y0, int x1, int y1, Pixel c, int l, int t, int r, int b)
{
    l = std::max(l, 0);
    t = std::max(t, 0);
    r = std::min(r, img->width - 1);
    b = std::min(b, img->height - 1);
    int const dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int const sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        if (x0 >= l && x0 <= r && y0 >= t && y0 <= b)
            img->pixels[std::size_t(y0) * std::size_t(img->width) + std::size_t(x0)] = c;
        if (x0 == x1 && y0 == y1)
            break;
        int const e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

// Where the title goes in a cell from x to X on row y of a gadget whose
// titles fit: 5 pixels in, unless its pixels would meet the outline of its
// own tab or of a chosen tab before it there (a glyph whose ink reaches its
// corner); then the nearest column within 3 pixels of it where they do not;
// else between the edges as in a tight gadget.
int FittingTitleX(HMenu const* g, int x, int X, int y, cWString const& title)
{
    int const width = StringLength(title);
    // The outline near the title, in a block from 8 pixels left of the cell to 8 right of it.
    int const ox = x - 8, oy = y - kTabHeight, bw = X + 8 - ox + 1, bh = kTabHeight + 1;
    RGBABlock outline(bw, bh, true), ink(bw, bh, true);
    if (!outline.pixels || !ink.pixels)
        return x + kTitleIn;
    Pixel const on = nPixel::Make(255, 255, 255, 255);
    auto line = [&](int ax, int ay, int bx, int by) {
        LineClipped(&outline, ax - ox, ay - oy, bx - ox, by - oy, on, 0, 0, bw - 1, bh - 1);
    };
    if (x > g->left)
        line(x + kLean, y, x - kLean, y - kTabHeight); // a chosen tab before it
    line(x, y - kTabHeight, x, y);
    line(X + kLean, y, X - kLean, y - kTabHeight);
    auto clear = [&](int tx) {
        std::fill_n(ink.pixels, std::size_t(bw) * std::size_t(bh), Pixel(0));
        HTextClipTrans(&ink, tx - ox, y - 11 - oy, title, on, 0, 0, bw - 1, bh - 1);
        for (int j = 0; j < bh; ++j)
            for (int i = 0; i < bw; ++i) {
                if (!ink.pixels[std::size_t(j) * std::size_t(bw) + std::size_t(i)])
                    continue;
                for (int dj = -1; dj <= 1; ++dj)
                    for (int di = -1; di <= 1; ++di) {
                        int const u = i + di, v = j + dj;
                        if (u >= 0 && u < bw && v >= 0 && v < bh &&
                            outline.pixels[std::size_t(v) * std::size_t(bw) + std::size_t(u)])
                            return false;
                    }
            }
        return true;
    };
    for (int d : {0, 1, -1, 2, -2, 3, -3})
        if (x + kTitleIn + d + width <= X && clear(x + kTitleIn + d))
            return x + kTitleIn + d;
    return TitleX(kLean, x, X, y, width);
}

Pixel Highlight(Pixel c)
{
    auto up = [](unsigned v) { return std::min(v + 64, 255u); };
    return nPixel::Make(up(nPixel::Alpha(c)), up(nPixel::Red(c)), up(nPixel::Green(c)), up(nPixel::Blue(c)));
}

// The gadget drawn into the image only: its draw function.
int DrawTabs(HReq* req, HMenu* g)
{
    DrawHMenu(req, g);
    HTabs const* tabs = g->tabs;
    if (!tabs || !req || !req->image)
        return 1;
    int const count = tabs->titles.Count();
    int const padding = Padding(g);
    int cell = 0, selectedCell = 0;
    for (int i = 0; i < count; ++i) {
        cWString const& title = tabs->titles[i];
        int const width = StringLength(title) + padding;
        if (i == tabs->selected)
            selectedCell = cell;
        else
            TraceTabsZone(req, g, g->left + cell, g->bottom, width, title, 0);
        cell += width;
    }
    if (tabs->selected >= 0 && tabs->selected < count) {
        cWString const& title = tabs->titles[tabs->selected];
        TraceTabsZone(req, g, g->left + selectedCell, g->bottom, StringLength(title) + padding, title, 1);
    }
    return 1;
}

} // namespace

HMenu* AllocTabs(HReq* req, int id, int x, int y, int w, int h, int selected, const cArray<cWString>& titles,
                 int (*function)(HReq*, HMenu*))
{
    HTabs* tabs = new (std::nothrow) HTabs();
    if (!tabs)
        return nullptr;
    tabs->selected = selected;
    tabs->titles = titles;
    HMenu* g = AllocReqButton(req, id);
    if (!g) {
        delete tabs;
        return nullptr;
    }
    g->left = std::int16_t(x);
    g->top = std::int16_t(y);
    g->right = std::int16_t(x + w);
    g->bottom = std::int16_t(y + h);
    g->kind = kMenuFlat | kMenuQuiet;
    g->tabs = tabs;
    g->tabsFunction = function;
    g->pressHook = GereTabs;
    g->drawFunction = DrawTabs;
    TraceTabsButton(req, g);
    return g;
}

int ChangeTabs(HReq* req, HMenu* g, int index)
{
    if (!g || !g->tabs)
        return 0;
    g->tabs->selected = index;
    TraceTabsButton(req, g);
    if (g->tabsFunction)
        g->tabsFunction(req, g);
    return 1;
}

int TraceTabsButton(HReq* req, HMenu* g)
{
    if (!req || !g)
        return 0;
    DrawTabs(req, g);
    AfficheMenu(req, g);
    return 1;
}

void TraceTabsZone(HReq* req, HMenu* g, int x, int y, int width, const cWString& title, int selected)
{
    RGBABlock* img = req ? req->image : nullptr;
    if (!img || !img->pixels || !g)
        return;
    cAIGUIColor const& scheme = *AIGUIColor();
    int const X = x + width;
    int const lean = g->tabs ? Lean(g) : kLean;
    int const l = g->left, t = g->top, r = g->right, b = g->bottom;
    auto line = [&](int ax, int ay, int bx, int by, Pixel c) { LineClipped(img, ax, ay, bx, by, c, l, t, r, b); };

    // The fill, cut to the gadget: filled into a copy of the gadget's part.
    int const cw = std::min(r, img->width - 1) - std::max(l, 0) + 1;
    int const ch = std::min(b, img->height - 1) - std::max(t, 0) + 1;
    Pixel const fill = selected ? scheme.mGadgetTabsSelected : scheme.mGadgetTabs;
    if (cw > 0 && ch > 0) {
        int const ox = std::max(l, 0), oy = std::max(t, 0);
        RGBABlock* clip = AllocBlock(cw, ch);
        if (clip) {
            for (int j = 0; j < ch; ++j)
                std::copy_n(img->pixels + std::size_t(oy + j) * std::size_t(img->width) + std::size_t(ox), cw,
                            clip->pixels + std::size_t(j) * std::size_t(cw));
            NPolygon poly;
            polygon_add_point(&poly, x - ox, y - oy);
            polygon_add_point(&poly, X + lean + 1 - ox, y - oy);
            polygon_add_point(&poly, X - lean - ox, y - kTabHeight - oy);
            polygon_add_point(&poly, x - ox, y - kTabHeight - oy);
            polygon_fill(&poly, fill, clip, 1);
            for (int j = 0; j < ch; ++j)
                std::copy_n(clip->pixels + std::size_t(j) * std::size_t(cw), cw,
                            img->pixels + std::size_t(oy + j) * std::size_t(img->width) + std::size_t(ox));
            delete clip;
        }
    }
    line(x, y, X + lean - 1, y, fill);
    if (selected) {
        line(X + lean - 1, y, X - lean - 1, y - kTabHeight, fill);
        Pixel const light = Highlight(fill);
        line(X - lean, y - kTabHeight + 1, x, y - kTabHeight + 1, light);
        line(x + 1, y - kTabHeight, x + 1, y, light);
    }
    Pixel const black = nPixel::Make(255, 0, 0, 0);
    line(X + lean, y, X - lean, y - kTabHeight, black);
    line(X - lean, y - kTabHeight, x, y - kTabHeight, black);
    line(x, y - kTabHeight, x, y, black);
    int const titleX = Tight(g) ? TitleX(lean, x, X, y, StringLength(title)) : FittingTitleX(g, x, X, y, title);
    HTextClipTrans(img, titleX, y - 11, title,
                   selected ? scheme.mGadgetTabsTextSelected : scheme.mGadgetTabsText, l, t, r, b);
}

int TabCellWidth(HMenu const* g, int index)
{
    if (!g || !g->tabs || index < 0 || index >= g->tabs->titles.Count())
        return 0;
    return StringLength(g->tabs->titles[index]) + Padding(g);
}

int TabAt(HMenu const* g, int x)
{
    if (!g || !g->tabs)
        return -1;
    int cell = 0;
    for (int i = 0; i < g->tabs->titles.Count(); ++i) {
        int const w = TabCellWidth(g, i);
        if (cell <= x && x < cell + w)
            return i;
        cell += w;
    }
    return -1;
}

int GereTabs(HReq* req, HMenu* g, int)
{
    if (!req || !g || !g->tabs)
        return 1;
    int const reqId = req->id, uniqueId = g->uniqueId;
    int const before = g->tabs->selected;
    while (BoutonG && !Final) {
        int x = 0, y = 0;
        PointerInReq(req, &x, &y);
        int const tab = TabAt(g, x - g->left);
        if (tab >= 0 && tab != g->tabs->selected) {
            g->tabs->selected = tab;
            TraceTabsButton(req, g);
        }
        WaitMove(1);
        if (!IsValidReq(req, reqId) || !(g = ReqFindUniqueID(req, uniqueId)) || !g->tabs)
            return 1;
    }
    if (g->tabs->selected != before && g->tabsFunction)
        g->tabsFunction(req, g);
    return 1;
}
