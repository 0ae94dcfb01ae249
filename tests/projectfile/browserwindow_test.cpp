// The file browser's window run headless on queued input, its views, its
// preferences, deleting, and names that are odd for the file system.
#include "core/mbstring.h"
#include "core/warn.h"
#include "formats/pngfile.h"
#include "formats/sixrn.h"
#include "core/filesystempath.h"
#include "project/himage.h"
#include "project/imagecachecontrol.h"
#include "project/projectchange.h"
#include "project/projectname.h"
#include "projectfile/fileiconcache.h"
#include "projectfile/filebrowser.h"
#include "projectfile/filebrowsercalls.h"
#include "raster/rgbablock.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiguicolor.h"
#include "requester/ailockreq.h"
#include "requester/aimessage.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/menulookup.h"
#include "tools/toolhooks.h"

#include "../core/shippedtexts.h"
#include "../core/tempfolder.h"
#include "../requester/headlessscreen.h"
#include "../requester/queuedinput.h"

#include "tests/support/heard.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using cEntry = cDirectoryTree::cEntry;

cWString W(std::string const& s)
{
    return cWString(s.c_str(), cWString::eUTF8);
}

std::string U(cWString const& s)
{
    return cMBString(s, cWString::eUTF8).Chars();
}

// The type-ahead text is shared by every browser and kept for a second: typing
// waits that long after whatever was typed before (another case, another test).
void TypeAfresh(char const* text)
{
    ::usleep(1100000);
    for (char const* p = text; *p; ++p)
        nQueued::Key(0, wchar_t(*p));
}

constexpr std::uint32_t kReturn = 0x24, kEscape = 0x35, kF5 = 0x60, kDown = 0x7d;

class BrowserWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenHeadlessScreen();
        SetCacheMemSize(std::int64_t(1) << 24);
        ASSERT_EQ(InitCaches(), 1);
        cFileBrowser::UseSystemBrowser(true); // no display here: the own browser runs
        ::mkdir((folder / "sub").c_str(), 0755);
        folder.WriteFile("beta.txt", "b");
        folder.WriteFile("sub/inner.txt", "i");
        RGBABlock block(30, 20, true);
        block.Fill(nPixel::Make(255, 200, 40, 40));
        ASSERT_EQ(Sauve6rn((folder / "shot.6rn").c_str(), &block), 0);
    }
    void TearDown() override
    {
        CloseHeadlessScreen();
        CloseCacheFileIcon();
        FreeCacheFile();
    }
    // One run on the queued input, started in the tree.
    bool Run(cFileBrowser& b, bool forLoad)
    {
        b.Path(W(folder.Path() + "/"));
        return b.Open(forLoad);
    }

    TempFolder folder;
};

} // namespace

TEST_F(BrowserWindow, QueuedKeysChooseAFile)
{
    struct Case {
        char const* typed;
        std::uint32_t then; // a key code after the text, 0 for none
        char const* chosen; // null: the run ends without a choice
    } const cases[] = {
        {"sh", 0, "shot.6rn"},
        {"BE", 0, "beta.txt"},         // type-ahead ignores case
        {"b", kDown, "shot.6rn"},      // the next visible entry
        {"su", 0, nullptr},            // Return on a folder enters it; then nothing is left
        {"sh", kEscape, nullptr},
    };
    for (Case const& c : cases) {
        cFileBrowser b;
        TypeAfresh(c.typed);
        if (c.then)
            nQueued::Key(c.then, c.then == kEscape ? 27 : 0);
        if (c.then != kEscape)
            nQueued::Key(kReturn, 13);
        bool const chosen = Run(b, true);
        EXPECT_EQ(chosen, c.chosen != nullptr) << c.typed;
        if (c.chosen) {
            EXPECT_EQ(U(b.Path()), folder / c.chosen) << c.typed;
        } else {
            // The chosen path holds the last folder visited; the next run starts there.
            EXPECT_EQ(U(b.Path()).rfind(folder.Path(), 0), 0u) << c.typed;
        }
        EXPECT_EQ(b.mReq, nullptr);
        FlushHeadlessInput();
    }
}

