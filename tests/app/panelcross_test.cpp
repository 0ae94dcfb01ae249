// Every control of the program's own panels crossed with the wheel and a
// click, headless, as a person sends them beside the main window: the panels
// the Window menu opens and those the tools show, each gadget taken from its
// panel's own gadget list. A wheel step changes that gadget's value (or that
// of the field whose arrows it is), or scrolls its panel or list, or does
// nothing; never another control's value alone, another window's, the key
// bindings, the current tool, layer or frame. A click runs the gadget's own
// action and changes no key binding.
#include "app/keymap.h"
#include "app/keynames.h"
#include "app/maitre.h"
#include "app/mainbar.h"
#include "app/mainmenu.h"
#include "app/prendmessages.h"
#include "core/mbstring.h"
#include "display/maxizoom.h"
#include "display/zoommessage.h"
#include "filterstack/gui/stackgui.h"
#include "formats/hold.h"
#include "keyframes/filter16state.h"
#include "platform/headless.h"
#include "platform/intuimessage.h"
#include "project/clipboard.h"
#include "project/himage.h"
#include "project/layer.h"
#include "project/multiproject.h"
#include "raster/rgbablock.h"
#include "requester/aiguicolor.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/bigslider.h"
#include "requester/contact.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/maxireq.h"
#include "requester/menulookup.h"
#include "requester/poptool.h"
#include "requester/popup.h"
#include "requester/reqlist.h"
#include "requester/reqpos.h"
#include "requester/tabsgadget.h"
#include "tests/requester/headlessscreen.h"
#include "tests/requester/queuedinput.h"
#include "tests/support/freshprocess.h"
#include "tools/mainpanel.h"
#include "tools/toolsettings.h"

#include "programpanels.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace nCross {

std::string Title(HReq const* r)
{
    for (int depth = 0; r->hostReq && depth < 16; ++depth)
        r = r->hostReq;
    HMenu const* bar = r->sysMenus ? ChercheMenu(r->sysMenus, kSysTitle) : nullptr;
    return bar && bar->label ? cMBString(cWString(bar->label, cWString::eDefault), cWString::eUTF8).Chars()
                             : std::string("(untitled)");
}

HReq* WindowOf(HReq* r)
{
    for (int depth = 0; r && r->hostReq && depth < 16; ++depth)
        r = r->hostReq;
    return r;
}

bool InTree(HReq const* r, HReq const* root)
{
    for (int depth = 0; r && depth < 16; ++depth, r = r->hostReq)
        if (r == root)
            return true;
    return false;
}

std::uint64_t Mix(std::uint64_t h, std::uint64_t v)
{
    return (h ^ v) * 0x100000001b3ull + 0x9e3779b97f4a7c15ull;
}

std::uint64_t Bytes(void const* p, std::size_t n)
{
    return std::hash<std::string_view>{}(std::string_view(static_cast<char const*>(p), n));
}

// What a person reads off a gadget: its text, label, ticked state, slider,
// tab and, with pictures, its picture (a list drawn as one).
std::uint64_t ValueOf(HMenu const* g, bool pictures)
{
    std::uint64_t h = 0;
    if (g->text) {
        h = Mix(h, Bytes(g->text->text.Chars(), std::size_t(g->text->text.Length()) * sizeof(wchar_t)));
        h = Mix(h, Bytes(g->text->unit.Chars(), std::size_t(g->text->unit.Length()) * sizeof(wchar_t)));
    }
    if (g->label)
        h = Mix(h, Bytes(g->label, std::strlen(g->label)));
    h = Mix(h, g->kind & kMenuSelected);
    if (HSlider const* s = g->slider)
        h = Mix(Mix(Mix(h, std::uint64_t(s->posX) << 32 | std::uint32_t(s->posY)),
                    std::uint64_t(s->totalX) << 32 | std::uint32_t(s->totalY)),
                std::uint64_t(s->visibleX) << 32 | std::uint32_t(s->visibleY));
    if (g->tabs)
        h = Mix(h, std::uint64_t(g->tabs->selected));
    if (pictures && g->image && g->image->pixels)
        h = Mix(h, Bytes(g->image->pixels, std::size_t(g->image->width) * std::size_t(g->image->height) *
                                               sizeof(Pixel)));
    return h;
}

using tKey = std::pair<int, int>; // requester id, gadget id

