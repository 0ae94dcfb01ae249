// Refreshing what the displays of a project show: rectangles and pixels composited
// into the work block, field merging while one field is edited, and refreshes
// gathered by deferred displays.
#include "project/projectdisplay.h"

#include "project/multidisplay.h"
#include "project/multiproject.h"
#include "project/preservemode.h"
#include "project/projecthooks.h"
#include "project/refreshscreen.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cstring>

namespace {

// Kept here until the page record holds it.
int sgRefreshLock = 0;

} // namespace

// The draw display counts as live even with the flag set, so it is refreshed at once instead of
// gathering.
bool MultiProject_IsDeferred(MultiDisplay* d)
{
    return (d->mFlags & MultiDisplay::kDeferred) && d != MultiProject_DrawDisplay();
}

void MultiProject_RunPendingRefresh(MultiDisplay* d)
{
    // Without a refresh function the gathered rectangle and its count stay as they are.
    if (d->mPendingCount && d->mRefresh) {
        // The gathered edges are inclusive, hence the + 1: left 10 and right 21 give a width of
        // 12.
        d->mRefresh(d, d->mPendingLeft, d->mPendingTop, d->mPendingRight - d->mPendingLeft + 1,
                    d->mPendingBottom - d->mPendingTop + 1, 0);
        d->mPendingCount = 0;
    }
}

void MultiProject_LockRefresh()
{
    // Locks nest. Refreshes asked for while the count is above 0 are dropped, not gathered, so a
    // caller that wants them shown has to refresh again after unlocking.
    ++sgRefreshLock;
}

void MultiProject_UnlockRefresh()
{
    // A surplus unlock is ignored; a negative count would read as locked.
    if (sgRefreshLock > 0)
        --sgRefreshLock;
}

int MultiProject_RefreshLockCount()
{
    return sgRefreshLock;
}

// Grows one bounding box per display. A 5 x 5 area at (10, 10) followed by 2 x 2 at (20, 12)
// leaves columns 10 to 21 and rows 10 to 14. The count only needs to be nonzero to mark the box as
// valid.
void MultiProject_RefreshSet(MultiDisplay* d, int x, int y, int w, int h)
{
    const int right = x + w - 1, bottom = y + h - 1;
    if (d->mPendingCount == 0) {
        d->mPendingLeft = x;
        d->mPendingTop = y;
        d->mPendingRight = right;
        d->mPendingBottom = bottom;
    } else {
        d->mPendingLeft = std::min(d->mPendingLeft, x);
        d->mPendingTop = std::min(d->mPendingTop, y);
        d->mPendingRight = std::max(d->mPendingRight, right);
        d->mPendingBottom = std::max(d->mPendingBottom, bottom);
    }
    ++d->mPendingCount;
}

void MultiProject_RefreshChange()
{
    if (cMultiProject* project = cMultiProject::Current())
        for (MultiDisplay* d = project->mDisplays; d; d = d->mNext)
            MultiProject_RunPendingRefresh(d);
}

void MultiProject_RefreshPixel(int x, int y, unsigned long flags)
{
    cMultiProject* project = cMultiProject::Current();
    if (sgRefreshLock || !project || x < 0 || y < 0 || x >= project->mWidth ||
        y >= project->mHeight)
        return;
    // The work block may be smaller than the project, so its own size is tested before the write.
    if (project->mWork && x < project->mWork->width && y < project->mWork->height)
        project->mWork->pixels[static_cast<long>(y) * project->mWork->width + x] =
            nProjectHooks::HGetPixelDisplay(x, y);
    for (MultiDisplay* d = project->mDisplays; d; d = d->mNext) {
        if (MultiProject_IsDeferred(d))
            MultiProject_RefreshSet(d, x, y, 1, 1);
        else if (d->mRefreshPixel)
            d->mRefreshPixel(d, x, y, flags);
    }
}

void MultiProject_SetCurrentField(cMultiProject* project, int field)
{
    if (!project || field < 0 || field > 2 || field == project->mCurrentField)
        return;
    nProjectHooks::ToolDry(0x1000F);
    project->mCurrentField = field;
    if (project == cMultiProject::Current()) {
        // FieldBits reads mCurrentField, so the field must be stored first. Only the two field
        // bits of the preserve mode are replaced.
        SetCurrentPreserveMode((GetCurrentPreserveMode() & ~0x30) | project->FieldBits());
        nProjectHooks::RemoteImageChange(project);
    }
    MultiProject_MultiDisplayCMD(project, 0x80000, nullptr);
    nProjectHooks::ToolDry(15);
}

// Gives 0 when no single field is edited or the project has no field order. With order 1, field 1
// gives 0x10 and field 2 gives 0x20; another nonzero order swaps them.
int cMultiProject::FieldBits() const
{
    if (mCurrentField == 0 || mFieldOrder == 0)
        return 0;
    const bool lowerFirst = mFieldOrder == 1;
    return (mCurrentField == 1) == lowerFirst ? 0x10 : 0x20;
}

