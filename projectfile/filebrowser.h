// The program's own file chooser: a folder tree at the left, the current
// folder's contents as a list with columns or as a grid of icons, a path field,
// a file-type pattern, back and forward history, and new folder, rename and
// delete. One run asks for one file to load or to save (browserwindow.cpp); a
// process-wide switch sends every run to the desktop's file dialog instead.
#pragma once

#include "core/array.h"
#include "core/wstring.h"
#include "platform/direntry.h"
#include "projectfile/filepattern.h"

struct AIGadgetMsg;
struct HReq;
struct RGBABlock;
class cConfigPrefs;

class cFileBrowser {
public:
    using cPattern = cFileBrowserPattern;
    using cEntry = cDirectoryTree::cEntry;

    // The browser's own entry flag: the file has no icon of its own.
    static constexpr uint32_t kNoIcon = 0x400000;
    // The size of the 8-bit path buffers of the calling interface.
    static constexpr int kPathBytes = 4096;
    // Window limits and defaults. The view's buttons end 496 pixels right of
    // the tree's edge: the tree leaves that and a margin to the window.
    static constexpr int kMinTree = 350, kTreeMargin = 501;
    static constexpr int kMinWidth = kMinTree + kTreeMargin, kMinHeight = 400, kDefaultHeight = 600;
    static constexpr int kNeverPlaced = -42;

    // Starts at path (the root when empty).
    explicit cFileBrowser(cWString const& path);
    cFileBrowser();
    virtual ~cFileBrowser();
    cFileBrowser(cFileBrowser const&) = delete;
    cFileBrowser& operator=(cFileBrowser const&) = delete;

    // What the entry shows, owned by the entry or shared; fills its texts.
    virtual RGBABlock* GetIcon(cEntry* entry, bool);
    // Plays a movie file in the internal player.
    virtual void Preview(cEntry* entry);

    // --- entries, tree and sorting
    // Applies the sort mode to a folder's entries, unless already applied.
    void Sort(cDirectoryTree* list);
    // Walks the open tree's folders in row order; false when the callback stopped it.
    bool EnumTreeEntry(cEntry* entry, bool (cFileBrowser::*callback)(cEntry*));
    bool TreeNextEntryCB(cEntry* entry);
    bool TreePrevEntryCB(cEntry* entry);
    bool TreeLastEntryCB(cEntry* entry);
    // Collapses an open folder and its open sub-folders; their lists stay.
    void CloseEntry(cEntry* folder);
    // Makes icons and texts of every visible file of the current folder.
    void Scan();
    // Sort keys.
    static long long GetIconDate(cEntry* entry);
    static int GetIconType(cEntry* entry);
    static long long GetIconResolution(cEntry* entry);

    // --- views and drawing
    void DrawTree();
    int DrawNode(cEntry* folder, RGBABlock* image, int x, int y);
    int NodeWidth(cEntry* entry);
    int NodeHeight(cEntry* entry);
    int TreeSelectionPos(cEntry* folder, int y);
    void DrawView();
    void DrawView(cEntry* folder, RGBABlock* image, int y);
    void DrawViewList();
    int ViewHeight(cEntry* folder);
    // The plus or minus box of a tree row centred on (x, y).
    static void PetitPlusMoins(RGBABlock* image, int x, int y, char const* mark);
    // Fills the entry's texts; its frame count, 0 for no image.
    int EntryInfo(cEntry* entry);
    // Whether the entry shows in the view: folders, and files the pattern matches.
    bool Visible(cEntry* entry);
    // Cells across the icon view (at least 1) and the cell height of the view mode.
    int CellsAcross() const;
    int Cell() const { return mViewMode == 1 ? 128 : 18; }

    // --- navigation, history and selection
    void TreeSelectNode(cEntry* folder, bool rescan);
    void ViewSelectNode(cEntry* entry);
    bool ShowSelection();
    bool NodeClick(cEntry* folder, int x, int y);
    bool ViewClick(cEntry* folder, int x, int y);
    bool EnterPath(cWString const& path);
    // The same, with what is left of the path past the last folder entered.
    bool EnterPath(cWString const& path, cWString& rest);
    // Goes to a typed path; true when that only moved to a folder, so that
    // the OK or Return ends there. A path that names an entry, or when saving
    // a new name in a folder that exists, goes on to be chosen.
    bool OnlyMoved(cWString const& typed);
    void Enter();
    void Okay();
    void HistoAdd(cEntry* folder);
    void HistoNext();
    void HistoPrev();
    void SelectPaths(cArray<cWString> const& names);
    void NewFolder();
    void RenameSelection();
    void DeleteSelection();
    void OpenPopupSelection();
    void DoPatternsMenu();
    void Pattern(cPattern const& pattern);
    void Pattern(cWString const& text);
    cPattern const& Pattern() const { return mPattern; }
    // The requested path: where the next run goes first.
    void Path(cWString const& path) { mRequestedPath = path; }
    // The chosen path.
    cWString Path() const { return mChosenPath; }
    // The chosen path as UTF-8 in the browser's buffer, valid until the next
    // call; empty when it does not fit.
    char* GetPath();
    void Title(cWString const& title);

