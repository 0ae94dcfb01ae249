/*
 * Keeps the folder tree of a file browser: sorts its lists, walks its open folders and fills in
 * the files' icons. Sorting reads one key per entry and compares the keys with the function that
 * the sort mode selects from a table. The walk visits folders in that sorted order and leaves its
 * result in mWalk1 and mWalk2 through the callback it is given. The scan goes through the current
 * folder, stores an icon or the kNoIcon flag on each visible file it reaches and scrolls the view
 * along. That flag in turn decides the type and resolution keys of a later sort.
 */
#include "projectfile/filebrowser.h"

#include "core/filesystempath.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "formats/imageinfo.h"
#include "platform/mousechange.h"
#include "projectfile/builtinicons.h"
#include "projectfile/fileicon.h"
#include "projectfile/fileiconcache.h"
#include "raster/rgbablock.h"
#include "requester/aibuttoncalls.h"
#include "requester/aigauge.h"
#include "requester/workgauge.h"

#include <sys/stat.h>

#include <algorithm>
#include <vector>

using cEntry = cDirectoryTree::cEntry;

namespace {

// Shared built-in icons, each made on first request and kept until FreeFileBrowserIcons() clears
// the slots, after which a request makes it anew.
RGBABlock* sgIcons[7] = {};

bool IsFolder(cEntry const* e)
{
    return e->flags & cEntry::kDirectory;
}

bool StatPath(cEntry const* e, struct stat* st)
{
    cMBString const path(e->filePath, cWString::eUTF8);
    return ::stat(path.Chars(), st) == 0;
}

// One entry of a sort with its key, read once for the sort.
struct cItem {
    cEntry* entry;
    long long key;
};

int NameAZ(cItem const& a, cItem const& b)
{
    return ICompare(a.entry->matchName, b.entry->matchName);
}

int NameZA(cItem const& a, cItem const& b)
{
    return ICompare(b.entry->matchName, a.entry->matchName);
}

// Folders before files, folders A to Z; 2 when both are files.
int Folders(cItem const& a, cItem const& b)
{
    bool const fa = IsFolder(a.entry), fb = IsFolder(b.entry);
    if (fa != fb)
        return fa ? -1 : 1;
    if (fa)
        return NameAZ(a, b);
    return 2;
}

// Keeps only the sign of a 64-bit difference. Cutting the difference itself to int could lose it:
// 4294967296 would become 0 and read as equal.
int Sign(long long d)
{
    return d < 0 ? -1 : (d > 0 ? 1 : 0);
}

// Smaller key first (ascending) or larger first, ties by name in the given direction.
template <bool kSmallerFirst, bool kTieAZ>
int ByKey(cItem const& a, cItem const& b)
{
    // Folders are settled first and ignore the key and both directions. For files of 300 and 120
    // bytes with larger first, Sign(120 - 300) is -1, so the 300 comes first.
    int const f = Folders(a, b);
    if (f != 2)
        return f;
    if (a.key != b.key)
        return kSmallerFirst ? Sign(a.key - b.key) : Sign(b.key - a.key);
    return kTieAZ ? NameAZ(a, b) : NameZA(a, b);
}

int cmpEntriesNameASC(cItem const& a, cItem const& b)
{
    int const f = Folders(a, b);
    return f != 2 ? f : NameAZ(a, b);
}

int cmpEntriesNameDSC(cItem const& a, cItem const& b)
{
    int const f = Folders(a, b);
    return f != 2 ? f : NameZA(a, b);
}

using cCompare = int (*)(cItem const&, cItem const&);

// The comparator of each sort mode from 1 to 12, and its key.
enum eKey { kNone, kType, kCount, kResolution, kDate, kSize };
// The position in the table is the sort mode. Slot 0 has no comparator, and Sort() returns before
// it could call one.
struct cMode {
    cCompare compare;
    eKey key;
};
cMode const kModes[13] = {
    {nullptr, kNone},
    {ByKey<true, true>, kType},        // type ascending, ties A to Z
    {ByKey<false, false>, kType},      // type descending, ties Z to A
    {cmpEntriesNameASC, kNone},
    {cmpEntriesNameDSC, kNone},
    {ByKey<false, false>, kCount},     // larger count first, ties Z to A
    {ByKey<true, true>, kCount},       // smaller count first, ties A to Z
    {ByKey<true, true>, kResolution},  // fewer pixels first, ties A to Z
    {ByKey<false, false>, kResolution},
    {ByKey<false, true>, kDate},        // newest first, ties A to Z
    {ByKey<true, false>, kDate},        // oldest first, ties Z to A
    {ByKey<false, true>, kSize},        // largest first, ties A to Z
    {ByKey<true, false>, kSize},        // smallest first, ties Z to A
};

// A file that cannot be read counts as 0 bytes and sorts among the empty ones.
long long FileSize(cEntry* e)
{
    struct stat st;
    return StatPath(e, &st) ? static_cast<long long>(st.st_size) : 0;
}

long long SortKey(cEntry* e, eKey key)
{
    // Folders need no key, as Folders() places them by name, so no time is spent reading them.
    if (IsFolder(e))
        return 0;
    switch (key) {
    case kType: return cFileBrowser::GetIconType(e);
    case kCount: return e->extra[0].ToInt();
    case kResolution: return cFileBrowser::GetIconResolution(e);
    case kDate: return cFileBrowser::GetIconDate(e);
    case kSize: return FileSize(e);
    default: return 0;
    }
}

} // namespace

