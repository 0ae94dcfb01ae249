// Every panel the keyboard actions open, headless with the shipped texts and
// the interface font: each gadget's label, measured with that font, lies
// whole in its box (or, outside it, in the panel and off the other gadgets),
// and no two gadgets of a panel overlap unless the panel places them so.
#include "app/keytable.h"
#include "app/localstring.h"
#include "core/functor.h"
#include "core/mbstring.h"
#include "display/zoommessage.h"
#include "formats/hold.h"
#include "layerpanel/lppanel.h"
#include "platform/textdrawing.h"
#include "project/clipboard.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "requester/aievents.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/iconsheet.h"
#include "requester/menulookup.h"
#include "requester/reqlist.h"
#include "requester/tabsgadget.h"
#include "tests/requester/headlessscreen.h"
#include "tools/toolsettings.h"

#include "configfixture.h"
#include "shippedtexts.h"
#include "startupfixture.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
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

cBox BoxOf(HMenu const* g)
{
    return {g->left, g->top, g->right, g->bottom};
}

// What the faults found so far say, each once.
class cFaults {
public:
    void Add(HReq const* r, HMenu const* g, std::string const& what)
    {
        std::string line = "\"" + Title(r) + "\" gadget " + std::to_string(g ? g->id : 0);
        if (g && g->label && *g->label)
            line += " \"" + Utf8(g->label) + "\"";
        line += ": " + what;
        if (mSeen.insert(line).second)
            mLines.push_back(line);
    }
    std::vector<std::string> const& Lines() const { return mLines; }

private:
    std::set<std::string> mSeen;
    std::vector<std::string> mLines;
};

cFaults* sgFaults = nullptr;
std::set<std::string>* sgPanels = nullptr;
std::set<std::string> sgPages; // panels whose pages were looked at

// The label of a gadget against its box; an outside label against the panel
// and the other gadgets.
void CheckLabel(HReq const* r, HMenu const* g, std::vector<HMenu const*> const& gadgets)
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
    bool const outside = f & (kLabelLeftOut | kLabelRightOut | kLabelAbove | kLabelBelow);
    if (!outside) {
        int x = l + 4;
        if (f & kLabelReqCentred)
            x = std::max((r->width - width) / 2, l + 2);
        else if (f & kLabelCentred)
            x = l + (rr - l - width + 1) / 2;
        else if (f & kLabelRightIn)
            x = rr - 4 - width;
        x += g->labelDx;
        int right = rr - 1; // last column drawn
        if (g->kind & kMenuPopup) {
            MenuImage const& a = ImagePopUp;
            if (a.width + 8 < rr - l)
                right = rr - a.width - 5;
        }
        if (x < l + 1 || x + width - 1 > right)
            sgFaults->Add(r, g,
                          "label " + std::to_string(width) + " px wide in a box of " + std::to_string(right - l) +
                              " px");
        return;
    }
    // Outside: the columns or rows the label takes beside its gadget.
    cBox place{};
    if (f & kLabelLeftOut)
        place = {l - 4 - width + g->labelDx - 1, t, l - 4 + g->labelDx - 1, b};
    else if (f & kLabelRightOut)
        place = {rr + 4 + g->labelDx - 1, t, rr + 4 + width + g->labelDx - 1, b};
    else {
        int x = l + 4;
        if (f & kLabelCentred)
            x = l + (rr - l - width + 1) / 2;
        x += g->labelDx;
        int const y = (f & kLabelAbove) ? t - 12 : b + 6;
        place = {x - 1, y + g->labelDy - 1, x + width - 1, y + g->labelDy + 10};
    }
    if (place.l + 1 < r->innerLeft || place.r > r->innerLeft + r->innerWidth)
        sgFaults->Add(r, g, "label leaves the panel");
    for (HMenu const* o : gadgets)
        if (o != g && !Frame(o) && place.Meets(BoxOf(o)))
            sgFaults->Add(r, g, "label lies over gadget " + std::to_string(o->id));
}

// The titles of a tabs gadget side by side in its width, each in its cell
// with at least 2 pixels on either side.
void CheckTabs(HReq const* r, HMenu const* g)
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

