/*
 * Walks the tree of lines depth first with one shared context, so a line that adds to y moves the
 * lines shown after it, and sends redraws the opposite way, from parent to parent, until
 * cGUITopReverse hides and shows everything. Messages go down to the children until one returns
 * non-zero. A line with no parent and no Redraw of its own ends the climb with nothing drawn.
 */
#include "filterstack/gui/guiline.h"

#include "filterstack/gui/guicontext.h"

namespace nHierarchicalGUI {

// Pure virtual in the class, yet still defined, because the destructor of each derived line calls
// it.
cGUILine::~cGUILine() = default;

void cGUILine::Redraw()
{
    if (mParent)
        mParent->Redraw();
}

cGUIGroup::~cGUIGroup()
{
    for (int i = 0; i < mChildren.Count(); ++i)
        delete mChildren[i];
}

void cGUIGroup::Show(cGUIContext& ctx)
{
    ctx.NextLevel();
    for (int i = 0; i < mChildren.Count(); ++i)
        mChildren[i]->Show(ctx);
    ctx.PrevLevel();
}

void cGUIGroup::Hide(cGUIContext& ctx)
{
    ctx.NextLevel();
    for (int i = 0; i < mChildren.Count(); ++i)
        mChildren[i]->Hide(ctx);
    ctx.PrevLevel();
}

int cGUIGroup::AIMsg(HReq* req, int msg, void* data)
{
    for (int i = 0; i < mChildren.Count(); ++i)
        if (mChildren[i]->AIMsg(req, msg, data))
            return 1;
    return 0;
}

void cGUIGroup::AddChild(cGUILine* line, bool redraw)
{
    mChildren.Append(line);
    if (redraw)
        Redraw();
}

void cGUIGroup::InsertChild(int index, cGUILine* line, bool redraw)
{
    // With 3 children, an index of -1 or 7 becomes 3, so the line is appended.
    if (index < 0 || index > mChildren.Count())
        index = mChildren.Count();
    mChildren.Insert(index, line);
    if (redraw)
        Redraw();
}

void cGUIGroup::RemoveChild(cGUILine* line, bool redraw)
{
    mChildren.RemoveFirst(line);
    if (redraw)
        Redraw();
}

void cGUIGroup::DeleteAllChildren(bool redraw)
{
    // Taken out first: a child's destructor may look at its siblings.
    cArrayPtr<cGUILine> children;
    children = mChildren;
    mChildren = cArrayPtr<cGUILine>();
    for (int i = 0; i < children.Count(); ++i)
        delete children[i];
    if (redraw)
        Redraw();
}

void cGUIDisclosable::Show(cGUIContext& ctx)
{
    ShowSelf(ctx);
    // Disclosed changes mDisclosed before it redraws, so Hide needs this separate record to remove
    // children that are still on the panel.
    mShown = mDisclosed;
    if (mShown)
        cGUIGroup::Show(ctx);
    ShowFinish(ctx);
}

void cGUIDisclosable::Hide(cGUIContext& ctx)
{
    HideSelf(ctx);
    if (mShown)
        cGUIGroup::Hide(ctx);
    mShown = false;
    HideFinish(ctx);
}

int cGUIDisclosable::AIMsg(HReq* req, int msg, void* data)
{
    if (AIMsgSelf(req, msg, data))
        return 1;
    return cGUIGroup::AIMsg(req, msg, data);
}

void cGUIDisclosable::Disclosed(bool disclosed, bool redraw)
{
    if (disclosed == mDisclosed)
        return;
    mDisclosed = disclosed;
    if (redraw && Parent())
        Parent()->Redraw();
}

void cGUITopReverse::Show(cGUIContext& ctx)
{
    for (int i = Children().Count() - 1; i >= 0; --i)
        Children()[i]->Show(ctx);
}

void cGUITopReverse::Hide(cGUIContext& ctx)
{
    for (int i = Children().Count() - 1; i >= 0; --i)
        Children()[i]->Hide(ctx);
}

void cGUITopReverse::Redraw()
{
    HideAll();
    ShowAll();
}

} // namespace nHierarchicalGUI
