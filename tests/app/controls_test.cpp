// Every control within reach does what it says, is greyed out when it cannot,
// or says why: each line of the menu bar (taken from the menus as they are
// built) and each button of the main bar and the Tools panel (taken from the
// panels as they are open), clicked through the event queue, in a program
// started as a person starts it. And the words of a few of them.
#include "startupfixture.h"

#include "app/helpdocument.h"
#include "app/keytable.h"
#include "app/mainbar.h"
#include "app/myfilereq.h"
#include "app/maitre.h"
#include "app/prendmessages.h"
#include "core/fileconfig.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/warn.h"
#include "display/maxizoom.h"
#include "layerpanel/pagesizes.h"
#include "playback/moviesequence.h"
#include "project/moviesequence.h"
#include "display/navzoom.h"
#include "platform/clipboard.h"
#include "platform/headless.h"
#include "platform/pointerstate.h"
#include "platform/intuimessage.h"
#include "project/clipboard.h"
#include "project/layer.h"
#include "project/undolist.h"
#include "projectfile/filebrowser.h"
#include "raster/rgbablock.h"
#include "requester/aiclosereq.h"
#include "requester/aievents.h"
#include "requester/contact.h"
#include "requester/hmenu.h"
#include "requester/menulookup.h"
#include "requester/popup.h"
#include "requester/reqpos.h"
#include "requester/poptool.h"
#include "tools/custombrush/brushimage.h"
#include "tools/mainpanel.h"

#include "panelinput.h"
#include "tests/support/freshprocess.h"
#include "tests/support/heard.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The Tools panel's colour pipette.
constexpr int kPipetteButton = 54;

// What the shell says to the user, from the program's start on to the test's end.
std::optional<cHeard> sgHeard;
std::set<int> sgModal; // the modal panels seen (requester ids)

void SeeModal()
{
    if (HImage.lockReq && IsValidReq(HImage.lockReq))
        sgModal.insert(HImage.lockReq->id);
}

// A picture's digest (the library's string hash: the sweep takes hundreds).
std::size_t Hash(Pixel const* p, std::size_t n)
{
    return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<char const*>(p), n * sizeof(Pixel)));
}

std::string Title(HReq* r)
{
    HMenu const* bar = r->sysMenus ? ChercheMenu(r->sysMenus, kSysTitle) : nullptr;
    return bar && bar->label ? bar->label : "";
}

struct MenuLine {
    std::string text;
    int id;
    int flags;
    std::string action;
};

std::vector<MenuLine> Lines(int title)
{
    PopTool pop;
    FillMenu(title, pop);
    std::vector<MenuLine> lines;
    for (Pop const* p = pop.GetList(); p && p->text; ++p)
        if (p->id != kPopSeparatorId)
            lines.push_back({p->text, p->id, p->flags, p->action ? p->action : ""});
    return lines;
}

int const kTitles[] = {kTitleFile, kTitleEdit, kTitleProject, kTitleLayer, kTitleFrame, kTitleView, kTitleWindow, kTitleHelp};

// What a person can see or use afterwards: the windows and what they show, the
// projects, the page, the clipboard, undo and redo, and every menu's lines.
std::string Snapshot()
{
    std::ostringstream s;
    for (int i = 0; i < sgReqList.Count(); ++i) {
        auto* r = static_cast<HReq*>(sgReqList[i]);
        s << r->id << ' ' << r->left << ',' << r->top << ',' << r->width << ',' << r->height << ' ' << Title(r);
        // Its controls' states and labels.
        for (int g = 0; r->menus && g < r->menus->Count(); ++g) {
            auto const* m = static_cast<HMenu const*>((*r->menus)[g]);
            s << ' ' << m->id << ':' << (m->kind & (kMenuSelected | kMenuHidden)) << (m->label ? m->label : "");
        }
        s << ';';
    }
    // The screen as shown.
    if (RGBABlock const* screen = HScreenBackBuffer(); screen && screen->pixels)
        s << Hash(screen->pixels, std::size_t(screen->width) * std::size_t(screen->height));
    s << '|' << cMultiProject::ProjectCount();
    if (cMultiProject* p = cMultiProject::Current())
        s << ' ' << p->mID << ' ' << p->mName << ' ' << p->mWidth << 'x' << p->mHeight << ' ' << p->mLayerCount << ' '
          << p->mCurrentImage << ' ' << p->mChangeCount << ' ' << p->mDisplayMode << ' ' << p->mBackgroundFlags << ' '
          << p->mMarks.Count() << ' ' << (p->mCurrentLayer ? p->mCurrentLayer->Stop() : -1);
    if (HImage.page && HImage.page->pixels)
        s << '|' << Hash(HImage.page->pixels, std::size_t(HImage.page->width) * std::size_t(HImage.page->height));
    int w = 0, h = 0;
    if (GetCustomBrushSizeIfPresent(&w, &h))
        s << "|brush " << w << 'x' << h;
    s << '|' << ACBGetType() << ' ' << GetClipboardSize(&w, &h) << ' ' << w << 'x' << h << ' ' << (HImage.spare != nullptr)
      << ' ' << IsUndoPresent() << IsRedoPresent();
    for (int title : kTitles)
        for (MenuLine const& l : Lines(title))
            s << '|' << l.id << ' ' << l.flags << ' ' << l.text;
    return s.str();
}

