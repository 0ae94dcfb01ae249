// Frame numbers as text: written and read as plain numbers or as time codes by
// the current project's time display mode, and drawn as a small image of
// seven-segment digits for the frame-number overlays.
#pragma once

#include "core/wstring.h"

#include <cstddef>

struct RGBABlock;

// Writes the frame into out (size bytes, emptied first, cut to fit): its time
// code at rate when timeCode, else the decimal number.
void PrintTime(char* out, std::size_t size, double rate, int frame, bool timeCode);
// The same by the current project's time display mode.
void PrintTime(char* out, std::size_t size, double rate, int frame);
// The frame a typed text stands for, by the current project's mode: its time
// code at rate, else the leading decimal integer (0 when there is none).
int ParseTime(cWString const& text, double rate);

// A new block 28 pixels high of the text's digits, colons and full stops in
// light grey on opaque black (other characters take no room); null when out
// of memory. The caller frees it.
RGBABlock* TBBlock(char const* text);
