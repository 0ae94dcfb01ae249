// The browser's window: one run, its gadgets, its messages and keys, and its
// preferences.
#include "core/localstring.h"
#include "core/filesystempath.h"
#include "core/mbstring.h"
#include "platform/mousechange.h"
#include "platform/services.h"
#include "project/multiproject.h"
#include "project/projectname.h"
#include "projectfile/filebrowser.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/ailockreq.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/aitextbutton.h"
#include "requester/drawhelpers.h"
#include "requester/iconsheet.h"
#include "requester/reqpos.h"
#include "requester/reqrefresh.h"
#include "requester/reqstoredplace.h"
#include "requester/reqsyscalls.h"
#include "requester/workgauge.h"
#include "tools/toolhooks.h"

#include <algorithm>
#include <cstdio>

using cEntry = cDirectoryTree::cEntry;

namespace {

// The window's open flags (no depth gadget, resizable, maximize gadget); one
// never placed opens at the default place.
constexpr unsigned long kPlacedFlags = 0x1044;

// Statics of the message handler, shared by every browser.
double sLastTime = 0;
cWString sgLastKey;
int moveX = 0;
int originX = 0;
int sortid = -1;

bool IsFolder(cEntry const* e)
{
    return e && (e->flags & cEntry::kDirectory);
}

cWString Local(int number)
{
    return cWString(GetLocalString(number), cWString::eDefault);
}

// The busy pointer while the object lives, unless pointer changes are locked.
class cBusy {
public:
    explicit cBusy(int shape = 2) : mOn(cPushMouse::sgLockChange == 0)
    {
        if (mOn)
            mPrevious = MouseChange(shape);
    }
    ~cBusy()
    {
        if (mOn)
            MouseChange(mPrevious);
    }
    cBusy(cBusy const&) = delete;
    cBusy& operator=(cBusy const&) = delete;

private:
    bool mOn;
    int mPrevious = 0;
};

void Image(HReq* req, int id, int w, int h)
{
    if (RGBABlock* block = AllocBlock(std::max(1, w), std::max(1, h)))
        AIChangeButtonImage(req, id, block, 0);
}

void Arrow(HReq* req, int id, int x, int y, MenuImage* image)
{
    AIAddDragButton(req, id, x, y, 16, 0, "");
    AIChangeButtonImage(req, id, GetBlockFromMenuImage(image), 0);
    AISetRepeatMode(req, id, 1);
}

void Info(HReq* req, int id, int text)
{
    AISetButtonInfo(req, id, Local(text));
}

// The odd sort mode of each header column 0 to 5.
constexpr int kColumnMode[6] = {1, 3, 5, 7, 11, 9};

bool gSystemBrowser = true;
bool gLastRunConfirmedReplace = false;

} // namespace

bool cFileBrowser::UseSystemBrowser()
{
    return gSystemBrowser && gLastRunConfirmedReplace;
}

void cFileBrowser::UseSystemBrowser(bool use)
{
    gSystemBrowser = use;
}

bool cFileBrowser::SystemBrowserChosen()
{
    return gSystemBrowser;
}

void cFileBrowser::SetLastRunConfirmedReplace(bool confirmed)
{
    gLastRunConfirmedReplace = confirmed;
}

void cFileBrowser::ClampWindow()
{
    // A window never placed opens centred: only its size is held.
    bool const placed = mWinX != kNeverPlaced;
    int x = placed ? mWinX : 0, y = placed ? mWinY : 0;
    AIFitStoredPlace(&x, &y, &mWinW, &mWinH, kMinWidth, kMinHeight, kPlacedFlags);
    if (placed) {
        mWinX = x;
        mWinY = y;
    }
    mTreeWidth = std::max(int(kMinTree), std::min(mTreeWidth, mWinW - kTreeMargin));
}

