// Frame numbers as users see them: plain numbers or time codes HH:MM:SS:FF at a
// frame rate, with drop-frame numbering at 29.97 frames per second.
#pragma once

#include "core/wstring.h"

#include <cstddef>

// Room for any text these functions write (at most 47 characters and the 0).
constexpr std::size_t kTimeCodeSize = 48;

// Whether rate gives drop-frame numbering (29.97 <= rate < 29.98).
bool IsDropFrameRate(double rate);

// Appends the time code of frame at rate to the text in out (size bytes in all;
// the text is cut to fit). A rate that is not positive and finite gives the
// plain number. Answers out.
char* MakeTimeCode(char* out, std::size_t size, int frame, double rate);

// The frame that a typed time code (or plain number) stands for at rate. Never
// fails: text without digits is frame 0; results are clamped to int. A rate
// that is not positive and finite reads the text as a plain number.
int ParseTimeCode(char const* text, double rate);
int ParseTimeCode(cWString const& text, double rate);

// The text of frame as the current project shows it: "%d" in frame mode, else
// its time code at the project's rate. The first frame number is not added.
cWString TimeCode(int frame);

// Writes (after emptying out) frame plus the current project's first frame
// number, as "%d" or as a time code by the project's mode.
void DrawTCText(int frame, char* out, std::size_t size);