// The program as a person sees it.
struct cSeen {
    std::map<tKey, std::uint64_t> values;
    std::string keys;
    void const* tool = nullptr;
    void const* project = nullptr;
    void const* layer = nullptr;
    int frame = 0;
};

cSeen See(HReq const* window)
{
    cSeen s;
    for (int i = 0; i < sgReqList.Count(); ++i) {
        HReq const* r = static_cast<HReq const*>(sgReqList[i]);
        if (!r || !r->shown || !r->menus)
            continue;
        bool const pictures = InTree(r, window);
        for (int k = 0; k < r->menus->Count(); ++k)
            if (HMenu const* g = static_cast<HMenu const*>((*r->menus)[k]))
                s.values[{r->id, g->id}] = ValueOf(g, pictures);
    }
    for (KeyFoncRec const* k = KeyFonc(); k->key; ++k)
        s.keys += std::string(k->key) + "=" + k->actions + ";";
    s.tool = HImage.CurrentTool;
    if (cMultiProject* p = cMultiProject::Current()) {
        s.project = p;
        s.layer = p->mCurrentLayer;
        s.frame = p->CurrentFrame();
    }
    return s;
}

// The screen point at the middle of a gadget, through the requesters it lies in.
void Middle(HReq const* r, HMenu const* g, int* x, int* y)
{
    int sx = r->left + (g->left + g->right + 1) / 2, sy = r->top + (g->top + g->bottom + 1) / 2;
    for (HReq const* in = r; in->hostMenu && in->hostReq; in = in->hostReq) {
        sx += in->hostMenu->left + in->hostReq->left;
        sy += in->hostMenu->top + in->hostReq->top;
    }
    *x = sx;
    *y = sy;
}

// Keyboard actions a click leaves alone: what ends the run, opens or ends a
// project, starts another program, prints, hides the windows or takes the
// display windows into the main window, and what plays (headless, playback
// goes on to the end of its range, which a loop never reaches).
bool Spared(HMenu const* g)
{
    static char const* const spared[] = {"Quit",         "Help",         "Print",           "NewProject",
                                         "LoadProject",  "CloseProject", "HideShowWindows", "Iconify",
                                         "CloseAllProjects", "ToggleCanvasDocking", "PlayPreview", "PlayFlip",
                                         "PlayPrevious"};
    for (char const* action : {static_cast<char const*>(g->shortcutAction), static_cast<char const*>(g->infoAction)})
        for (char const* s : spared)
            if (action && std::strcmp(s, action) == 0)
                return true;
    return false;
}

// The gadget messages the requesters of a window hear during one event: its
// message functions stand in for a while (not a display window's own, which
// its furniture knows it by), each passing every message on.
struct cHearing {
    std::map<int, int (*)(HReq*, int, void*)> functions; // by requester id
    std::set<tKey> heard;
};
cHearing* sgHearing = nullptr;

int Hear(HReq* r, int msg, void* data)
{
    int (*own)(HReq*, int, void*) = nullptr;
    if (sgHearing) {
        if (auto const f = sgHearing->functions.find(r->id); f != sgHearing->functions.end())
            own = f->second;
        if (data &&
            (msg == kAIMsgGadgetUp || msg == kAIMsgMiniSlider || msg == kAIMsgSliderMove || msg == kAIMsgSliderRelease)) {
            std::int32_t id = 0; // the first word of a gadget's and a slider's message
            std::memcpy(&id, data, sizeof id);
            sgHearing->heard.insert({r->id, id});
        }
    }
    return own ? own(r, msg, data) : 1;
}

class cListen {
public:
    explicit cListen(HReq* window)
    {
        sgHearing = &mHearing;
        for (int i = 0; i < sgReqList.Count(); ++i)
            if (HReq* r = static_cast<HReq*>(sgReqList[i]); r && InTree(r, window) && r->messageFunction &&
                r->messageFunction != ZoomMessageFonc && r->messageFunction != Hear) {
                mHearing.functions[r->id] = r->messageFunction;
                r->messageFunction = Hear;
            }
    }
    ~cListen()
    {
        for (int i = 0; i < sgReqList.Count(); ++i)
            if (HReq* r = static_cast<HReq*>(sgReqList[i]); r && r->messageFunction == Hear)
                if (auto const f = mHearing.functions.find(r->id); f != mHearing.functions.end())
                    r->messageFunction = f->second;
        sgHearing = nullptr;
    }
    cListen(cListen const&) = delete;
    cListen& operator=(cListen const&) = delete;
    std::set<tKey> const& Heard() const { return mHearing.heard; }

private:
    cHearing mHearing;
};

} // namespace nCross