bool cFileBrowser::Open(bool forLoad)
{
    gLastRunConfirmedReplace = false;
    if (gSystemBrowser) {
        int const system = OpenSystemDialog(forLoad);
        if (system >= 0)
            return system == 1;
    }
    if (!OpenWindow(forLoad))
        return false;
    AILockReq(mReq);
    CloseWindow();
    return mResult;
}

bool cFileBrowser::OpenWindow(bool forLoad)
{
    mForLoad = forLoad;
    mResult = false;
    ClampWindow();
    unsigned long const flags = mWinX == kNeverPlaced ? kPlacedFlags | kOpenDefaultPos : kPlacedFlags;
    mReq = AIOpenReq(mWinW, mWinH, mWinX == kNeverPlaced ? 0 : mWinX, mWinX == kNeverPlaced ? 0 : mWinY, flags,
                     "Browser", FileBrowserMessageFonc);
    if (!mReq)
        return false;
    AIPutUserData(mReq, this);
    CreateButtons(false);
    Pattern(mPattern);
    mRoot->Open();
    // A load for a project that lies in a folder starts there, unless the
    // browser has a folder of its own or is asked for a place.
    cWString const projectFolder(ProjectFolder(cMultiProject::Current()).c_str(), cWString::eUTF8);
    bool const inProject = forLoad && !mOwnFolder && mRequestedPath.IsEmpty() && !projectFolder.IsEmpty() &&
                           cFileSystemPath(projectFolder).IsDirectory() && EnterPath(projectFolder);
    if (!inProject && !mChosenPath.IsEmpty()) {
        EnterPath(mChosenPath);
        if (!mRequestedPath.IsEmpty()) {
            ViewSelectNode(nullptr);
            EnterPath(mRequestedPath);
        }
    } else if (!inProject) {
        ViewSelectNode(nullptr);
        if (!mRequestedPath.IsEmpty())
            EnterPath(mRequestedPath);
    }
    mRequestedPath = cWString();
    if (!mCurrent)
        TreeSelectNode(mRoot, false);
    ShowSelection();
    HistoAdd(mCurrent);
    return true;
}

void cFileBrowser::CloseWindow()
{
    if (mReq)
        AICloseReq(mReq);
    mReq = nullptr;
    mOwnFolder = true;
    if (mSelection)
        mRequestedPath = mSelection->filePath;
    mCurrent = nullptr;
    mSelection = nullptr;
    mRoot->Close(true);
}

