/*
 * Keeps reduced copies of composited frames in a store and makes a frame again when its descriptor
 * no longer matches the one recorded with the copy. A frame is made whole by MakeImageLocked, or
 * in small steps by RunRenderer; both draw in the shared mWork, so a job for another frame is
 * dropped before that block is reused. Frames up to mCursor count as up to date without a
 * comparison, mValid caches how many match and mTotal the project's length, both -1 while unknown.
 * mLock guards this state and is taken again by methods called under it, so it must be reentrant.
 */
#include "playback/pprox.h"

#include "core/localstring.h"
#include "core/savebreak.h"
#include "core/wstring.h"
#include "display/displaydata.h"
#include "playback/playbackhooks.h"
#include "playback/pnone.h"
#include "playback/proxyfile.h"
#include "platform/ospixelblock.h"
#include "platform/quitflag.h"
#include "project/himage.h"
#include "project/imagecachecontrol.h"
#include "project/layer.h"
#include "project/layerdisplay.h"
#include "project/layerfind.h"
#include "project/layerrules.h"
#include "project/multiproject.h"
#include "raster/rgbablock.h"
#include "requester/aigauge.h"

#include <algorithm>
#include <cmath>

using nOS::cLockGuard;

namespace {

// The longest the fill thread rests without work: what changed without
// rousing it (the spare page, the cache's files to write) is seen by then.
constexpr double kProxyRest = 1.0;

} // namespace

// Entries are compared pair by pair in order, so the same images stacked differently make a
// different frame.
bool SameFrame(cProxyFrameDescriptor const& a, cProxyFrameDescriptor const& b)
{
    if (a.mEntries.Count() != b.mEntries.Count())
        return false;
    for (int i = 0; i < a.mEntries.Count(); ++i) {
        cProxyFrameEntry const& x = a.mEntries[i];
        cProxyFrameEntry const& y = b.mEntries[i];
        if (!(x.mDataID == y.mDataID) || !(x.mOpacity == y.mOpacity) || x.mSwap != y.mSwap)
            return false;
    }
    return a.mBackground1 == b.mBackground1 && a.mBackground2 == b.mBackground2;
}

// The caller owns the new object; ProxyDelete can free either kind through the base pointer
// because the base destructor is virtual.
cPPreview* AllocProxy(cMultiProject* project, int type)
{
    if (type == 1 || type == 2)
        return new cPProx(project, type);
    return new PNone(project, type);
}

cPProx::cPProx(cMultiProject* project, int type)
    : cPPreview(project), nOS::cThread(cWString(L"VLM:Proxy")), mShowNumbers(nPlaybackHooks::ShowFrameNumbers() != 0),
      mType(type)
{
    // The store is sized once, here, so a ratio set later does not affect this preview. A 1920 by
    // 1080 project with ratio 2 asks for a store of 960 by 540.
    int const ratio = std::max(1, ProxyGetRatio());
    mStore = new IO_ProxyField(project->mWidth / ratio, project->mHeight / ratio,
                               nField::eFieldOrder(project->mFieldOrder), project->mFrameRate, project->mPixelRatio);
}

cPProx::~cPProx()
{
    // The thread has to be gone before the job, the work block and the store are freed, since its
    // steps use all three.
    StopASAP();
    Join();
    cLockGuard guard(mLock);
    DisposeJob();
    if (mWork)
        rgbablock_free(mWork);
    delete mStore;
}

void cPProx::DisposeJob()
{
    delete mJob;
    mJob = nullptr;
}

// The work block has the project's full size, not the reduced one, and is kept for later frames.
// False means it could not be allocated.
bool cPProx::EnsureWork()
{
    if (!mWork)
        mWork = AllocBlock(mProject->mWidth, mProject->mHeight);
    return mWork != nullptr;
}

int cPProx::FrameTotal() const
{
    // The length is asked for once and kept until Change sets mTotal back to -1.
    if (mTotal == -1)
        mTotal = ProjectGetLastImageNum(mProject) + 1;
    return mTotal;
}

void cPProx::Record(int frame, cProxyFrameDescriptor const& d)
{
    if (frame < 0)
        return;
    // Recording frame 4 in empty lists grows both to five entries, of which only the last is
    // marked in mHave; the mark tells a recorded descriptor from a default one.
    if (size_t(frame) >= mDescriptors.size()) {
        mDescriptors.resize(size_t(frame) + 1);
        mHave.resize(size_t(frame) + 1, 0);
    }
    mDescriptors[size_t(frame)] = d;
    mHave[size_t(frame)] = 1;
}

