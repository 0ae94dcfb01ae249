// Running a project's preview object: its render thread and its idle rendering.
//
// Until proxies render there is no thread to start or stop and nothing to render.
#pragma once

class cPPreview;

// Starts and stops its render thread.
inline void ProxyRun(cPPreview* preview)
{
    (void)preview;
}
inline void ProxyStop(cPPreview* preview)
{
    (void)preview;
}
// Renders pending frames (the main loop, after 5 s without input).
inline void ProxyRender(cPPreview* preview)
{
    (void)preview;
}