void cFileBrowser::CreateButtons(bool keepSplitter)
{
    HReq* req = mReq;
    if (!req)
        return;
    AIRenameReq(req, mTitle.IsEmpty() ? cWString(L"Browser") : mTitle);
    for (int id = 1; id <= 32; ++id)
        if (!(keepSplitter && id == 25))
            AIRemoveButton(req, id);
    mTreeWidth = std::max(int(kMinTree), std::min(mTreeWidth, mWinW - kTreeMargin));
    int const W = mWinW, H = mWinH, T = mTreeWidth, X = T + 28, V = W - X - 23;
    bool const icons = mViewMode == 1;
    mTreeWidthAll = NodeWidth(mRoot);
    mTreeHeightAll = NodeHeight(mRoot);

    AIAddActionButton(req, 2, 15, H - 22, 90, 17, Local(1005));
    Info(req, 2, 4084);
    AIAddActionButton(req, 3, W - 105, H - 22, 90, 17, Local(1006));
    Info(req, 3, 4085);
    AIAddTextButton(req, 4, 89, 5, W - 95, Local(4005));
    Info(req, 4, 4070);
    AIAddTextButton(req, 5, 89, 25, 80, Local(4006));
    Info(req, 5, 4071);
    AISetTextButton(req, 5, mPattern.pattern);
    AIAddPopupButton(req, 6, 169, 25, 124, 0, mPattern.name);
    Info(req, 6, 4072);
    AIAddActionButton(req, 26, 297, 25, 16, 0, "");
    Info(req, 26, 4073);
    AIAddActionButton(req, 27, 313, 25, 16, 0, "");
    Info(req, 27, 4074);
    SetArrows(0, 0);
    AIAddActionButton(req, 28, 333, 25, 20, 0, "..");
    Info(req, 28, 4075);
    AIAddInvertButton(req, 7, 5, 45, T, H - 96, "");
    Image(req, 7, T, H - 96);
    Info(req, 7, 4076);
    AIAddSlider(req, 13, 5, H - 49, T - 34, 16, std::max(1, mTreeWidthAll), T, mTreeScrollX, 1, 1, 0, 1);
    Arrow(req, 12, T - 27, H - 49, &ImageGauche);
    Arrow(req, 11, T - 11, H - 49, &ImageDroite);
    AIAddSlider(req, 10, T + 7, 45, 16, H - 128, 1, 1, 0, std::max(1, mTreeHeightAll), H - 96, mTreeScrollY, 2);
    Arrow(req, 8, T + 7, H - 83, &ImageHaut);
    Arrow(req, 9, T + 7, H - 67, &ImageBas);
    AIAddFlatButton(req, 25, T + 24, 45, 4, H - 79, "");
    if (!icons) {
        AIAddFlatButton(req, 31, X, 45, V, 17, "");
        Image(req, 31, V, 17);
    }
    AIAddInvertButton(req, 14, X, icons ? 45 : 63, V, icons ? H - 79 : H - 96, "");
    Image(req, 14, V, icons ? H - 79 : H - 96);
    Info(req, 14, 4083);
    AIAddStatButton(req, 21, X, 25, 70, 0, Local(4007));
    Info(req, 21, 4077);
    AIAddStatButton(req, 22, X + 102, 25, 70, 0, Local(4008));
    Info(req, 22, 4078);
    AIChangeStatButton(req, icons ? 21 : 22, 1);
    AIAddActionButton(req, 30, X + 176, 25, 70, 0, Local(4009));
    Info(req, 30, 4079);
    AIAddActionButton(req, 23, X + 250, 25, 70, 0, Local(4010));
    Info(req, 23, 4080);
    AIAddActionButton(req, 19, X + 324, 25, 70, 0, Local(4011));
    Info(req, 19, 4081);
    AIAddActionButton(req, 18, X + 398, 25, 70, 0, Local(4012));
    Info(req, 18, 4082);
    AIAddSlider(req, 17, X + V + 2, icons ? 45 : 62, 16, icons ? H - 111 : H - 128, 1, 1, 0,
                std::max(1, mViewHeightAll), H - 96, mViewScroll, 2);
    Arrow(req, 15, X + V + 2, H - 66, &ImageHaut);
    Arrow(req, 16, X + V + 2, H - 50, &ImageBas);
    AISetTextButton(req, 4, mNameText);
    if (RGBABlock* view = AIGetButtonImage(req, 14, 0)) {
        mViewWidth = view->width;
        mViewVisible = view->height;
    }
}

void cFileBrowser::Rebuild()
{
    AILockReqRefresh(mReq);
    CreateButtons(false);
    DrawTree();
    DrawView();
    AIUnlockReqRefresh(mReq);
}

int cFileBrowser::FileBrowserMessageFonc(HReq* req, int message, void* data)
{
    auto* browser = static_cast<cFileBrowser*>(AIGetUserData(req));
    return browser ? browser->MessageFonc(req, message, data) : 1;
}