bool cPProx::Stored(int frame, cProxyFrameDescriptor const& current) const
{
    return frame >= 0 && size_t(frame) < mHave.size() && mHave[size_t(frame)] &&
           SameFrame(mDescriptors[size_t(frame)], current);
}

// The range is ignored. The recorded descriptors stay, so frames the change did not touch still
// match and are not rendered again; only the shortcuts (cursor, count, length) and the half-made
// job are thrown away. While changes are locked even those are kept.
void cPProx::Change(int, int)
{
    cLockGuard guard(mLock);
    if (mChangeLock > 0)
        return;
    DisposeJob();
    mCursor = mValid = mTotal = -1;
    nPlaybackHooks::ProxyStatusChange(mProject, 0);
    Rouse();
}

int cPProx::Stat(int frame) const
{
    cLockGuard guard(mLock);
    // A finished on-demand pass leaves the cursor at the total, and here that is checked against
    // the count. With 10 frames, cursor 10 and only 8 valid, both are reset so that the missing
    // frames are looked for again.
    if (mCursor == mTotal && mValid < mCursor - 1)
        mCursor = mValid = -1;
    if (mCursor >= frame)
        return 1;
    if (frame < 0)
        return 0;
    cProxyFrameDescriptor current;
    mProject->FrameDescriptor(frame, current);
    if (!Stored(frame, current))
        return 0;
    // The cursor moves only to the very next frame, since everything up to it must be up to date:
    // from 4 it may go to 5, but finding 7 stored leaves it at 4.
    if (frame == mCursor + 1)
        mCursor = frame;
    return 1;
}

void cPProx::Stat(int& done, int& total) const
{
    cLockGuard guard(mLock);
    total = FrameTotal();
    if (mCursor >= total) {
        done = total;
    } else if (mValid != -1) {
        done = mValid;
    } else {
        // Counting compares every frame's descriptor, so it is done once; afterwards the methods
        // that store a frame raise the count, until Change makes it unknown.
        mValid = 0;
        for (int f = 0; f < total; ++f) {
            cProxyFrameDescriptor current;
            mProject->FrameDescriptor(f, current);
            if (Stored(f, current))
                ++mValid;
        }
        done = mValid;
    }
}

void cPProx::Run()
{
    // Type 2 never starts the thread: its frames are made through Render, MakeImage and the calls
    // that hand out an image.
    if (mType != 2 && !mRunning) {
        if (!IsRunning())
            StartThread();
        // Set before the rousing, so that the woken thread finds the flag on and does not go
        // straight back to rest.
        mRunning = true;
        Rouse();
    }
}

void cPProx::DrawFrameNumber(int frame)
{
    if (mShowNumbers && mWork && mWork->width >= 32 && mWork->height >= 32)
        nPlaybackHooks::DrawFrameNumber(frame, mWork);
}

int cPProx::MakeImage(int frame)
{
    cLockGuard guard(mLock);
    return MakeImageLocked(frame);
}

// Expects mLock to be held. A job already under way for this frame is finished rather than begun
// again.
int cPProx::MakeImageLocked(int frame)
{
    if (mJob && mJob->frame == frame) {
        // Copied because the last step deletes the job, and the descriptor is still needed to see
        // whether the frame was stored.
        cProxyFrameDescriptor const made = mJob->descriptor;
        // Testing mJob first ends the loop with this job; RunRenderer called without one could
        // start on another frame.
        while (mJob && RunRenderer()) {
        }
        // A job dropped on the way stored nothing.
        return Stored(frame, made) ? 1 : kDropped;
    }
    // A job for another frame has its half-made picture in mWork, which is about to be
    // overwritten.
    DisposeJob();
    if (frame < 0)
        return 0;
    cProxyFrameDescriptor current;
    mProject->FrameDescriptor(frame, current);
    if (Stored(frame, current)) {
        if (frame == mCursor + 1)
            mCursor = frame;
        return 0;
    }
    if (!EnsureWork())
        return 0;
    // A composite that a quit cut short is not the frame: it is dropped, and the
    // frame is made again when next asked for.
    if (!DUMakeDisplayImageToBlock(mWork, mProject, frame, 1))
        return kDropped;
    DrawFrameNumber(frame);
    // A frame the store could not keep is not counted as stored: asked for
    // again, it is made again.
    if (!mStore->PutFrame(frame, mWork))
        return kDropped;
    if (frame == mCursor + 1)
        mCursor = frame;
    if (mValid != -1)
        ++mValid;
    Record(frame, current);
    nPlaybackHooks::ProxyStatusChange(mProject, frame);
    return 1;
}