TEST_F(BrowserWindow, F5ReadsTheFolderAgain)
{
    cFileBrowser b;
    b.Path(W(folder.Path() + "/"));
    ASSERT_TRUE(b.OpenWindow(true));
    folder.WriteFile("zeta.txt", "z");
    nQueued::Key(kF5, 0);
    TypeAfresh("ze");
    nQueued::Key(kReturn, 13);
    AILockReq(b.mReq);
    b.CloseWindow();
    EXPECT_TRUE(b.mResult);
    EXPECT_EQ(U(b.Path()), folder / "zeta.txt");
}

TEST_F(BrowserWindow, ListAndIconViewsAreDrawn)
{
    cFileBrowser b;
    b.Path(W(folder / "shot.6rn"));
    ASSERT_TRUE(b.OpenWindow(true));
    ASSERT_NE(b.mSelection, nullptr);
    EXPECT_EQ(U(b.mSelection->name), "shot.6rn");
    // Every other row is a shade of the background, further from the
    // selection's colour than the background: no row looks chosen.
    auto distance = [](Pixel a, Pixel b) {
        return std::abs(int(nPixel::Red(a)) - int(nPixel::Red(b))) +
               std::abs(int(nPixel::Green(a)) - int(nPixel::Green(b))) +
               std::abs(int(nPixel::Blue(a)) - int(nPixel::Blue(b)));
    };
    cAIGUIColor const saved = *AIGUIColor();
    cAIGUIColor const* colours = AIGUIColor();
    Pixel first = 0;
    for (int scheme = 0; scheme < 3; ++scheme) {
        ShippedTexts const texts; // the shipped scheme's colours
        ASSERT_TRUE(texts.Loaded());
        scheme == 0 ? AIGUIColor()->ResetToPellux() : scheme == 1 ? AIGUIColor()->ResetToIvra()
                                                                : AIGUIColor()->ResetToVLMA();
        b.DrawView();
        RGBABlock* view = AIGetButtonImage(b.mReq, 14, 0);
        ASSERT_NE(view, nullptr);
        Pixel const background = colours->mGadgetTextBackground, selected = colours->mGadgetStatSelected;
        first = view->pixels[1 * view->width + view->width - 2];
        EXPECT_GT(distance(first, selected), distance(background, selected)) << scheme;
        EXPECT_GE(distance(first, background), 12) << scheme;
        EXPECT_NE(first, colours->mGadgetElementCurrent) << scheme;
        EXPECT_EQ(view->pixels[(18 + 1) * view->width + view->width - 2], background) << scheme;
        EXPECT_EQ(view->pixels[(36 + 1) * view->width + view->width - 2], selected) << scheme;
    }

    // List: folder sub, then beta.txt, then the selected shot.6rn; texts filled.
    RGBABlock* view = AIGetButtonImage(b.mReq, 14, 0);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(b.mViewHeightAll, 1 + 18 * 3);
    EXPECT_EQ(U(b.mSelection->extra[1]), "30 x 20");
    EXPECT_EQ(U(b.mSelection->extra[0]), "1");
    EXPECT_NE(AIGetButtonImage(b.mReq, 31, 0), nullptr);
    ASSERT_EQ(SavePNG32((folder / "list.png").c_str(), view), 1);

    // Icons: three cells on one line; the scan gives the still its own icon.
    b.mViewMode = 1;
    b.CreateButtons(false);
    b.DrawTree();
    b.Scan();
    view = AIGetButtonImage(b.mReq, 14, 0);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(AIGetButtonImage(b.mReq, 31, 0), nullptr);
    EXPECT_EQ(b.mViewHeightAll, 1 + 128);
    EXPECT_TRUE(b.mSelection->flags & cEntry::kHasIcon);
    EXPECT_EQ(b.mSelection->Icon(false)->width, 128);
    EXPECT_EQ(view->pixels[5 * view->width + 5], colours->mGadgetTextBackground);   // cell 0
    EXPECT_EQ(view->pixels[5 * view->width + 128 + 5], first);                     // cell 1: as a list row
    EXPECT_EQ(view->pixels[5 * view->width + 256 + 5], colours->mGadgetStatSelected); // the selection
    // The still's red in the middle of its cell.
    Pixel const middle = view->pixels[(64 - 10) * view->width + 256 + 64];
    EXPECT_NEAR(int(nPixel::Red(middle)), 200, 3);
    ASSERT_EQ(SavePNG32((folder / "icons.png").c_str(), view), 1);
    int w = 0, h = 0, depth = 0;
    EXPECT_NE(check_png((folder / "icons.png").c_str(), &w, &h, &depth), 0);
    EXPECT_EQ(w, view->width);
    b.CloseWindow();
    *AIGUIColor() = saved;
}