// Works in place on the work block, overwriting the rows of one parity. The source row can lie
// just above the rectangle, so it must already hold valid pixels.
void cMultiProject::MergeFieldDisplay(int x, int y, int w, int h)
{
    const int bits = FieldBits();
    if (!mWork || (bits != 0x10 && bits != 0x20))
        return;
    // Columns cut to the work block.
    if (x < 0) {
        w += x;
        x = 0;
    }
    w = std::min(w, mWork->width - x);
    if (w < 1)
        return;
    // 0x10: even rows copy the odd row above (row 0 copies row 1); 0x20: odd rows
    // copy the even row above.
    const int copied = bits == 0x10 ? 0 : 1;
    for (int row = std::max(y, 0); row < y + h && row < mWork->height; ++row) {
        if ((row & 1) != copied)
            continue;
        const int from = row == 0 ? 1 : row - 1;
        if (from >= mWork->height)
            continue;
        std::memcpy(mWork->pixels + static_cast<long>(row) * mWork->width + x,
                    mWork->pixels + static_cast<long>(from) * mWork->width + x,
                    sizeof(Pixel) * static_cast<size_t>(w));
    }
}

// Cuts the rectangle to the project and returns false when nothing is left; the arguments may
// already have been altered by then.
bool cMultiProject::ClipRefresh(int& x, int& y, int& w, int& h) const
{
    if (w < 1 || h < 1)
        return false;
    if (x < 0) {
        w += x;
        x = 0;
    }
    if (y < 0) {
        h += y;
        y = 0;
    }
    if (w < 1 || h < 1 || x >= mWidth || y >= mHeight)
        return false;
    if (x + w >= mWidth)
        w = mWidth - x;
    if (y + h >= mHeight)
        h = mHeight - y;
    // The row below the last one repeats it while one field is edited.
    const int bits = FieldBits();
    // With 0x10 and rows 4 to 5, row 6 is a copy of row 5, so the height grows from 2 to 3 to
    // bring that copy up to date.
    const int last = y + h - 1;
    if (last < mHeight - 1 && ((bits == 0x10 && (last & 1)) || (bits == 0x20 && !(last & 1))))
        ++h;
    return true;
}

void cMultiProject::CompositeArea(int x, int y, int w, int h)
{
    // A rectangle reaching past the work block is not composited at all, rather than cut. The
    // position must not be negative, which ClipRefresh ensures for the callers here.
    if (!mWork || x + w > mWork->width || y + h > mWork->height)
        return;
    nProjectHooks::HGetDisplayData(x, y, mWork->pixels + static_cast<long>(y) * mWork->width + x, w, h,
                    mWork->width - w);
}

void (*RefreshScreenFonc)(int x, int y, int w, int h) = nullptr;

void cMultiProject::RefreshDisplay()
{
    // The reset comes first on both paths. A set RefreshScreenFonc then replaces RefreshArea
    // completely, including its compositing and display calls.
    nProjectHooks::PreviewRefreshReset();
    // Only the current project shows the temporary mode's image.
    if (RefreshScreenFonc && this == Current())
        RefreshScreenFonc(0, 0, mWidth, mHeight);
    else
        RefreshArea(0, 0, mWidth, mHeight, 0);
}

// Brings the work block up to date without telling the displays, and does so even while refreshes
// are locked.
void cMultiProject::GenerateDisplay(int x, int y, int w, int h)
{
    if (!ClipRefresh(x, y, w, h))
        return;
    CompositeArea(x, y, w, h);
    MergeFieldDisplay(x, y, w, h);
}

void cMultiProject::RefreshArea(int x, int y, int w, int h, unsigned long flags)
{
    if (sgRefreshLock || !ClipRefresh(x, y, w, h))
        return;
    if (this != Current()) {
        // The work block is made from the project's current image here; the rectangle only tells
        // the displays what to redraw.
        if (mWork)
            nProjectHooks::DUMakeDisplayImageToBlock(mWork, this, mCurrentImage, 1);
    } else if (flags & 0x1) {
        // With 0x1 the work block is taken as already composited and only the fields are merged.
        // Clearing the flags also means the 0x4 test below no longer passes over the master
        // display.
        MergeFieldDisplay(x, y, w, h);
        flags = 0;
    } else {
        CompositeArea(x, y, w, h);
        if (!(flags & 0x8))
            MergeFieldDisplay(x, y, w, h);
    }
    // Deferred displays gather the rectangle without its flags, so their later refresh runs with
    // flags 0. The 0x4 exclusion of the master applies only to displays that are refreshed at
    // once.
    for (MultiDisplay* d = mDisplays; d; d = d->mNext) {
        if (MultiProject_IsDeferred(d))
            MultiProject_RefreshSet(d, x, y, w, h);
        else if (d->mRefresh && !((flags & 0x4) && d->IsMaster()))
            d->mRefresh(d, x, y, w, h, flags);
    }
}
