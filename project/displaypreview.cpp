/*
 * Passes tool previews and selection changes to the displays of the current project through
 * optional function pointers that each display may leave null. The preview calls test the refresh
 * lock first and are dropped, not queued, while it is held. They then share one walk over the
 * display list, which skips deferred displays.
 */
#include "project/displaypreview.h"

#include "project/multidisplay.h"
#include "project/multiproject.h"
#include "project/projectdisplay.h"

namespace {

// Calls f on every display of the current project that previews reach.
template <class F>
void ForEachPreview(F&& f)
{
    cMultiProject* project = cMultiProject::Current();
    if (!project)
        return;
    // The next link is read after f returns, so a callback must not free the display it was called
    // for.
    for (MultiDisplay* d = project->mDisplays; d; d = d->mNext)
        if (!MultiProject_IsDeferred(d))
            f(d);
}

} // namespace

void MultiProject_PreviewLine(double x0, double y0, double x1, double y1, unsigned long flags)
{
    if (MultiProject_RefreshLockCount())
        return;
    ForEachPreview([&](MultiDisplay* d) {
        if (d->mPreviewLine)
            d->mPreviewLine(d, x0, y0, x1, y1, flags);
    });
}

void MultiProject_PreviewEllipse(double x, double y, double rx, double ry, double angle,
                                 unsigned long flags)
{
    if (MultiProject_RefreshLockCount())
        return;
    ForEachPreview([&](MultiDisplay* d) {
        if (d->mPreviewEllipse)
            d->mPreviewEllipse(d, x, y, rx, ry, angle, flags);
    });
}

void MultiProject_PreviewHandle(double x, double y, double size, unsigned long flags)
{
    if (MultiProject_RefreshLockCount())
        return;
    ForEachPreview([&](MultiDisplay* d) {
        if (d->mPreviewHandle)
            d->mPreviewHandle(d, x, y, size, flags);
    });
}

void MultiProject_PreviewText(double x, double y, char const* text, unsigned long flags)
{
    if (MultiProject_RefreshLockCount())
        return;
    ForEachPreview([&](MultiDisplay* d) {
        if (d->mPreviewText)
            d->mPreviewText(d, x, y, text, flags);
    });
}

void MultiProject_PreviewClear()
{
    if (MultiProject_RefreshLockCount())
        return;
    ForEachPreview([](MultiDisplay* d) {
        if (d->mPreviewClear)
            d->mPreviewClear(d);
    });
}

void MultiProject_SelectionChange()
{
    // No lock test here, but the shared walk still leaves out deferred displays.
    ForEachPreview([](MultiDisplay* d) {
        if (d->mSelectionChanged)
            d->mSelectionChanged(d);
    });
}