int cFileBrowser::MessageFonc(HReq* req, int message, void* data)
{
    switch (message) {
    case kAIMsgAskClose:
        AIGetReqPos(req, &mWinX, &mWinY);
        mReq = nullptr;
        break;
    case kAIMsgTakeRect: {
        auto* r = static_cast<AIReqRectMsg*>(data);
        AILockReqRefresh(req);
        AIRemoveAllButtons(req);
        AIResizeReq(req, r->x, r->y, r->w, r->h);
        mWinW = r->w;
        mWinH = r->h;
        CreateButtons(false);
        DrawTree();
        DrawView();
        AIUnlockReqRefresh(req);
        break;
    }
    case kAIMsgValidateText: {
        auto* t = static_cast<AITextMsg*>(data);
        if (t->id == 4 && mSelection) {
            ViewSelectNode(nullptr);
            DrawTree();
            DrawView();
        }
        break;
    }
    case kAIMsgResizing: {
        auto* r = static_cast<AIReqResizeMsg*>(data);
        r->w = std::max(r->w, int(kMinWidth));
        r->h = std::max(r->h, int(kMinHeight));
        break;
    }
    case kAIMsgGadgetDown:
        GadgetDown(*static_cast<AIGadgetMsg*>(data));
        break;
    case kAIMsgGadgetUp:
        GadgetUp(*static_cast<AIGadgetMsg*>(data));
        break;
    case kAIMsgGadgetAway:
        if (static_cast<AIGadgetMsg*>(data)->id == 25 && cPushMouse::sgLockChange == 0)
            MouseChange(0);
        break;
    case kAIMsgGadgetTrack: {
        auto* m = static_cast<AIGadgetMsg*>(data);
        if (m->id == 25) {
            mTreeWidth = std::max(int(kMinTree), std::min(int(m->x) + moveX, mWinW - kTreeMargin));
            AILockReqRefresh(req);
            CreateButtons(true);
            DrawTree();
            DrawView();
            AIUnlockReqRefresh(req);
        } else if (m->id == 31) {
            HeaderDrag(int(m->x));
        }
        break;
    }
    case kAIMsgSliderMove:
    case kAIMsgSliderRelease: {
        auto* s = static_cast<AISliderMsg*>(data);
        bool const release = message == kAIMsgSliderRelease;
        if (s->id == 13 && (!release || s->posX != mTreeScrollX)) {
            mTreeScrollX = s->posX;
            DrawTree();
        } else if (s->id == 10 && (!release || s->posY != mTreeScrollY)) {
            mTreeScrollY = s->posY;
            DrawTree();
        } else if (s->id == 17 && (!release || s->posY != mViewScroll)) {
            mViewScroll = s->posY;
            DrawView();
        }
        break;
    }
    case kAIMsgKey: {
        auto* k = static_cast<AIKeyMsg*>(data);
        Key(k->keys, k->code);
        break;
    }
    case kAIMsgWheel:
        return Wheel(*static_cast<AIGadgetMsg*>(data)) ? kAIMsgTaken : 1;
    default:
        break;
    }
    return 1;
}

bool cFileBrowser::Wheel(AIGadgetMsg const& m)
{
    // Three rows a step, over the list or the folder tree, or their scroll bars.
    switch (m.id) {
    case 14:
    case 15:
    case 16:
    case 17:
        mViewScroll += m.step * 3 * Cell();
        DrawView();
        return true;
    case 7:
    case 8:
    case 9:
    case 10:
        mTreeScrollY += m.step * 3 * 16;
        DrawTree();
        return true;
    default:
        return false;
    }
}