namespace {


class PanelCross : public ProgramPanelsTest {
protected:
    // Each kind of window is crossed once (known by its message function: one
    // display window stands for all); the tools' settings panel once for each
    // tool it shows.
    static std::string Key(HReq const* r)
    {
        if (r == CurrentToolReq)
            return "tool " + nCross::Title(r);
        return std::to_string(reinterpret_cast<std::uintptr_t>(r->messageFunction));
    }

    // The Window menu's panel lines not ticked, run: every panel it opens is open.
    static void OpenTheWindowMenusPanels()
    {
        PopTool pop;
        FillMenu(kTitleWindow, pop);
        for (Pop const* line = pop.GetPop(); line && line->text; ++line)
            if (line->id > 0 && line->id < kMenuCustomPanelFirst && !(line->flags & kPopChecked))
                RunMenuLine(kTitleWindow, line->id);
    }

    // Input through the main loop's passes as the window system delivers it:
    // the input collected, then its press.
    static void Pass()
    {
        for (int pass = 0; pass < 8 && HeadlessInputPending(); ++pass) {
            PrendMessages(0);
            MaitreHandleBatch();
        }
        FlushHeadlessInput();
    }

    // The pointer at the gadget's middle (what follows the pointer follows
    // it), then one event there: 0 a wheel step up, 1 down, 2 a click.
    static void PointAt(int x, int y)
    {
        nQueued::Move(x, y);
        Pass();
        // What the last event left to the ticks and the idle time is done.
        for (int pass = 0; pass < 2; ++pass) {
            RefreshFoncTime();
            PrendMessages(0);
            MaitreHandleBatch();
        }
    }
    static void Send(int x, int y, int event)
    {
        if (event == 2)
            nQueued::Click(x, y);
        else
            nQueued::Message(kMsgWheel, 0, x, y)->WheelY = event == 0 ? 1 : -1;
        Pass();
    }

    void CrossWindow(HReq* window)
    {
        mCrossed.insert(Key(window));
        std::string const title = nCross::Title(window);
        mTitles.insert(title);
        Cross(window);
    }

    // Each gadget of the window's requesters (its own list, the requesters
    // shown in its gadgets) given a wheel step up, one down and a click: those
    // of the requesters inside first, then the window's own controls, then
    // what shows other controls in their place (tabs, and a header's gadgets,
    // of negative ids: a tool panel's brush types show another tool's
    // settings).
    void Cross(HReq* window)
    {
        std::string const title = nCross::Title(window);
        int const windowId = window->id;
        AIReqToFront(window, 0);
        std::vector<std::pair<HReq*, int>> requesters;
        for (int i = 0; i < sgReqList.Count(); ++i)
            if (HReq* r = static_cast<HReq*>(sgReqList[i]); r && r->shown && r != window && nCross::InTree(r, window))
                requesters.emplace_back(r, r->id);
        requesters.emplace_back(window, windowId);
        struct cItem {
            HReq* r;
            int reqId, id, order;
        };
        std::vector<cItem> items;
        for (auto const& [r, reqId] : requesters)
            for (int k = 0; r->menus && k < r->menus->Count(); ++k)
                if (HMenu const* g = static_cast<HMenu const*>((*r->menus)[k]); g && !g->dockedReq)
                    items.push_back({r, reqId, g->id, g->id < 0 ? 2 : g->tabs ? 1 : 0});
        std::stable_sort(items.begin(), items.end(), [](cItem const& a, cItem const& b) { return a.order < b.order; });
        for (cItem const& item : items)
            for (int event = 0; event < 3; ++event) {
                // (A tool panel that shows another tool's settings goes on with
                // the gadgets they share: its header.)
                if (!IsValidReq(window, windowId))
                    return;
                HReq* const r = item.r;
                HMenu* g = IsValidReq(r, item.reqId) ? ChercheBoutonReq(r, item.id) : nullptr;
                if (!g || (g->kind & kMenuHidden) || g->right <= g->left || g->bottom <= g->top)
                    break;
                if (event == 2 && nCross::Spared(g))
                    break;
                int x = 0, y = 0;
                nCross::Middle(r, g, &x, &y);
                auto reached = [&] {
                    int lx = 0, ly = 0;
                    return TestContactWindowFull(x, y) == r && r->coordinatesFunction(r, x, y, &lx, &ly) &&
                           r->findMenuFunction(r, lx, ly) == g;
                };
                if (!reached()) {
                    // A panel the last click raised may lie over it.
                    AIReqToFront(window, 0);
                    if (!IsValidReq(window, windowId) || !IsValidReq(r, item.reqId) ||
                        !(g = ChercheBoutonReq(r, item.id)) || !reached()) {
                        ++mCovered;
                        break; // covered, or beside its requester's image
                    }
                }
                ++mEvents;
                Look(r, item.reqId, g, x, y, event, title);
            }
    }