RGBABlock* FileBrowserIcon(int index)
{
    static RGBABlock* (*const kMakers[7])() = {IconLink, IconFolder, IconFile, IconFileBad,
                                               IconFileUnknow, IconFileMovie, IconFileImage};
    if (index < 0 || index > 6)
        return nullptr;
    if (!sgIcons[index])
        sgIcons[index] = kMakers[index]();
    return sgIcons[index];
}

void FreeFileBrowserIcons()
{
    for (RGBABlock*& icon : sgIcons) {
        rgbablock_free(icon);
        icon = nullptr;
    }
}

namespace {

// Where a browser starts before it has a folder of its own: the user's home.
cWString StartFolder(cDirectoryTree::cEntry const* root)
{
    // Falls back to the root's path when no home folder is known.
    cWString const home = cFileSystemPath(cFileSystemPath::kHome).WString();
    return home.IsEmpty() ? root->filePath : home;
}

} // namespace

cFileBrowser::cFileBrowser(cWString const& path) : mRoot(cDirectoryTree::Root()), mPatterns(nullptr)
{
    Construct();
    mChosenPath = path.IsEmpty() ? StartFolder(mRoot) : path;
    // Only a path passed in counts as the browser's own folder; the default start folder does not.
    mOwnFolder = !path.IsEmpty();
}

cFileBrowser::cFileBrowser() : mRoot(cDirectoryTree::Root()), mPatterns(nullptr)
{
    Construct();
    mChosenPath = StartFolder(mRoot);
}

// Shared by both constructors, which must have set mRoot first. The first default pattern becomes
// the active filter, if there is one.
void cFileBrowser::Construct()
{
    mPatterns = cPattern::DefaultPatterns();
    if (mPatterns->Count() > 0)
        mPattern = (*mPatterns)[0];
    mRoot->Open();
    mCurrent = mRoot;
}

cFileBrowser::~cFileBrowser()
{
    delete mRoot;
    delete mPatterns;
}