void cFileBrowser::GadgetDown(AIGadgetMsg const& m)
{
    int const x = int(m.x), y = int(m.y);
    switch (m.id) {
    case 6:
        DoPatternsMenu();
        break;
    case 7: {
        if (m.buttons == 2) {
            TreeSelectionPos(mRoot, 0);
            int const at = y + mTreeScrollY;
            if (at >= mTreeSelectionRow && at < mTreeSelectionRow + 18) {
                OpenPopupSelection();
                break;
            }
        }
        bool hit;
        {
            cBusy busy;
            hit = NodeClick(mRoot, x + mTreeScrollX, y + mTreeScrollY);
        }
        if (hit) {
            ShowSelection();
            if (m.buttons == 2)
                OpenPopupSelection();
        } else {
            DrawTree();
            DrawView();
        }
        break;
    }
    case 8:
    case 9:
        mTreeScrollY += m.id == 8 ? -16 : 16;
        DrawTree();
        break;
    case 11:
    case 12:
        mTreeScrollX += m.id == 11 ? 16 : -16;
        DrawTree();
        break;
    case 14: {
        bool hit;
        {
            cBusy busy;
            hit = ViewClick(mCurrent, x, y + mViewScroll);
        }
        if (mReq) {
            DrawTree();
            DrawView();
        }
        if (hit && m.buttons == 2 && mReq)
            OpenPopupSelection();
        break;
    }
    case 15:
    case 16:
        mViewScroll += m.id == 15 ? -Cell() : Cell();
        DrawView();
        break;
    case 25:
        moveX = mTreeWidth - x;
        if (cPushMouse::sgLockChange == 0)
            MouseChange(8);
        break;
    case 31:
        HeaderPress(x, y);
        break;
    default:
        break;
    }
}

void cFileBrowser::GadgetUp(AIGadgetMsg const& m)
{
    switch (m.id) {
    case 2:
        Okay();
        break;
    case 3:
        mResult = false;
        EndRun();
        break;
    case 4:
        if (m.buttons == 4)
            Enter();
        break;
    case 5:
        Pattern(AIGetTextButton(mReq, 5));
        DrawView();
        break;
    case 18:
        NewFolder();
        break;
    case 19:
        RenameSelection();
        break;
    case 21:
    case 22:
        mViewMode = m.id == 21 ? 1 : 0;
        Rebuild();
        break;
    case 23:
        DeleteSelection();
        break;
    case 25:
        mTreeWidth = std::max(int(kMinTree), std::min(int(m.x) + moveX, mWinW - kTreeMargin));
        Rebuild();
        if (cPushMouse::sgLockChange == 0)
            MouseChange(0);
        break;
    case 26:
        HistoPrev();
        break;
    case 27:
        HistoNext();
        break;
    case 28:
        if (mCurrent && mCurrent->owner && mCurrent->owner->owner)
            TreeSelectNode(mCurrent->owner->owner, false);
        ShowSelection();
        break;
    case 30:
        Scan();
        break;
    default:
        break;
    }
}

void cFileBrowser::HeaderPress(int x, int y)
{
    originX = x;
    sortid = -1;
    int edges[7] = {0};
    for (int k = 1; k <= 6; ++k)
        edges[k] = edges[k - 1] + mColumns[k - 1];
    for (int k = 1; k <= 6; ++k)
        if (edges[k] - 3 < x && x < edges[k] + 3) {
            sortid = k;
            originX = x - edges[k];
            return;
        }
    if (y >= 20)
        return;
    for (int c = 0; c < 6; ++c) {
        int const left = c == 0 ? 0 : edges[c] + 3;
        if (x >= left && x <= edges[c + 1] - 3) {
            mSortMode = mSortMode == kColumnMode[c] ? kColumnMode[c] + 1 : kColumnMode[c];
            DrawTree();
            DrawView();
            return;
        }
    }
}

void cFileBrowser::HeaderDrag(int x)
{
    if (sortid < 1 || sortid > 6)
        return;
    RGBABlock* header = mReq ? AIGetButtonImage(mReq, 31, 0) : nullptr;
    int const width = header ? header->width : 0;
    int left = 0;
    for (int c = 0; c < sortid - 1; ++c)
        left += mColumns[c];
    int right = 0;
    for (int c = sortid; c <= 5; ++c)
        right += mColumns[c];
    if (x + 10 + right >= width)
        return;
    mColumns[sortid - 1] = std::max(10, x + originX - left);
    DrawView();
}

