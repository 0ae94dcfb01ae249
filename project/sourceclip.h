// cPackAnimParent: a source clip, a piece of footage (movie file, numbered image
// sequence or an open frame sequence) that animation layers show without copying
// its pixels. A packed sequence image may hold a link instead of pixels: the address
// of one entry of the clip's link array, which names the clip (its value) and the
// frame (its place). Clips are reference counted by the sequences and all listed in
// one global list. The clip's own lock (its base) guards reading frames.
//
// Lock order: the packed-sequence lock, then a clip's lock, then the image cache's.
#pragma once

#include "core/loadrefusal.h"
#include "core/processlock.h"
#include "project/moviesequence.h"
#include "core/wstring.h"
#include "formats/alphamode.h"
#include "raster/field.h"

class cVoidArrayPtr;
struct CacheFile;
struct FIOFile;
struct FileParentAnim;
struct MovieSequence;
struct RGBABlock;

class cPackAnimParent : public nOS::cProcessLock {
public:
    static constexpr int kIconSize = 96;

    // A clip over an open sequence, which it then owns.
    cPackAnimParent(MovieSequence* source, eAlphaMode alpha, int first, int last, int srcW, int srcH,
                    nField::eFieldOrder srcOrder, int dstW, int dstH, nField::eFieldOrder dstOrder, int count,
                    bool interpolate, int angle);
    // A file-backed clip: the source is opened from the path on first use.
    cPackAnimParent(cWString const& path, eAlphaMode alpha, int first, int last, int srcW, int srcH,
                    nField::eFieldOrder srcOrder, int dstW, int dstH, nField::eFieldOrder dstOrder, int count,
                    bool interpolate, int angle);
    virtual ~cPackAnimParent();
    cPackAnimParent(cPackAnimParent const&) = delete;
    cPackAnimParent& operator=(cPackAnimParent const&) = delete;

    // Every clip, in order of creation.
    static cVoidArrayPtr& ParentList();
    // Deletes every clip and empties the list (at exit).
    static void DeleteList();
    // The link of frame n (n from 0 to the clip frame count - 1).
    cPackAnimParent** GetLink(int n) { return mLinks + n; }
    // The frame a link of this clip names.
    int Frame(cPackAnimParent** link) const { return int(link - mLinks); }
    // Whether the clip's source is open and reads at once (its reads take no lock
    // of the sequences: a numbered still sequence).
    bool ReadsAtOnce() const;
    // Opens a file-backed source when it is not open yet, saying nothing: why it
    // is not open.
    cLoadRefusal Open();
    // The same, saying why once (the file named). 1 when the source is open.
    int Activate();
    // The record of the clip in the project file.
    void Fill(FileParentAnim& record) const;

    // Frames (under the clip's lock). GetImage draws clip frame n into dst: copied for
    // a negative opacity, blended at that opacity (0 ... 255) otherwise. 1, or 0 when
    // the source cannot be opened or read, a block cannot be had or a pending quit
    // (the load break) stopped the draw, which leaves dst partly drawn.
    int GetImage(int n, RGBABlock* dst, int opacity);
    int GetImageInterpolate(int n, RGBABlock* dst, int opacity);
    // Why the clip's first source frame cannot be read (damaged, cut or too large
    // to hold), saying nothing; none when it reads, into the clip's read block,
    // where the first draw takes it from. A load checks it before the clip
    // reaches anything of the user's, and says the refusal.
    cLoadRefusal FirstFrameRefusal();
    // Whether it reads, saying why not once (the file named; nothing after a quit).
    bool FirstFrameReads();
    // Box average of the source over source time x1 ... x2, and the cross-fade around
    // x, in the result block at field position pos; the result block or null (also
    // when the load break ended the average, which is then not kept).
    RGBABlock* Interpolate(int key, double x1, double x2, nField::eFieldPosition pos);
    RGBABlock* Fade(int key, double x, nField::eFieldPosition pos);
    // Makes the icon of the link's frame when missing; with dst, draws it into dst and
    // answers dst; null without dst or on failure.
    static RGBABlock* GetIcon(cPackAnimParent** link, RGBABlock* dst);
    // Makes the icon of frame n from an image of the source, once.
    void BuildIcon(int n, RGBABlock const* image);

