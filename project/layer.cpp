/*
 * Maps project frames to images of the packed sequence that a layer owns, and keeps the sequence
 * and the frame range in step. Reads and writes find their image through Sequence, which picks
 * mStill or mAnim by mType, so type and pointers must change together. Edits that change the
 * number of images ask SetRange first and touch the sequence only when it agrees. The conversions
 * build or adopt the new sequence before they switch the type.
 */
#include "project/layer.h"

#include "core/uniqueid.h"
#include "core/wstring.h"
#include "project/framelimit.h"
#include "project/packanim.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cstring>

namespace {

cPackAnim* NewSequence(int w, int h, int images)
{
    cPackAnim* seq = AnimInitAnimEx("", w, h);
    for (int i = 0; i < images; ++i)
        (void)seq->PutNewImage(nullptr, seq->Count() - 1, 0); // an empty image: nothing stored
    return seq;
}

} // namespace

cLayer::cLayer(cMultiProject* project, int w, int h) : cLayer(project, w, h, kLayerStill) {}

// The range starts as 0..0, which matches the single empty image made here. Other types keep both
// pointers null.
cLayer::cLayer(cMultiProject* project, int w, int h, int type)
    : mProject(project), mID(GetUniqueID()), mWidth(w), mHeight(h), mType(type)
{
    mName[0] = 0;
    if (type == kLayerStill)
        mStill = NewSequence(w, h, 1);
    else if (type == kLayerAnimation)
        mAnim = NewSequence(w, h, 1);
}

// The list links are not copied, so the copy starts outside the project's layer list.
cLayer::cLayer(cLayer const& other)
    : mProject(other.mProject), mID(GetUniqueID()), mWidth(other.mWidth),
      mHeight(other.mHeight), mDensity(other.mDensity), mFlags(other.mFlags),
      mMode(other.mMode), mAfter(other.mAfter), mBefore(other.mBefore), mWord10(other.mWord10),
      mWord12a(other.mWord12a), mWord12b(other.mWord12b), mReal(other.mReal),
      mCollapsed(other.mCollapsed), mThumbnail(other.mThumbnail), mSelected(other.mSelected),
      mWord15(other.mWord15), mType(other.mType), mStart(other.mStart), mStop(other.mStop)
{
    std::memcpy(mName, other.mName, kNameSize);
    mName[kNameSize - 1] = 0;
    if (mType == kLayerStill && other.mStill)
        mStill = other.mStill->Clone();
    else if (mType == kLayerAnimation && other.mAnim)
        mAnim = other.mAnim->Clone();
}

cLayer& cLayer::operator=(cLayer const& other)
{
    // Without this test a self-assignment would delete the very sequences it is about to clone.
    if (this == &other)
        return *this;
    delete mStill;
    delete mAnim;
    mStill = mAnim = nullptr;
    mWidth = other.mWidth;
    mHeight = other.mHeight;
    mDensity = other.mDensity;
    mFlags = other.mFlags;
    mMode = other.mMode;
    mAfter = other.mAfter;
    mBefore = other.mBefore;
    mWord10 = other.mWord10;
    // Copied without SetRange, because the other layer's range is private and has already been
    // through these rules.
    mStart = other.mStart;
    mStop = other.mStop;
    mWord12a = other.mWord12a;
    mWord12b = other.mWord12b;
    mReal = other.mReal;
    mCollapsed = other.mCollapsed;
    mThumbnail = other.mThumbnail;
    mSelected = other.mSelected;
    mWord15 = other.mWord15;
    mType = other.mType;
    if (other.mStill)
        mStill = other.mStill->Clone();
    if (other.mAnim)
        mAnim = other.mAnim->Clone();
    return *this;
}

cLayer::~cLayer()
{
    delete mStill;
    delete mAnim;
}

