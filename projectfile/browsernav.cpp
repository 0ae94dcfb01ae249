// The browser's selections (the current folder and the view selection), pointer
// presses, typed paths, the history of visited folders, and new folder, rename
// and delete.
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/warn.h"
#include "formats/fileformat.h"
#include "platform/services.h"
#include "platform/textfit.h"
#include "projectfile/fileiconcache.h"
#include "projectfile/filebrowser.h"
#include "raster/rgbablock.h"
#include "requester/aibuttoncalls.h"
#include "requester/ailockreq.h"
#include "requester/aipopup.h"
#include "requester/aitextbutton.h"
#include "requester/drawhelpers.h"
#include "requester/iconsheet.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "requester/reqsyscalls.h"
#include "requester/textrequest.h"

#include <cstring>
#include <string>

using cEntry = cDirectoryTree::cEntry;

namespace {

// A null entry counts as no folder, so callers can pass mSelection or a null parent without a
// test.
bool IsFolder(cEntry const* e)
{
    return e && (e->flags & cEntry::kDirectory);
}

// An entry's owner is the list that holds it, and that list's owner is the folder; an entry in no
// list has no parent.
cEntry* Parent(cEntry const* e)
{
    return e && e->owner ? e->owner->owner : nullptr;
}

// A second press on the same entry within a second.
struct cDoublePress {
    cEntry* last = nullptr;
    double time = 0;

    bool Press(cEntry* e)
    {
        double const now = fCurrentTime();
        if (e == last && now - time < 1.0) {
            // Cleared after a double press, so that a third quick press begins a new pair instead
            // of counting as another double.
            time = 0;
            return true;
        }
        last = e;
        time = now;
        return false;
    }
};

// Kept apart for the tree, the list and the icons, so a press in one does not pair with a press in
// another.
cDoublePress sgTreePress, sgListPress, sgIconPress;

// The toolkit's arrow, halved in every channel when dim.
RGBABlock* Arrow(MenuImage* image, bool dim)
{
    RGBABlock* block = GetBlockFromMenuImage(image);
    if (block && dim) {
        auto* bytes = reinterpret_cast<unsigned char*>(block->pixels);
        // Goes over the bytes of all four channels, alpha included: 200 becomes 100.
        for (long i = 0; i < long(block->width) * block->height * 4; ++i)
            bytes[i] = static_cast<unsigned char>(bytes[i] >> 1);
    }
    return block;
}

} // namespace

// For each arrow 0 means dim, above 0 bright, and a negative number leaves it as it is.
void cFileBrowser::SetArrows(int back, int forward)
{
    if (!mReq)
        return;
    if (back >= 0)
        AIChangeButtonImage(mReq, 26, Arrow(&ImageGauche, back == 0), 0);
    if (forward >= 0)
        AIChangeButtonImage(mReq, 27, Arrow(&ImageDroite, forward == 0), 0);
}

void cFileBrowser::TreeSelectNode(cEntry* folder, bool rescan)
{
    if (!folder)
        return;
    // Selecting the current folder again keeps its scroll and the chosen path; just a change of
    // folder resets them.
    if (folder != mCurrent) {
        mViewScroll = 0;
        mCurrent = folder;
        if (!IsFolder(folder))
            mNameText = folder->matchName;
        mChosenPath = folder->filePath;
    }
    ViewSelectNode(nullptr);
    if (rescan)
        folder->Directory(true);
    // Has to follow ViewSelectNode(nullptr), which switches button 23 off.
    if (mReq)
        AIActivateButton(mReq, 23, (folder->flags & cEntry::kRemovable) ? 1 : 0);
}

// Selecting a file copies its name to the name field. A folder or null leaves the field alone, so
// a name typed for saving survives a move between folders, and button 23 goes off.
void cFileBrowser::ViewSelectNode(cEntry* entry)
{
    mSelection = entry;
    if (entry && !IsFolder(entry)) {
        mNameText = entry->matchName;
        if (mReq) {
            AISetTextButton(mReq, 4, mNameText);
            AIActivateButton(mReq, 23, (entry->flags & cEntry::kRemovable) ? 1 : 0);
        }
    } else if (mReq) {
        AIActivateButton(mReq, 23, 0);
    }
}

