/*
 * Turns the list of source clips into file records and back, so that a project file can refer to a
 * clip by a save number. Saving marks the clips that the sequences use, numbers them from 1 and
 * writes one fixed-size record for each. Loading reads the records, finds their files and pairs
 * each usable record with a listed clip or a new one. The shared state is mSaveNumber on the
 * clips: ParentSaveList sets it before ParentWrite puts it into link records, and ParentLoadList
 * resets and refills it.
 */
#include "project/cliplist.h"

#include "core/array.h"
#include "core/filesystempath.h"
#include "core/fileutils.h"
#include "core/fiofile.h"
#include "core/limits.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/warn.h"
#include "formats/byteorder.h"
#include "project/currentproject.h"
#include "project/packanim.h"
#include "project/projecthooks.h"
#include "project/sourceclip.h"
#include "project/workgauge.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {

cPackAnimParent* ClipAt(int i)
{
    return static_cast<cPackAnimParent*>(cPackAnimParent::ParentList()[i]);
}

// The 8-bit path, cut to what the record holds.
void SetPath(FileParentAnim& record, cWString const& path)
{
    // Clearing first keeps the bytes behind the text at zero, and the cut at 4095 bytes leaves a
    // final zero, so Decode accepts a path stored here.
    std::memset(record.mPath, 0, sizeof record.mPath);
    const cMBString text(path);
    const int n = std::min(text.Length(), FileParentAnim::kPathSize - 1);
    std::memcpy(record.mPath, text.Chars(), std::size_t(n));
}

bool WriteAll(FIOFile* file, void const* data, int count)
{
    // A short write counts as a failure too.
    return OSWrite(file, data, count) == count;
}

int LastSeparator(cWString const& s)
{
    // Both kinds of slash count: D:\clips\a.avi gives 8, a bare file name -1.
    for (int i = s.Length() - 1; i >= 0; --i)
        if (s[i] == L'/' || s[i] == L'\\')
            return i;
    return -1;
}

bool Exists(cWString const& path)
{
    return !path.IsEmpty() && nOS::nFileUtils::Exists(cFileSystemPath(path));
}

} // namespace

void FileParentAnim::Encode(unsigned char* out) const
{
    // out must have room for 4212 bytes. Bytes 24 to 83 and 4196 to 4211 belong to no field and go
    // out as zero because of this clearing.
    std::memset(out, 0, kSize);
    PutBE32(out + 0, mSaveNumber);
    PutBE32(out + 4, mFirst);
    PutBE32(out + 8, mLast);
    PutBE32(out + 12, mReserved[0]);
    PutBE32(out + 16, mReserved[1]);
    PutBE32(out + 20, mAlphaMode);
    std::memcpy(out + 84, mPath, kPathSize);
    PutBE16(out + 4180, mDstWidth);
    PutBE16(out + 4182, mDstHeight);
    PutBE16(out + 4184, mSrcWidth);
    PutBE16(out + 4186, mSrcHeight);
    PutBE16(out + 4188, mSrcOrder);
    PutBE16(out + 4190, mDstOrder);
    PutBE32(out + 4192, mCount);
}

bool FileParentAnim::Decode(unsigned char const* in)
{
    // The casts bring back negative numbers from the unsigned reads. The fields are filled
    // whatever the result, and no number is checked here; ParentLoadList does that.
    mSaveNumber = std::int32_t(GetBE32(in + 0));
    mFirst = std::int32_t(GetBE32(in + 4));
    mLast = std::int32_t(GetBE32(in + 8));
    mReserved[0] = std::int32_t(GetBE32(in + 12));
    mReserved[1] = std::int32_t(GetBE32(in + 16));
    mAlphaMode = std::int32_t(GetBE32(in + 20));
    std::memcpy(mPath, in + 84, kPathSize);
    mDstWidth = std::int16_t(GetBE16(in + 4180));
    mDstHeight = std::int16_t(GetBE16(in + 4182));
    mSrcWidth = std::int16_t(GetBE16(in + 4184));
    mSrcHeight = std::int16_t(GetBE16(in + 4186));
    mSrcOrder = std::int16_t(GetBE16(in + 4188));
    mDstOrder = std::int16_t(GetBE16(in + 4190));
    mCount = std::int32_t(GetBE32(in + 4192));
    return std::memchr(mPath, 0, kPathSize) != nullptr;
}

