// The interface text font.
#pragma once

// Sets the interface font's name (a copy is kept) and size in points; returns
// the copy.
char const* TextDrawingConfig(char const* name, double size);
// The font set last (null before the first call) and its size.
char const* TextDrawingFontName();
double TextDrawingFontSize();