// A name longer than its column in the list ends in "..." inside the column,
// as in the icon view, rather than being cut at the next column's edge.
TEST_F(BrowserWindow, ANameLongerThanItsColumnEndsInDotsInTheList)
{
    ::mkdir((folder / "long").c_str(), 0755);
    std::string const name(60, 'H');
    folder.WriteFile("long/" + name + ".png", "not an image");
    cAIGUIColor const saved = *AIGUIColor();
    AIGUIColor()->ResetToPellux();
    cFileBrowser b;
    b.Path(W(folder / "long") + W("/"));
    ASSERT_TRUE(b.OpenWindow(true));
    b.DrawView();
    RGBABlock* view = AIGetButtonImage(b.mReq, 14, 0);
    ASSERT_NE(view, nullptr);
    // The first row's name column, and in it the columns and rows with ink.
    int const left = b.mColumns[0], right = left + b.mColumns[1] - 1;
    Pixel const ink = AIGUIColor()->mGadgetTextInside;
    auto inked = [&](int x, int y) { return view->pixels[y * view->width + x] == ink; };
    int last = -1;
    for (int x = left; x <= right; ++x)
        for (int y = 0; y < 18; ++y)
            if (inked(x, y))
                last = x;
    ASSERT_GT(last, left) << "no name drawn";
    EXPECT_LT(last, right - 2) << "the name runs to the column's edge";
    // The last few ink columns are the dots: ink on two rows at most, where
    // the letters H are tall.
    int top = 18, bottom = -1;
    for (int x = last - 8; x <= last; ++x)
        for (int y = 0; y < 18; ++y)
            if (inked(x, y)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    EXPECT_LE(bottom - top, 1) << "the name ends in letters, not in dots";
    b.CloseWindow();
    *AIGUIColor() = saved;
}

// A browser that loads, without a folder of its own, starts in the folder of
// the current project's file; then where it was last. One that saves, or a
// project that is untitled or whose folder went, leaves it at the home folder.
TEST_F(BrowserWindow, AFirstLoadStartsInTheCurrentProjectsFolder)
{
    ::mkdir((folder / "project").c_str(), 0755);
    folder.WriteFile("project/ball.vlm", "v");
    delete HImage.page;
    HImage.page = nullptr;
    ASSERT_NE(MultiProject_NewEx(8, 8, "ball", 25.0, 1.0, 0, 0), nullptr);
    std::string const home = U(cFileSystemPath(cFileSystemPath::kHome).WString());
    auto startsIn = [&](cFileBrowser& b, bool forLoad) {
        EXPECT_TRUE(b.OpenWindow(forLoad));
        std::string const at = b.mCurrent ? U(b.mCurrent->filePath) : "";
        b.CloseWindow();
        while (at.size() > 1 && at.back() == '/')
            return at.substr(0, at.size() - 1);
        return at;
    };
    struct Case {
        char const* project; // the project's name
        bool forLoad;
        std::string start;
    } const cases[] = {
        {"ball", true, home},
        {"", true, home},
        {"/", true, home},
        {"relative/ball.vlm", true, home},
        {nullptr, true, folder / "project"},
        {nullptr, false, home},
    };
    for (Case const& c : cases) {
        std::string const name = c.project ? c.project : folder / "project/ball.vlm";
        SCOPED_TRACE(name + (c.forLoad ? " load" : " save"));
        SetProjectName(name.c_str());
        cFileBrowser b;
        EXPECT_EQ(startsIn(b, c.forLoad), c.start);
    }
    SetProjectName((folder / "gone/ball.vlm").c_str());
    {
        cFileBrowser b;
        EXPECT_EQ(startsIn(b, true), home);
    }
    SetProjectName((folder / "project/ball.vlm").c_str());
    // A browser given a folder starts there; one run once starts where it was.
    cFileBrowser own(W(folder / "sub"));
    EXPECT_EQ(startsIn(own, true), folder / "sub");
    cFileBrowser used;
    used.Path(W(folder / "sub/inner.txt"));
    EXPECT_EQ(startsIn(used, false), folder / "sub");
    EXPECT_EQ(startsIn(used, true), folder / "sub");
    MultiProject_Shutdown();
    MultiProject_FreePageBuffers();
}

// The tree as drawn when the browser opens holds the folders of the folder it
// opens in, as a click on it finds them.
TEST_F(BrowserWindow, TheTreeShowsTheOpenFoldersSubfoldersFromTheStart)
{
    cFileBrowser b;
    b.Path(W(folder.Path() + "/"));
    ASSERT_TRUE(b.OpenWindow(true));
    ASSERT_NE(b.mCurrent, nullptr);
    ASSERT_TRUE(b.mCurrent->flags & cEntry::kOpen);
    int const drawn = b.mTreeHeightAll;
    b.DrawTree(); // with the folder read
    EXPECT_EQ(drawn, b.mTreeHeightAll) << "the tree was drawn without the subfolder";
    b.CloseWindow();
}

// A wheel over the list scrolls the list, over the folder tree the tree; the
// folder shown stays.
TEST_F(BrowserWindow, TheWheelScrollsWhatLiesUnderThePointer)
{
    for (int i = 0; i < 80; ++i)
        folder.WriteFile("f" + std::to_string(100 + i) + ".txt", "x");
    for (int over : {14, 7}) {
        cFileBrowser b;
        b.Path(W(folder.Path() + "/"));
        ASSERT_TRUE(b.OpenWindow(true));
        cEntry* const shown = b.mCurrent;
        ASSERT_NE(shown, nullptr);
        int x = 0, y = 0;
        nQueued::Centre(b.mReq, over, &x, &y);
        nQueued::Move(x, y);
        for (int i = 0; i < 5; ++i)
            nQueued::Wheel(-1);
        nQueued::Key(kEscape, 27);
        AILockReq(b.mReq);
        EXPECT_EQ(b.mCurrent, shown) << "over gadget " << over;
        if (over == 14) {
            EXPECT_EQ(b.mViewScroll, 5 * 3 * 18);
        }
        b.CloseWindow();
        FlushHeadlessInput();
    }
}

// A folder holding a damaged PNG is listed and scanned without a word: the file
// shows the bad-file icon, and opening it says what is wrong.
TEST_F(BrowserWindow, ADamagedFileShowsTheBadFileIconWithoutAWord)
{
    RGBABlock small(4, 4, true);
    ASSERT_EQ(SavePNG32((folder / "badcrc.png").c_str(), &small), 1);
    std::string bytes = folder.ReadFile("badcrc.png");
    bytes.insert(33, std::string("\0\0\0\4gAM\0\0\0\0\0\x12\x34\x56\x78", 16));
    folder.WriteFile("badcrc.png", bytes);
    cHeard heard;
    cFileBrowser b;
    b.Path(W(folder / "badcrc.png"));
    ASSERT_TRUE(b.OpenWindow(true));
    ASSERT_NE(b.mSelection, nullptr);
    ASSERT_EQ(U(b.mSelection->name), "badcrc.png");
    b.mViewMode = 1;
    b.CreateButtons(false);
    b.DrawTree();
    b.Scan();
    b.DrawView();
    RGBABlock* icon = b.mSelection->Icon(false);
    RGBABlock* bad = FileBrowserIcon(3);
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(icon->width, bad->width);
    EXPECT_EQ(icon->height, bad->height);
    EXPECT_EQ(std::memcmp(icon->pixels, bad->pixels, std::size_t(bad->width) * bad->height * sizeof(Pixel)), 0);
    b.CloseWindow();
    EXPECT_TRUE(heard.Said().empty()) << heard.Said().front();
}

namespace {

// Preferences kept in a map, "section/key" to value, through the tool hooks.
std::map<std::string, std::string>& StorePrefs()
{
    static std::map<std::string, std::string> store;
    store.clear();
    cToolHooks h;
    h.loadConfigPrefsString = [](cConfigPrefs*, cWString const& s, cWString const& k, char* buffer,
                                 cWString const& def, int size) {
        auto it = store.find(U(s) + "/" + U(k));
        std::string const v = it != store.end() ? it->second : cMBString(def).Chars();
        std::snprintf(buffer, std::size_t(size), "%s", v.c_str());
        return int(std::strlen(buffer));
    };
    h.saveConfigPrefsString = [](cConfigPrefs*, cWString const& s, cWString const& k, cWString const& v) {
        store[U(s) + "/" + U(k)] = cMBString(v).Chars();
        return 1;
    };
    SetToolHooks(h);
    return store;
}

} // namespace

TEST_F(BrowserWindow, PreferencesRoundTripAndAreKeptInTheLimits)
{
    std::map<std::string, std::string>& store = StorePrefs();
    cFileBrowser a;
    a.mChosenPath = W(folder.Path());
    a.mWinX = 40;
    a.mWinY = 30;
    a.mWinW = 900;
    a.mWinH = 700;
    FileBrowser_SavePrefs(&a, nullptr, L"FileBrowser");
    EXPECT_EQ(store["FileBrowser/WIN_WIDTH"], "900");
    cFileBrowser b;
    FileBrowser_LoadPrefs(&b, nullptr, L"FileBrowser");
    EXPECT_EQ(U(b.Path()), folder.Path());
    EXPECT_EQ(b.mWinX, 40);
    EXPECT_EQ(b.mWinY, 30);
    EXPECT_EQ(b.mWinW, 900);
    EXPECT_EQ(b.mWinH, 700);
    // Sizes stored below the window's limits are raised; a position off the screen is brought back.
    store["FileBrowser/WIN_WIDTH"] = "600";
    store["FileBrowser/WIN_HEIGHT"] = "-5";
    store["FileBrowser/WIN_X"] = "-3000";
    FileBrowser_LoadPrefs(&b, nullptr, L"FileBrowser");
    EXPECT_EQ(b.mWinW, cFileBrowser::kMinWidth);
    EXPECT_EQ(b.mWinH, 400);
    EXPECT_EQ(b.mWinX, 1); // the frame's outline on the screen's edge
    EXPECT_EQ(b.mTreeWidth, 350);
    SetToolHooks(cToolHooks{});
}

// A first run starts in the home folder; once a folder is stored, there.
TEST_F(BrowserWindow, FirstRunInTheHomeFolderThenTheLastFolder)
{
    std::map<std::string, std::string>& store = StorePrefs();
    ScopedEnv home("HOME", (folder / "sub").c_str());
    cFileBrowser first;
    FileBrowser_LoadPrefs(&first, nullptr, L"FileBrowser"); // nothing stored yet
    EXPECT_EQ(U(first.Path()), folder / "sub");
    ASSERT_TRUE(first.OpenWindow(true));
    ASSERT_NE(first.mCurrent, nullptr);
    EXPECT_EQ(U(first.mCurrent->filePath), folder / "sub");
    first.CloseWindow();

    store["FileBrowser/path"] = folder.Path();
    cFileBrowser later;
    FileBrowser_LoadPrefs(&later, nullptr, L"FileBrowser");
    EXPECT_EQ(U(later.Path()), folder.Path());

    // Saving under a bare name (an unsaved project's) chooses it in that folder,
    // and the next run starts beside it.
    first.Path(W("Untitled-01.vlm"));
    ASSERT_TRUE(first.OpenWindow(false));
    ASSERT_NE(first.mCurrent, nullptr);
    EXPECT_EQ(U(first.mCurrent->filePath), folder / "sub");
    EXPECT_EQ(U(first.mNameText), "Untitled-01.vlm");
    first.Okay();
    EXPECT_EQ(U(first.Path()), folder / "sub/Untitled-01.vlm");
    first.CloseWindow();
    std::ofstream(folder / "sub/Untitled-01.vlm") << "x";
    first.Path(W(""));
    ASSERT_TRUE(first.OpenWindow(true));
    ASSERT_NE(first.mCurrent, nullptr);
    EXPECT_EQ(U(first.mCurrent->filePath), folder / "sub");
    first.CloseWindow();
    SetToolHooks(cToolHooks{});
}

TEST_F(BrowserWindow, DeleteAsksBeforeAFolder)
{
    cFileBrowser b;
    b.Path(W(folder / "sub/inner.txt"));
    ASSERT_TRUE(b.OpenWindow(true));
    ASSERT_NE(b.mSelection, nullptr);
    b.DeleteSelection(); // a file: no question
    EXPECT_NE(::access((folder / "sub/inner.txt").c_str(), F_OK), 0);
    EXPECT_EQ(U(b.mCurrent->filePath), folder / "sub");
    b.DeleteSelection(); // the current folder: headless, the question answers No
    EXPECT_EQ(::access((folder / "sub").c_str(), F_OK), 0);
    b.TreeSelectNode(b.mRoot, false);
    b.DeleteSelection(); // never the root
    EXPECT_EQ(b.mCurrent, b.mRoot);
    b.CloseWindow();
}

TEST_F(BrowserWindow, OddNamesAreListedDrawnAndChosen)
{
    std::string const odd = "\xff\xfe odd.png";
    std::string longName(251, 'n');
    longName += ".png";
    folder.WriteFile(odd, "x");
    folder.WriteFile(longName, "x");
    folder.WriteFile("100%d %s.png", "x");
    ASSERT_EQ(::symlink((folder / "sub").c_str(), (folder / "tosub").c_str()), 0);
    ASSERT_EQ(::symlink((folder / "beta.txt").c_str(), (folder / "tobeta").c_str()), 0);
    ASSERT_EQ(::symlink((folder / "nowhere").c_str(), (folder / "dangling").c_str()), 0);
    cFileBrowser b;
    b.Path(W(folder.Path() + "/"));
    ASSERT_TRUE(b.OpenWindow(true));
    for (int mode = 1; mode <= 12; ++mode) {
        b.mSortMode = mode;
        b.DrawView();
    }
    b.mViewMode = 1;
    b.CreateButtons(false);
    b.DrawView();
    b.Scan();
    for (std::string const& name : {odd, longName, std::string("100%d %s.png"), std::string("tobeta")}) {
        b.ViewSelectNode(nullptr);
        b.mResult = false;
        EXPECT_FALSE(b.EnterPath(W(name)));
        ASSERT_NE(b.mSelection, nullptr) << name;
        b.Okay();
        EXPECT_TRUE(b.mResult);
        EXPECT_STREQ(b.GetPath(), (folder / name).c_str());
        b.EnterPath(W(folder.Path()));
    }
    EXPECT_TRUE(b.EnterPath(L"tosub"));
    EXPECT_EQ(U(b.mCurrent->name), "tosub");
    b.CloseWindow();
}

TEST_F(BrowserWindow, HeaderSplitterAndResizeMessages)
{
    cFileBrowser b;
    b.Path(W(folder.Path() + "/"));
    ASSERT_TRUE(b.OpenWindow(true));
    HReq* req = b.mReq;
    auto press = [&](int message, int id, double x, double y) {
        AIGadgetMsg m{};
        m.id = id;
        m.x = x;
        m.y = y;
        m.buttons = 1;
        cFileBrowser::FileBrowserMessageFonc(req, message, &m);
    };
    // Name column: Z to A, then A to Z; count column: largest first, then smallest.
    for (int expected : {4, 3}) {
        press(kAIMsgGadgetDown, 31, 100, 5);
        EXPECT_EQ(b.mSortMode, expected);
    }
    for (int expected : {5, 6}) {
        press(kAIMsgGadgetDown, 31, 260, 5);
        EXPECT_EQ(b.mSortMode, expected);
    }
    // The edge between name and count dragged far left stops at a name width of 10.
    press(kAIMsgGadgetDown, 31, 240, 5);
    press(kAIMsgGadgetTrack, 31, 0, 5);
    EXPECT_EQ(b.mColumns[1], 10);
    EXPECT_EQ(b.mSortMode, 6);
    // The splitter keeps the tree between 350 and the window width less the
    // view's buttons, which stay inside the window.
    press(kAIMsgGadgetDown, 25, 2, 10);
    press(kAIMsgGadgetTrack, 25, 10 - 350, 10);
    EXPECT_EQ(b.mTreeWidth, 350);
    press(kAIMsgGadgetUp, 25, 5000, 10);
    EXPECT_EQ(b.mTreeWidth, b.mWinW - cFileBrowser::kTreeMargin);
    HMenu const* newFolder = ChercheBoutonReq(req, 18);
    ASSERT_NE(newFolder, nullptr);
    EXPECT_LT(newFolder->right, req->width - 1);
    // A user resize below the limits is raised to them.
    AIReqResizeMsg r{0, 0, 600, 300, 4};
    cFileBrowser::FileBrowserMessageFonc(req, kAIMsgResizing, &r);
    EXPECT_EQ(r.w, cFileBrowser::kMinWidth);
    EXPECT_EQ(r.h, 400);
    // A requester without a browser answers 1 and is ignored.
    AIPutUserData(req, nullptr);
    EXPECT_EQ(cFileBrowser::FileBrowserMessageFonc(req, kAIMsgGadgetDown, &r), 1);
    AIPutUserData(req, &b);
    b.CloseWindow();
}