// The block returned belongs to the store, so the caller must not free it.
VideoBlock* cPProx::GetImage(int frame)
{
    if (frame < 0)
        return nullptr;
    cLockGuard guard(mLock);
    if (MakeImageLocked(frame) == kDropped)
        return nullptr;
    return mStore->GetFrame(frame);
}

int cPProx::CopyImage(int frame, cOSPixelBlock* into)
{
    if (frame < 0 || !into)
        return 0;
    // The store's buffer is rewritten by the next store call of any thread: copy it
    // before letting go of the lock.
    cLockGuard guard(mLock);
    // A result of 0 is no reason to stop, as it also means that the stored frame was already up to
    // date.
    if (MakeImageLocked(frame) == kDropped)
        return 0;
    VideoBlock* block = mStore->GetFrame(frame);
    if (!block)
        return 0;
    into->Copy(block);
    return 1;
}

int cPProx::FrameWidth() const
{
    // The cast holds because the constructor makes the store as an IO_ProxyField and nothing
    // replaces it.
    return static_cast<IO_ProxyField*>(mStore)->StoredWidth();
}

int cPProx::FrameHeight() const
{
    return static_cast<IO_ProxyField*>(mStore)->StoredHeight();
}

int cPProx::FramePixelFormat() const
{
    return static_cast<IO_ProxyField*>(mStore)->Mode() == IO_ProxyField::kRGBA ? 0 : 1;
}

void cPProx::PutImage(RGBABlock* image, int frame)
{
    if (frame < 0 || !image)
        return;
    cLockGuard guard(mLock);
    // The job may be for this very frame, and the copy below would overwrite its picture in mWork.
    DisposeJob();
    // The number is drawn on a copy, so the caller's image stays unmarked. The block is cleared
    // first because an image smaller than the project would leave parts of an earlier frame around
    // it.
    if (mShowNumbers && EnsureWork()) {
        mWork->Clear();
        for (int y = 0; y < std::min(image->height, mWork->height); ++y)
            std::copy_n(image->pixels + std::int64_t(y) * image->width, std::min(image->width, mWork->width),
                        mWork->pixels + std::int64_t(y) * mWork->width);
        DrawFrameNumber(frame);
        if (!mStore->PutFrame(frame, mWork))
            return;
    } else if (!mStore->PutFrame(frame, image)) {
        return; // not kept: the frame is made when asked for
    }
    // This must come before Record: once the new descriptor is recorded, Stat would find the frame
    // up to date and it would not be counted.
    if (mValid != -1 && !Stat(frame))
        ++mValid;
    cProxyFrameDescriptor current;
    mProject->FrameDescriptor(frame, current);
    Record(frame, current);
    if (frame == mCursor + 1)
        mCursor = frame;
    nPlaybackHooks::ProxyStatusChange(mProject, frame);
}

// Picks the next frame for the stepwise fill and lists its layers, without drawing anything yet.
// False means that there is nothing to make.
bool cPProx::BuildRenderer()
{
    if (mJob)
        return true;
    int const total = FrameTotal();
    if (mCursor >= total)
        return false;
    // The search starts after the cursor, and Stat moves the cursor along over stored frames that
    // follow it directly. The project's current frame is passed over.
    int frame = mCursor + 1;
    for (; frame < total; ++frame)
        if (frame != mProject->CurrentFrame() && !Stat(frame))
            break;
    if (frame >= total) {
        mCursor = total - 1;
        return false;
    }
    mJob = new cJob;
    mJob->frame = frame;
    mProject->FrameDescriptor(frame, mJob->descriptor);
    // Layers bottom first, so that each step lays one over what is there.
    if (mProject->mDisplayMode == 1) {
        // In display mode 1 all shown layers are blended, from last to first. A hidden layer is
        // left out unless it is the current one. In other modes only the current layer is drawn.
        for (cLayer* l = PUGetLastLayer(mProject); l; l = PUGetPrevLayer(mProject, l)) {
            if ((l->mFlags & kLayerHidden) && l != mProject->mCurrentLayer)
                continue;
            int image = 0;
            bool swap = false;
            if (PUIsImageDisplayed(mProject, l, frame, &image, &swap))
                mJob->layers.emplace_back(l, l->mID);
        }
    } else if (cLayer* l = mProject->mCurrentLayer) {
        int image = 0;
        bool swap = false;
        if (PUIsImageDisplayed(mProject, l, frame, &image, &swap))
            mJob->layers.emplace_back(l, l->mID);
    }
    return true;
}