cEntry* cFileBrowser::FirstVisible()
{
    cDirectoryTree* list = mCurrent ? mCurrent->children : nullptr;
    if (!list)
        return nullptr;
    Sort(list);
    for (int i = 0; i < list->entries.Count(); ++i)
        if (Visible(list->entries[i]))
            return list->entries[i];
    return nullptr;
}

cEntry* cFileBrowser::LastVisible()
{
    cDirectoryTree* list = mCurrent ? mCurrent->children : nullptr;
    if (!list)
        return nullptr;
    Sort(list);
    for (int i = list->entries.Count() - 1; i >= 0; --i)
        if (Visible(list->entries[i]))
            return list->entries[i];
    return nullptr;
}

// The visible entry step places from the selection (the last one passed when
// the list ends first); null when there is none past it.
cEntry* cFileBrowser::StepVisible(cEntry* from, int step)
{
    cDirectoryTree* list = from ? from->owner : nullptr;
    if (!list || step == 0)
        return nullptr;
    int i = 0;
    while (i < list->entries.Count() && list->entries[i] != from)
        ++i;
    cEntry* found = nullptr;
    int const dir = step > 0 ? 1 : -1;
    for (int left = std::abs(step), j = i + dir; j >= 0 && j < list->entries.Count() && left > 0; j += dir)
        if (Visible(list->entries[j])) {
            found = list->entries[j];
            --left;
        }
    return found;
}

void cFileBrowser::TypeAhead(cWString const& text)
{
    double const now = fCurrentTime();
    if (now - sLastTime > 1.0)
        sgLastKey = cWString();
    sgLastKey += text;
    sLastTime = now;
    int const n = sgLastKey.Length();
    if (mSelection && mSelection->name.Length() >= n && ICompare(mSelection->name, sgLastKey, n) == 0) {
        ShowSelection();
        return;
    }
    if (cDirectoryTree* list = mCurrent ? mCurrent->Directory(false) : nullptr) {
        Sort(list);
        for (int i = 0; i < list->entries.Count(); ++i) {
            cEntry* e = list->entries[i];
            if (e->name.Length() >= n && ICompare(e->name, sgLastKey, n) == 0) {
                ViewSelectNode(e);
                break;
            }
        }
    }
    sLastTime = now;
    ShowSelection();
}

void cFileBrowser::EnterFolder(cEntry* folder)
{
    TreeSelectNode(folder, false);
    folder->Open();
    cDirectoryTree* list = folder->Directory(false);
    if (list && list->entries.Count() > 0) {
        Sort(list);
        ViewSelectNode(list->entries[0]);
    } else {
        folder->Close(false);
    }
}