// Scrolls the tree and the view just far enough to show what is selected, then redraws both. The
// result tells whether the tree was scrolled; a scrolled view does not count.
bool cFileBrowser::ShowSelection()
{
    bool scrolled = false;
    if (mCurrent) {
        TreeSelectionPos(mRoot, 0);
        int const row = mTreeSelectionRow;
        if (row < mTreeScrollY) {
            mTreeScrollY = row;
            scrolled = true;
        } else if (row + NodeHeight(mCurrent) > mTreeScrollY + mTreeVisible) {
            // Shows the whole open branch if it fits, else puts its first row at the top. With row
            // 360 and 300 visible, a branch of 180 gives min(360, 240) = 240, and one of 400 gives
            // min(360, 460) = 360.
            mTreeScrollY = std::max(0, std::min(row, row + NodeHeight(mCurrent) - mTreeVisible));
            scrolled = true;
        }
    }
    if (mSelection && mCurrent && mCurrent->children) {
        int index = 0;
        cDirectoryTree* list = mCurrent->children;
        // Sorted and filtered as DrawView does it, so that index is the place where the entry is
        // drawn.
        Sort(list);
        for (int i = 0; i < list->entries.Count() && list->entries[i] != mSelection; ++i)
            if (Visible(list->entries[i]))
                ++index;
        int const cell = Cell();
        int const y = (mViewMode == 1 ? index / CellsAcross() : index) * cell;
        if (y < mViewScroll)
            mViewScroll = y;
        else if (y + cell > mViewScroll + mViewVisible)
            mViewScroll = y + cell - mViewVisible;
    }
    DrawTree();
    DrawView();
    return scrolled;
}

// x and y count from the folder's own row, so the position passed in must already include the
// scroll. Each level down takes off 21 across and the height of the rows above.
bool cFileBrowser::NodeClick(cEntry* folder, int x, int y)
{
    if (!IsFolder(folder) || x < 0 || y < 0 || y >= NodeHeight(folder))
        return false;
    if (y < 18) {
        // The first press made the folder current, so the second one opens or closes it.
        if (sgTreePress.Press(folder) && folder == mCurrent) {
            if (folder->flags & cEntry::kOpen)
                CloseEntry(folder);
            else
                folder->Open();
            return true;
        }
        TreeSelectNode(folder, false);
        HistoAdd(mCurrent);
        return true;
    }
    if (!(folder->flags & cEntry::kOpen) || !folder->children)
        return false;
    int top = 18;
    cDirectoryTree* list = folder->children;
    for (int i = 0; i < list->entries.Count(); ++i) {
        cEntry* child = list->entries[i];
        if (!IsFolder(child))
            continue;
        int const h = NodeHeight(child);
        if (y >= top && y < top + h) {
            // The strip left of a subfolder's icon holds its plus or minus box, so a single press
            // there opens or closes it.
            if (x < 21 && y < top + 18) {
                if (child->flags & cEntry::kOpen) {
                    CloseEntry(child);
                    // Selecting the folder just closed keeps the current folder from staying on a
                    // row that the tree no longer shows.
                    TreeSelectNode(child, false);
                    HistoAdd(child);
                } else {
                    child->Open();
                    TreeSelectNode(child, false);
                }
                return true;
            }
            return NodeClick(child, x - 21, y - top);
        }
        top += h;
    }
    return false;
}

