// Interface text: measured and drawn in the interface font into image blocks.
//
// A text is the row of its characters, each moved on by its own whole-pixel
// advance: no kerning, no ligatures. Colours are blended into the block byte by
// byte from each character's grey image (interfacefont.h).
#pragma once

#include "core/pixel.h"

class cWString;
struct RGBABlock;

// Sets the interface font's full name (a copy is kept; pointers handed out stay
// valid) and size in points; returns the copy. Settings made after the font was
// set up take effect at the next start of the program.
char const* TextDrawingConfig(char const* name, double size);
// The settings in force: "Arial" and 11 until TextDrawingConfig is called.
char const* TextDrawingFontName();
double TextDrawingFontSize();

// Width of the first n characters (fewer when the text ends first); 0 when n < 1.
int GetStringWidth(wchar_t const* text, int n);
// The same; a negative n counts as 0.
int TextLength(wchar_t const* text, int n);
int TextLength(cWString const& text, int n);
int TextCaretPosition(cWString const& text, int n);
// Width of the whole text.
int StringLength(cWString const& text);
int StringLength(wchar_t const* text);

// Blends the text into the block with the pen at x and the baseline on row y,
// touching only the pixels inside the clip rectangle (inclusive corners) and
// the block. Returns 0.
int TraceStringTransToBlock(wchar_t const* text, RGBABlock* block, Pixel colour, int x, int y,
                            int x1, int y1, int x2, int y2);
// The same over the text's box (columns x to x + width, rows y - A to y + 6)
// filled with the background first, cut to the clip rectangle. Returns 0.
int TraceStringToBlock(wchar_t const* text, RGBABlock* block, Pixel colour, Pixel background,
                       int x, int y, int x1, int y1, int x2, int y2);

// Text whose line starts at row y (baseline y + 8) and column x. The clip
// rectangle is cut to the block; without one the clip is the whole block.
void HTextClipTrans(RGBABlock* block, int x, int y, wchar_t const* text, Pixel colour, int x1,
                    int y1, int x2, int y2);
void HTextClipTrans(RGBABlock* block, int x, int y, cWString const& text, Pixel colour, int x1,
                    int y1, int x2, int y2);
void HTextClip(RGBABlock* block, int x, int y, wchar_t const* text, Pixel colour,
               Pixel background, int x1, int y1, int x2, int y2);
void HTextClip(RGBABlock* block, int x, int y, cWString const& text, Pixel colour,
               Pixel background, int x1, int y1, int x2, int y2);
void HTextTrans(RGBABlock* block, int x, int y, wchar_t const* text, Pixel colour);
void HTextTrans(RGBABlock* block, int x, int y, cWString const& text, Pixel colour);
void HText(RGBABlock* block, int x, int y, cWString const& text, Pixel colour, Pixel background);

// The next character of 8-bit multibyte text in the C library's current locale.
char const* MultiByteNextChar(char const* s);