    void Look(HReq* r, int reqId, HMenu* g, int x, int y, int event, std::string const& title)
    {
        HReq* window = nCross::WindowOf(r);
        int const id = g->id;
        bool const passes = g->wheelPasses != 0;
        // The sliders the step may move: the gadget's own, the one whose
        // arrows or list it is, the one it names and those its requesters
        // name for the wheel.
        std::set<nCross::tKey> own{{reqId, id}};
        if (g->wheelSlider)
            own.insert({reqId, g->wheelSlider});
        for (int k = 0; r->menus && k < r->menus->Count(); ++k)
            if (HMenu const* f = static_cast<HMenu const*>((*r->menus)[k]); f && f->wheelSlider == id)
                own.insert({reqId, f->id});
        std::set<nCross::tKey> scroll;
        for (HReq const* in = r; in; in = in->hostReq) {
            if (in->wheelSlider)
                scroll.insert({in->id, in->wheelSlider});
            if (in->hostMenu && in->hostMenu->wheelSlider && in->hostReq)
                scroll.insert({in->hostReq->id, in->hostMenu->wheelSlider});
        }
        PointAt(x, y);
        nCross::cSeen const before = nCross::See(window);
        std::set<nCross::tKey> heard;
        {
            nCross::cListen const listen(window);
            Send(x, y, event);
            heard = listen.Heard();
        }
        nCross::cSeen const after = nCross::See(window);
        // Its own action ran: its panel heard it (or the arrows or slider it
        // names) take the step.
        bool const acted = std::any_of(own.begin(), own.end(), [&](nCross::tKey const& k) { return heard.count(k); });
        std::string const what = "\"" + title + "\" gadget " + std::to_string(id) +
                                 (event == 2 ? " clicked" : event == 0 ? " wheel up" : " wheel down");
        if (after.keys != before.keys)
            mFaults.insert(what + ": a key binding changed");
        if (event == 2) {
            // What the click opened beside the panels crossed goes again.
            std::vector<std::pair<HReq*, int>> opened;
            for (int i = 0; i < sgReqList.Count(); ++i)
                if (HReq* q = static_cast<HReq*>(sgReqList[i]); q && !q->hostReq && q->id > mNewest &&
                    !mKinds.count(q->messageFunction) && q != CurrentToolReq && q != MenuReq)
                    opened.emplace_back(q, q->id);
            for (auto const& [q, qId] : opened)
                if (IsValidReq(q, qId))
                    AICloseReq(q);
        }
        for (int i = 0; i < sgReqList.Count(); ++i)
            if (HReq const* q = static_cast<HReq const*>(sgReqList[i]))
                mNewest = std::max(mNewest, q->id);
        // A tool the click made current shows its settings: they are crossed
        // at once, before another click shows another's.
        if (event == 2 && CurrentToolReq && IsValidReq(CurrentToolReq) && !mCrossed.count(Key(CurrentToolReq)) &&
            mDepth < 2) {
            ++mDepth;
            CrossWindow(CurrentToolReq);
            --mDepth;
        }
        if (event == 2 || passes)
            return;
        bool moved = false, scrolled = false;
        std::vector<std::string> others;
        for (auto const& [key, value] : after.values) {
            auto const was = before.values.find(key);
            if (was == before.values.end() || was->second == value)
                continue;
            if (own.count(key))
                moved = true;
            else if (scroll.count(key))
                scrolled = true;
            HReq const* in = nullptr;
            for (int i = 0; i < sgReqList.Count() && !in; ++i)
                if (HReq const* q = static_cast<HReq const*>(sgReqList[i]); q && q->id == key.first)
                    in = q;
            if (!own.count(key) && !scroll.count(key))
                others.push_back((in && !nCross::InTree(in, window) ? "in \"" + nCross::Title(in) + "\" " : std::string()) +
                                 "gadget " + std::to_string(key.second));
        }
        bool const outside = after.tool != before.tool || after.project != before.project ||
                             after.layer != before.layer || after.frame != before.frame;
        if (!moved && !scrolled && !acted && (outside || !others.empty()))
            mFaults.insert(what + ": changed " + (others.empty() ? std::string("the tool, layer or frame")
                                                                 : others.front()) +
                           " and not itself");
    }