void cFileBrowser::Key(cWString const& text, int code)
{
    wchar_t const c = text.IsEmpty() ? 0 : text[0];
    if (c == 13) {
        if (IsFolder(mSelection)) {
            EnterFolder(mSelection);
            ShowSelection();
        } else {
            Okay();
        }
        return;
    }
    if (c == 27) {
        mResult = false;
        EndRun();
        return;
    }
    if (c >= 32) {
        TypeAhead(text);
        return;
    }
    if (c != 0)
        return;
    switch (code) {
    case 0x60: // F5: read the folder again
        if (mCurrent)
            ReadAgain(mCurrent);
        break;
    case 0x73: // Home
        if (!mSelection)
            TreeSelectNode(mRoot, false);
        else if (cEntry* e = FirstVisible())
            ViewSelectNode(e);
        break;
    case 0x77: // End
        if (!mSelection) {
            mWalk1 = mWalk2 = nullptr;
            EnumTreeEntry(mRoot, &cFileBrowser::TreeLastEntryCB);
            if (mWalk1)
                TreeSelectNode(mWalk1, false);
        } else if (cEntry* e = LastVisible()) {
            ViewSelectNode(e);
        }
        break;
    case 0x7d: // Down
        if (!mSelection || !mSelection->owner) {
            mWalk1 = mWalk2 = nullptr;
            EnumTreeEntry(mRoot, &cFileBrowser::TreeNextEntryCB);
            if (mWalk2)
                TreeSelectNode(mWalk2, false);
        } else if (cEntry* e = StepVisible(mSelection, 1)) {
            ViewSelectNode(e);
        }
        break;
    case 0x7e: // Up
        if (!mSelection) {
            mWalk1 = mWalk2 = nullptr;
            EnumTreeEntry(mRoot, &cFileBrowser::TreePrevEntryCB);
            if (mWalk1)
                TreeSelectNode(mWalk1, false);
        } else if (cEntry* e = StepVisible(mSelection, -1)) {
            ViewSelectNode(e);
        }
        break;
    case 0x79: // Page Down
    case 0x74: // Page Up
        if (mSelection && mSelection->owner) {
            int n = std::max(1, mViewVisible / Cell());
            if (mViewMode == 1)
                n *= CellsAcross();
            if (cEntry* e = StepVisible(mSelection, code == 0x79 ? n - 1 : -(n - 1)))
                ViewSelectNode(e);
        }
        break;
    case 0x7b: // Left
        if (!mSelection) {
            if (mCurrent && (mCurrent->flags & cEntry::kOpen) && (mCurrent->flags & cEntry::kHasSubDirectories))
                mCurrent->Close(false);
            else if (mCurrent && mCurrent->owner && mCurrent->owner->owner)
                TreeSelectNode(mCurrent->owner->owner, false);
        } else {
            TreeSelectNode(mCurrent, false);
        }
        break;
    case 0x7c: // Right
        if (!mSelection) {
            if (mCurrent && !(mCurrent->flags & cEntry::kOpen) && (mCurrent->flags & cEntry::kHasSubDirectories)) {
                mCurrent->Open();
            } else if (cDirectoryTree* list = mCurrent ? mCurrent->Directory(false) : nullptr;
                       list && list->entries.Count() > 0) {
                Sort(list);
                ViewSelectNode(list->entries[0]);
            }
        } else if (IsFolder(mSelection)) {
            EnterFolder(mSelection);
        }
        break;
    default:
        return;
    }
    ShowSelection();
}

void cFileBrowser::LoadPrefs(cConfigPrefs* prefs, cWString const& section)
{
    // The path whole: a name 8-bit text cannot carry stays as it was stored.
    cWString const path = nToolHooks::LoadConfigPrefsText(prefs, section, L"path", mChosenPath);
    if (path.Length() < kPathBytes) {
        // A place stored by an earlier run is the browser's own.
        mOwnFolder = mOwnFolder || Compare(path, mChosenPath) != 0;
        mChosenPath = path;
    }
    auto number = [&](wchar_t const* key, int& value) {
        char text[64];
        char current[32];
        std::snprintf(current, sizeof current, "%d", value);
        nToolHooks::LoadConfigPrefsString(prefs, section, key, text, cWString(current, cWString::eUTF8),
                                          int(sizeof text));
        value = cWString(text, cWString::eUTF8).ToInt();
    };
    number(L"WIN_X", mWinX);
    number(L"WIN_Y", mWinY);
    number(L"WIN_WIDTH", mWinW);
    number(L"WIN_HEIGHT", mWinH);
    ClampWindow();
}

void cFileBrowser::SavePrefs(cConfigPrefs* prefs, cWString const& section) const
{
    nToolHooks::SaveConfigPrefsString(prefs, section, L"path", mChosenPath);
    auto number = [&](wchar_t const* key, int value) {
        char text[32];
        std::snprintf(text, sizeof text, "%d", value);
        nToolHooks::SaveConfigPrefsString(prefs, section, key, cWString(text, cWString::eUTF8));
    };
    number(L"WIN_X", mWinX);
    number(L"WIN_Y", mWinY);
    number(L"WIN_WIDTH", mWinW);
    number(L"WIN_HEIGHT", mWinH);
}