class Controls : public ProgramStartTest {
protected:
    void SetUp() override
    {
        // The resources as shipped.
        for (char const* name : {"help.html", "pagesize.conf", "Plimsa.dip"})
            Write(Resources() + "/data/" + name, Read(std::string(VELMORA_SOURCE_DIR "/resources/data/") + name));
        ProgramStartTest::SetUp();
        if (HasFatalFailure())
            return;
        NewConfKeyRebuildTable();
        ASSERT_TRUE(OpenMultiMaxiZoom());
        RunQueued();
        sgHeard.emplace(cHeard::kWarnings | cHeard::kQuestions);
        sgModal.clear();
        AIRegisterPostEvent(cFunctor0(&SeeModal));
    }
    void TearDown() override
    {
        AIUnregisterPostEvent(cFunctor0(&SeeModal));
        sgHeard.reset();
        FlushHeadlessInput();
        FreeFoncName();
        ProgramStartTest::TearDown();
    }
    // Whether the action changed what a person sees or can use, opened a
    // panel that waits for an answer, or said something.
    static bool DoesSomething(std::function<void()> const& act)
    {
        std::string const before = Snapshot();
        std::size_t const warned = sgHeard->Said().size();
        std::size_t const modal = sgModal.size();
        act();
        RunQueued();
        return Snapshot() != before || sgHeard->Said().size() != warned || sgModal.size() != modal;
    }
    void Sweep();
    ScopedTable mTexts{ProgramTexts()};
};

// A line that is ticked may be the choice already made: it is tried again
// once the other lines of its menu ran, and must then do something too. (In a
// process of its own: the sweep leaves the program as a person's session
// does, with locks, modes and panels changed.)
TEST_F(Controls, EveryMenuLineAndBarButtonDoesSomethingOrIsGreyedOut)
{
    EXPECT_IN_FRESH_PROCESS(Sweep());
}

