/*
 * Connects playback to the layer panel, the device settings and the bar, and supplies the drawing
 * of the time code over a frame. Most hooks are existing functions passed directly; the lambdas
 * adapt a signature or fix an argument.
 */
#include "app/playbackhooksinstall.h"

#include "app/devicesetprefs.h"
#include "app/mainbar.h"
#include "app/paneltoggles.h"
#include "layerpanel/lpkeycommands.h"
#include "layerpanel/lpredraw.h"
#include "layerpanel/lptimelines.h"
#include "layerpanel/lpview.h"
#include "layerpanel/previewset.h"
#include "layerpanel/timecode.h"
#include "platform/textdrawing.h"
#include "playback/playbackhooks.h"
#include "raster/rgbablock.h"

namespace {

// The frame's time code, centred, its bottom 30 pixels above the block's bottom.
void DrawFrameNumber(int frame, RGBABlock* block)
{
    char text[64] = {};
    DrawTCText(frame, text, sizeof text);
    cWString const line(text, cWString::eUTF8);
    constexpr int kTextHeight = 12;
    // A text 120 pixels wide on a 1920 x 1080 block starts at x 900 and y 1038. A text wider than
    // the block gives a negative x.
    int const x = (block->width - StringLength(line)) / 2;
    int const y = block->height - kTextHeight - 30;
    HTextTrans(block, x, y, line, nPixel::Make(255, 255, 255, 255));
}

} // namespace

void InstallPlaybackHooks()
{
    cPlaybackHooks hooks;
    hooks.proxyStatusChange = [](cMultiProject* project, int frame) { MMBProxyChange(project, frame); };
    hooks.showFrameNumbers = GetShowTCMode;
    hooks.drawFrameNumber = DrawFrameNumber;
    hooks.playAllFrames = GetPlayAllFrameMode;
    hooks.soundPlayLength = LPGetSoundPlayLength;
    hooks.showScrubbPosition = LPShowScrubbPosition;
    hooks.showFrame = LPShowFrame;
    hooks.prevKey = [] { LPPrevKey(0); };
    hooks.nextKey = [] { LPNextKey(0); };
    hooks.remotePanelClosed = CloseRemotePanelToogle;
    // Answers null when video output is off or the device name is empty, so the caller has one
    // test for no device. Otherwise the pointer is to the settings' own name, not to a copy.
    hooks.playerDisplayDevice = []() -> char const* {
        return nDeviceSet::VideoOUTEnable && nDeviceSet::sgCurrentVideoOutDevice[0]
                   ? nDeviceSet::sgCurrentVideoOutDevice
                   : nullptr;
    };
    SetPlaybackHooks(hooks);
}
