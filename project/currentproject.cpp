/*
 * Answers simple questions about a given or the current project by reading its fields, with fixed
 * results when none is open, so callers need no null check.
 */
#include "project/currentproject.h"

#include "core/array.h"
#include "project/layer.h"
#include "project/multiproject.h"

double CurrentProjectPixelRatio()
{
    cMultiProject* p = cMultiProject::Current();
    return p ? p->mPixelRatio : 1.0;
}

bool CurrentPageSize(int* w, int* h)
{
    // The page buffers always have the current project's size.
    cMultiProject* p = cMultiProject::Current();
    *w = p ? p->mWidth : 0;
    *h = p ? p->mHeight : 0;
    return p != nullptr;
}

void ProjectSize(cMultiProject* project, int* w, int* h)
{
    cMultiProject* p = project ? project : cMultiProject::Current();
    *w = p ? p->mWidth : 0;
    *h = p ? p->mHeight : 0;
}

void ProjectLayerSequences(cMultiProject* project, cVoidArrayPtr& out)
{
    cMultiProject* p = project ? project : cMultiProject::Current();
    if (!p)
        return;
    for (cLayer* l = p->FirstLayer(); l; l = cMultiProject::NextLayer(l)) {
        // A layer gives at most one sequence: mAnim wins over mStill, and a layer with neither
        // adds nothing.
        if (l->mAnim)
            out.Append(l->mAnim);
        else if (l->mStill)
            out.Append(l->mStill);
    }
}