// Does one step per call, so the lock is released between steps when the fill thread calls it.
// Step -1 clears the block, 0 to n-1 lay the layers, n does the background and n+1 stores the
// frame: two layers take five calls, after the one that set up the job. A new job is started only
// while mRunning is set.
bool cPProx::RunRenderer()
{
    cLockGuard guard(mLock);
    if (!mJob)
        return mRunning ? BuildRenderer() : false;
    int const n = int(mJob->layers.size());
    int const step = mJob->step;
    if (step == -1) {
        if (!EnsureWork()) {
            DisposeJob();
            return false;
        }
        mWork->Clear();
    } else if (step < n) {
        // The project may lose a layer between two steps, so the pointer is only compared with the
        // living ones until a match is found. A layer no longer there is left out and the job goes
        // on.
        auto const [layer, id] = mJob->layers[size_t(step)];
        // Only a layer still in the project, with the same identity, is read.
        for (cLayer* l = PUGetFirstLayer(mProject); l; l = PUGetNextLayer(mProject, l))
            if (l == layer && l->mID == id) {
                cLoadBreakMark const mark;
                int const read = mProject->mDisplayMode == 1
                                     ? PUBlendProjectLayerImage(mProject, l, mJob->frame, mWork, l->mDensity / 255.0)
                                     : PUCopyProjectLayerImage(mProject, l, mJob->frame, mWork);
                // A read that a quit cut short leaves the layer half laid: the frame
                // is dropped, to be made again whole.
                if (!read && !mark.Whole()) {
                    DisposeJob();
                    return true;
                }
                break;
            }
    } else if (step == n) {
        BlockBackgroundProject(mWork, 0, 0, mWork->width, mWork->height, mProject);
    } else {
        int const frame = mJob->frame;
        // A frame the store could not keep is dropped with its job.
        if (!mStore->PutFrame(frame, mWork)) {
            DisposeJob();
            return true;
        }
        if (mValid != -1)
            ++mValid;
        // The descriptor taken when the job began is recorded, not a fresh one, as it describes
        // what was drawn. The cursor is left to the next search.
        Record(frame, mJob->descriptor);
        DisposeJob();
        nPlaybackHooks::ProxyStatusChange(mProject, frame);
        return true;
    }
    ++mJob->step;
    return true;
}

void* cPProx::ThreadEntry()
{
    Priority(eLowPriority);
    while (!NeedStopASAP()) {
        // Read before looking for work, so that Rest can tell a rousing that came during the
        // search from an older one.
        unsigned const rousings = Rousings();
        // A quit builds nothing more: the program is leaving. Without work it
        // rests until the user is idle again (Run) or the project changes.
        if (!mRunning || !HImage.spare || QuitPending() ||
            (!RunRenderer() && (mBusy || !PrepareCacheFile())))
            Rest(rousings, kProxyRest);
    }
    return nullptr;
}

// Expects mLock to be held. Makes at most one frame and returns true when there was work, so that
// the caller can come back for the next.
bool cPProx::BuildNextImage()
{
    if (mJob) {
        while (mJob && RunRenderer()) {
        }
        return true;
    }
    int const total = FrameTotal();
    // A dropped frame counts as work done: the cursor stays before it.
    for (int f = mCursor + 1; f < total; ++f)
        if (MakeImageLocked(f))
            return true;
    // One past the last frame marks a completed pass; Stat checks this value against the count.
    mCursor = total;
    return false;
}

// One idle step: 0 when a frame was worked on and more may follow, 1 when nothing is left or this
// type is not filled by request.
int cPProx::Render()
{
    if (mType != 2)
        return 1;
    cLockGuard guard(mLock);
    mBusy = true;
    bool const r = BuildNextImage();
    mBusy = false;
    return r ? 0 : 1;
}

int cPProx::Render(int first, int last)
{
    if (mType != 2)
        return 1;
    first = std::max(first, 0);
    if (last < 0)
        return 1;
    int missing = 0;
    for (int f = first; f <= last; ++f)
        if (!Stat(f))
            ++missing;
    mBusy = true;
    mGaugeSize = -1;
    // Six missing frames open a gauge of size 5; five or fewer are made without one.
    if (missing > 5) {
        mGaugeSize = missing - 1;
        char const* title = GetLocalString(30530);
        cAIGauge gauge(cWString(title ? title : "", cWString::eUTF8), true);
        gauge.Size(missing - 1);
        int made = 0;
        for (int f = first; f <= last; ++f) {
            if (MakeImage(f) != 1)
                continue;
            // Only frames really made advance the gauge, and it is asked at every second one. When
            // Trace returns true the fill ends early; the frames made so far stay stored.
            if (made % 2 == 0 && gauge.Trace(made)) {
                mBusy = false;
                return 0;
            }
            ++made;
        }
    } else {
        for (int f = first; f <= last; ++f)
            MakeImage(f);
    }
    mBusy = false;
    return 1;
}
