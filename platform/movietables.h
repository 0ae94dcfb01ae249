// The sample tables of a QuickTime or MP4 file held to the file's size: a
// table's entries must fit in its atom, and it may declare no more samples
// than the file has bytes. FFmpeg sizes its tables and index from the counts
// declared, so a few kilobytes could otherwise make it reserve gigabytes.
#pragma once

// False when a table of the file's atoms breaks those bounds, or the file
// cannot be read. The file is the open descriptor's (of a regular file), read
// at offsets: the descriptor's own offset is left as it was.
bool MovieTablesFit(int fd);