// Finds the entry by its place among the visible ones, with the same cells as DrawView; x and y
// count from the top of the whole content, not of the part on screen. One press selects; a second
// one follows a link, enters a folder or chooses a file.
bool cFileBrowser::ViewClick(cEntry* folder, int x, int y)
{
    if (!IsFolder(folder) || !folder->children || x < 0 || y < 0)
        return false;
    cDirectoryTree* list = folder->children;
    Sort(list);
    cEntry* hit = nullptr;
    int index = 0;
    int const across = CellsAcross();
    for (int i = 0; i < list->entries.Count() && !hit; ++i) {
        cEntry* e = list->entries[i];
        if (!Visible(e))
            continue;
        if (mViewMode == 1) {
            int const cx = (index % across) * 128, cy = (index / across) * 128;
            if (x >= cx && x < cx + 128 && y >= cy && y < cy + 128)
                hit = e;
        } else if (y >= index * 18 && y < index * 18 + 18) {
            hit = e;
        }
        ++index;
    }
    if (!hit)
        return false;
    cDoublePress& press = mViewMode == 1 ? sgIconPress : sgListPress;
    if (!press.Press(hit)) {
        ViewSelectNode(hit);
        HistoAdd(mCurrent);
        return true;
    }
    if (hit->flags & cEntry::kLink)
        return EnterPath(hit->ResolveLink());
    if (!IsFolder(hit)) {
        ViewSelectNode(hit);
        ChooseEntry(hit);
        return true;
    }
    // The current folder is opened first, since the folder entered has a row in the tree only when
    // its parent is open.
    mCurrent->Open();
    hit->Open();
    TreeSelectNode(hit, false);
    return true;
}

bool cFileBrowser::EnterPath(cWString const& target)
{
    cWString rest;
    return EnterPath(target, rest);
}

// Follows the path as far as entries exist, first from the current folder, then from the root.
// What cannot be followed stays in rest and goes to the name field. The result is true once a
// folder was entered, so a file found directly in the starting folder gives false with mSelection
// set.
bool cFileBrowser::EnterPath(cWString const& target, cWString& rest)
{
    // A copy: selecting the root below changes the chosen path, which may be
    // the one asked for.
    cWString const path = target;
    rest = cWString();
    if (!mCurrent)
        TreeSelectNode(mRoot, false);
    cEntry* folder = mCurrent;
    cArrayPtr<cEntry> next = folder->NextEntry(path, rest);
    if (next.Count() == 0) {
        if (ICompare(path, mRoot->name) == 0) {
            mRoot->Open();
            TreeSelectNode(mRoot, false);
            return true;
        }
        next = mRoot->NextEntry(path, rest);
        if (next.Count() > 0)
            folder = mRoot;
    }
    bool entered = false;
    while (next.Count() > 0) {
        cEntry* e = next[0];
        if (!IsFolder(e)) {
            // The folder comes first, because TreeSelectNode clears the view selection that the
            // next line sets.
            TreeSelectNode(folder, false);
            ViewSelectNode(e);
            return entered;
        }
        folder->Open();
        e->Open();
        folder = e;
        entered = true;
        if (rest.IsEmpty())
            break;
        // Copied because NextEntry reads the path while it writes rest.
        cWString const remaining = rest;
        next = folder->NextEntry(remaining, rest);
    }
    TreeSelectNode(folder, false);
    if (!rest.IsEmpty()) {
        mNameText = rest;
        if (mReq)
            AISetTextButton(mReq, 4, mNameText);
        ViewSelectNode(nullptr);
    }
    return entered;
}

cWString cFileBrowser::FieldText()
{
    return mReq ? AIGetTextButton(mReq, 4) : mNameText;
}

// True when the text led to a folder and no further, so there is nothing to choose yet. The move
// has been made even when the answer is false. Saving "b/new.mov" with b present leaves "new.mov"
// and gives false; "b/c/new.mov" without c leaves a slash in rest and gives true.
bool cFileBrowser::OnlyMoved(cWString const& typed)
{
    cWString rest;
    if (!EnterPath(typed, rest) || mSelection)
        return false;
    // Saving, a new name in a folder that exists is the file to save.
    bool const newName = !mForLoad && !rest.IsEmpty() && rest.Search(0, rest.Length(), L'/') < 0;
    return !newName;
}

// When OnlyMoved answers false it may already have selected the named file or cut the field down
// to the new name; Okay carries on from that state.
void cFileBrowser::Enter()
{
    cWString const text = FieldText();
    if (!text.IsEmpty() && OnlyMoved(text))
        ShowSelection();
    else
        Okay();
}