void Controls::Sweep()
{
    std::vector<std::string> idle;
    int tried = 0;
    // A person who drew a stroke on the page: there is something to undo and a
    // shape to apply.
    auto* zoom = static_cast<MaxiZoom*>(cMultiProject::Current()->mDisplays);
    ASSERT_NE(zoom, nullptr);
    int const cx = zoom->req->left + zoom->req->width / 2, cy = zoom->req->top + zoom->req->height / 2;
    HeadlessMouseMove(cx, cy);
    HeadlessMouseButton(cx, cy, 1, true);
    for (int step = 1; step <= 10; ++step)
        HeadlessMouseMove(cx + 4 * step, cy + 2 * step);
    HeadlessMouseButton(cx + 40, cy + 20, 1, false);
    RunQueued();
    ASSERT_TRUE(IsUndoPresent());
    for (int title : kTitles) {
        std::vector<int> again;
        auto run = [&](int id, bool last) {
            for (MenuLine const& l : Lines(title)) {
                if (l.id != id)
                    continue;
                if (l.flags & kPopDisabled)
                    return;
                ++tried;
                std::size_t const said = sgHeard->Said().size();
                bool const did = DoesSomething([&] { RunMenuLine(title, id); });
                for (std::size_t w = said; w < sgHeard->Said().size(); ++w)
                    EXPECT_NE(sgHeard->Said()[w].find_first_not_of(" \n"), std::string::npos)
                        << "an empty message from " << l.text;
                if (did)
                    return;
                if ((l.flags & kPopChecked) && !last)
                    again.push_back(id);
                else
                    idle.push_back("menu " + std::to_string(title) + ": " + l.text);
                return;
            }
        };
        for (MenuLine const& l : Lines(title)) {
            // Quit ends the program (its own tests); the open projects are
            // the Window menu's list of what is current.
            if (l.id == 666 && title == kTitleFile)
                continue;
            if (title == kTitleWindow && l.id >= kMenuProjectFirst)
                continue;
            run(l.id, false);
        }
        for (int id : again)
            run(id, true);
    }
    // The bars' buttons, clicked where they are, the bars open again.
    OpenMainPanel();
    OpenBar();
    RunQueued();
    HReq* tools = nullptr;
    for (int i = 0; i < sgReqList.Count(); ++i)
        if (auto* r = static_cast<HReq*>(sgReqList[i]); r->messageFunction == AIMainPanelMsg)
            tools = r;
    HReq* bars[] = {nMainBar::BarReq, tools};
    std::set<int> first;
    for (int i = 0; i < sgReqList.Count(); ++i)
        first.insert(static_cast<HReq*>(sgReqList[i])->id);
    for (HReq* bar : bars) {
        ASSERT_TRUE(bar && IsValidReq(bar));
        int const barId = bar->id;
        std::vector<int> ids;
        for (int i = 0; i < bar->menus->Count(); ++i) {
            auto const* g = static_cast<HMenu const*>((*bar->menus)[i]);
            if (!(g->kind & (kMenuDecoration | kMenuHidden)) && g->id != kBarDragBar && g->id != kBarGauge)
                ids.push_back(g->id);
        }
        EXPECT_GT(ids.size(), 10u);
        for (int id : ids) {
            if (!IsValidReq(bar, barId) || !ChercheBoutonReq(bar, id))
                continue;
            ++tried;
            AIReqToFront(bar, 0); // over what the menus opened
            RunQueued();
            int x = 0, y = 0;
            nQueued::Centre(bar, id, &x, &y);
            std::size_t const said = sgHeard->Said().size();
            if (!DoesSomething([&] {
                    HeadlessMouseMove(x, y);
                    HeadlessMouseButton(x, y, 1, true);
                    HeadlessMouseButton(x, y, 1, false);
                    // The pipette waits for the click that picks, here on the menu bar.
                    if (bar == tools && id == kPipetteButton) {
                        HeadlessMouseMove(5, 5);
                        HeadlessMouseButton(5, 5, 1, true);
                        HeadlessMouseButton(5, 5, 1, false);
                    }
                }))
                idle.push_back(Title(bar) + " button " + std::to_string(id));
            for (std::size_t w = said; w < sgHeard->Said().size(); ++w)
                EXPECT_NE(sgHeard->Said()[w].find_first_not_of(" \n"), std::string::npos)
                    << "an empty message from " << Title(bar) << " button " << id;
            // What the button opened goes, so that the next one is in reach.
            for (int i = sgReqList.Count() - 1; i >= 0; --i)
                if (auto* r = static_cast<HReq*>(sgReqList[i]); !first.count(r->id) && r != bar)
                    AICloseReq(r);
            RunQueued();
        }
    }
    EXPECT_GT(tried, 60);

    EXPECT_TRUE(idle.empty()) << [&] {
        std::string all;
        for (std::string const& i : idle)
            all += i + "\n";
        return all;
    }();
}

// A key shows on one line of a menu: a toggle's on the line it leads to.
TEST_F(Controls, AKeyShowsOnOneLineOfAMenu)
{
    for (int title : kTitles) {
        std::map<std::string, std::string> seen;
        for (MenuLine const& l : Lines(title)) {
            if (l.action.empty())
                continue;
            auto const [at, fresh] = seen.emplace(l.action, l.text);
            EXPECT_TRUE(fresh) << l.action << " on \"" << at->second << "\" and \"" << l.text << "\"";
        }
    }
}

// The two bars close and open again from their Window lines; the project's
// frame requesters say frames; a duplicate is named with a word.
TEST_F(Controls, WindowBarsProjectRequestersAndDuplicate)
{
    for (int id : {20, 27}) {
        auto open = [id] {
            for (MenuLine const& l : Lines(kTitleWindow))
                if (l.id == id)
                    return (l.flags & kPopChecked) != 0;
            return false;
        };
        ASSERT_TRUE(open()) << id;
        RunMenuLine(kTitleWindow, id);
        EXPECT_FALSE(open()) << id;
        RunMenuLine(kTitleWindow, id);
        EXPECT_TRUE(open()) << id;
    }

    std::vector<std::string> titles;
    nPanelInput::Install();
    nPanelInput::sgWatch = [&](HReq* p) {
        if (titles.empty() || titles.back() != Title(p))
            titles.push_back(Title(p));
    };
    for (int id : {315, 316})
        RunMenuLine(kTitleProject, id);
    nPanelInput::Remove();
    EXPECT_EQ(titles, (std::vector<std::string>{"Insert Frames", "Append Frames"}));

    ASSERT_EQ(RunMenuLine(kTitleProject, 9), 1);
    std::string const name = cMultiProject::Current()->mName;
    EXPECT_EQ(name.rfind("Untitled-01 - Copy - ", 0), 0u) << name;
}

