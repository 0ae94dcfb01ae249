// Every panel the keyboard actions open, and the effect stack with one filter
// of every kind and the windows they open, headless with the shipped texts
// and the interface font: each gadget's label, measured with that font, lies
// whole in its box (or, outside it, in the panel and off the other gadgets),
// a number in an effect's field is seen whole, no two gadgets of a panel
// overlap unless the panel places them so, and every text stands out from
// what is drawn behind it by at least 4.5 : 1.
#include "app/keytable.h"
#include "app/localstring.h"
#include "app/paneltoggles.h"
#include "core/functor.h"
#include "core/mbstring.h"
#include "display/hud.h"
#include "display/zoommessage.h"
#include "filterstack/filter.h"
#include "filterstack/filters/multiplane/multiplanecamera.h"
#include "filterstack/filters/particles/particlesfilter.h"
#include "filterstack/gui/filtergui.h"
#include "filterstack/gui/filtertypes.h"
#include "filterstack/gui/stackgui.h"
#include "filterstack/imagesource.h"
#include "filterstack/parameteraction.h"
#include "filterstack/parameterenum.h"
#include "filterstack/parametergroup.h"
#include "filterstack/parametergrouparray.h"
#include "filterstack/parameterpanel.h"
#include "filterstack/parametersource.h"
#include "filterstack/stack.h"
#include "formats/hold.h"
#include "keyframes/filter16state.h"
#include "layerpanel/lppanel.h"
#include "layerpanel/lpredraw.h"
#include "layerpanel/timecodemode.h"
#include "platform/keymap.h"
#include "platform/textdrawing.h"
#include "platform/textfit.h"
#include "project/clipboard.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "raster/rgbablock.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiaddbutton.h"
#include "requester/aiclosereq.h"
#include "requester/aievents.h"
#include "requester/aiopenreq.h"
#include "requester/aiguicolor.h"
#include "requester/drawhmenu.h"
#include "requester/gadgetdraw.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/iconsheet.h"
#include "requester/menulookup.h"
#include "requester/reqlist.h"
#include "requester/tabsgadget.h"
#include "requester/textfieldclose.h"
#include "requester/toolkithooks.h"
#include "tests/requester/headlessscreen.h"
#include "tests/requester/queuedinput.h"
#include "tools/toolsettings.h"

#include "programpanels.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwctype>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct cBox {
    int l, t, r, b; // inside: l < x <= r, t < y <= b
    bool Meets(cBox const& o) const
    {
        return std::max(l, o.l) < std::min(r, o.r) && std::max(t, o.t) < std::min(b, o.b);
    }
};

std::string Utf8(char const* interfaceText)
{
    return cMBString(cWString(interfaceText ? interfaceText : "", cWString::eDefault), cWString::eUTF8).Chars();
}

std::string Title(HReq const* r)
{
    HMenu const* bar = r->sysMenus ? ChercheMenu(r->sysMenus, kSysTitle) : nullptr;
    return bar && bar->label ? Utf8(bar->label) : std::string("(untitled)");
}

// A requester shown in a gadget of another is named by the window it lies in.
std::string WindowTitle(HReq const* r)
{
    for (int depth = 0; r->hostReq && depth < 16; ++depth)
        r = r->hostReq;
    return Title(r);
}

bool Shown(HMenu const* g)
{
    return !(g->kind & kMenuHidden) && g->right > g->left && g->bottom > g->top;
}

// A frame is drawn around the gadgets it groups.
bool Frame(HMenu const* g)
{
    return (g->kind & kMenuFrame) == kMenuFrame;
}

bool Separator(HMenu const* g)
{
    return (g->kind & kMenuHSeparator) == kMenuHSeparator || (g->kind & kMenuVSeparator) == kMenuVSeparator;
}

// A vertical rule is one column wide, whatever its box; a flat gadget with
// neither label nor text shows no more than its picture, centred in the box.
cBox BoxOf(HMenu const* g)
{
    if ((g->kind & kMenuVSeparator) == kMenuVSeparator)
        return {g->left, g->top, g->left + 1, g->bottom};
    RGBABlock const* pic = g->image;
    if (Separator(g) || !(g->kind & kMenuFlat) || (g->label && *g->label) || g->text || g->tabs || !pic ||
        g->type == kButtonTypeReq)
        return {g->left, g->top, g->right, g->bottom};
    int const x = g->left + (g->right - g->left - pic->width + 1) / 2 + g->imageDx;
    int const y = g->top + (g->bottom - g->top - pic->height + 1) / 2 + g->imageDy;
    // Drawn clipped to the box.
    return {std::max(x - 1, int(g->left)), std::max(y - 1, int(g->top)), std::min(x + pic->width - 1, int(g->right)),
            std::min(y + pic->height - 1, int(g->bottom))};
}

// What the faults found so far say, each once.
class cFaults {
public:
    void Add(HReq const* r, HMenu const* g, std::string const& what)
    {
        std::string line = "\"" + WindowTitle(r) + "\" ";
        if (mLineOf) {
            std::string const of = mLineOf(r);
            if (!of.empty())
                line += "(" + of + ") ";
        }
        line += "gadget " + std::to_string(g ? g->id : 0);
        if (g && g->label && *g->label)
            line += " \"" + Utf8(g->label) + "\"";
        line += ": " + what;
        if (mSeen.insert(line).second)
            mLines.push_back(line);
    }
    std::vector<std::string> const& Lines() const { return mLines; }
    // Names the part of a window a requester shows (a filter's lines), if any.
    void LineOf(std::function<std::string(HReq const*)> const& of) { mLineOf = of; }

private:
    std::function<std::string(HReq const*)> mLineOf;
    std::set<std::string> mSeen;
    std::vector<std::string> mLines;
};