void cFileBrowser::ChooseEntry(cEntry* entry)
{
    ChoosePath(entry->filePath);
}

// Leaves through EndRun with mResult set. A path that is too long returns before either, so the
// browser stays open and the earlier choice stands.
void cFileBrowser::ChoosePath(cWString const& path)
{
    // A path the callers' buffers cannot hold is not chosen.
    if (cMBString(path, cWString::eUTF8).Length() >= kPathBytes)
        return;
    mChosenPath = path;
    mResult = true;
    EndRun();
}

void cFileBrowser::EndRun()
{
    if (mReq)
        AIUnlockReq(mReq);
}

// The order of the tests matters: links and folders are entered rather than chosen, typed text is
// tried when nothing is selected, and then a file is chosen, a new name saved or a path looked up.
void cFileBrowser::Okay()
{
    if (mSelection && (mSelection->flags & cEntry::kLink)) {
        EnterPath(mSelection->ResolveLink());
        ShowSelection();
        return;
    }
    if (IsFolder(mSelection)) {
        TreeSelectNode(mSelection, false);
        ShowSelection();
        return;
    }
    if (!mSelection) {
        cWString const text = FieldText();
        if (!text.IsEmpty() && OnlyMoved(text)) {
            ShowSelection();
            return;
        }
    }
    // Tested again, because OnlyMoved may just have selected the file that the text names.
    if (mSelection) {
        ChooseEntry(mSelection);
        return;
    }
    if (!mForLoad) {
        // OnlyMoved has by now made the folder part of the text current and left the new name in
        // mNameText, so the two are joined here.
        if (!mNameText.IsEmpty() && mCurrent)
            ChoosePath(mCurrent->Merge(mNameText));
        else
            ShowSelection();
        return;
    }
    cWString const text = FieldText();
    if (text.IsEmpty())
        return;
    bool const entered = EnterPath(text);
    // Text that neither selects a file nor enters a folder leaves the browser open without a
    // redraw.
    if (mSelection && !IsFolder(mSelection))
        ChooseEntry(mSelection);
    else if (entered)
        ShowSelection();
}

void cFileBrowser::HistoAdd(cEntry* folder)
{
    if (!folder)
        return;
    // A new visit drops the folders ahead: with five entries and position 2, entries 3 and 4 go.
    while (mHistory.Count() > mHistoryPos + 1)
        mHistory.Remove(mHistory.Count() - 1);
    cArray<cWString> names;
    // Names from the root down are stored rather than entry pointers, so the history does not
    // depend on entries that a deletion or a new reading may remove.
    for (cEntry* e = folder; e; e = Parent(e))
        names.Insert(0, e->name);
    if (mHistory.Count() > 0) {
        cArray<cWString> const& last = mHistory[mHistory.Count() - 1];
        bool same = last.Count() == names.Count();
        for (int i = 0; same && i < names.Count(); ++i)
            same = ICompare(last[i], names[i]) == 0;
        // Pressing repeatedly in one folder adds it once; the names are compared without regard to
        // case.
        if (same) {
            mHistoryPos = mHistory.Count() - 1;
            return;
        }
    }
    mHistory.Append(names);
    mHistoryPos = mHistory.Count() - 1;
    if (mHistoryPos >= 1)
        SetArrows(1, 0);
}

void cFileBrowser::HistoPrev()
{
    if (mHistoryPos < 1)
        return;
    // SelectPaths does not call HistoAdd, which would cut off the entries ahead that HistoNext
    // needs.
    SelectPaths(mHistory[mHistoryPos - 1]);
    --mHistoryPos;
    ShowSelection();
    DrawView();
    // The back arrow goes dim on reaching the first entry and is otherwise left alone; there is
    // now an entry ahead, so the other is lit.
    SetArrows(mHistoryPos == 0 ? 0 : -1, 1);
}

