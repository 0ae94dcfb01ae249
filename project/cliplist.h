// The source clips in the project file: the "PRTL" chunk listing the clips that a
// project's frames link to, and the link record of one such frame.
#pragma once

#include "core/wstring.h"

class cMultiProject;
class cPackAnim;
class cPackAnimParent;
struct FIOFile;

// One clip of a "PRTL" chunk; all numbers big-endian in the file.
struct FileParentAnim {
    static constexpr int kSize = 4212;
    static constexpr int kPathSize = 4096;

    int mSaveNumber = 0;
    int mFirst = 0;
    int mLast = 0;
    int mReserved[2] = {0, 0};
    int mAlphaMode = 0;
    char mPath[kPathSize] = {}; // 8-bit text, zero-terminated
    short mDstWidth = 0, mDstHeight = 0;
    short mSrcWidth = 0, mSrcHeight = 0;
    short mSrcOrder = 0, mDstOrder = 0;
    int mCount = 0;

    // The 4212 file bytes.
    void Encode(unsigned char* out) const;
    // False when the path holds no terminating zero (a damaged record).
    bool Decode(unsigned char const* in);
    // Same clip as another record: everything but the save number, paths compared
    // without regard to the case of A to Z.
    bool SameClip(FileParentAnim const& other) const;
};

// Writes the 16-byte link record of a frame linking to a clip: 12, 2, -frame, -save
// number. 1, or 0 when the write fails.
int ParentWrite(cPackAnimParent** link, FIOFile* file);

// Writes the "PRTL" chunk of the clips that the sequences link to, numbering them from 1
// in list order (unused clips get -1). The number of clips in the list when the chunk
// was written; 0 when no clip is used (nothing written); -1 when a write failed.
int ParentSaveList(FIOFile* file, cPackAnim* const* sequences, int count);
int ParentSaveList(FIOFile* file, cMultiProject* project);

// Reads the records of a "PRTL" chunk of length bytes. Clips already listed with an equal
// record are shared, the others are created file-backed; a record without a path
// terminator, or with impossible numbers, is skipped. Zero sizes take the project's size
// (w x h), a zero frame count the source range. A missing file is looked for beside the
// project file, then the user is asked; refusing stops the reading. Always 0.
int ParentLoadList(FIOFile* file, int w, int h, int length, char const* projectPath);
int ParentLoadList(FIOFile* file, cMultiProject* project, int length, char const* projectPath);

// Looks for a clip's file at its stored path, then beside the project file. True when
// found, with the path in result.
bool FindFile(cWString const& projectPath, cWString stored, cWString& result);