cFaults* sgFaults = nullptr;
std::set<std::string>* sgPanels = nullptr;
std::set<std::string> sgPages; // panels whose pages were looked at

// Relative luminance of a colour (the contrast of two is the ratio of the
// larger luminance + 0.05 to the smaller + 0.05, from 1 to 21).
double Luminance(Pixel p)
{
    auto linear = [](unsigned c) {
        double const v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(nPixel::Red(p)) + 0.7152 * linear(nPixel::Green(p)) + 0.0722 * linear(nPixel::Blue(p));
}

std::string Rgb(Pixel p)
{
    return std::to_string(nPixel::Red(p)) + " " + std::to_string(nPixel::Green(p)) + " " +
           std::to_string(nPixel::Blue(p));
}

constexpr double kLeastContrast = 4.5;

// The panel's image in a rectangle (corners included, cut to the image).
struct cPicture {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    std::vector<Pixel> pixels;
    Pixel At(int x, int y) const { return pixels[std::size_t(y - y0) * std::size_t(x1 - x0 + 1) + std::size_t(x - x0)]; }
};

cPicture Grab(RGBABlock const* img, int x0, int y0, int x1, int y1)
{
    cPicture p{std::max(x0, 0), std::max(y0, 0), std::min(x1, img->width - 1), std::min(y1, img->height - 1), {}};
    for (int y = p.y0; y <= p.y1; ++y)
        for (int x = p.x0; x <= p.x1; ++x)
            p.pixels.push_back(img->pixels[std::size_t(y) * std::size_t(img->width) + std::size_t(x)]);
    return p;
}

// Something a text check changes in a gadget or the scheme before the gadget
// is drawn again; the function it returns puts it back.
using tChange = std::function<std::function<void()>()>;

// The gadget drawn into its panel's image once as it is and once with the
// change made, pictured in the rectangle; the image is left as it was.
void DrawTwice(HReq* r, HMenu* g, int x0, int y0, int x1, int y1, tChange const& change, cPicture* as,
               cPicture* changed)
{
    RGBABlock* img = r->image;
    // What the drawing may touch: the gadget and the rectangle, with a margin.
    cPicture const kept = Grab(img, std::min(x0, int(g->left)) - 4, std::min(y0, int(g->top)) - 4,
                               std::max(x1, int(g->right)) + 4, std::max(y1, int(g->bottom)) + 4);
    TraceReqHMenu(g, r);
    *as = Grab(img, x0, y0, x1, y1);
    std::function<void()> const undo = change();
    TraceReqHMenu(g, r);
    *changed = Grab(img, x0, y0, x1, y1);
    undo();
    for (int y = kept.y0; y <= kept.y1; ++y)
        std::copy_n(&kept.pixels[std::size_t(y - kept.y0) * std::size_t(kept.x1 - kept.x0 + 1)],
                    kept.x1 - kept.x0 + 1, img->pixels + std::size_t(y) * std::size_t(img->width) + std::size_t(kept.x0));
}

double Contrast(Pixel a, Pixel b)
{
    double const la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A text of a gadget drawn into a rectangle of its panel's image (corners
// included): its pixels are those that change when the gadget is drawn
// without it, and each is measured against what lies behind it there; the
// text stands out by the contrast of its strongest pixels (the glyphs' cores,
// whatever outline or border lies beside them). A text none of whose pixels
// show in the rectangle holds nothing to judge.
void CheckText(HReq* r, HMenu* g, std::string const& text, int x0, int y0, int x1, int y1, tChange const& without)
{
    if (!r->image || !r->image->pixels)
        return;
    cPicture with, bare;
    DrawTwice(r, g, x0, y0, x1, y1, without, &with, &bare);
    double ratio = 0;
    Pixel ink = 0, paper = 0;
    for (std::size_t i = 0; i < with.pixels.size(); ++i)
        if (with.pixels[i] != bare.pixels[i])
            if (double const q = Contrast(with.pixels[i], bare.pixels[i]); q > ratio) {
                ratio = q;
                ink = with.pixels[i];
                paper = bare.pixels[i];
            }
    if (ratio > 0 && ratio < kLeastContrast) {
        char shown[16];
        std::snprintf(shown, sizeof shown, "%.2f", ratio);
        sgFaults->Add(r, g, "\"" + text + "\" stands out " + shown + " : 1 (" + Rgb(ink) + " on " + Rgb(paper) + ")");
    }
}

// The gadget without its label, its field's text or its shortcut.
tChange WithoutLabel(HMenu* g)
{
    return [g] {
        char* const label = g->label;
        static char none[] = "";
        g->label = none;
        return std::function<void()>([g, label] { g->label = label; });
    };
}

tChange WithoutFieldText(HMenu* g)
{
    return [g] {
        cWString const text = g->text->text, unit = g->text->unit;
        g->text->text = cWString();
        g->text->unit = cWString();
        return std::function<void()>([g, text, unit] {
            g->text->text = text;
            g->text->unit = unit;
        });
    };
}

tChange WithFieldText(HMenu* g, cWString const& other)
{
    return [g, other] {
        cWString const text = g->text->text;
        g->text->text = other;
        return std::function<void()>([g, text] { g->text->text = text; });
    };
}

tChange WithoutShortcut(HMenu* g)
{
    return [g] {
        char* const action = g->shortcutAction;
        g->shortcutAction = nullptr;
        return std::function<void()>([g, action] { g->shortcutAction = action; });
    };
}

// How many pixels the text's glyphs cover, drawn whole.
int InkPixels(cWString const& text)
{
    int const w = StringLength(text) + 8, h = 32;
    std::vector<Pixel> blank(std::size_t(w) * std::size_t(h), 0);
    RGBABlock* block = AllocBlock(w, h);
    if (!block)
        return 0;
    std::copy(blank.begin(), blank.end(), block->pixels);
    HTextClipTrans(block, 4, 8, text, nPixel::Make(255, 255, 255, 255), 0, 0, w - 1, h - 1);
    int n = 0;
    for (int i = 0; i < w * h; ++i)
        n += block->pixels[i] != 0;
    delete block;
    return n;
}

// Whether a number in a field is to be seen whole (the effect stack's lines).
bool sgWholeNumbers = false;

// A text of digits, signs, points and colons: a number or a time code.
bool Numeric(cWString const& text)
{
    bool digit = false;
    for (int i = 0; i < text.Length(); ++i) {
        wchar_t const c = text[i];
        if (std::iswdigit(c))
            digit = true;
        else if (!std::wcschr(L"+-.:e", c))
            return false;
    }
    return digit;
}

// A number in a field that is not being edited is not drawn cut to dots:
// where the text is too long for the field, the field does not look as it
// does with its text set to the dotted beginning.
void CheckNumberShown(HReq* r, HMenu* g)
{
    HMenuText const* tf = g->text;
    if (!tf || HImage.activeMenu == g || !Numeric(tf->text) || !r->image || !r->image->pixels)
        return;
    int const x0 = g->left + 3, last = g->right - 2;
    cWString const dotted = FitText(tf->text, last - x0 + 1 - StringLength(tf->unit));
    bool cut = tf->firstVisible > 0;
    if (!cut && Compare(dotted, tf->text) != 0) {
        cPicture as, withDots;
        DrawTwice(r, g, g->left, g->top, g->right, g->bottom, WithFieldText(g, dotted), &as, &withDots);
        cut = as.pixels == withDots.pixels;
    }
    if (!cut)
        return;
    cWString shown = tf->text;
    shown += tf->unit;
    sgFaults->Add(r, g,
                  "number \"" + std::string(cMBString(shown, cWString::eUTF8).Chars()) + "\" " +
                      std::to_string(StringLength(shown)) + " px wide cut to \"" +
                      cMBString(dotted, cWString::eUTF8).Chars() + "\" in a field showing " +
                      std::to_string(last - x0 + 1));
}

// The text of a field that is not being edited: a number is seen whole, and
// every text stands out from the field.
void CheckField(HReq* r, HMenu* g)
{
    HMenuText const* tf = g->text;
    if (!tf || HImage.activeMenu == g || tf->text.IsEmpty())
        return;
    if (sgWholeNumbers)
        CheckNumberShown(r, g);
    cWString shown = tf->text;
    shown += tf->unit;
    CheckText(r, g, cMBString(shown, cWString::eUTF8).Chars(), g->left + 1, g->top + 1, g->right - 1, g->bottom - 1,
              WithoutFieldText(g));
}

// Whether the number fields are looked at with the widest numbers their
// panels take, rather than the panels' texts and gadgets.
bool sgWidest = false;

// Each number field of a panel beside the main window given a number larger,
// then one smaller, than any its panel takes, typed in and ended with Return:
// the panel holds it to its range and shows its own text for it, which is
// seen whole; then the number it held, given back the same way.
std::set<std::string> sgProbed; // "panel title#field id", each probed once

void CheckWidestNumbers(HReq* r)
{
    // A modal panel acts on Return (its numbers are the count of what it
    // makes): its numbers are looked at as it shows them.
    if (HImage.lockReq || r->modal) {
        for (int i = 0; r->menus && i < r->menus->Count(); ++i)
            if (HMenu* g = static_cast<HMenu*>((*r->menus)[i]); g && Shown(g))
                CheckNumberShown(r, g);
        return;
    }
    std::vector<int> ids;
    for (int i = 0; r->menus && i < r->menus->Count(); ++i)
        if (HMenu const* g = static_cast<HMenu const*>((*r->menus)[i]); g && Shown(g) && g->text &&
            !(g->text->options & kTextReadOnly) && HImage.activeMenu != g && Numeric(g->text->text) &&
            sgProbed.insert(WindowTitle(r) + "#" + std::to_string(g->id)).second)
            ids.push_back(g->id);
    int const reqId = r->id;
    for (int id : ids) {
        HMenu* g = ChercheBoutonReq(r, id);
        if (!g || !g->text)
            continue;
        cWString const kept = g->text->text;
        for (wchar_t const* far : {L"999999999", L"-999999999"}) {
            g->text->text = cWString(far);
            CloseTMenu(g, r, 4);
            if (!IsValidReq(r, reqId))
                return;
            if (!(g = ChercheBoutonReq(r, id)) || !g->text)
                break;
            CheckNumberShown(r, g);
        }
        if ((g = ChercheBoutonReq(r, id)) && g->text) {
            g->text->text = kept;
            CloseTMenu(g, r, 4);
        }
        if (!IsValidReq(r, reqId))
            return;
    }
}

// The key of a gadget's action, drawn at its right end.
void CheckShortcut(HReq* r, HMenu* g)
{
    char const* key = g->shortcutAction ? nToolkit::ActionShortcut(g->shortcutAction) : nullptr;
    if (!key || !*key)
        return;
    CheckText(r, g, key, g->left + 1, g->top + 1, g->right - 1, g->bottom - 1, WithoutShortcut(g));
}

// The gadget with its label wiped as a removed label is: every pixel it may
// have drawn beside the gadget painted with the panel's background.
tChange WithLabelWiped(HMenu* g)
{
    return [g] {
        std::uint32_t const flags = g->labelFlags;
        g->labelFlags |= kLabelErase;
        return std::function<void()>([g, flags] { g->labelFlags = flags; });
    };
}

// The label of a gadget, placed as the gadget draws it, against its box; an
// outside label against the panel and the other gadgets.
void CheckLabel(HReq* r, HMenu* g, std::vector<HMenu const*> const& gadgets, bool texts)
{
    if (!g->label || !*g->label || (g->kind & kMenuTextBody && !(g->labelFlags & (kLabelLeftOut | kLabelRightOut |
                                                                                   kLabelAbove | kLabelBelow))))
        return;
    if (Separator(g))
        return;
    cWString const text(g->label, cWString::eDefault);
    int const width = StringLength(text);
    std::uint32_t const f = g->labelFlags;
    int const l = g->left, t = g->top, rr = g->right, b = g->bottom;
    nGadgetDraw::cLabelPlace const at = nGadgetDraw::PlaceLabel(r, g, width);
    if (!at.outside) {
        int right = rr - 1; // last column drawn
        if (g->kind & kMenuPopup) {
            MenuImage const& a = ImagePopUp;
            if (a.width + 8 < rr - l)
                right = rr - a.width - 5;
        }
        if (at.x < l + 1 || at.x + width - 1 > right)
            sgFaults->Add(r, g,
                          "label " + std::to_string(width) + " px wide in a box of " + std::to_string(right - l) +
                              " px");
        // An engraved label is a gadget's inactive look; on a colour swatch the
        // label stands on whatever colour the swatch shows.
        if (texts && !(f & kLabelEngraved) && !(g->kind & kMenuDisplayLut))
            CheckText(r, g, Utf8(g->label), at.cx0, at.cy0, at.cx1, at.cy1, WithoutLabel(g));
        return;
    }
    // Outside: the columns or rows the label takes beside its gadget.
    cBox place{at.x - 1, t, at.x + width - 1, b};
    if (f & (kLabelAbove | kLabelBelow))
        place = {at.x - 1, at.y - 1, at.x + width - 1, at.y + 10};
    if (place.l + 1 < r->innerLeft || place.r > r->innerLeft + r->innerWidth)
        sgFaults->Add(r, g, "label leaves the panel");
    if (texts && !(f & kLabelEngraved))
        CheckText(r, g, Utf8(g->label), at.cx0, at.cy0, at.cx1, at.cy1, WithLabelWiped(g));
    for (HMenu const* o : gadgets)
        if (o != g && !Frame(o) && place.Meets(BoxOf(o)))
            sgFaults->Add(r, g, "label lies over gadget " + std::to_string(o->id));
}

// The titles of a tabs gadget side by side in its width, each in its cell
// with at least 2 pixels on either side. As drawn, each title shows whole in
// its tab (no edge, other tab or end of the gadget cuts it), clear of the
// tabs' edges by a pixel at least, and stands out from its tab.
void CheckTabs(HReq* r, HMenu* g, bool texts)
{
    int width = 0;
    for (int i = 0; i < g->tabs->titles.Count(); ++i) {
        int const cell = TabCellWidth(g, i);
        if (cell < StringLength(g->tabs->titles[i]) + 4)
            sgFaults->Add(r, g, "tab " + std::to_string(i) + " too narrow for its title");
        width += cell;
    }
    if (width > g->right - g->left)
        sgFaults->Add(r, g, "tabs " + std::to_string(width) + " px wide in a box of " +
                                std::to_string(g->right - g->left) + " px");
    if (!texts)
        return;
    // The titles' pixels as the gadget shows them: those that change when
    // the titles are drawn in black instead of white.
    cAIGUIColor& scheme = *AIGUIColor();
    auto titlesIn = [&scheme](Pixel colour) {
        return tChange([&scheme, colour] {
            Pixel const text = scheme.mGadgetTabsText, chosen = scheme.mGadgetTabsTextSelected;
            scheme.mGadgetTabsText = scheme.mGadgetTabsTextSelected = colour;
            return std::function<void()>([&scheme, text, chosen] {
                scheme.mGadgetTabsText = text;
                scheme.mGadgetTabsTextSelected = chosen;
            });
        });
    };
    int const x0 = g->left, y0 = g->top, x1 = g->right, y1 = g->bottom;
    cPicture white, black, shown, unused;
    DrawTwice(r, g, x0, y0, x1, y1, titlesIn(nPixel::Make(255, 255, 255, 255)), &unused, &white);
    DrawTwice(r, g, x0, y0, x1, y1, titlesIn(nPixel::Make(255, 0, 0, 0)), &shown, &black);
    auto title = [&](int x) {
        int const i = TabAt(g, x - g->left);
        return i < 0 ? std::string("?") : std::string(cMBString(g->tabs->titles[i], cWString::eUTF8).Chars());
    };
    auto isText = [&](int x, int y) {
        return x >= white.x0 && x <= white.x1 && y >= white.y0 && y <= white.y1 && white.At(x, y) != black.At(x, y);
    };
    int ink = 0, seen = 0;
    for (int i = 0; i < g->tabs->titles.Count(); ++i)
        ink += InkPixels(g->tabs->titles[i]);
    std::set<std::string> touching, strong;
    for (int y = white.y0; y <= white.y1; ++y)
        for (int x = white.x0; x <= white.x1; ++x) {
            if (!isText(x, y))
                continue;
            ++seen;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int const nx = x + dx, ny = y + dy;
                    if (nx < white.x0 || nx > white.x1 || ny < white.y0 || ny > white.y1 || isText(nx, ny))
                        continue;
                    Pixel const p = white.At(nx, ny);
                    if (nPixel::Red(p) == 0 && nPixel::Green(p) == 0 && nPixel::Blue(p) == 0)
                        touching.insert(title(x));
                    else if (Contrast(shown.At(x, y), p) >= kLeastContrast)
                        strong.insert(title(x));
                }
        }
    if (seen < ink)
        sgFaults->Add(r, g, "tab titles show " + std::to_string(seen) + " of their " + std::to_string(ink) +
                                " pixels: cut by an edge, another tab or the gadget's end");
    for (std::string const& t : touching)
        sgFaults->Add(r, g, "tab title \"" + t + "\" runs into its tab's edge");
    for (int i = 0; i < g->tabs->titles.Count(); ++i)
        if (std::string const t = cMBString(g->tabs->titles[i], cWString::eUTF8).Chars(); !strong.count(t) && seen > 0)
            sgFaults->Add(r, g, "tab title \"" + t + "\" stands out less than 4.5 : 1 from its tab");
}

// Gadgets whose boxes share a row or column where their panel's layout places
// them so: a display window's vertical slider and its scroll-up button, the
// layer panel's frame area and its sound line.
bool PlacedSo(HReq const* r, HMenu const* a, HMenu const* b)
{
    struct Pair {
        int (*panel)(HReq*, int, void*);
        int first, second;
    } const pairs[] = {{ZoomMessageFonc, 15, 17}, {AILayerFonc, 30, 181}};
    for (Pair const& p : pairs)
        if (r->messageFunction == p.panel &&
            ((a->id == p.first && b->id == p.second) || (a->id == p.second && b->id == p.first)))
            return true;
    return false;
}

// The pictures of panels whose texts were looked at already: the texts of a
// panel that shows the same again are not drawn again.
std::set<std::uint64_t> sgPictures;

// The panel's size and every byte of its picture, hashed as one run of bytes
// (the standard library's hash, which does not go pixel by pixel).
std::uint64_t PictureOf(HReq const* r)
{
    std::size_t const bytes = std::size_t(r->image->width) * std::size_t(r->image->height) * sizeof(Pixel);
    std::uint64_t const pixels =
        std::hash<std::string_view>{}(std::string_view(reinterpret_cast<char const*>(r->image->pixels), bytes));
    return pixels ^ (std::uint64_t(r->width) << 32 | std::uint32_t(r->height)) * 0x9e3779b97f4a7c15ull;
}

void CheckPanel(HReq* r)
{
    if (!r->menus || !r->shown)
        return;
    sgPanels->insert(Title(r));
    if (sgWidest) {
        CheckWidestNumbers(r);
        return;
    }
    bool const texts = r->image && r->image->pixels && sgPictures.insert(PictureOf(r)).second;
    std::vector<HMenu const*> gadgets;
    for (int i = 0; i < r->menus->Count(); ++i)
        if (HMenu const* g = static_cast<HMenu const*>((*r->menus)[i]); g && Shown(g))
            gadgets.push_back(g);
    for (HMenu const* shownGadget : gadgets) {
        HMenu* const g = const_cast<HMenu*>(shownGadget); // drawn again to find its texts' pixels
        // A separator's rule may run past its panel, which clips it (the
        // effect stack's lines span 400 pixels whatever the list's width).
        if ((g->left < 0 || g->top < 0 || g->right >= r->width || g->bottom >= r->height) && !Separator(g))
            sgFaults->Add(r, g, "leaves the panel of " + std::to_string(r->width) + " x " + std::to_string(r->height));
        if (g->tabs)
            CheckTabs(r, g, texts);
        CheckLabel(r, g, gadgets, texts);
        if (texts) {
            CheckField(r, g);
            CheckShortcut(r, g);
        }
    }
    for (std::size_t i = 0; i < gadgets.size(); ++i)
        for (std::size_t j = i + 1; j < gadgets.size(); ++j) {
            HMenu const* a = gadgets[i];
            HMenu const* b = gadgets[j];
            // Rules may cross: a line's vertical rule runs through its bottom rule.
            if (!Frame(a) && !Frame(b) && !(Separator(a) && Separator(b)) && BoxOf(a).Meets(BoxOf(b)) &&
                !PlacedSo(r, a, b))
                sgFaults->Add(r, a, "overlaps gadget " + std::to_string(b->id));
        }
}

// Each page of a panel's tabs, then the page it showed.
void CheckPages(HReq* r)
{
    int const reqId = r->id;
    std::vector<int> ids;
    for (int i = 0; r->menus && i < r->menus->Count(); ++i)
        if (HMenu const* g = static_cast<HMenu const*>((*r->menus)[i]); g && g->tabs && Shown(g))
            ids.push_back(g->id);
    for (int id : ids) {
        HMenu* g = ChercheBoutonReq(r, id);
        if (!g || !g->tabs)
            continue;
        int const shown = g->tabs->selected, count = g->tabs->titles.Count();
        for (int page = 0; page < count; ++page) {
            if (page == shown || !IsValidReq(r, reqId) || !(g = ChercheBoutonReq(r, id)) || !g->tabs)
                continue;
            ChangeTabs(r, g, page);
            if (IsValidReq(r, reqId))
                CheckPanel(r);
        }
        if (IsValidReq(r, reqId) && (g = ChercheBoutonReq(r, id)) && g->tabs)
            ChangeTabs(r, g, shown);
    }
}

void CheckAllPanels()
{
    static bool busy = false; // a page change may run a modal loop
    if (busy)
        return;
    busy = true;
    std::vector<std::pair<HReq*, int>> panels;
    for (int i = 0; i < sgReqList.Count(); ++i)
        if (HReq* r = static_cast<HReq*>(sgReqList[i]))
            panels.emplace_back(r, r->id);
    // (A number typed into a panel may close it.)
    for (auto const& [r, id] : panels)
        if (IsValidReq(r, id)) {
            CheckPanel(r);
            if (IsValidReq(r, id) && sgPages.insert(Title(r)).second)
                CheckPages(r);
        }
    busy = false;
}

// The panels while the program waits for input: numbers are typed into them
// only while a modal panel holds the input (elsewhere the waiting code may
// hold on to what a typed number changes).
void CheckWhileWaiting()
{
    if (!sgWidest || HImage.lockReq)
        CheckAllPanels();
}


class LabelFit : public ProgramPanelsTest {
protected:
    void SetUp() override
    {
        ProgramPanelsTest::SetUp();
        // The program's colours, as its start reads them before the first panel.
        AIGUIColor()->ReadDefaultColorFromLocFile();
        SetupWStringAndTextDrawing();
        sgFaults = &mFaults;
        sgPanels = &mPanels;
        AIRegisterPostEvent(cFunctor0(&CheckWhileWaiting)); // the modal panels while they run
    }
    void TearDown() override
    {
        AIUnregisterPostEvent(cFunctor0(&CheckWhileWaiting));
        sgWholeNumbers = false;
        sgWidest = false;
        sgProbed.clear();
        sgFaults = nullptr;
        sgPanels = nullptr;
        sgPictures.clear();
        ProgramPanelsTest::TearDown();
    }
    // Every keyboard action but what ends the run, starts another program or
    // prints, and what takes the project or the panels away from the actions
    // after it (and those named besides), passes times over, the panels
    // looked at after each; on the last pass the current tool's settings are
    // open before each, to show what the tool actions put in them.
    void RunTheActionTable(int passes, std::vector<char const*> besides = {})
    {
        std::vector<char const*> skipped = {"Quit", "Help", "Print", "CloseProject", "HideShowWindows", "Iconify"};
        skipped.insert(skipped.end(), besides.begin(), besides.end());
        for (int pass = 0; pass < passes; ++pass)
            for (FoncNameRec const* a = FoncNameBase; a->name; ++a) {
                if (std::any_of(skipped.begin(), skipped.end(),
                                [a](char const* s) { return std::strcmp(s, a->name) == 0; }))
                    continue;
                if (pass == passes - 1 && !ToolReqIsOpen())
                    ToolConfig();
                a->function();
                CheckAllPanels();
            }
    }
    void ExpectNoFaults()
    {
        std::string report;
        for (std::string const& line : mFaults.Lines())
            report += line + "\n";
        EXPECT_TRUE(mFaults.Lines().empty()) << mFaults.Lines().size() << " faults:\n" << report;
    }
    cFaults mFaults;
    std::set<std::string> mPanels;
};

TEST_F(LabelFit, EveryPanelOfTheActionTable)
{
    ASSERT_TRUE(StartLikeTheProgram());
    sgWholeNumbers = true;
    // Twice: the second time the panels the first opened, and the current
    // tool's settings, show what each action (a tool, a mode) puts in them.
    RunTheActionTable(2);
    ExpectNoFaults();
    // The panels the issue of cut labels named were among them.
    for (char const* title : {"Color", "Tools", "Brush : Pen", "Brush : Text", "Brush : Custom Brush", "Load Sound",
                              "Light Table", "Preview Settings", "Video Devices", "Settings", "Gradient Editor", "Effect Stack"})
        EXPECT_TRUE(mPanels.count(title)) << title;
    EXPECT_TRUE(std::any_of(mPanels.begin(), mPanels.end(),
                            [](std::string const& t) { return t.rfind("Project : ", 0) == 0; }))
        << "the layer panel";
}

// Every number field of the panels the keyboard actions open, and of the
// current tool's settings after each, shows the largest and the smallest
// number its panel takes whole: rounded to fewer decimals where it must, never
// cut to dots.
TEST_F(LabelFit, EveryNumberFieldShowsTheWidestNumbersItsPanelTakes)
{
    ASSERT_TRUE(StartLikeTheProgram());
    sgWholeNumbers = true;
    sgWidest = true;
    // Left out besides: what plays the project, which plays on to the end of
    // a range the numbers typed before may have made as long as a project's.
    RunTheActionTable(1, {"PlayPreview", "PlayFlip", "PlayPrevious"});
    ExpectNoFaults();
    for (char const* title : {"Color", "Brush : Pen", "Brush : Text", "Brush : Airbrush", "Settings"})
        EXPECT_TRUE(mPanels.count(title)) << title;
}

// The panels shown in a requester, and itself.
void CheckLines(HReq const* lines)
{
    for (int i = 0; i < sgReqList.Count(); ++i) {
        HReq* r = static_cast<HReq*>(sgReqList[i]);
        for (HReq const* up = r; up; up = up->hostReq)
            if (up == lines) {
                CheckPanel(r);
                break;
            }
    }
}

// Every choice of a parameter tree made visible: groups opened, switched
// groups on, one element of each kind added to an empty array. What shows one
// of several texts or children at a time is listed as a choice, with the
// choices that lead to it: the enum groups and arrays (their lines laid out
// again for each child), the enumerations and the settings of image sources
// (each name shown in turn).
struct cChoice {
    int count;
    std::function<void(int)> choose;
    bool layout;
    std::vector<std::pair<cChoice const*, int>> path;
};

void OpenAll(nFilterStack::cParameter* p, std::vector<std::pair<cChoice const*, int>>& path,
             std::vector<std::unique_ptr<cChoice>>& choices)
{
    using namespace nFilterStack;
    auto list = [&](int count, std::function<void(int)> choose, bool layout) {
        choices.push_back(std::make_unique<cChoice>(cChoice{count, std::move(choose), layout, path}));
        return choices.back().get();
    };
    auto children = [&](cChoice const* choice, int count, auto child) {
        for (int i = 0; i < count; ++i) {
            path.emplace_back(choice, i);
            OpenAll(child(i), path, choices);
            path.pop_back();
        }
    };
    if (auto* g = dynamic_cast<cParameterGroup*>(p)) {
        g->Disclosed(true);
        for (int i = 0; i < g->ParameterCount(); ++i)
            OpenAll(g->Parameter(i), path, choices);
    } else if (auto* b = dynamic_cast<cParameterGroupBool*>(p)) {
        b->Disclosed(true);
        b->Value(true);
        for (int i = 0; i < b->ParameterCount(); ++i)
            OpenAll(b->Parameter(i), path, choices);
    } else if (auto* e = dynamic_cast<cParameterGroupEnum*>(p)) {
        e->Disclosed(true);
        cChoice const* c = list(e->ParameterCount(), [e](int i) { e->Value(i); }, true);
        children(c, e->ParameterCount(), [e](int i) { return e->Parameter(i); });
    } else if (auto* a = dynamic_cast<cParameterGroupArray*>(p)) {
        a->Disclosed(true);
        if (a->ParameterCount() == 0)
            for (int type = 0; type < a->ParameterList().Count(); ++type)
                a->NewParameter(type);
        cChoice const* c = list(a->ParameterCount(), [a](int i) { a->Value(i); }, true);
        children(c, a->ParameterCount(), [a](int i) { return a->Parameter(i); });
    } else if (auto* n = dynamic_cast<cParameterEnumA*>(p)) {
        cArray<int> const values = n->Values();
        list(values.Count(), [n, values](int i) { n->ValueGUI(values[i]); }, false);
    } else if (auto* s = dynamic_cast<cParameterImageSource*>(p)) {
        constexpr int kSettings = 6; // each of its four popups has at most six lines
        list(kSettings, [s](int i) {
            cImageSource v = s->Value();
            v.PreBehavior(i);
            v.Behavior(i);
            v.PostBehavior(i);
            v.FlipX(i & 1);
            v.FlipY(i & 2);
            s->Value(v);
        }, false);
    }
}

TEST_F(LabelFit, TheEffectStackWithEveryFilterAndTheWindowsTheyOpen)
{
    using namespace nFilterStack;
    ASSERT_TRUE(StartLikeTheProgram());
    sgWholeNumbers = true;
    OpenEffectStackPanel(false);
    cStackGUI* panel = GetCurrentStackGUI();
    ASSERT_NE(panel, nullptr);
    InitFilterTypes();
    for (int i = 0; i < sgFilterTypes.Count(); ++i)
        panel->ManageAddFilter(sgFilterTypes[i].mFirst);
    ASSERT_EQ(panel->LineCount(), sgFilterTypes.Count());
    ASSERT_GT(panel->LineCount(), 1);

    mFaults.LineOf([panel](HReq const* r) {
        for (int depth = 0; r && depth < 16; ++depth, r = r->hostReq)
            for (int i = 0; i < panel->LineCount(); ++i)
                if (panel->Line(i)->SubRequester() == r)
                    return std::string(cMBString(panel->Line(i)->Filter()->Name(), cWString::eUTF8).Chars());
        return std::string();
    });
    // Every line open, the first selected, then the last; frames shown as
    // numbers, then as time codes (the layer panel's frame field too).
    for (int i = 0; i < panel->LineCount(); ++i)
        panel->Line(i)->Filter()->Disclosed(true);
    for (int timeCodes : {0, 1}) {
        ChangeModeTimeCode(timeCodes);
        LPRedrawLayerChanged(true);
        for (int selected : {0, panel->LineCount() - 1}) {
            panel->SelectFilter(panel->Line(selected));
            panel->Redraw();
            CheckAllPanels();
        }
    }
    ChangeModeTimeCode(0);
    LPRedrawLayerChanged(true);
    // Each filter alone in the stack, every choice of its groups in turn, and
    // the windows it opens.
    for (int t = 0; t < sgFilterTypes.Count(); ++t) {
        panel->DeleteAllFilters();
        panel->ManageAddFilter(sgFilterTypes[t].mFirst);
        ASSERT_EQ(panel->LineCount(), 1);
        cFilter* filter = panel->Line(0)->Filter();
        std::vector<std::pair<cChoice const*, int>> path;
        std::vector<std::unique_ptr<cChoice>> choices;
        for (int k = 0; k < filter->ParameterCount(); ++k)
            OpenAll(filter->Parameter(k), path, choices);
        filter->Disclosed(true);
        panel->Redraw();
        CheckLines(panel->Requester());
        for (auto const& c : choices) {
            for (auto const& [outer, index] : c->path)
                outer->choose(index);
            for (int v = 0; v < c->count; ++v) {
                c->choose(v);
                if (c->layout || (v == 0 && !c->path.empty()))
                    panel->Redraw();
                CheckLines(panel->Line(0)->SubRequester());
            }
        }
        if (auto* particles = dynamic_cast<cFSFParticles*>(filter)) {
            particles->BrowseObjects();
            particles->preview->ValueGUI(true);
            CheckAllPanels();
            particles->preview->ValueGUI(false);
        }
        if (auto* camera = dynamic_cast<cFSFMultiPlaneCamera*>(filter)) {
            camera->action->ValueGUI(1); // the 3D view
            ASSERT_NE(camera->View3D(), nullptr);
            CheckAllPanels();
            camera->Close3DView();
            camera->action->ValueGUI(2); // the set-up wizard, its first requester
            nQueued::Key(kVK_Return, L'\r');
            camera->action->ValueGUI(2); // and, past it, its second
            FlushHeadlessInput();
        }
    }
    mFaults.LineOf(nullptr);
    ExpectNoFaults();
    for (char const* title : {"Effect Stack", "Multiplane Camera 3D View", "Multiplane Camera Set-up",
                              "Multiplane Camera Sources", "Particles Presets", "Particles Preview"})
        EXPECT_TRUE(mPanels.count(title)) << title;
}

// The check of a text's contrast looks at the text's own pixels: pale text
// stays pale for it beside a dark outline drawn across the text's box (a
// picture of a frame behind a flat gadget's label).
TEST_F(LabelFit, PaleTextBesideADarkOutlineIsFound)
{
    ASSERT_TRUE(StartLikeTheProgram());
    HReq* r = AIOpenReq(200, 60, 300, 300, 0, "Pale", nullptr);
    ASSERT_NE(r, nullptr);
    constexpr int kId = 7, kW = 90, kH = 20;
    ASSERT_TRUE(AIAddFlatButton(r, kId, 10, 10, kW, kH, "Pale text"));
    HMenu* g = ChercheBoutonReq(r, kId);
    ASSERT_NE(g, nullptr);
    RGBABlock* frame = AllocBlock(kW, kH);
    ASSERT_NE(frame, nullptr);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            frame->pixels[std::size_t(y) * kW + std::size_t(x)] =
                (x >= 2 && x < kW - 2 && (y == 3 || y == kH - 4)) || ((x == 2 || x == kW - 3) && y >= 3 && y < kH - 3)
                    ? nPixel::Make(255, 0, 0, 0)
                    : Pixel(0);
    ASSERT_TRUE(AIChangeButtonImage(r, kId, frame, 0));
    Pixel const bg = r->background;
    auto up = [](unsigned v) { return std::min(v + 24, 255u); };
    g->labelFlags |= kLabelOwnColour;
    g->labelColour = nPixel::Make(255, up(nPixel::Red(bg)), up(nPixel::Green(bg)), up(nPixel::Blue(bg)));
    r->Redraw();
    CheckPanel(r);
    EXPECT_TRUE(std::any_of(mFaults.Lines().begin(), mFaults.Lines().end(), [](std::string const& line) {
        return line.find("\"Pale text\" stands out") != std::string::npos;
    })) << "the pale label passed";
    AICloseReq(r);
}

// A handle's label near an edge of a display window's canvas (a Wrapping
// Grid's corner points) is drawn whole inside it, next to its handle.
TEST_F(LabelFit, HandleLabelsNearTheCanvasEdgesAreDrawnWhole)
{
    cWString const label(L"D 3 - 0");
    int const ink = InkPixels(label);
    ASSERT_GT(ink, 20);
    constexpr int kW = 240, kH = 120;
    cHud hud(kW, kH);
    Pixel const red = nPixel::Make(255, 170, 0, 0);
    for (int const x : {0, 3, kW / 2, kW - 4, kW - 1})
        for (int const y : {0, 3, kH / 2, kH - 4, kH - 1})
            for (int const placement : {0, 1, 2, 4, 5, 6, 8, 9, 10}) {
                hud.Clear();
                hud.DrawText(cPoint2D(x, y), label, placement, red, false);
                RGBABlock const* drawing = hud.Drawing();
                int drawn = 0, x0 = kW, y0 = kH, x1 = -1, y1 = -1;
                for (int py = 0; py < kH; ++py)
                    for (int px = 0; px < kW; ++px)
                        if (drawing->pixels[std::size_t(py) * kW + std::size_t(px)] != 0) {
                            ++drawn;
                            x0 = std::min(x0, px), y0 = std::min(y0, py), x1 = std::max(x1, px), y1 = std::max(y1, py);
                        }
                SCOPED_TRACE("at " + std::to_string(x) + ", " + std::to_string(y) + ", placement " +
                             std::to_string(placement));
                EXPECT_EQ(drawn, ink) << "the label is cut at the canvas's edge";
                // Near its handle, and in the part of the canvas the window shows again.
                EXPECT_LE(std::max(x0 - x, x - x1), 12 + 3);
                EXPECT_LE(std::max(y0 - y, y - y1), 14);
                int ix0 = 0, iy0 = 0, ix1 = 0, iy1 = 0;
                hud.InvalidRect(&ix0, &iy0, &ix1, &iy1);
                EXPECT_TRUE(ix0 <= x0 && iy0 <= y0 && ix1 >= x1 && iy1 >= y1) << "drawn outside the rectangle shown again";
            }
}

} // namespace