    cWString mPath;          // empty for a clip over an open sequence
    int mFileBacked;
    int mFirst, mLast;       // source frames used
    nField::eFieldOrder mSrcOrder, mDstOrder;
    int mReserved[2] = {0, 0};
    eAlphaMode mAlphaMode;
    int mNeedOpen;
    MovieSequence* mSource;  // owned; null until opened
    int mRefCount = 0;
    int mSrcWidth, mSrcHeight, mDstWidth, mDstHeight;
    int mSrcCount;           // last - first + 1
    int mCount;              // clip frames
    RGBABlock* mReadBlock = nullptr;
    int mReadIndex = -1;
    RGBABlock* mResultBlock = nullptr;
    int mResultIndex = -1;
    nField::eFieldPosition mResultPos = nField::kFrame;
    cPackAnimParent** mLinks = nullptr; // mCount entries (at least one), each this clip
    struct Icon {
        int mSize = 0;
        CacheFile* mRecord = nullptr;
    };
    Icon* mIcons = nullptr;  // mCount entries
    int mIconWidth = kIconSize, mIconHeight = kIconSize;
    int mTouched = 0;
    int mSaveNumber = 0;
    bool mInterpolate;
    int mAngle;
    bool mRotated;
    bool mFade = false;

private:
    void Init(int count, bool interpolate);
    // Reads source frame k into the read block, saying nothing.
    cFrameRead ReadSource(int k);
    // Whether source frame k, read from its field position pos, is clip frame n
    // drawn into dst as it is (same size, placed at the corner, not turned, copied),
    // from a source whose frames read at once on several threads, and not the frame
    // in the read block: then it is read straight into dst, without the clip's lock.
    bool ReadsInPlace(int k, nField::eFieldPosition pos, RGBABlock const* dst, int opacity) const;
    // Reads it so (clip frame n), saying why it cannot be read; 1 or 0.
    [[nodiscard]] int ReadInPlace(int n, int k, RGBABlock* dst);
    // The same for a frame shown, saying why it cannot be read; whether it was.
    bool ShowSource(int k);
    void Margins(RGBABlock* dst, int x0, int y0);
    // Places a source image into dst under the load break: false when it stopped the pass.
    bool Draw(RGBABlock const* src, nField::eFieldPosition srcPos, RGBABlock* dst, nField::eFieldPosition dstPos,
              int x0, int y0, int opacity);
    int Placement(int* x0, int* y0) const;
    // The source frame that clip frame n shows in a pass (0, or 1 for the second target
    // field), with the source field position to read.
    int SourceFrame(int n, int pass, nField::eFieldPosition* pos) const;
};

// Whether the frames of every clip may be read on several threads at once: each
// clip's source is open and reads at once (a numbered still sequence), none
// reads forward (a movie, which would seek back and forth).
bool ClipsReadAtOnce();

// Links: null stands for no clip wherever a link is asked.
cPackAnimParent** ParentAddRef(cPackAnimParent** link);
// One reference less; at 0 the clip is deleted. The remaining count.
int ParentRemoveRef(cPackAnimParent** link);
// The clip's reference count; for null the sum over all clips.
int ParentRefCount(cPackAnimParent** link);
int ParentImageCount(cPackAnimParent** link);
// The link k frames further on in the same clip.
cPackAnimParent** ParentImage(cPackAnimParent** link, int k);
// 1 for the same link, 0 for two frames of one clip, -1 for different clips or a null link.
int ParentCmp(cPackAnimParent** a, cPackAnimParent** b);
void ParentTouch(cPackAnimParent** link);
void ParentClearTouch();
// The link of frame in the clip of save number save; null when there is none.
cPackAnimParent** ParentFind(int frame, int save);

// The frame a link names, copied, blended (opacity 0 ... 256) or as an icon.
int ParentGetImage(cPackAnimParent** link, RGBABlock* dst);
int ParentBlendImage(cPackAnimParent** link, RGBABlock* dst, int opacity);
RGBABlock* ParentGetIcon(cPackAnimParent** link, RGBABlock* dst);