// Takes long long so that sums past the int range arrive intact and are refused before the
// narrowing. Start 5 with stop 4 is accepted as an empty range, and the limit is then checked for
// 5..5.
bool cLayer::SetRange(long long start, long long stop)
{
    // Stop just before start: a layer that lost its last image.
    if (stop < start - 1 || !FramesWithinLimit(start, std::max(start, stop)))
        return false;
    mStart = int(start);
    mStop = int(stop);
    return true;
}

std::int64_t cLayer::SizeOf() const
{
    if (mAnim)
        return mAnim->StatImage(-1);
    if (mStill)
        return mStill->StatImage(-1);
    return 0;
}

// With mStart 10, frame 13 is position 3 of an animation but position 0 of a still. The range is
// not checked here, and pos is left alone when null is returned.
cPackAnim* cLayer::Sequence(int f, int* pos) const
{
    if (mType == kLayerStill && mStill) {
        *pos = 0;
        return mStill;
    }
    if (mType == kLayerAnimation && mAnim) {
        *pos = f - mStart;
        return mAnim;
    }
    return nullptr;
}

// A layer with an empty range contains no frame, so each read of it ends in this first case.
void cLayer::Read(RGBABlock* block, int f, int* result)
{
    if (!Contains(f)) {
        block->Clear();
        *result = 1;
        return;
    }
    int pos = 0;
    if (cPackAnim* seq = Sequence(f, &pos)) {
        *result = seq->GetImage(block, pos);
        return;
    }
    // A kLayerXSheet layer leaves the block as it was, so with result 0 the caller cannot count on
    // cleared pixels.
    if (mType != kLayerXSheet)
        block->Clear();
    *result = 0;
}

int cLayer::Edit(RGBABlock* block, int f)
{
    int result = 0;
    Read(block, f, &result);
    return result;
}

int cLayer::DisplayRead(RGBABlock* block, int f)
{
    int result = 0;
    Read(block, f, &result);
    return result;
}

// Unlike Read, this does not test the range, and it leaves the block untouched when there is no
// sequence.
int cLayer::DisplayBlend(RGBABlock* block, int f, int density)
{
    int pos = 0;
    cPackAnim* seq = Sequence(f, &pos);
    return seq ? seq->BlendImage(block, pos, density) : 0;
}

int cLayer::DisplayVisit(int f, void (*visit)(void*, int, int, int, int, std::uint32_t const*, int), void* data)
{
    int pos = 0;
    cPackAnim* seq = Contains(f) ? Sequence(f, &pos) : nullptr;
    return seq ? seq->VisitImage(pos, visit, data) : -1;
}

// Outside the range the pixels are dropped and 1 is returned. On a still, each frame of the range
// writes the same image, so an edit at one frame shows at all of them.
int cLayer::Compress(RGBABlock const* block, int f, unsigned char* dirty, int flags)
{
    if (!Contains(f))
        return 1;
    int pos = 0;
    cPackAnim* seq = Sequence(f, &pos);
    return seq ? seq->PutImageChange(block, pos, flags, dirty) : 0;
}

int cLayer::GetIcon(int f, RGBABlock* block)
{
    if (!Contains(f)) {
        block->Clear();
        return 0;
    }
    int pos = 0;
    cPackAnim* seq = Sequence(f, &pos);
    // Here the block keeps its content, while outside the range it is cleared; both return 0.
    if (!seq)
        return 0;
    return seq->GetIcon(pos, block) ? 1 : 0;
}

cAuid cLayer::DataID(int f) const
{
    int pos = 0;
    cPackAnim* seq = Contains(f) ? Sequence(f, &pos) : nullptr;
    return seq ? seq->GetImageDataAuid(pos) : cAuid();
}

cAuid cLayer::ImageID(int f) const
{
    int pos = 0;
    cPackAnim* seq = Contains(f) ? Sequence(f, &pos) : nullptr;
    return seq ? seq->GetImageAuid(pos) : cAuid();
}

int cLayer::PasteToAnim(int f, cPackAnim* seq, int pos)
{
    int own = 0;
    cPackAnim* mine = Sequence(f, &own);
    return mine ? cPackAnim::PasteImage(mine, own, seq, pos) : 0;
}

