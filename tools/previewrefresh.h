// The pending refresh of tool previews.
//
// Until tools draw previews no rectangle is ever pending: there is nothing to
// add to or to forget.
#pragma once

// Adds a rectangle to the pending preview refresh.
inline void PreviewRefresh(int x, int y, int w, int h)
{
    (void)x, (void)y, (void)w, (void)h;
}
// Forgets the pending preview refresh.
inline void PreviewRefreshReset() {}
