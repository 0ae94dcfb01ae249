/*
 * Forwards project refreshes to the display devices through the callbacks of one MultiDisplay
 * record. The preference chooses the mode when the record is created; from then on its kDeferred
 * flag decides how refreshes are sent. DisplayRefresh points to the live record until the close
 * callback deletes it, so a mode change can reach it.
 */
#include "project/externaldisplay.h"

#include "core/wstring.h"
#include "platform/platformhooks.h"
#include "project/displaydevices.h"
#include "project/multidisplay.h"
#include "project/multiproject.h"
#include "project/projectdisplay.h"

#include <cstring>

namespace {

MultiDisplay* DisplayRefresh = nullptr;

bool FastInPrefs()
{
    char text[256];
    nPlatformHooks::LoadPrefString(L"DisplayRefresh", L"Mode", text, L"full", 255);
    // Any text other than "fast" counts as full mode.
    return std::strcmp(text, "fast") == 0;
}

int FlagsOf(MultiDisplay* d, unsigned long flags)
{
    // A deferred display adds kDevDisplayShown to whatever flags the caller passed.
    return int(flags) | ((d->mFlags & MultiDisplay::kDeferred) ? kDevDisplayShown : 0);
}

void SendWhole(bool fast)
{
    DevDisplay_Clear();
    DevDisplay_RefreshArea(0, 0, 1 << 30, 1 << 30, fast ? kDevDisplayShown : 0);
}

void DisplayRefreshArea(MultiDisplay* d, int x, int y, int w, int h, unsigned long flags)
{
    DevDisplay_RefreshArea(x, y, w, h, FlagsOf(d, flags));
}

void DisplayRefreshPixel(MultiDisplay* d, int x, int y, unsigned long flags)
{
    DevDisplay_RefreshPixel(x, y, FlagsOf(d, flags));
}

void DisplayRefreshChange(MultiDisplay* d, void*, int)
{
    SendWhole((d->mFlags & MultiDisplay::kDeferred) != 0);
}

void DisplayShutdown(MultiDisplay* d, int)
{
    if (!d)
        return;
    // The pointer is cleared with the record, so that a later mode change
    // finds no display.
    if (d == DisplayRefresh)
        DisplayRefresh = nullptr;
    delete d;
}

} // namespace

int CreateDisplayRefresh()
{
    bool const fast = FastInPrefs();
    auto* d = new (std::nothrow) MultiDisplay();
    if (!d)
        return 0;
    d->mName = "External Display";
    d->mProject = cMultiProject::Current();
    d->mRefresh = DisplayRefreshArea;
    d->mRefreshPixel = DisplayRefreshPixel;
    d->mClose = DisplayShutdown;
    d->mCommand = DisplayRefreshChange;
    d->mFlags = fast ? 35 : 34;
    SendWhole(fast);
    // Without a current project the record is not attached, but it is still kept in
    // DisplayRefresh.
    if (d->mProject)
        MultiProject_AddDisplay(d);
    DisplayRefresh = d;
    return 1;
}

int GetDisplayRefreshMode()
{
    return FastInPrefs() ? 0 : 1;
}

void ChangeDisplayRefreshMode(int full)
{
    if (MultiDisplay* d = DisplayRefresh) {
        MultiProject_RefreshChange();
        // Runs before the flag changes, so the whole image goes out in the mode being left.
        SendWhole((d->mFlags & MultiDisplay::kDeferred) != 0);
        if (full)
            d->mFlags &= ~static_cast<unsigned long>(MultiDisplay::kDeferred);
        else
            d->mFlags |= MultiDisplay::kDeferred;
    }
    // Saved even when no display exists, since GetDisplayRefreshMode reads the preference and not
    // the record.
    nPlatformHooks::SavePrefString(L"DisplayRefresh", L"Mode", full ? L"full" : L"fast");
}

MultiDisplay* DisplayRefreshDisplay()
{
    return DisplayRefresh;
}