int cLayer::PasteFromAnim(int f, cPackAnim* seq, int pos)
{
    // A still sequence shows its first image: the new one goes in front.
    if (mType == kLayerStill && mStill)
        return cPackAnim::PasteImage(seq, pos, mStill, 0);
    if (mType == kLayerAnimation && mAnim)
        return cPackAnim::PasteImage(seq, pos, mAnim, f - mStart);
    return 0;
}

int cLayer::SwapFromAnim(int f, cPackAnim* seq, int pos)
{
    int own = 0;
    cPackAnim* mine = Sequence(f, &own);
    return mine ? cPackAnim::SwapImage(seq, pos, mine, own) : 0;
}

int cLayer::AddImage(int f)
{
    bool const anim = mType == kLayerAnimation && mAnim;
    // The range is extended first, so a refusal leaves the sequence as it was. The cast keeps
    // mStop + 1 from overflowing an int. A still only gets the longer range, as its one image
    // serves every frame.
    if ((!anim && mType != kLayerStill) || !SetRange(mStart, (long long)mStop + 1))
        return 0;
    if (anim)
        (void)mAnim->PutNewImage(nullptr, f - mStart, 0); // an empty image: nothing stored
    return 1;
}

int cLayer::RemoveImage(int f)
{
    bool const anim = mType == kLayerAnimation && mAnim;
    // Removing the only frame of 5..5 leaves 5..4, a layer without images; one more removal asks
    // for 5..3 and is refused.
    if ((!anim && mType != kLayerStill) || !SetRange(mStart, (long long)mStop - 1))
        return 0;
    if (anim)
        mAnim->RemoveImage(f - mStart);
    return 1;
}

int cLayer::DuplicateImage(int f)
{
    bool const anim = mType == kLayerAnimation && mAnim;
    if ((!anim && mType != kLayerStill) || !SetRange(mStart, (long long)mStop + 1))
        return 0;
    if (anim)
        cPackAnim::PasteImage(mAnim, f - mStart, mAnim, f - mStart + 1);
    return 1;
}

int cLayer::ConvertToAnim()
{
    if (mType == kLayerAnimation)
        return 1;
    if (mType != kLayerStill || !mStill)
        return 0;
    cPackAnim* anim = AnimInitAnimEx("", mWidth, mHeight);
    // A range of 10..14 gives five images, so the range itself need not change. The long long
    // counter lets the loop end even when mStop is the largest int.
    for (long long f = mStart; f <= mStop; ++f)
        cPackAnim::PasteImage(mStill, 0, anim, anim->Count());
    delete mStill;
    mStill = nullptr;
    mAnim = anim;
    mType = kLayerAnimation;
    return 1;
}

bool cLayer::ConvertToAnim(cPackAnim* seq, long long start)
{
    // Four images from start 10 give 10..13, and an empty sequence gives the allowed 10..9. This
    // comes before the deletes, so on false the layer keeps its old sequence.
    if (!seq || !SetRange(start, start + seq->Count() - 1))
        return false;
    delete mStill;
    // The layer may be given its own animation again, for example at a new start; it must then
    // survive.
    if (mAnim != seq)
        delete mAnim;
    mStill = nullptr;
    mAnim = seq;
    mType = kLayerAnimation;
    return true;
}

int cLayer::ConvertToImage()
{
    if (mType == kLayerStill)
        return 1;
    if (mType != kLayerAnimation || !mAnim)
        return 0;
    cPackAnim* still = AnimInitAnimEx("", mWidth, mHeight);
    // Only the first image is kept, and the rest go with the animation. The range stays, so that
    // image now covers all its frames.
    cPackAnim::PasteImage(mAnim, 0, still, 0);
    delete mAnim;
    mAnim = nullptr;
    mStill = still;
    mType = kLayerStill;
    return 1;
}
