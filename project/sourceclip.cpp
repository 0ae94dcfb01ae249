#include "project/sourceclip.h"

#include "core/array.h"
#include "core/mbstring.h"
#include "core/savebreak.h"
#include "project/cliplist.h"
#include "project/imagecache.h"
#include "project/moviesequence.h"
#include "project/projecthooks.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <new>

namespace {

// Created before main, never destroyed: clips may be released by other objects'
// destructors while the program ends (DeleteList empties it at exit).
cVoidArrayPtr& TheList()
{
    static cVoidArrayPtr* list = new cVoidArrayPtr;
    return *list;
}
[[maybe_unused]] cVoidArrayPtr& sgParentList = TheList();

} // namespace

cVoidArrayPtr& cPackAnimParent::ParentList()
{
    return TheList();
}

cPackAnimParent::cPackAnimParent(MovieSequence* source, eAlphaMode alpha, int first, int last, int srcW, int srcH,
                                 nField::eFieldOrder srcOrder, int dstW, int dstH, nField::eFieldOrder dstOrder,
                                 int count, bool interpolate, int angle)
    : mFileBacked(0), mFirst(first), mLast(last), mSrcOrder(srcOrder), mDstOrder(dstOrder), mAlphaMode(alpha),
      mNeedOpen(0), mSource(source), mSrcWidth(srcW), mSrcHeight(srcH), mDstWidth(dstW), mDstHeight(dstH),
      mAngle(angle)
{
    Init(count, interpolate);
}

cPackAnimParent::cPackAnimParent(cWString const& path, eAlphaMode alpha, int first, int last, int srcW, int srcH,
                                 nField::eFieldOrder srcOrder, int dstW, int dstH, nField::eFieldOrder dstOrder,
                                 int count, bool interpolate, int angle)
    : mPath(path), mFileBacked(1), mFirst(first), mLast(last), mSrcOrder(srcOrder), mDstOrder(dstOrder),
      mAlphaMode(alpha), mNeedOpen(1), mSource(nullptr), mSrcWidth(srcW), mSrcHeight(srcH), mDstWidth(dstW),
      mDstHeight(dstH), mAngle(angle)
{
    Init(count, interpolate);
}

void cPackAnimParent::Init(int count, bool interpolate)
{
    mSrcCount = mLast - mFirst + 1;
    mCount = std::max(count, 0);
    mInterpolate = interpolate && !(mSrcOrder == mDstOrder && mCount == mSrcCount);
    mRotated = mAngle % 180 != 0;
    // At least one entry, so that the first frame's link always names the clip.
    const int n = std::max(mCount, 1);
    mLinks = new cPackAnimParent*[n];
    std::fill_n(mLinks, n, this);
    mIcons = new Icon[n];
    TheList().Append(this);
}

cPackAnimParent::~cPackAnimParent()
{
    rgbablock_free(mReadBlock);
    rgbablock_free(mResultBlock);
    if (mSource && mSource->mClose)
        mSource->mClose(mSource);
    for (int i = 0; i < mCount; ++i)
        RemoveCacheFile(mIcons[i].mRecord);
    TheList().RemoveFirst(this);
    delete[] mLinks;
    delete[] mIcons;
}

void cPackAnimParent::DeleteList()
{
    cVoidArrayPtr& list = TheList();
    while (list.Count() > 0)
        delete static_cast<cPackAnimParent*>(list[list.Count() - 1]);
}

cLoadRefusal cPackAnimParent::Open()
{
    if (!mFileBacked)
        return {};
    nOS::cLockGuard guard(*this);
    cLoadRefusal refusal;
    if (mNeedOpen) {
        // On this thread alone: others may be reading frames meanwhile.
        cAlphaLoadScope const mode(mAlphaMode);
        mSource = nProjectHooks::OpenMovieSource(cMBString(mPath).Chars(), &refusal);
        if (mSource)
            mNeedOpen = 0;
    }
    return mSource ? cLoadRefusal() : refusal ? refusal : RefuseDamaged();
}

int cPackAnimParent::Activate()
{
    cLoadRefusal const refusal = Open();
    if (refusal && !LoadBreakPending())
        WarnLoadRefusal(refusal, cMBString(mPath).Chars());
    return refusal ? 0 : 1;
}

bool cPackAnimParent::ReadsAtOnce() const
{
    nOS::cLockGuard guard(*this);
    return mSource && mSource->mReadsAtOnce;
}

bool ClipsReadAtOnce()
{
    cVoidArrayPtr& list = TheList();
    for (int i = 0; i < list.Count(); ++i)
        if (!static_cast<cPackAnimParent const*>(list[i])->ReadsAtOnce())
            return false;
    return true;
}

cPackAnimParent** ParentAddRef(cPackAnimParent** link)
{
    if (link)
        ++(*link)->mRefCount;
    return link;
}

int ParentRemoveRef(cPackAnimParent** link)
{
    if (!link)
        return 0;
    cPackAnimParent* clip = *link;
    const int left = --clip->mRefCount;
    if (left > 0)
        return left;
    delete clip;
    return 0;
}

int ParentRefCount(cPackAnimParent** link)
{
    if (link)
        return (*link)->mRefCount;
    int sum = 0;
    cVoidArrayPtr& list = TheList();
    for (int i = 0; i < list.Count(); ++i)
        sum += static_cast<cPackAnimParent*>(list[i])->mRefCount;
    return sum;
}

int ParentImageCount(cPackAnimParent** link)
{
    return link ? (*link)->mCount : 0;
}

cPackAnimParent** ParentImage(cPackAnimParent** link, int k)
{
    return link ? link + k : nullptr;
}

int ParentCmp(cPackAnimParent** a, cPackAnimParent** b)
{
    if (!a || !b)
        return -1;
    if (a == b)
        return 1;
    return *a == *b ? 0 : -1;
}

void ParentTouch(cPackAnimParent** link)
{
    if (link)
        ++(*link)->mTouched;
}

void ParentClearTouch()
{
    cVoidArrayPtr& list = TheList();
    for (int i = 0; i < list.Count(); ++i)
        static_cast<cPackAnimParent*>(list[i])->mTouched = 0;
}

cPackAnimParent** ParentFind(int frame, int save)
{
    if (frame < 0 || save < 1)
        return nullptr;
    cVoidArrayPtr& list = TheList();
    for (int i = 0; i < list.Count(); ++i) {
        cPackAnimParent* clip = static_cast<cPackAnimParent*>(list[i]);
        if (clip->mSaveNumber == save)
            return frame < clip->mCount ? clip->GetLink(frame) : nullptr;
    }
    return nullptr;
}

int ParentGetImage(cPackAnimParent** link, RGBABlock* dst)
{
    return link ? (*link)->GetImage((*link)->Frame(link), dst, -1) : 0;
}

int ParentBlendImage(cPackAnimParent** link, RGBABlock* dst, int opacity)
{
    if (!link)
        return 0;
    return (*link)->GetImage((*link)->Frame(link), dst, std::clamp(opacity, 0, 255));
}

RGBABlock* ParentGetIcon(cPackAnimParent** link, RGBABlock* dst)
{
    return cPackAnimParent::GetIcon(link, dst);
}
