// An image written as tables of source code, to be compiled into the program.
#pragma once

struct RGBABlock;

// kind 512 alpha, 8 grey, 256 palette and indices, any other 32-bit pixels;
// runLengths packs the 32-bit and palette forms. Asks for the file with the
// shared browser; a file that cannot be written is reported and the one that was
// there is left as it was.
void formatdata(RGBABlock* image, int kind, int runLengths);

// The text of the tables, written beside path and renamed over it: false when
// memory is short or a write, the close or the rename failed.
[[nodiscard]] bool WriteFormatData(RGBABlock const* image, int kind, int runLengths, char const* path);
