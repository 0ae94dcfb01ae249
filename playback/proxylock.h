// Holding back a preview proxy's changes.
//
// Until proxies keep frames of their own there are no changes to hold back.
#pragma once

class cPPreview;

// Begins / ends a period during which the proxy holds changes back.
inline void ProxyLockChange(cPPreview* proxy)
{
    (void)proxy;
}
inline void ProxyUnlockChange(cPPreview* proxy)
{
    (void)proxy;
}
