// Editing the stack from the panel: adding, deleting, duplicating, resetting,
// selecting and reordering filters, the lines and the selected filter's
// handle context kept in step.
#include "core/fileconfig.h"
#include "core/filesystempath.h"
#include "core/filltext.h"
#include "core/limits.h"
#include "core/loadrefusal.h"
#include "core/localstring.h"
#include "core/warn.h"
#include "filterstack/filter.h"
#include "filterstack/gui/filtergui.h"
#include "filterstack/gui/stackgui.h"
#include "project/multiproject.h"
#include "filterstack/meta/metacontext.h"
#include "filterstack/stack.h"
#include "filterstack/stackread.h"
#include "raster/rectfill.h"
#include "raster/rgbablock.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiguicolor.h"
#include "requester/aipopup.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "requester/reqpos.h"

#include <algorithm>
#include <string>

namespace nFilterStack {

namespace {

// The option popup's lines.
enum : int { kResetAll = 0, kDeleteAll = 1, kOptionsTitle = 33 };
// "The stack holds no more than %d filters: this one is not added."
constexpr int kStackFullText = 70904;

} // namespace

// Adds the filter at index, or at the end for a negative one, then makes its line the selected
// one. It owns the filter from here: a full stack refuses it and it is deleted. That refusal is
// found before anything is hidden or deselected, so the panel stays as it was. In simple mode the
// filters already there are deleted first and the new one goes in at 0.
void cStackGUI::AddFilter(cFilter* filter, int index)
{
    if (!filter || !mStack)
        return;
    bool const simple = mStack->SimpleMode();
    int const at = index < 0 ? mStack->FilterCount() : index;
    // The stack takes the filter or says it is full (the panel's simple mode
    // holds one, put in the place of the others below).
    if (!simple && !mStack->InsertFilter(at, filter)) {
        HWarn(FillText(GetLocalString(kStackFullText), {nLimits::kStackFilters}).c_str());
        delete filter;
        return;
    }
    LockRefresh();
    // The lines are hidden while the list still matches what is on screen; ShowAll builds them
    // again from the changed list.
    HideAll();
    if (simple) {
        DeleteAllFiltersNoLock();
        mStack->InsertFilter(0, filter);
    }
    InstallMeta(nullptr);
    if (mSelected)
        mSelected->Selected(false);
    mSelected = nullptr;
    cFilterGUI* line = new cFilterGUI(filter, this);
    if (index < 0 || simple)
        AddChild(line, false);
    else
        InsertChild(index, line, false);
    mSelected = line;
    line->Selected(true);
    if (mPreview)
        InstallMeta(filter->InstallMeta());
    ShowAll();
    UnlockRefresh();
    // Adding turns the preview on, but not during an import or while the panel is closed.
    if (mReq && !mImporting)
        Preview(true);
    RedrawPreview();
}

// Takes a line and its filter out of both lists before deleting either, so that neither list keeps
// a dead pointer. The filter is fetched first because the line is gone by the time it is deleted.
// The caller must have hidden the lines and let go of mSelected if it is this line.
void cStackGUI::DeleteLine(cFilterGUI* line)
{
    cFilter* filter = line->Filter();
    RemoveChild(line, false);
    mStack->RemoveFilter(filter);
    delete line;
    delete filter;
}

void cStackGUI::DeleteFilter(cFilterGUI* line)
{
    int index = Children().Position(line);
    if (!line || index < 0 || !mStack)
        return;
    bool const preview = mPreview;
    bool const reselect = line == mSelected;
    if (reselect) {
        // The handle context comes from the filter, so it is taken down while the filter still
        // exists.
        InstallMeta(nullptr);
        line->Selected(false);
        mSelected = nullptr;
    }
    LockRefresh();
    HideAll();
    DeleteLine(line);
    if (reselect) {
        index = std::min(index, LineCount() - 1);
        if (index >= 0) {
            mSelected = Line(index);
            mSelected->Selected(true);
            if (preview)
                InstallMeta(mSelected->Filter()->InstallMeta());
        }
    }
    ShowAll();
    UnlockRefresh();
    RedrawPreview();
}

void cStackGUI::DeleteAllFiltersNoLock()
{
    InstallMeta(nullptr);
    if (mSelected)
        mSelected->Selected(false);
    mSelected = nullptr;
    while (LineCount() > 0)
        DeleteLine(Line(0));
}

void cStackGUI::DeleteAllFilters()
{
    LockRefresh();
    HideAll();
    DeleteAllFiltersNoLock();
    ShowAll();
    UnlockRefresh();
    RedrawPreview();
    // The split line goes with the effects.
    if (cMultiProject* project = cMultiProject::Current())
        project->RefreshHud();
}

void cStackGUI::DeleteAllFiltersButCurrent()
{
    LockRefresh();
    HideAll();
    if (!mSelected) {
        DeleteAllFiltersNoLock();
    } else {
        while (LineCount() > 0 && Line(0) != mSelected)
            DeleteLine(Line(0));
        while (LineCount() > 1)
            DeleteLine(Line(1));
    }
    ShowAll();
    UnlockRefresh();
    RedrawPreview();
}

void cStackGUI::DuplicateFilter(cFilterGUI* line)
{
    int const index = Children().Position(line);
    if (!line || index < 0)
        return;
    cFilter* source = line->Filter();
    cFileConfig config;
    cFileSystemPath const path;
    cWString const section(L"TMP");
    (void)source->Save(&config, path, section); // keys in memory: true
    // A filter class without a copy duplicates nothing.
    cFilter* copy = source->Clone();
    if (!copy)
        return;
    (void)copy->Load(&config, path, section); // the section of its own class: taken
    AddFilter(copy, index);
}

void cStackGUI::ResetAllFilters()
{
    LockRefresh();
    HideAll();
    for (int i = 0; i < LineCount(); ++i)
        Line(i)->Filter()->ResetAllValues();
    ShowAll();
    UnlockRefresh();
    RedrawPreview();
}

// Moves the selection without rebuilding the lines; null leaves nothing selected. The old filter's
// handles are taken down before the new ones are installed, and handles are installed only while
// the preview is on.
void cStackGUI::SelectFilter(cFilterGUI* line)
{
    if (line == mSelected)
        return;
    if (mSelected) {
        InstallMeta(nullptr);
        mSelected->Selected(false);
    }
    mSelected = line;
    if (line) {
        line->Selected(true);
        if (mPreview)
            InstallMeta(line->Filter()->InstallMeta());
    }
}

int cStackGUI::DoOptions()
{
    PopTool pop;
    pop.AddLine(GetLocalString(25782), kOptionsTitle, kPopDisabled | kPopNotPath, nullptr);
    pop.AddSeparator();
    pop.AddLine(GetLocalString(25786), kResetAll, kPopNotPath, nullptr);
    pop.AddLine(GetLocalString(25787), kDeleteAll, kPopNotPath, nullptr);
    ManageOptions(AIOpenPopup(pop.GetPop(), 0));
    return 1;
}

// An id that is neither of the two commands, such as that of the disabled title line, does
// nothing.
void cStackGUI::ManageOptions(int id)
{
    if (id == kResetAll)
        ResetAllFilters();
    else if (id == kDeleteAll)
        DeleteAllFilters();
}

// ---- drag reordering

void cStackGUI::ResetDrag()
{
    mDragged = nullptr;
    mPressX = -1;
    mPressY = -1;
}

int cStackGUI::DropGap(int y) const
{
    int const n = LineCount();
    int const c = mContentHeight;
    if (y > (c + Line(0)->LineY()) / 2)
        return -2;
    for (int i = 0; i < n; ++i) {
        int const low = i == n - 1 ? 0 : (Line(i)->LineY() + Line(i + 1)->LineY()) / 2;
        int const high = i == 0 ? c : (Line(i)->LineY() + Line(i - 1)->LineY()) / 2;
        if (y > low && y <= high)
            return i;
    }
    return -1;
}

void cStackGUI::StartDragFilter(cFilterGUI* line, int x, int y)
{
    if (LineCount() < 2) {
        ResetDrag();
        return;
    }
    mDragged = line;
    mPressX = x;
    mPressY = y;
    // An image over the list for DragFilter to draw the drop mark in. Without memory for it the
    // drag still works, only unmarked.
    if (mReq)
        if (RGBABlock* mark = AllocBlock(mWidth - 30, mHeight - 68))
            AIChangeButtonImage(mReq, kList, mark, 0);
}

void cStackGUI::DragFilter(cFilterGUI*, int, int y)
{
    if (LineCount() < 2) {
        ResetDrag();
        return;
    }
    RGBABlock* mark = mReq ? AIGetButtonImage(mReq, kList, 0) : nullptr;
    // Wipes the mark of the previous move, so that one mark at most is seen.
    if (mark)
        rgbablock_clear(mark, 0);
    int const c = mContentHeight;
    int const v = mVisibleHeight;
    int scroll = mScroll;
    // y is in content coordinates, so y - scroll is the place in the visible part. Leaving it at
    // either end scrolls by 20 per move: with scroll 50, a y of 45 is 5 below the edge and scroll
    // becomes 30.
    if (y - scroll <= 0 && scroll >= 0)
        scroll = std::max(scroll - 20, 0);
    else if (y - scroll >= v && scroll <= c - v)
        scroll = std::min(scroll + 20, c);
    if (scroll != mScroll) {
        AIChangeSlider(mReq, kSlider, 0, 0, 0, c, v, scroll);
        ScrollTo(scroll);
    }
    int const gap = DropGap(y);
    if (mark && gap != -1) {
        // From content to list coordinates. This uses mScroll, so it must come after ScrollTo.
        int const m = (gap == -2 ? c : Line(gap)->LineY()) - mScroll;
        HRectBlock(mark, 0, m - 3, 500, m + 1, AIGUIColor()->mGadgetStatSelected);
    }
    if (mReq)
        AIRefreshButton(mReq, kList);
}

// Takes the line and its filter out and puts both back at the same index, which keeps the two
// lists in step. The index counts positions without the moved line. Nothing is deleted and the
// selection is kept.
void cStackGUI::MoveLine(cFilterGUI* line, int index)
{
    cFilter* filter = line->Filter();
    LockRefresh();
    HideAll();
    RemoveChild(line, false);
    mStack->RemoveFilter(filter);
    InsertChild(index, line, false);
    mStack->InsertFilter(index, filter);
    ShowAll();
    UnlockRefresh();
}

void cStackGUI::StopDragFilter(cFilterGUI* line, int, int y)
{
    if (LineCount() < 2 || !line || !mStack) {
        ResetDrag();
        return;
    }
    int const gap = DropGap(y);
    if (gap == -2) {
        MoveLine(line, 0);
    } else if (gap >= 0) {
        int const dragged = Children().Position(line);
        // The gap was counted with the dragged line still in place. In A B C D, dropping D below A
        // (gap 0) inserts at 1: A D B C. Dropping A below C (gap 2) inserts at 2, since taking A
        // out has moved C up to 1: B C A D. A drop on either side of the line itself changes
        // nothing.
        MoveLine(line, dragged > gap ? gap + 1 : gap);
    }
    RedrawPreview();
    ResetDrag();
}

} // namespace nFilterStack
