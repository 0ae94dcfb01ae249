/*
 * Forwards calls from playback to functions kept in one shared table, so that playback code can
 * reach the panels without depending on them. Each forwarder tests its slot before calling: with
 * an empty slot the void calls do nothing and the queries return a fixed fallback.
 */
#include "playback/playbackhooks.h"

namespace {
cPlaybackHooks sgHooks;
} // namespace

void SetPlaybackHooks(cPlaybackHooks const& hooks)
{
    // The whole table is replaced, not merged: a slot left null in the new one loses the function
    // it had before.
    sgHooks = hooks;
}

namespace nPlaybackHooks {

void ProxyStatusChange(cMultiProject* project, int frame)
{
    if (sgHooks.proxyStatusChange)
        sgHooks.proxyStatusChange(project, frame);
}

int ShowFrameNumbers()
{
    return sgHooks.showFrameNumbers ? sgHooks.showFrameNumbers() : 0;
}

void DrawFrameNumber(int frame, RGBABlock* block)
{
    if (sgHooks.drawFrameNumber)
        sgHooks.drawFrameNumber(frame, block);
}

int PlayAllFrames()
{
    return sgHooks.playAllFrames ? sgHooks.playAllFrames() : 0;
}

double SoundPlayLength()
{
    // The fallback is a usable length in seconds, where the integer queries fall back to 0.
    return sgHooks.soundPlayLength ? sgHooks.soundPlayLength() : 0.2;
}

void ShowScrubbPosition(int frame, int field)
{
    if (sgHooks.showScrubbPosition)
        sgHooks.showScrubbPosition(frame, field);
}

void ShowFrame(int frame)
{
    if (sgHooks.showFrame)
        sgHooks.showFrame(frame);
}

void PrevKey()
{
    if (sgHooks.prevKey)
        sgHooks.prevKey();
}

void NextKey()
{
    if (sgHooks.nextKey)
        sgHooks.nextKey();
}

void RemotePanelClosed()
{
    if (sgHooks.remotePanelClosed)
        sgHooks.remotePanelClosed();
}

char const* PlayerDisplayDevice()
{
    return sgHooks.playerDisplayDevice ? sgHooks.playerDisplayDevice() : nullptr;
}

} // namespace nPlaybackHooks
