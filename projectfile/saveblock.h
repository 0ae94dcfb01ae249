// Saving one image in the current file mode.
#pragma once

struct RGBABlock;

// The longest file name the save commands take, in bytes without the
// terminating 0.
constexpr int kSaveNameMax = 4095;

// Writes the image to name, given the current mode's extension, with the writer
// of the current file mode. 0 on success; -1 on failure (the writer has told
// the user; a name too long for its extension, or one that holds no regular
// file, is refused); -2 when no writer
// or file-format module serves the mode. A failed save keeps the old file.
int GereSaveBlock(char const* name, RGBABlock* image);
