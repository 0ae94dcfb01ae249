#include "project/projectdisplay.h"

#include "display/multidisplay.h"
#include "display/displaydata.h"
#include "project/multiproject.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cstring>

namespace {

MultiDisplay* LastContactDisplay = nullptr;

void SendCommand(MultiDisplay* d, int command)
{
    if (d && (d->mFlags & static_cast<unsigned long>(command)) && d->mCommand)
        d->mCommand(d, nullptr, command);
}

} // namespace

int MultiProject_AddDisplay(MultiDisplay* display)
{
    cMultiProject* project = display->mProject;
    display->mNext = project->mDisplays;
    project->mDisplays = display;
    if (display->mRefresh)
        display->mRefresh(display, 0, 0, project->mWidth, project->mHeight, 0);
    return 1;
}

MultiDisplay* MultiProject_ContactDisplay()
{
    return LastContactDisplay;
}

void MultiProject_SetContactDisplay(MultiDisplay* display)
{
    if (display == LastContactDisplay)
        return;
    MultiDisplay* old = LastContactDisplay;
    LastContactDisplay = display;
    SendCommand(old, 0x80);
    SendCommand(display, 0x40);
}

namespace {

// Kept here until the page record holds it.
int sgRefreshLock = 0;
MultiDisplay* LockDrawDisplay = nullptr;

bool Deferred(MultiDisplay* d)
{
    return (d->mFlags & MultiDisplay::kDeferred) && d != LockDrawDisplay;
}

void RunPending(MultiDisplay* d)
{
    if (d->mPendingCount && d->mRefresh) {
        d->mRefresh(d, d->mPendingLeft, d->mPendingTop, d->mPendingRight - d->mPendingLeft + 1,
                    d->mPendingBottom - d->mPendingTop + 1, 0);
        d->mPendingCount = 0;
    }
}

} // namespace

void MultiProject_MultiDisplayCMD(cMultiProject* project, int command, void* data)
{
    if (!project)
        return;
    for (MultiDisplay* d = project->mDisplays; d; d = d->mNext)
        if ((d->mFlags & static_cast<unsigned long>(command)) && d->mCommand)
            d->mCommand(d, data, command);
}

void MultiProject_LockRefresh()
{
    ++sgRefreshLock;
}

void MultiProject_UnlockRefresh()
{
    if (sgRefreshLock > 0)
        --sgRefreshLock;
}

int MultiProject_RefreshLockCount()
{
    return sgRefreshLock;
}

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
            RunPending(d);
}

int cMultiProject::FieldBits() const
{
    if (mCurrentField == 0 || mFieldOrder == 0)
        return 0;
    const bool lowerFirst = mFieldOrder == 1;
    return (mCurrentField == 1) == lowerFirst ? 0x10 : 0x20;
}

void cMultiProject::MergeFieldDisplay(int x, int y, int w, int h)
{
    const int bits = FieldBits();
    if (!mWork || (bits != 0x10 && bits != 0x20) || w < 1)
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

void cMultiProject::RefreshDisplay()
{
    RefreshArea(0, 0, mWidth, mHeight, 0);
}

void cMultiProject::RefreshArea(int x, int y, int w, int h, unsigned long flags)
{
    if (sgRefreshLock || w < 1 || h < 1)
        return;
    if (x < 0) {
        w += x;
        x = 0;
    }
    if (y < 0) {
        h += y;
        y = 0;
    }
    if (w < 1 || h < 1 || x >= mWidth || y >= mHeight)
        return;
    if (x + w >= mWidth)
        w = mWidth - x;
    if (y + h >= mHeight)
        h = mHeight - y;
    const int bits = FieldBits();
    const int last = y + h - 1;
    if (last < mHeight - 1 && ((bits == 0x10 && (last & 1)) || (bits == 0x20 && !(last & 1))))
        ++h;
    if (mWork) {
        if (this != Current()) {
            DUMakeDisplayImageToBlock(mWork, this, mCurrentImage, 1);
        } else if (flags & 0x1) {
            MergeFieldDisplay(x, y, w, h);
            flags = 0;
        } else {
            HGetDisplayData(x, y, mWork->pixels + static_cast<long>(y) * mWork->width + x, w, h,
                            mWork->width - w);
            if (!(flags & 0x8))
                MergeFieldDisplay(x, y, w, h);
        }
    }
    for (MultiDisplay* d = mDisplays; d; d = d->mNext) {
        if (Deferred(d))
            MultiProject_RefreshSet(d, x, y, w, h);
        else if (d->mRefresh && !((flags & 0x4) && d->IsMaster()))
            d->mRefresh(d, x, y, w, h, flags);
    }
}

void MultiProject_LayerChange(cMultiProject* project)
{
    MultiProject_MultiDisplayCMD(project, 0x100000, nullptr);
}

void MultiProject_ImageChange(cMultiProject* project)
{
    MultiProject_MultiDisplayCMD(project, 0x200000, nullptr);
}