bool FileParentAnim::SameClip(FileParentAnim const& o) const
{
    // The save number is left out because it is only a clip's position in one file's numbering.
    if (mFirst != o.mFirst || mLast != o.mLast || mReserved[0] != o.mReserved[0] || mReserved[1] != o.mReserved[1] ||
        mAlphaMode != o.mAlphaMode || mDstWidth != o.mDstWidth || mDstHeight != o.mDstHeight ||
        mSrcWidth != o.mSrcWidth || mSrcHeight != o.mSrcHeight || mSrcOrder != o.mSrcOrder ||
        mDstOrder != o.mDstOrder || mCount != o.mCount)
        return false;
    for (int i = 0; i < kPathSize; ++i) {
        char a = mPath[i], b = o.mPath[i];
        if (a >= 'A' && a <= 'Z')
            a = char(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z')
            b = char(b - 'A' + 'a');
        if (a != b)
            return false;
        // Equal up to the terminator is enough; the bytes behind it are not compared.
        if (a == 0)
            return true;
    }
    return true;
}

void cPackAnimParent::Fill(FileParentAnim& record) const
{
    record = FileParentAnim();
    record.mSaveNumber = mSaveNumber;
    record.mFirst = mFirst;
    record.mLast = mLast;
    record.mReserved[0] = 0;
    record.mReserved[1] = mReserved[1];
    record.mAlphaMode = mAlphaMode;
    SetPath(record, mPath);
    record.mDstWidth = std::int16_t(mDstWidth);
    record.mDstHeight = std::int16_t(mDstHeight);
    record.mSrcWidth = std::int16_t(mSrcWidth);
    record.mSrcHeight = std::int16_t(mSrcHeight);
    record.mSrcOrder = std::int16_t(mSrcOrder);
    record.mDstOrder = std::int16_t(mDstOrder);
    record.mCount = mCount;
}

int ParentWrite(cPackAnimParent** link, FIOFile* file)
{
    if (!link)
        return 0;
    unsigned char record[16];
    PutBE32(record, 12);
    PutBE32(record + 4, 2);
    // Frame 5 of the clip numbered 2 is written as -5 and -2. The number is read from the clip, so
    // ParentSaveList has to run before the links are written.
    PutBE32(record + 8, -(*link)->Frame(link));
    PutBE32(record + 12, -(*link)->mSaveNumber);
    return WriteAll(file, record, 16) ? 1 : 0;
}

int ParentSaveList(FIOFile* file, cPackAnim* const* sequences, int count)
{
    // Old marks go first, or a clip that none of these sequences uses any more would still be
    // saved.
    ParentClearTouch();
    for (int i = 0; i < count; ++i)
        if (sequences[i])
            sequences[i]->TouchParent();
    cVoidArrayPtr& list = cPackAnimParent::ParentList();
    int n = 0;
    // The numbers are given in a pass of their own because the header needs the total before the
    // first record. Clips that are used, unused and used get 1, -1 and 2.
    for (int i = 0; i < list.Count(); ++i)
        ClipAt(i)->mSaveNumber = ClipAt(i)->mTouched ? ++n : -1;
    if (n == 0)
        return 0;
    unsigned char header[8] = {'P', 'R', 'T', 'L'};
    // The size covers the records alone, not these 8 bytes: three clips give 12636.
    PutBE32(header + 4, n * FileParentAnim::kSize);
    if (!WriteAll(file, header, 8))
        return -1;
    unsigned char bytes[FileParentAnim::kSize];
    FileParentAnim record;
    for (int i = 0; i < list.Count(); ++i) {
        if (ClipAt(i)->mSaveNumber < 0)
            continue;
        ClipAt(i)->Fill(record);
        record.Encode(bytes);
        if (!WriteAll(file, bytes, FileParentAnim::kSize))
            return -1;
    }
    return list.Count();
}

int ParentSaveList(FIOFile* file, cMultiProject* project)
{
    cVoidArrayPtr sequences;
    ProjectLayerSequences(project, sequences);
    // The array holds untyped pointers, but ProjectLayerSequences appends only sequences, which is
    // what the cast relies on.
    return ParentSaveList(file, reinterpret_cast<cPackAnim* const*>(sequences.Items()), sequences.Count());
}

int ParentLoadList(FIOFile* file, int w, int h, int length, char const* projectPath)
{
    cVoidArrayPtr& list = cPackAnimParent::ParentList();
    // -1 marks a clip as not yet paired with a record of this chunk; the search for a shared clip
    // relies on it.
    for (int i = 0; i < list.Count(); ++i) {
        ClipAt(i)->mTouched = 0;
        ClipAt(i)->mSaveNumber = -1;
    }
    const cWString project(projectPath ? projectPath : "", cWString::eDefault);
    // Only whole records count: 9000 bytes give 2, and the rest is not read. A length of zero or
    // less gives none.
    const int records = length > 0 ? length / FileParentAnim::kSize : 0;
    unsigned char bytes[FileParentAnim::kSize];
    for (int r = 0; r < records; ++r) {
        // A short read ends the loading, but clips taken from earlier records stay.
        if (OSRead(file, bytes, FileParentAnim::kSize) != FileParentAnim::kSize)
            return 0;
        FileParentAnim record;
        if (!record.Decode(bytes))
            continue;
        // One zero replaces both sides, so width and height come from the same source.
        if (record.mDstWidth == 0 || record.mDstHeight == 0) {
            record.mDstWidth = std::int16_t(w);
            record.mDstHeight = std::int16_t(h);
        }
        if (record.mSrcWidth == 0 || record.mSrcHeight == 0) {
            record.mSrcWidth = std::int16_t(w);
            record.mSrcHeight = std::int16_t(h);
        }
        // Calculated in 64 bits because the difference of two extreme frame numbers overflows an
        // int. Frames 10 to 34 give 25, which also becomes the count when the record has none.
        const std::int64_t range = std::int64_t(record.mLast) - record.mFirst + 1;
        if (record.mCount == 0)
            record.mCount = int(std::min<std::int64_t>(range, INT32_MAX));
        // Tested after the defaults are filled in, so a zero in the file is not rejected as such;
        // a zero project size still is.
        if (range < 1 || range > nLimits::kClipFrames || record.mCount < 1 || record.mCount > nLimits::kClipFrames ||
            record.mSaveNumber < 1 || record.mDstWidth < 1 || record.mDstHeight < 1 || record.mSrcWidth < 1 ||
            record.mSrcHeight < 1 || record.mSrcOrder < 0 || record.mSrcOrder > 2 || record.mDstOrder < 0 ||
            record.mDstOrder > 2)
            continue;

        cWString stored(record.mPath, cWString::eDefault);
        cWString found;
        if (!FindFile(project, stored, found)) {
            std::string message = GetLocalString(2961);
            message += record.mPath;
            message += GetLocalString(2962);
            if (!HDemande(message.c_str(), GetLocalString(1001), GetLocalString(1002)))
                return 0;
            nWorkGauge::ToBack();
            nProjectHooks::BrowseFile(stored);
            nWorkGauge::ToFront();
            // The answer is checked like the first path. If it leads to no file, this one record
            // is dropped and the loading goes on.
            if (!FindFile(project, stored, found))
                continue;
        }
        // The record takes the path where the file was found before it is compared, so a clip
        // already listed from that place is recognised even if the project file names another
        // folder.
        SetPath(record, found);

        cPackAnimParent* shared = nullptr;
        FileParentAnim listed;
        for (int i = 0; i < list.Count() && !shared; ++i) {
            // A clip paired earlier in this chunk is passed over: sharing it again would overwrite
            // its save number and leave the earlier number without a clip.
            if (ClipAt(i)->mSaveNumber != -1)
                continue;
            ClipAt(i)->Fill(listed);
            if (listed.SameClip(record))
                shared = ClipAt(i);
        }
        if (!shared)
            shared = new cPackAnimParent(found, eAlphaMode(record.mAlphaMode), record.mFirst, record.mLast,
                                         record.mSrcWidth, record.mSrcHeight, nField::eFieldOrder(record.mSrcOrder),
                                         record.mDstWidth, record.mDstHeight, nField::eFieldOrder(record.mDstOrder),
                                         record.mCount, false, 0);
        shared->mSaveNumber = record.mSaveNumber;
    }
    return 0;
}

int ParentLoadList(FIOFile* file, cMultiProject* project, int length, char const* projectPath)
{
    int w = 0, h = 0;
    ProjectSize(project, &w, &h);
    return ParentLoadList(file, w, h, length, projectPath);
}

bool FindFile(cWString const& projectPath, cWString stored, cWString& result)
{
    // The stored path wins over a file of the same name beside the project.
    if (Exists(stored)) {
        result = stored;
        return true;
    }
    const int cut = LastSeparator(projectPath);
    const int sep = LastSeparator(stored);
    const cWString name = sep < 0 ? stored : cWString(stored.After(sep));
    // A project path without folder names a file of the working folder.
    cWString path = cut < 0 ? cWString() : cWString(projectPath.Before(cut));
    if (cut >= 0)
        path += L"/";
    path += name;
    // Set even when nothing is there, so after false the result holds the last path tried.
    result = path;
    return Exists(path);
}