// A Window line never carries the name of a panel that another line opens
// (the first word of its title, one or more; an open panel is closed first
// and opened again).
TEST_F(Controls, AWindowLineNamesThePanelItOpensAndNoOther)
{
    auto word = [](std::string const& text) {
        std::string w = text.substr(0, text.find_first_of(" :"));
        if (w.size() > 1 && w.back() == 's')
            w.pop_back();
        return w;
    };
    std::vector<std::pair<std::string, std::string>> opened; // the line's text, the panel's title
    for (MenuLine const& l : Lines(kTitleWindow)) {
        if (l.id >= kMenuCustomPanelFirst || (l.flags & kPopDisabled))
            continue;
        if (l.flags & kPopChecked) {
            RunMenuLine(kTitleWindow, l.id);
            RunQueued();
        }
        std::set<int> before;
        for (int i = 0; i < sgReqList.Count(); ++i)
            before.insert(static_cast<HReq*>(sgReqList[i])->id);
        RunMenuLine(kTitleWindow, l.id);
        RunQueued();
        for (int i = 0; i < sgReqList.Count(); ++i)
            if (auto* r = static_cast<HReq*>(sgReqList[i]); !before.count(r->id) && !Title(r).empty())
                opened.emplace_back(l.text, Title(r));
    }
    EXPECT_GT(opened.size(), 5u);
    for (auto const& [text, title] : opened)
        for (auto const& [other, otherTitle] : opened) {
            if (text != other) {
                EXPECT_NE(word(text), word(otherTitle))
                    << "\"" << text << "\" opens \"" << title << "\", \"" << other << "\" opens \"" << otherTitle << "\"";
            }
        }
}

// Help opens the shipped page; what is missing is said text first, then its
// path; so is a page or address no program opens.
TEST_F(Controls, HelpSaysWhatIsMissingThenWhere)
{
    std::string const page = Resources() + "/data/help.html";
    TempFolder noLauncher;
    ScopedEnv path("PATH", noLauncher.Path().c_str());
    OpenHelpDocument();
    std::filesystem::remove(page);
    OpenHelpDocument();
    ASSERT_EQ(sgHeard->Said().size(), 2u);
    EXPECT_EQ(sgHeard->Said()[0], std::string(GetLocalString(2368)) + "\n" + page);
    EXPECT_EQ(sgHeard->Said()[1], std::string(GetLocalString(2367)) + "\n" + page);
    EXPECT_FALSE(std::string(GetLocalString(2368)).empty());
    // Without an address the web line is greyed out; a given one no program
    // opens is said.
    EXPECT_FALSE(HasWebAddress(GetLocalString(66667)));
    OpenWebAddress("https://example.invalid/");
    ASSERT_EQ(sgHeard->Said().size(), 3u);
    EXPECT_EQ(sgHeard->Said()[2], std::string(GetLocalString(2368)) + "\nhttps://example.invalid/");
}

// What the start panel and the new-project panel offer is shipped and read
// by the program's own readers.
TEST_F(Controls, ShippedPageSizesTemplatesAndStartMovieAreRead)
{
    PageConfEntry* list = GetPageConf(false);
    ASSERT_NE(list, nullptr);
    std::set<std::string> names;
    bool defaultPage = false;
    int n = 0;
    for (; list[n].width; ++n) {
        names.insert(list[n].name);
        defaultPage = defaultPage || (list[n].width == 640 && list[n].height == 480 && list[n].frameRate == 30.0 &&
                                      list[n].aspect == 1.0 && list[n].fieldOrder == 0);
    }
    std::free(list);
    EXPECT_GT(n, 10);
    EXPECT_EQ(int(names.size()), n); // one name a preset
    EXPECT_TRUE(defaultPage);        // the first page of a new configuration has a name

    MovieSequence* movie = OpenMovieSequence((Resources() + "/data/Plimsa.dip").c_str());
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(movie->mWidth, 333);
    EXPECT_EQ(movie->mHeight, 206);
    EXPECT_GT(movie->mFrameCount, 12);
    if (movie->mClose)
        movie->mClose(movie);

    int templates = 0;
    for (auto const& entry :
         std::filesystem::directory_iterator(VELMORA_SOURCE_DIR "/resources/default config/templates")) {
        cFileConfig config(cFileSystemPath(cWString(entry.path().c_str(), cWString::eUTF8)));
        EXPECT_FALSE(config.Get(L"project", L"name", cWString()).IsEmpty()) << entry.path();
        EXPECT_GT(config.Get(L"project", L"width", 0), 0) << entry.path();
        EXPECT_GT(config.Get(L"project", L"layercount", 0), 0) << entry.path();
        ++templates;
    }
    EXPECT_GE(templates, 3);
}

} // namespace
