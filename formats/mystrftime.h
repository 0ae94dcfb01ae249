// The program's own formatter of a broken-down time: the conversions of the C
// library's strftime with fixed English names.
#pragma once

#include <ctime>

// Writes at most size - 1 characters and a terminator into out; the count
// written, or 0 when the result does not fit (or a number comes out at a
// width other than its own). With out null the characters are only counted.
// A lone '%' at the end of the format is copied.
unsigned long my_strftime(char* out, unsigned long size, char const* format, std::tm const* time);

// "%Y:%m:%d %H:%M:%S" of the local time now into 20 bytes (TIFF's DateTime).
void LocalDateTime(char (&out)[20]);
