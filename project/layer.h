// One layer of a project: a still image shown over a range of frames, or an
// animation with one image per frame of its range, with its display settings.
// Its pixels live in a packed sequence; frame f of the range is position 0 of a
// still layer and position f - start of an animation.
#pragma once

#include "core/auid.h"
#include "core/vllist.h"
#include "project/layerrules.h"

#include <cstdint>

class cMultiProject;
class cPackAnim;
struct RGBABlock;

class cLayer {
public:
    enum { kNameSize = 128 };

    // A still layer of w x h holding one empty image.
    cLayer(cMultiProject* project, int w, int h);
    // Type 1: still; type 2: an animation of one empty image at frame 0; any
    // other type: no sequence.
    cLayer(cMultiProject* project, int w, int h, int type);
    // Same settings, a new identifier, the sequence cloned (pixels shared).
    cLayer(cLayer const& other);
    // Copies size to type and clones the sequences; keeps identifier, name,
    // project and list links.
    cLayer& operator=(cLayer const& other);
    ~cLayer();

    std::int64_t SizeOf() const;
    // Locked (kLayerLocked): no edit changes its images or its timing.
    bool Locked() const { return (mFlags & kLayerLocked) != 0; }
    // Neither locked nor of a read-only type (LayerTypeReadOnly): what the panel
    // and the commands edit.
    bool Usable() const { return !Locked() && !LayerTypeReadOnly(mType); }
    cPackAnim* Anim() const { return mAnim; }
    bool Contains(int frame) const { return frame >= mStart && frame <= mStop; }
    // The frames the layer covers, start ... stop.
    int Start() const { return mStart; }
    int Stop() const { return mStop; }
    // The one way the range changes: false, the range as it was, for a frame
    // past the numbers a project holds (FramesWithinLimit) or stop before start
    // - 1 (start - 1: a layer without images).
    [[nodiscard]] bool SetRange(long long start, long long stop);
    // The range moved by delta frames, its length kept; false as SetRange.
    bool Shift(long long delta) { return SetRange(mStart + delta, mStop + delta); }

    // Reads of frame f into a block of the layer's size: outside the range the
    // block is cleared (1); inside, the image's read result.
    int Edit(RGBABlock* block, int f);
    int DisplayRead(RGBABlock* block, int f);
    int DisplayBlend(RGBABlock* block, int f, int density);
    // Hands image f over by rectangles (cPackAnim::VisitImage); -1 when it must be read whole.
    int DisplayVisit(int f, void (*visit)(void*, int, int, int, int, std::uint32_t const*, int), void* data);
    // The sequence frame f is read from (null for a type without one) and its position in it.
    cPackAnim const* DisplaySequence(int f, int* pos) const { return Sequence(f, pos); }
    // Stores a block into frame f (only the tiles marked in dirty; flags as for
    // cPackAnim::PutImage); 1 outside the range.
    int Compress(RGBABlock const* block, int f, unsigned char* dirty, int flags = 0);
    // The icon of image f into the block: 1, or 0 outside the range (cleared) or
    // when none could be had (a clip frame whose source cannot be read).
    int GetIcon(int f, RGBABlock* block);
    cAuid DataID(int f) const;
    cAuid ImageID(int f) const;

    int PasteToAnim(int f, cPackAnim* seq, int pos);
    int PasteFromAnim(int f, cPackAnim* seq, int pos);
    int SwapFromAnim(int f, cPackAnim* seq, int pos);

    // One image more (an empty one, or a copy of image f) or less at f; the range
    // ends a frame later or earlier. 0, nothing changed, for a type without
    // images or a range SetRange refuses.
    int AddImage(int f);
    int RemoveImage(int f);
    int DuplicateImage(int f);

    // A still layer becomes an animation of its image at every frame of its range.
    int ConvertToAnim();
    // Adopts seq as the animation; the range becomes start .. start + count - 1
    // (from the layer's start when none is given). False, nothing changed and seq
    // still the caller's, for a range SetRange refuses.
    bool ConvertToAnim(cPackAnim* seq, long long start);
    bool ConvertToAnim(cPackAnim* seq) { return ConvertToAnim(seq, mStart); }
    int ConvertToImage();

    VLListEntry mLinks = {nullptr, nullptr}; // in the project's layer list
    cMultiProject* mProject;
    int mID;
    char mName[kNameSize];
    int mWidth;
    int mHeight;
    int mDensity = 255;
    int mFlags = 0;
    int mMode = 0;
    int mAfter = 0;
    int mBefore = 0;
    int mWord10 = 0;
    int mWord12a = 0;
    int mWord12b = 0;
    double mReal = 0.5;
    unsigned char mCollapsed = 0;
    unsigned char mThumbnail = 0;
    unsigned char mSelected = 0;
    int mWord15 = 0;
    int mType;
    cPackAnim* mStill = nullptr;
    cPackAnim* mAnim = nullptr;

private:
    int mStart = 0;
    int mStop = 0;

    // The sequence of the layer's type and the position of frame f in it; null
    // for a type without sequence.
    cPackAnim* Sequence(int f, int* pos) const;
    void Read(RGBABlock* block, int f, int* result);
};

// The layer that a list entry belongs to.
inline cLayer* LayerOf(VLListEntry* entry)
{
    return entry ? reinterpret_cast<cLayer*>(entry) : nullptr;
}
