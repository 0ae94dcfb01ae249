// The sixteen pointer shapes, built from text patterns of 16 rows of 16
// characters: "#" black, "." white, "x" inverted, blank transparent.
#pragma once

constexpr int kCursorCount = 16;

// The pattern rows and hot spot (row, column) of a shape 0-15.
char const* const* CursorPattern(int shape);
void CursorHotSpot(int shape, int* row, int* column);
// The 16 x 16 one-bit image and mask of a pattern, 16 rows of two bytes,
// leftmost pixel in the most significant bit, most significant byte first.
void CursorBits(int shape, unsigned char image[32], unsigned char mask[32]);

// Makes and frees the system cursors (called by HOpenScreen and HCloseScreen).
void BuildCursors();
void FreeCursors();
// Shows shape 0-15; other numbers do nothing.
void XChangeCursor(int shape);
// The shape shown last (0 at start).
int XCurrentCursor();