    // --- window, messages and preferences
    // One run; true when a file was chosen (its path is then Path()).
    bool Open(bool forLoad);
    // The own window of a run, opened and placed at the requested path, and
    // closed again (the run's modal loop lies between them).
    bool OpenWindow(bool forLoad);
    void CloseWindow();
    void CreateButtons(bool keepSplitter);
    int MessageFonc(HReq* req, int message, void* data);
    static int FileBrowserMessageFonc(HReq* req, int message, void* data);
    void LoadPrefs(cConfigPrefs* prefs, cWString const& section);
    void SavePrefs(cConfigPrefs* prefs, cWString const& section) const;
    // True only when the last run went through the desktop's save dialog,
    // which asked before replacing: callers may then skip their own question.
    static bool UseSystemBrowser();
    // Runs go through the desktop's file dialog (when one is there) when set.
    static void UseSystemBrowser(bool use);
    static bool SystemBrowserChosen();

    // The browser's state (read by tests and the calling interface).
    cEntry* mRoot;
    HReq* mReq = nullptr;
    int mWinW = kMinWidth, mWinH = kDefaultHeight;
    int mWinX = kNeverPlaced, mWinY = -1;
    bool mResult = false;
    int mTreeScrollX = 0, mTreeScrollY = 0;
    int mTreeWidthAll = 0, mTreeHeightAll = 0;
    int mTreeWidth = kMinTree;
    int mTreeVisible = 0;
    int mViewScroll = 0;
    int mViewHeightAll = 0, mViewWidth = 0, mViewVisible = 0;
    cEntry* mCurrent = nullptr;
    cEntry* mSelection = nullptr;
    cWString mNameText;
    cWString mChosenPath;
    cWString mTitle;
    int mTreeSelectionRow = 0;
    bool mForLoad = false;
    cArray<cPattern>* mPatterns;
    cPattern mPattern;
    cArray<cArray<cWString>> mHistory;
    int mHistoryPos = -1;
    cEntry* mWalk1 = nullptr;
    cEntry* mWalk2 = nullptr;
    char mPathBuffer[kPathBytes] = {};
    cWString mRequestedPath;
    // Made on a folder, or run once: it starts where it was, else a run that
    // loads starts in the current project's folder.
    bool mOwnFolder = false;
    int mViewMode = 0;
    int mColumns[7] = {40, 200, 50, 100, 80, 80, 80};
    int mSortMode = 3;

private:
    void Construct();
    // -1 when no desktop dialog can run, else 1 when a file was chosen, 0 not.
    int OpenSystemDialog(bool forLoad);
    static void SetLastRunConfirmedReplace(bool confirmed);
    // Sizes raised to the limits, positions kept on the screen, tree width clamped.
    void ClampWindow();
    void GadgetDown(AIGadgetMsg const& m);
    void GadgetUp(AIGadgetMsg const& m);
    // Makes the folder current and expanded with its first entry selected.
    void EnterFolder(cEntry* folder);
    void ChooseEntry(cEntry* entry);
    // Ends the run with the path chosen, unless the 8-bit buffers cannot hold it.
    void ChoosePath(cWString const& path);
    // The path field's text (the name text without a window).
    cWString FieldText();
    void EndRun();
    void SetArrows(int back, int forward);
    void Rebuild();
    void HeaderPress(int x, int y);
    void HeaderDrag(int x);
    void Key(cWString const& text, int code);
    // A wheel step over the list or the tree scrolls it; false elsewhere.
    bool Wheel(AIGadgetMsg const& m);
    void TypeAhead(cWString const& text);
    cEntry* FirstVisible();
    cEntry* LastVisible();
    cEntry* StepVisible(cEntry* from, int step);
    void ReadAgain(cEntry* folder);
};

// The size text of a file in decimal units, truncated: "999 B", "1.2 KB", "192 KB",
// "1.0 MB" ... one decimal while the whole part is a single digit.
cWString BytePrint(long long bytes);
// The built-in icons the browser shares: 0 link, 1 folder, 2 file, 3 bad file,
// 4 unknown kind, 5 movie, 6 still image; made on first use, freed at exit.
RGBABlock* FileBrowserIcon(int index);
void FreeFileBrowserIcons();