// The list remembers in reserved the mode it was last sorted by, so calling this again costs
// nothing until mSortMode changes. A mode outside 1 to 12, or a list of fewer than two entries,
// keeps its order but is marked as well.
void cFileBrowser::Sort(cDirectoryTree* list)
{
    if (!list || list->reserved == mSortMode)
        return;
    int const count = list->entries.Count();
    if (mSortMode <= 0 || mSortMode >= 13 || count < 2) {
        list->reserved = mSortMode;
        return;
    }
    cMode const& mode = kModes[mSortMode];
    // Keys are gathered before sorting because some need a file to be read, which would otherwise
    // happen in every comparison.
    std::vector<cItem> items(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        items[std::size_t(i)] = {list->entries[i], SortKey(list->entries[i], mode.key)};
    // std::sort does not keep the order of equal items, so files with the same key and name may
    // end up either way round.
    std::sort(items.begin(), items.end(),
              [&mode](cItem const& a, cItem const& b) { return mode.compare(a, b) < 0; });
    for (int i = 0; i < count; ++i)
        list->entries[i] = items[std::size_t(i)].entry;
    list->reserved = mSortMode;
}

// Visits a folder before its subfolders, and goes down only into open ones. False from the
// callback ends the whole walk, passed up through every level; files, null and closed folders do
// not stop it.
bool cFileBrowser::EnumTreeEntry(cEntry* entry, bool (cFileBrowser::*callback)(cEntry*))
{
    if (!entry || !IsFolder(entry))
        return true;
    if (!(this->*callback)(entry))
        return false;
    if (!(entry->flags & cEntry::kOpen))
        return true;
    cDirectoryTree* list = entry->Directory(false);
    if (!list)
        return true;
    // Sorting first makes "next" and "previous" follow the sorted order.
    Sort(list);
    for (int i = 0; i < list->entries.Count(); ++i)
        if (IsFolder(list->entries[i]) && !EnumTreeEntry(list->entries[i], callback))
            return false;
    return true;
}

// Finds the folder after mCurrent by noticing, one step late, that the last one visited was
// mCurrent. For A, B, C with B current, the call for C sets mWalk2 to C and stops. mWalk1 must not
// already be mCurrent at the start, and mWalk2 stays untouched when nothing follows.
bool cFileBrowser::TreeNextEntryCB(cEntry* entry)
{
    if (mWalk1 == mCurrent) {
        mWalk2 = entry;
        return false;
    }
    mWalk1 = entry;
    return true;
}

// Stops at mCurrent with mWalk1 on the folder visited just before it. If mCurrent comes first,
// mWalk1 keeps the value it had.
bool cFileBrowser::TreePrevEntryCB(cEntry* entry)
{
    if (entry == mCurrent)
        return false;
    mWalk1 = entry;
    return true;
}

// Never stops the walk, so mWalk1 ends on the last folder visited.
bool cFileBrowser::TreeLastEntryCB(cEntry* entry)
{
    mWalk1 = entry;
    return true;
}

void cFileBrowser::CloseEntry(cEntry* folder)
{
    if (!folder || !IsFolder(folder) || !(folder->flags & cEntry::kOpen))
        return;
    // Open subfolders are closed first, while this folder's list can still be reached.
    if (cDirectoryTree* list = folder->Directory(false))
        for (int i = 0; i < list->entries.Count(); ++i)
            if (IsFolder(list->entries[i]))
                CloseEntry(list->entries[i]);
    folder->Close(false);
}

void cFileBrowser::Scan()
{
    // The pointer is changed only when it is not locked, and the same answer decides whether it is
    // put back at the end.
    bool const pointer = cPushMouse::sgLockChange == 0;
    int const previous = pointer ? MouseChange(2) : 0;
    {
        cAIGauge gauge(cWString(GetLocalString(4015), cWString::eDefault), true);
        cDirectoryTree* list = mCurrent ? mCurrent->Directory(false) : nullptr;
        RGBABlock* view = mReq ? AIGetButtonImage(mReq, 14, 0) : nullptr;
        if (list) {
            gauge.Size(list->entries.Count());
            if (view && list->entries.Count() > 0) {
                int index = -1, sinceRedraw = 0;
                for (int i = 0; i < list->entries.Count(); ++i) {
                    cEntry* e = list->entries[i];
                    if (!Visible(e))
                        continue;
                    // Hidden entries take no cell but folders do, so this must count before
                    // folders are skipped, or the scrolling below would aim at the wrong row.
                    ++index; // the cell the view draws it in
                    if (IsFolder(e))
                        continue;
                    // A file its name or header took for an image that gives no
                    // icon is damaged: it shows the bad-file icon, without a word.
                    bool const image = GetCacheFileFastInfo(e->filePath) > 0;
                    RGBABlock* icon = GetCacheFileIcon(e->filePath, 1);
                    EntryInfo(e);
                    if (icon) {
                        e->Icon(icon);
                        e->flags &= ~kNoIcon;
                    } else {
                        // The entry gets a copy, because the built-in icon stays in sgIcons for
                        // others to use.
                        if (RGBABlock* bad = image ? FileBrowserIcon(3) : nullptr)
                            e->Icon(bad->Duplicate());
                        e->flags |= kNoIcon;
                    }
                    // Ending early keeps the icons already set; the entries after this one are
                    // left as they were.
                    if (gauge.Trace(i))
                        break;
                    // The view is redrawn after every fourth new icon, not for each one.
                    if (icon && ++sinceRedraw > 3) {
                        int const cell = Cell();
                        // In view mode 1 several cells share a row: index 9 with 4 across is in
                        // row 2. Otherwise each entry has its own row.
                        int const top = (mViewMode == 1 ? index / CellsAcross() : index) * cell;
                        // Scrolls just far enough to show the whole row: with cells of 100 and 400
                        // visible, a row at 900 gives a scroll of 600.
                        if (top < mViewScroll)
                            mViewScroll = top;
                        else if (top + cell > mViewScroll + mViewVisible)
                            mViewScroll = top + cell - mViewVisible;
                        DrawView();
                        sinceRedraw = 0;
                    }
                }
            }
        }
        // Shows the icons added since the last redraw.
        DrawView();
    }
    if (pointer)
        MouseChange(previous);
}

// Takes the first positive time of modification, access and status change. A file that cannot be
// read gives 0 and so sorts as the oldest.
long long cFileBrowser::GetIconDate(cEntry* entry)
{
    struct stat st;
    if (!entry || !StatPath(entry, &st))
        return 0;
    if (st.st_mtime > 0)
        return st.st_mtime;
    if (st.st_atime > 0)
        return st.st_atime;
    if (st.st_ctime > 0)
        return st.st_ctime;
    return 0;
}

int cFileBrowser::GetIconType(cEntry* entry)
{
    if (IsFolder(entry))
        return 0;
    // Links and files already marked as having no icon are answered from their flags, before any
    // lookup by path.
    if (entry->flags & cEntry::kLink)
        return 1;
    if (entry->flags & kNoIcon)
        return 1000;
    int const fast = GetCacheFileFastInfo(entry->filePath);
    if (fast < 0)
        return 1000;
    if (fast == 0)
        return 500;
    ImageInfo info;
    bool const known = GetCacheFileFastInfo(entry->filePath, &info);
    if (RGBABlock* icon = GetCacheFileIcon(entry->filePath, 0)) {
        // The icon was fetched only to learn whether there is one, so it is freed at once.
        rgbablock_free(icon);
        return 100000;
    }
    return known && info.frameCount > 1 ? 20 : 10;
}

// Links and files without an icon give -1, which puts them before files of unknown size, at 0,
// when fewer pixels come first.
long long cFileBrowser::GetIconResolution(cEntry* entry)
{
    if (IsFolder(entry) || (entry->flags & (cEntry::kLink | kNoIcon)))
        return -1;
    int const fast = GetCacheFileFastInfo(entry->filePath);
    if (fast < 0)
        return -1;
    if (fast == 0)
        return 0;
    ImageInfo info;
    if (!GetCacheFileFastInfo(entry->filePath, &info))
        return 0;
    // Widened before multiplying, as 60000 by 60000 is 3600000000 and does not fit in an int.
    return static_cast<long long>(info.width) * info.height;
}

// Folders pass whatever the pattern is, so a filter cannot block the way into them.
bool cFileBrowser::Visible(cEntry* entry)
{
    return IsFolder(entry) || entry->MatchPattern(mPattern.pattern);
}

int cFileBrowser::CellsAcross() const
{
    // A view narrower than one cell still counts as one across: 300 gives 2, 100 gives 1. Scan()
    // divides by this, so it must not be 0.
    return std::max(1, mViewWidth / 128);
}
