// The message function of every display window and its requester refresh.
#pragma once

struct HReq;

int ZoomMessageFonc(HReq* req, int message, void* data);
void ZoomRefreshCB(HReq* req, int x, int y, int w, int h);

// Whether a wrap preview of the page (the hand dragged with the right button) is under way.
bool ZoomWrapPreviewActive();
