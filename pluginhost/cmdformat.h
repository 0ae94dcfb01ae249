// Small reply helpers of the page command families: numbers written in the C
// locale, texts cut to their buffer.
#pragma once

struct RexxMsg;

// Replies "%d".
void ReplyInt(RexxMsg* msg, int value);
// Replies "%f" (six decimals, C locale).
void ReplyReal(RexxMsg* msg, double value);
// Replies nothing: "[]" on a bracketed line.
void ReplyNone(RexxMsg* msg);
// Replies "ERROR -1".
void ReplyFail(RexxMsg* msg);
// Writes "%f" of value into text (size bytes), C locale.
void FormatReal(char* text, int size, double value);
// Writes "%g" of value into text (size bytes), C locale.
void FormatShortReal(char* text, int size, double value);
// Red, green, blue and alpha of a premultiplied pixel, un-premultiplied, as
// "%d %d %d %d".
void ReplyPixel(RexxMsg* msg, unsigned int pixel);
