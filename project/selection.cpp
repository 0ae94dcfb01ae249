#include "project/selection.h"

#include <new>

ASelect* CurrentSelection = nullptr;

void sel_void(ASelect*)
{
}

void sel_activate(ASelect* sel)
{
    if (!sel)
        return;
    if (CurrentSelection && CurrentSelection != sel && CurrentSelection->mInactivate)
        CurrentSelection->mInactivate(CurrentSelection);
    CurrentSelection = sel;
    sel->mActive = 1;
}

void sel_inactivate(ASelect* sel)
{
    if (!sel || CurrentSelection != sel)
        return;
    sel->mActive = 0;
    CurrentSelection = nullptr;
    if (sel->mUnselect)
        sel->mUnselect(sel);
}

void sel_free(ASelect* sel)
{
    if (!sel)
        return;
    if (CurrentSelection == sel)
        sel_inactivate(sel);
    delete sel;
}

ASelect* ASelectNew(int type)
{
    if (type == 0) {
        if (CurrentSelection && CurrentSelection->mInactivate)
            CurrentSelection->mInactivate(CurrentSelection);
        else
            CurrentSelection = nullptr;
        return nullptr;
    }
    ASelect* sel = new (std::nothrow) ASelect{};
    if (!sel)
        return nullptr;
    sel->mType = type;
    sel->mActivate = sel_activate;
    sel->mInactivate = sel_inactivate;
    sel->mFree = sel_free;
    sel->mUnselect = sel_void;
    sel->mCopy = sel_void;
    sel->mCut = sel_void;
    sel->mPaste = sel_void;
    sel->mDelete = sel_void;
    sel->mSelectAll = sel_void;
    sel->mActivate(sel);
    return sel;
}

int ASelectType()
{
    return CurrentSelection ? CurrentSelection->mType : 0;
}

namespace {
int Run(tSelectAction ASelect::*action)
{
    ASelect* sel = CurrentSelection;
    if (!sel)
        return 0;
    if (sel->*action)
        (sel->*action)(sel);
    return 1;
}
} // namespace

int ASelectCopy()
{
    return Run(&ASelect::mCopy);
}

int ASelectDel()
{
    return Run(&ASelect::mDelete);
}

int ASelectAll()
{
    return Run(&ASelect::mSelectAll);
}
