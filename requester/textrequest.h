// The modal text requester: asks for one line of text.
#pragma once

struct HReq;

// Asks for a line of text under the title (text 22800 when null), the field
// starting with the caller's text. 0 when accepted: the text is written back
// cut to maximum - 1 bytes and followed by zero bytes up to maximum bytes;
// -1 when cancelled (the buffer unchanged). Without a display, Cancel unless
// input is queued.
int HTextRequest(char const* title, char* text, int maximum);
// Its message function; returns 1.
int AIRequestStringMsg(HReq* req, int message, void* data);