    std::set<std::string> mFaults;
    std::set<std::string> mCrossed;
    std::set<std::string> mTitles;
    int mEvents = 0;
    int mCovered = 0;
    // The kinds of window crossed, by their message functions; the newest
    // requester before an event.
    std::set<int (*)(HReq*, int, void*)> mKinds;
    int mNewest = 0;
    int mDepth = 0;

public:
    void CrossEveryPanel();
};

TEST_F(PanelCross, EveryControlTakesTheWheelAndAClickAsItsOwn)
{
    // The program and what the clicks change (the pens, the tools, the page's
    // switches) live in a process of their own: nothing of them is left to
    // the tests after.
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t const pid = ::fork();
    if (pid == 0)
        nFreshProcess::Run([&] { CrossEveryPanel(); });
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the cross found faults (see its output)";
}

void PanelCross::CrossEveryPanel()
{
    ASSERT_TRUE(StartLikeTheProgram());
    ASSERT_TRUE(OpenMultiMaxiZoom()); // the project's display window, as the start opens it
    // The kinds of window crossed: those the Window menu opens (known by their
    // message functions), the tools' settings and the display windows.
    OpenTheWindowMenusPanels();
    for (int i = 0; i < sgReqList.Count(); ++i)
        if (HReq* r = static_cast<HReq*>(sgReqList[i]); r && r->shown && !r->hostReq && r != MenuReq) {
            mKinds.insert(r->messageFunction);
            mNewest = std::max(mNewest, r->id);
        }
    // Round after round: the Window menu's panels opened again (a click may
    // have closed one), then a window not crossed yet; the tools' settings
    // are crossed under each title they show (a click on a tool shows its).
    for (int round = 0; round < 200; ++round) {
        OpenTheWindowMenusPanels();
        if (!ToolReqIsOpen())
            ToolConfig();
        // The display windows first, the main bar and the tools last: a click
        // there may change the tool, the page and what the other windows show.
        auto const rank = [](HReq const* r) {
            if (r->messageFunction == ZoomMessageFonc)
                return 0;
            if (r == CurrentToolReq || r->messageFunction == AIMainPanelMsg || r->messageFunction == AIEditMainFonc)
                return 2;
            return 1;
        };
        HReq* next = nullptr;
        for (int pass = 0; pass < 3 && !next; ++pass)
            for (int i = 0; i < sgReqList.Count() && !next; ++i)
                if (HReq* r = static_cast<HReq*>(sgReqList[i]); r && r->shown && !r->hostReq && r->menus &&
                    r != MenuReq && !(r->maximizeState & kMaxiGhost) &&
                    (mKinds.count(r->messageFunction) || r == CurrentToolReq) && !mCrossed.count(Key(r)) &&
                    rank(r) == pass)
                    next = r;
        if (!next)
            break;
        CrossWindow(next);
    }
    std::string report;
    for (std::string const& f : mFaults)
        report += f + "\n";
    EXPECT_TRUE(mFaults.empty()) << mFaults.size() << " faults in " << mEvents << " events:\n" << report;
    std::string crossed;
    for (std::string const& t : mTitles)
        crossed += "\"" + t + "\" ";
    for (char const* title : {"Tools", "Color", "Brush : Pen", "Brush : Airbrush", "Brush : Text", "Effect Stack",
                              "Navigator", "Remote"})
        EXPECT_TRUE(mTitles.count(title)) << title << " was not crossed; crossed: " << crossed;
    EXPECT_TRUE(std::any_of(mTitles.begin(), mTitles.end(), [](std::string const& t) { return t.rfind("[", 0) == 0; }))
        << "no display window was crossed; crossed: " << crossed;
    // Few gadgets lie under another window or beside their requester's image.
    EXPECT_LT(mCovered * 10, mEvents) << mCovered << " gadgets not reached";
}

} // namespace
