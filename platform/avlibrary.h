#pragma once

// Opens an FFmpeg library by its name and major version ("libavformat", 59 opens
// libavformat.so.59) once for the life of the program; null when it cannot be had.
void* OpenAvLibrary(char const* stem, int major);
