// A project's preview proxy: the frames it keeps ready for playback.
//
// No proxy keeps frames yet, so there is nothing to tell.
#pragma once

class cPPreview;

// All frames of the proxy's project changed; null does nothing.
void ProxyChange(cPPreview* proxy);
// Frames first to last changed; null does nothing.
void ProxyChange(cPPreview* proxy, int first, int last);