void CheckPanel(HReq const* r)
{
    if (!r->menus || !r->shown)
        return;
    sgPanels->insert(Title(r));
    std::vector<HMenu const*> gadgets;
    for (int i = 0; i < r->menus->Count(); ++i)
        if (HMenu const* g = static_cast<HMenu const*>((*r->menus)[i]); g && Shown(g))
            gadgets.push_back(g);
    for (HMenu const* g : gadgets) {
        // A separator's rule may run past its panel, which clips it (the
        // effect stack's lines span 400 pixels whatever the list's width).
        if ((g->left < 0 || g->top < 0 || g->right >= r->width || g->bottom >= r->height) && !Separator(g))
            sgFaults->Add(r, g, "leaves the panel of " + std::to_string(r->width) + " x " + std::to_string(r->height));
        if (g->tabs)
            CheckTabs(r, g);
        CheckLabel(r, g, gadgets);
    }
    for (std::size_t i = 0; i < gadgets.size(); ++i)
        for (std::size_t j = i + 1; j < gadgets.size(); ++j) {
            HMenu const* a = gadgets[i];
            HMenu const* b = gadgets[j];
            if (!Frame(a) && !Frame(b) && BoxOf(a).Meets(BoxOf(b)) && !PlacedSo(r, a, b))
                sgFaults->Add(r, a, "overlaps gadget " + std::to_string(b->id));
        }
}

// Each page of a panel's tabs, then the page it showed.
void CheckPages(HReq* r)
{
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
            if (page == shown || !IsValidReq(r) || !(g = ChercheBoutonReq(r, id)) || !g->tabs)
                continue;
            ChangeTabs(r, g, page);
            if (IsValidReq(r))
                CheckPanel(r);
        }
        if (IsValidReq(r) && (g = ChercheBoutonReq(r, id)) && g->tabs)
            ChangeTabs(r, g, shown);
    }
}

void CheckAllPanels()
{
    static bool busy = false; // a page change may run a modal loop
    if (busy)
        return;
    busy = true;
    std::vector<HReq*> panels;
    for (int i = 0; i < sgReqList.Count(); ++i)
        if (HReq* r = static_cast<HReq*>(sgReqList[i]))
            panels.push_back(r);
    for (HReq* r : panels)
        if (IsValidReq(r)) {
            CheckPanel(r);
            if (sgPages.insert(Title(r)).second)
                CheckPages(r);
        }
    busy = false;
}

class LabelFit : public ConfigTreeTest {
protected:
    void SetUp() override
    {
        ConfigTreeTest::SetUp();
        Start();
        OpenHeadlessScreen();
        ASSERT_TRUE(mTexts.Loaded());
        SetupWStringAndTextDrawing();
        sgFaults = &mFaults;
        sgPanels = &mPanels;
        AIRegisterPostEvent(cFunctor0(&CheckAllPanels)); // the modal panels while they run
    }
    void TearDown() override
    {
        AIUnregisterPostEvent(cFunctor0(&CheckAllPanels));
        sgFaults = nullptr;
        sgPanels = nullptr;
        StopLikeTheProgram();
        RemoveHold(); // the page the "Hold" action kept
        ACBFree();    // the images the copying actions put on the clipboard, as quitting frees them
        cWString::SetEncodingToUseForCtorTakingChars(527, 0, 0);
        CloseHeadlessScreen();
        ConfigTreeTest::TearDown();
    }
    ShippedTexts mTexts;
    cFaults mFaults;
    std::set<std::string> mPanels;
};

TEST_F(LabelFit, EveryPanelOfTheActionTable)
{
    ASSERT_TRUE(StartLikeTheProgram());
    // Left out: what ends the run, starts another program or prints, and what
    // takes the project or the panels away from the actions after it.
    char const* const skipped[] = {"Quit", "Help", "Print", "CloseProject", "HideShowWindows", "Iconify"};
    // Twice: the second time the panels the first opened, and the current
    // tool's settings, show what each action (a tool, a mode) puts in them.
    for (int pass = 0; pass < 2; ++pass) {
        for (FoncNameRec const* a = FoncNameBase; a->name; ++a) {
            if (std::find_if(std::begin(skipped), std::end(skipped),
                             [a](char const* s) { return std::strcmp(s, a->name) == 0; }) != std::end(skipped))
                continue;
            if (pass == 1 && !ToolReqIsOpen())
                ToolConfig(); // the current tool's settings, which the tool actions change
            a->function();
            CheckAllPanels();
        }
    }
    std::string report;
    for (std::string const& line : mFaults.Lines())
        report += line + "\n";
    EXPECT_TRUE(mFaults.Lines().empty()) << mFaults.Lines().size() << " faults:\n" << report;
    // The panels the issue of cut labels named were among them.
    for (char const* title : {"Color", "Tools", "Brush : Pen", "Brush : Text", "Brush : Custom Brush", "Load Sound",
                              "Light Table", "Preview Settings", "Video Devices", "Settings", "Gradient Editor", "Effect Stack"})
        EXPECT_TRUE(mPanels.count(title)) << title;
    EXPECT_TRUE(std::any_of(mPanels.begin(), mPanels.end(),
                            [](std::string const& t) { return t.rfind("Project : ", 0) == 0; }))
        << "the layer panel";
}

} // namespace