void cFileBrowser::HistoNext()
{
    if (mHistoryPos >= mHistory.Count() - 1)
        return;
    SelectPaths(mHistory[mHistoryPos + 1]);
    ++mHistoryPos;
    ShowSelection();
    DrawView();
    SetArrows(1, mHistoryPos == mHistory.Count() - 1 ? 0 : -1);
}

void cFileBrowser::SelectPaths(cArray<cWString> const& names)
{
    TreeSelectNode(mRoot, false);
    cEntry* folder = mRoot;
    // Starts at 1 because names[0] is the root, already selected. If a folder has gone since, the
    // deepest one still found stays selected.
    for (int i = 1; i < names.Count(); ++i) {
        cWString rest;
        cArrayPtr<cEntry> next = folder->NextEntry(names[i], rest);
        if (next.Count() == 0)
            return;
        cEntry* e = next[0];
        if (!IsFolder(e)) {
            ViewSelectNode(e);
            return;
        }
        folder->Open();
        folder = e;
        TreeSelectNode(folder, false);
    }
}

namespace {

// Asks for one line of text (UTF-8); false when cancelled or too long to edit.
bool AskText(int title, cWString& text)
{
    std::string buffer(cFileBrowser::kPathBytes, '\0');
    cMBString const start(text, cWString::eUTF8);
    if (start.Length() >= cFileBrowser::kPathBytes)
        return false;
    // Copied without its closing zero: the buffer is filled with zeros and the text is shorter
    // than it, so an end is there.
    std::memcpy(buffer.data(), start.Chars(), std::size_t(start.Length()));
    if (HTextRequest(GetLocalString(title), buffer.data(), cFileBrowser::kPathBytes) != 0)
        return false;
    text = cWString(buffer.c_str(), cWString::eUTF8);
    return true;
}

} // namespace

void cFileBrowser::NewFolder()
{
    if (!mCurrent)
        return;
    cWString name;
    if (AskText(4012, name) && !name.IsEmpty())
        if (cEntry* folder = mCurrent->NewDirectory(name))
            ViewSelectNode(folder);
    ShowSelection();
}

void cFileBrowser::RenameSelection()
{
    // The view's selection goes before the current folder, and the root cannot be renamed.
    cEntry* target = mSelection ? mSelection : mCurrent;
    if (!target || target == mRoot)
        return;
    cWString name = target->name;
    if (!AskText(4011, name))
        return;
    target->Rename(name);
    ShowSelection();
}

// Selecting the folder first also clears the view selection, so no entry of the old list stays
// selected while it is closed. The open state is noted beforehand and then restored.
void cFileBrowser::ReadAgain(cEntry* folder)
{
    if (!folder)
        return;
    TreeSelectNode(folder, false);
    bool const open = folder->flags & cEntry::kOpen;
    folder->Close(true);
    if (open)
        folder->Open();
}

void cFileBrowser::DeleteSelection()
{
    cEntry* target = mSelection;
    if (!target) {
        if (!mCurrent || mCurrent == mRoot)
            return;
        target = mCurrent;
    }
    if (!(target->flags & cEntry::kRemovable))
        return;
    // A folder goes with everything in it: only when the user says so.
    if (IsFolder(target)) {
        cMBString const name(target->filePath, cWString::eUTF8);
        std::string question = GetLocalString(4032);
        question += "\n";
        question += name.Chars();
        if (!HDemande(question.c_str(), nullptr, nullptr))
            return;
    }
    // The parent becomes current before the folder is removed, and the view selection is cleared
    // too, so neither mCurrent nor mSelection points to the removed entry when the list is read
    // again.
    if (target == mCurrent)
        TreeSelectNode(Parent(target), false);
    ViewSelectNode(nullptr);
    target->Remove();
    ReadAgain(mCurrent);
    ShowSelection();
}

