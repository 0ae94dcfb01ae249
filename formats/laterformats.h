// Readers of the formats that are not read yet: JPEG files.
//
// Stand-in: until its reader exists no file is taken to be of this kind and none is read.
#pragma once

struct RGBABlock;

// 0 and the size when the file is of the kind; -1 (not this kind).
inline int TestJPeg(char const*, int*, int*)
{
    return -1;
}
// The reader: 0 (failure).
inline int JPegdMain(char const*, RGBABlock*, int)
{
    return 0;
}
