// Readers of the formats that are not read yet: DEEP stills and project
// thumbnails, IFF ILBM and PBM bodies and Photoshop files.
//
// Stand-in: until their readers exist no file is taken to be of these kinds and none is read.
#pragma once

struct RGBABlock;

// 0 and the size when the file is of the kind; -1 (not this kind).
inline int TestPhotoshop(char const*, int*, int*, int*)
{
    return -1;
}
// The size of a DEEP or project file; 0 when read, -1 (unknown).
inline int testDEEP(char const*, int*, int*)
{
    return -1;
}
// Readers: the failure of each (-1 for LiDeep, decompacte and the Photoshop reader).
inline int LiDeep(char const*, RGBABlock*)
{
    return -1;
}
inline int decompacte(unsigned char*, int, RGBABlock*)
{
    return -1;
}
inline int LoadPhotoshopBlock(char const*, RGBABlock*, int)
{
    return -1;
}