void cFileBrowser::OpenPopupSelection()
{
    cEntry* target = mSelection ? mSelection : mCurrent;
    if (!target)
        return;
    PopTool pop;
    int line = 0;
    bool const file = !IsFolder(target);
    if (IsFolder(target) && target == mSelection)
        pop.AddLine(GetLocalString(4025), 1, kPopNotPath, nullptr);
    if (target == mCurrent && (mCurrent->flags & cEntry::kOpen))
        pop.AddLine(GetLocalString(4028), 3, kPopNotPath, nullptr);
    else if (target == mCurrent)
        pop.AddLine(GetLocalString(4027), 2, kPopNotPath, nullptr);
    if (file) {
        pop.AddLine(GetLocalString(4026), 4, kPopNotPath, nullptr);
        line = 1;
        int w = 0, h = 0, kind = -1;
        // A preview is offered for files that the cache can describe, except projects.
        if (GetCacheFileInfo(target->filePath, &w, &h, &kind) && kind != nFileKind::kProject) {
            pop.AddLine(GetLocalString(4029), 8, kPopNotPath, nullptr);
            line = 2;
        }
    }
    pop.AddSeparator();
    pop.AddLine(GetLocalString(4030), 10, kPopNotPath, nullptr);
    pop.AddLine(GetLocalString(4031), 11, kPopNotPath, nullptr);
    // The cases are the numbers given to AddLine above; any other answer, such as that of a closed
    // menu, does nothing.
    switch (AIOpenPopup(pop.GetPop(), line)) {
    case 1:
        TreeSelectNode(target, false);
        target->Open();
        if (cDirectoryTree* list = target->Directory(false); list && list->entries.Count() > 0) {
            Sort(list);
            ViewSelectNode(list->entries[0]);
        }
        ShowSelection();
        break;
    case 2:
        mCurrent->Open();
        ShowSelection();
        break;
    case 3:
        mCurrent->Close(false);
        ShowSelection();
        break;
    case 4:
        Okay();
        break;
    case 8:
        // Fills the entry's icon and texts, so that the redraw shows them before the preview
        // starts.
        GetIcon(target, false);
        ShowSelection();
        Preview(target);
        break;
    case 10:
        DeleteSelection();
        break;
    case 11:
        RenameSelection();
        break;
    default:
        break;
    }
}

void cFileBrowser::DoPatternsMenu()
{
    PopTool pop;
    for (int i = 0; i < mPatterns->Count(); ++i) {
        cPattern const& p = (*mPatterns)[i];
        // The line's number is the pattern's index, so the answer is checked against the count
        // before it is used.
        pop.AddLine(p.name, i, kPopNotPath | (Compare(p.pattern, mPattern.pattern) == 0 ? kPopChecked : 0), nullptr);
    }
    int const chosen = AIOpenPopup(pop.GetPop(), 0);
    if (chosen >= 0 && chosen < mPatterns->Count())
        Pattern((*mPatterns)[chosen]);
}

void cFileBrowser::Pattern(cPattern const& pattern)
{
    // Stored even without a requester, so a pattern can be set before the browser opens.
    mPattern = pattern;
    if (!mReq)
        return;
    DrawView();
    AIChangeButtonName(mReq, 6, FitText(pattern.name, 100));
    AISetTextButton(mReq, 5, pattern.pattern);
}

// Looks the text up among the known patterns to find its name; a text that is not there serves as
// its own name.
void cFileBrowser::Pattern(cWString const& text)
{
    cPattern p;
    p.name = text;
    p.pattern = text;
    for (int i = 0; i < mPatterns->Count(); ++i)
        if (Compare((*mPatterns)[i].pattern, text) == 0) {
            p.name = (*mPatterns)[i].name;
            break;
        }
    Pattern(p);
}

// The result points into the browser's own buffer, so it lasts until the next call or the
// browser's end. A path that does not fit gives an empty string rather than a cut one.
char* cFileBrowser::GetPath()
{
    cMBString const path(mChosenPath, cWString::eUTF8);
    if (path.Length() >= kPathBytes)
        mPathBuffer[0] = 0;
    else
        std::memcpy(mPathBuffer, path.Chars(), std::size_t(path.Length()) + 1);
    return mPathBuffer;
}

void cFileBrowser::Title(cWString const& title)
{
    mTitle = title;
    if (mReq)
        AIRenameReq(mReq, mTitle);
}
