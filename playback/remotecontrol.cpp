/*
 * Plays, scrubs and steps through a project's frames and keeps sound and the attached remote
 * interfaces in step. In buffered playback a render thread fills buffers from the free list and
 * queues them as ready; ticks of the play requester show them on time and hand them back. In scrub
 * playback there is no thread: each tick computes the frame from the clock and moves the project
 * to it. The two lists, the seek request and the awaiting flag are shared under the thread lock,
 * and other changes reach the thread through Rouse. The thread has to be joined before the buffers
 * are deleted.
 */
#include "playback/remotecontrol.h"

#include "core/limits.h"

#include "core/clock.h"
#include "core/localstring.h"
#include "core/warn.h"
#include "core/processlock.h"
#include "core/wstring.h"
#include "display/displaydata.h"
#include "platform/eventloop.h"
#include "platform/ospixelblock.h"
#include "platform/platformhooks.h"
#include "platform/soundsequence.h"
#include "playback/playbackhooks.h"
#include "playback/proxy.h"
#include "playback/remotemainui.h"
#include "playback/remoteparts.h"
#include "playback/remoteui.h"
#include "project/displaydevices.h"
#include "project/layer.h"
#include "project/layerdisplay.h"
#include "project/multiproject.h"
#include "project/playcommand.h"
#include "project/projectchange.h"
#include "project/projectdisplay.h"
#include "project/projecthooks.h"
#include "raster/pivideo.h"
#include "raster/rgbablock.h"
#include "requester/aiclosereq.h"
#include "requester/ailockreq.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/contact.h"
#include "requester/keyboardstring.h"
#include "requester/reqgrab.h"
#include "requester/reqpos.h"
#include "requester/waitmove.h"
#include "requester/workgauge.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

using nOS::cLockGuard;

// Seconds Resync waits for the render thread before it composites the frame itself.
double cRemoteControl::sResyncBound = 1.0;

namespace {

bool sgPlayAudio = true;
bool sgPlayLoop = true;
double sgFlipDuration = 1.0;
// Read when playback starts, so a change takes effect with the next Start.
bool sgForceScrubb = false;

// Limits how far the render thread can run ahead: with three frames waiting it finds no free
// buffer and rests.
constexpr int kBuffers = 3;
// The longest the render thread rests: a change nobody told it of is seen by then.
constexpr double kRenderRest = 1.0;

double Now()
{
    return nOS::CurrentTime();
}

// A press on a requester's fold, maximize, resize or drag gadget.
bool OnSystemGadget(double x, double y)
{
    HReq* req = nullptr;
    int id = 0;
    // Rounded down and not toward zero, so that -0.5 tests pixel -1 and not pixel 0.
    if (!AITestContactReq(int(std::floor(x)), int(std::floor(y)), &req, &id) || !req)
        return false;
    return id == -6 || id == -5 || id == -4 || id == -2;
}

} // namespace

cRemoteControl::cRemoteControl(cMultiProject* project)
    : nOS::cThread(cWString(L"VLM:Remote")), mProject(project), mRate(project ? project->mFrameRate : 25.0),
      mAudio(sgPlayAudio), mLoop(sgPlayLoop)
{
    // Finiteness is tested first because clamp would let NaN through. The limits are those of
    // SetFPS.
    mRate = std::clamp(std::isfinite(mRate) ? mRate : 25.0, 0.5, 200.0);
    LoadPrefs();
}

cRemoteControl::~cRemoteControl()
{
    if (mPlayReq) {
        HReq* req = mPlayReq;
        // Cleared before the close, so that an ask-close message arriving meanwhile finds no
        // requester and does not stop playback again.
        mPlayReq = nullptr;
        AICloseReq(req);
    }
    // The thread writes into the buffers, so it has to be gone before they are freed.
    StopASAP();
    Join();
    DeleteBuffers();
}

void cRemoteControl::AddUI(cRemoteUI* ui)
{
    if (ui && mUIs.Position(ui) < 0)
        mUIs.Append(ui);
}

// May delete this object, so the caller must not use it afterwards once AutoDelete has been
// called.
void cRemoteControl::RemoveUI(cRemoteUI* ui)
{
    SavePrefs();
    mUIs.RemoveFirst(ui);
    if (mAutoDelete && mUIs.Count() == 0)
        delete this;
}

// Cuts the link to the project and leaves the object to its interfaces: the last one removed
// deletes it, or this call does when there is none. From then on mProject is null, which is why
// the methods test it.
void cRemoteControl::AutoDelete()
{
    mAutoDelete = true;
    mProject = nullptr;
    if (mUIs.Count() == 0)
        delete this;
}

// ---- queries

double cRemoteControl::DefaultFPS() const
{
    double const r = mProject ? mProject->mFrameRate : 0.0;
    return std::isfinite(r) && r > 0.0 ? r : 25.0;
}

int cRemoteControl::CurrentField() const
{
    return mProject ? mProject->mCurrentField : 0;
}

int cRemoteControl::StartFrame() const
{
    return mProject ? mProject->FirstFrame() : 0;
}

// Positions count fields while a field is current, two to a frame; otherwise they count frames.
// Dividing a position by this gives its frame.
int cRemoteControl::Factor() const
{
    return CurrentField() ? 2 : 1;
}

int cRemoteControl::CurrentPosition() const
{
    if (!mProject)
        return 0;
    int const f = mProject->CurrentFrame();
    // Frame 7 is position 14 in its first field and 15 in its second; without fields it is
    // position 7.
    return CurrentField() ? f * 2 + (CurrentField() == 2 ? 1 : 0) : f;
}

namespace {

// The layer panel's image selection when it spans two images or more: one
// selected image (a click on the time line) plays the whole range.
bool SelectedRange(int* first, int* last)
{
    return nProjectHooks::LPGetImageSelection(2, first, last) && *first != *last;
}

} // namespace

// The range comes from the image selection, else from the project when its display mode is 1, else
// from the current layer, else it is 0. LastPosition has to choose in the same order, or the two
// ends would belong to different ranges. With fields, frames 3 to 7 give positions 6 to 15.
int cRemoteControl::FirstPosition() const
{
    if (!mProject)
        return 0;
    int first = 0, last = 0, frame = 0;
    if (SelectedRange(&first, &last))
        frame = first;
    else if (mProject->mDisplayMode == 1)
        frame = PUFirstImage(mProject);
    else if (mProject->mCurrentLayer)
        frame = std::max(0, mProject->mCurrentLayer->Start());
    return CurrentField() ? frame * 2 : frame;
}

int cRemoteControl::LastPosition() const
{
    if (!mProject)
        return 0;
    int first = 0, last = 0, frame = 0;
    if (SelectedRange(&first, &last))
        frame = last;
    else if (mProject->mDisplayMode == 1)
        frame = PULastImage(mProject);
    else if (mProject->mCurrentLayer)
        frame = std::max(0, mProject->mCurrentLayer->Stop());
    return CurrentField() ? frame * 2 + 1 : frame;
}

// Playback obeys a mark when it is switched on, while MarkInFrame and MarkOutFrame report it as
// soon as it is placed. A mark can therefore be shown without limiting what is played.
int cRemoteControl::StartPlayFrame() const
{
    return mMarkInOn ? mMarkIn.load() : FirstPosition() / Factor();
}

int cRemoteControl::EndPlayFrame() const
{
    return mMarkOutOn ? mMarkOut.load() : LastPosition() / Factor();
}

double cRemoteControl::FlipDuration()
{
    return sgFlipDuration;
}

// ---- observers

void cRemoteControl::Tell(void (cRemoteUI::*what)())
{
    for (int i = 0; i < mUIs.Count(); ++i)
        (mUIs[i]->*what)();
}

void cRemoteControl::TellMove(int position)
{
    for (int i = 0; i < mUIs.Count(); ++i)
        mUIs[i]->ScrubbMove(position);
    if (mProject && mProject == cMultiProject::Current())
        nPlaybackHooks::ShowFrame(position / Factor());
}

void cRemoteControl::ImageChange()
{
    // During scrubbing the interfaces follow ScrubbMove and ScrubbRelease instead.
    if (mScrubbing)
        return;
    Tell(&cRemoteUI::RefreshPosition);
    // Marks not placed show the ends of the playable range, which frames added
    // or removed move.
    int const in = MarkInFrame(), out = MarkOutFrame();
    // Compared with what was last told, so that a mere change of frame does not refresh the marks.
    if (in != mToldMarkIn || out != mToldMarkOut) {
        mToldMarkIn = in;
        mToldMarkOut = out;
        Tell(&cRemoteUI::RefreshMark);
    }
}

void cRemoteControl::AllChanged()
{
    if (mScrubbing)
        return;
    Tell(&cRemoteUI::RefreshFPS);
    Tell(&cRemoteUI::RefreshPosition);
    Tell(&cRemoteUI::RefreshLoop);
    Tell(&cRemoteUI::RefreshAudio);
    Tell(&cRemoteUI::RefreshMark);
    Tell(&cRemoteUI::RefreshField);
}

// ---- settings

void cRemoteControl::SetFPS(double fps)
{
    if (!(fps >= 0.5))
        mRate = 0.5; // also NaN
    else
        mRate = std::min(fps, 200.0);
    Tell(&cRemoteUI::RefreshFPS);
}

void cRemoteControl::ResetFPS()
{
    SetFPS(DefaultFPS());
}

void cRemoteControl::Loop(bool on)
{
    // The shared value is set before SavePrefs, which writes the shared values and not this
    // object's own.
    sgPlayLoop = on;
    SavePrefs();
    mLoop = on;
    // The render thread may be resting at the end of the range; roused, it sees the new setting
    // and can go round again.
    Rouse();
    Tell(&cRemoteUI::RefreshLoop);
}

void cRemoteControl::PlayAudio(bool on)
{
    sgPlayAudio = on;
    SavePrefs();
    mAudio = on;
    if (mPlaying && HasSound()) {
        if (on)
            mProject->mSound->BeginPlay();
        else
            mProject->mSound->EndPlay();
        // Zero means no sound is running: the next AudioPlay then starts it at the frame being
        // shown.
        mAudioStart = 0.0;
    }
    Tell(&cRemoteUI::RefreshAudio);
}

int cRemoteControl::MarkInFrame() const
{
    return mMarkInPlaced ? mMarkIn.load() : FirstPosition() / Factor();
}

int cRemoteControl::MarkOutFrame() const
{
    return mMarkOutPlaced ? mMarkOut.load() : LastPosition() / Factor();
}

// A mark lies on a frame number a project may have, however far it was typed.
void cRemoteControl::PlaceMarkIn(int frame)
{
    mMarkIn = std::clamp(frame, -nLimits::kFrameNumber, nLimits::kFrameNumber);
    mMarkInPlaced = true;
}

void cRemoteControl::PlaceMarkOut(int frame)
{
    mMarkOut = std::clamp(frame, -nLimits::kFrameNumber, nLimits::kFrameNumber);
    mMarkOutPlaced = true;
}

void cRemoteControl::ToggleMarkIn(bool on)
{
    // Switching a mark on fixes it at the place where it was shown; from then on it no longer
    // follows the ends of the range.
    if (on && !mMarkInPlaced)
        PlaceMarkIn(MarkInFrame()); // where it is shown
    mMarkInOn = on;
    Tell(&cRemoteUI::RefreshMark);
}

void cRemoteControl::ToggleMarkOut(bool on)
{
    if (on && !mMarkOutPlaced)
        PlaceMarkOut(MarkOutFrame());
    mMarkOutOn = on;
    Tell(&cRemoteUI::RefreshMark);
}

void cRemoteControl::MarkIn(int frame)
{
    Activate();
    // The typed mark gives way to the other: 50 with a mark-out at 40 becomes 40. The Grab methods
    // do the opposite and push the other mark along.
    PlaceMarkIn(std::min(frame, MarkOutFrame()));
    Tell(&cRemoteUI::RefreshMark);
}

void cRemoteControl::MarkOut(int frame)
{
    Activate();
    PlaceMarkOut(std::max(frame, MarkInFrame()));
    Tell(&cRemoteUI::RefreshMark);
}

void cRemoteControl::GrabMarkIn()
{
    Activate();
    PlaceMarkIn(mPlaying ? mCurrentFrame : (mProject ? mProject->CurrentFrame() : 0));
    // Grabbing at frame 50 with the mark-out at 40 moves the mark-out to 50, so the marks do not
    // cross.
    if (MarkOutFrame() < mMarkIn)
        PlaceMarkOut(mMarkIn);
    Tell(&cRemoteUI::RefreshMark);
}

void cRemoteControl::GrabMarkOut()
{
    Activate();
    PlaceMarkOut(mPlaying ? mCurrentFrame : (mProject ? mProject->CurrentFrame() : 0));
    if (MarkInFrame() > mMarkOut)
        PlaceMarkIn(mMarkOut);
    Tell(&cRemoteUI::RefreshMark);
}

void cRemoteControl::FlipDuration(double seconds)
{
    sgFlipDuration = std::isfinite(seconds) ? seconds : 1.0;
    SavePrefs();
}

void cRemoteControl::ForceScrubbPlay(bool on)
{
    sgForceScrubb = on;
}

// ---- preferences

void cRemoteControl::LoadPrefs()
{
    sgPlayAudio = RemoteLoadNumber("Audio", sgPlayAudio ? 1.0 : 0.0) != 0;
    sgPlayLoop = RemoteLoadNumber("Loop", sgPlayLoop ? 1.0 : 0.0) != 0;
    sgFlipDuration = RemoteLoadNumber("FlipDuration", sgFlipDuration);
    if (RemoteLoadNumber("Open", 0.0) != 0) {
        cMultiProject* project = cMultiProject::Current();
        // The window opens on the current project's remote, which need not be the object being
        // constructed.
        cRemoteMainUI::Open(project ? project->mRemote : nullptr);
    }
}

void cRemoteControl::SavePrefs()
{
    RemoteSaveText("Audio", sgPlayAudio ? "1" : "0");
    RemoteSaveText("Loop", sgPlayLoop ? "1" : "0");
    char text[64];
    // to_chars writes no terminator, so one byte is held back for it. It also ignores the locale,
    // which keeps the decimal point the same everywhere.
    auto r = std::to_chars(text, text + sizeof text - 1, sgFlipDuration, std::chars_format::fixed, 6);
    *r.ptr = 0;
    RemoteSaveText("FlipDuration", text);
    RemoteSaveText("Open", cRemoteMainUI::IsOpen() ? "1" : "0");
}

// ---- helpers

void cRemoteControl::Activate()
{
    if (mProject && mProject != cMultiProject::Current())
        mProject->Activate();
}

bool cRemoteControl::HasSound() const
{
    return mProject && mProject->mSound;
}

void cRemoteControl::SoundBegin()
{
    // Without a sound device the project plays silently: the sound button
    // goes out, and the first time the user is told why.
    if (HasSound() && !mProject->mSound->BeginPlay() && mAudio) {
        static bool told = false;
        PlayAudio(false);
        if (!told) {
            told = true;
            HWarn(GetLocalString(30695));
        }
    }
    mAudioStart = 0.0;
}

void cRemoteControl::SoundEnd()
{
    if (HasSound())
        mProject->mSound->EndPlay();
    mAudioStart = 0.0;
}

void cRemoteControl::DisplayCommand(int sub, cOSPixelBlock* block)
{
    cPlayDisplayCmd cmd;
    cmd.sub = sub;
    if (block) {
        cmd.width = block->width;
        cmd.height = block->height;
        cmd.block = block;
    }
    if (mProject)
        MultiProject_MultiDisplayCMD(mProject, kDisplayCmdPlay, &cmd);
}

// ---- buffers

cRemoteControl::cBuffer* cRemoteControl::GetReadyBuffer()
{
    // Takes the oldest buffer, and the queue is in the order of rendering. The buffer is then in
    // neither list, so the caller has to give it back with PutFree.
    cLockGuard guard(ThreadLock());
    if (mReady.Count() == 0)
        return nullptr;
    cBuffer* b = mReady[0];
    mReady.Remove(0);
    return b;
}

cRemoteControl::cBuffer* cRemoteControl::GetFreeBuffer()
{
    cLockGuard guard(ThreadLock());
    if (mFree.Count() == 0)
        return nullptr;
    cBuffer* b = mFree[0];
    mFree.Remove(0);
    return b;
}

void cRemoteControl::PutFree(cBuffer* buffer)
{
    {
        cLockGuard guard(ThreadLock());
        mFree.Append(buffer);
    }
    // Roused after the lock is released, since the thread needs that lock to take the buffer.
    Rouse();
}

void cRemoteControl::PutReady(cBuffer* buffer)
{
    bool tell = false;
    {
        cLockGuard guard(ThreadLock());
        mReady.Append(buffer);
        // AskNextTick sets the flag under this same lock when it finds the queue empty. Testing
        // and clearing it together with the append means that the waiting side gets one tick and
        // does not miss the frame.
        tell = mAwaitingBuffer;
        mAwaitingBuffer = false;
    }
    if (tell)
        PostTick();
}

void cRemoteControl::FlushReadyBuffers()
{
    {
        cLockGuard guard(ThreadLock());
        // GetReadyBuffer takes the lock again, and ThreadEntry already holds it when it calls
        // here, so the lock has to be one its owner can re-enter.
        while (cBuffer* b = GetReadyBuffer())
            mFree.Append(b);
    }
    Rouse();
}


// Frees what is in the two lists, so the render thread must have ended and a buffer taken out for
// showing must have been put back.
void cRemoteControl::DeleteBuffers()
{
    cLockGuard guard(ThreadLock());
    for (cArrayPtr<cBuffer>* list : {&mFree, &mReady}) {
        for (int i = 0; i < list->Count(); ++i) {
            delete (*list)[i]->block;
            delete (*list)[i];
        }
        list->Remove(0, list->Count());
    }
    if (mBlock) {
        rgbablock_free(mBlock);
        mBlock = nullptr;
    }
}

void cRemoteControl::ShowBuffer(cBuffer* buffer)
{
    DisplayCommand(kPlayShow, buffer->block);
}

// ---- render thread

void cRemoteControl::RenderFrame(cBuffer* buffer, int frame)
{
    if (frame < 0 || mComposite) {
        if (!mBlock) {
            PutFree(buffer);
            return;
        }
        DUMakeDisplayImageToBlock(mBlock, mProject, frame, 1);
        // The video block borrows the pixels of mBlock, and both field pointers start at the same
        // place as the frame.
        VideoBlock v{};
        v.width = mBlock->width;
        v.height = mBlock->height;
        v.bytesPerPixel = 4;
        v.rowBytes = intptr_t(mBlock->width) * 4;
        v.frame = reinterpret_cast<uint8_t*>(mBlock->pixels);
        v.field1 = v.field2 = v.frame;
        v.dominance = mProject->mFieldOrder;
        v.aspect = mProject->mPixelRatio;
        DevDisplay_BltVideoBlock(&v);
        buffer->block->Copy(mBlock);
        buffer->frame = frame;
        PutReady(buffer);
        return;
    }
    cPPreview* preview = mProject->mProxy;
    if (preview && preview->CopyImage(frame, buffer->block)) {
        buffer->frame = frame;
        PutReady(buffer);
    } else {
        // A frame the preview cannot supply is passed over: the buffer goes back and the thread
        // moves on to the next frame.
        PutFree(buffer);
    }
}

void* cRemoteControl::ThreadEntry()
{
    int frame = mFirstFrame;
    // The pause frame made since playback paused, -1 while none.
    int madePause = -1;
    Priority(eHighPriority);
    while (!NeedStopASAP()) {
        // Taken before the state is read and handed to Rest, so that a rousing between the checks
        // and the rest is noticed.
        unsigned const rousings = Rousings();
        bool rest = false;
        {
            cLockGuard guard(ThreadLock());
            // A seek comes before a pause. Frames already queued belong to the old place and are
            // dropped, and madePause is reset so that a paused playback makes its frame anew.
            if (mSeek) {
                frame = mSeekFrame;
                mSeek = false;
                madePause = -1;
                FlushReadyBuffers();
            } else if (mPaused) {
                // Nothing changes the pause frame once made.
                rest = madePause == mPauseFrame;
                if (!rest) {
                    frame = mPauseFrame;
                    FlushReadyBuffers();
                }
            } else {
                madePause = -1;
            }
        }
        // Also null when each buffer is waiting to be shown; PutFree then rouses the thread.
        cBuffer* buffer = rest ? nullptr : GetFreeBuffer();
        if (!buffer) {
            Rest(rousings, kRenderRest);
            continue;
        }
        RenderFrame(buffer, frame);
        if (NeedStopASAP())
            break;
        if (mPaused) {
            // If the pause came during rendering, this is another frame than mPauseFrame. The next
            // pass sees the difference, flushes the queue and makes the right one.
            madePause = frame;
            continue;
        }
        // Read for each frame, so that a mark moved or switched during playback takes effect at
        // once.
        int const end = mMarkOutOn ? mMarkOut.load() : mLastFrame.load();
        if (++frame <= end)
            continue;
        if (mLoop) {
            frame = mMarkInOn ? mMarkIn.load() : mFirstFrame.load();
        } else {
            // Without looping the thread stays at the end frame and makes it again after each
            // rest, until looping, a seek or the stop changes that.
            frame = end;
            Rest(rousings, kRenderRest);
        }
    }
    return nullptr;
}

// ---- transport

bool cRemoteControl::Start()
{
    if (!mProject || mPlaying)
        return false;
    int const start = StartPlayFrame();
    int const end = EndPlayFrame();
    mScrubbStart = start;
    mScrubbEnd = end;
    mScrubbTime = mNextFrameTime = Now();
    mScrubbPlay = sgForceScrubb;
    if (start == end)
        return false;
    // These are the ends without the marks; the thread reads the marks itself while it runs.
    mFirstFrame = FirstPosition() / Factor();
    mLastFrame = LastPosition() / Factor();
    Tell(&cRemoteUI::Play);
    mCurrentFrame = start;
    mPlaying = true;
    DisplayCommand(kPlayStart, nullptr);
    Tell(&cRemoteUI::ScrubbDown);
    if (!mScrubbPlay) {
        cPPreview* preview = mProject->mProxy;
        // The first image shows whether the preview can supply frames, and in which size and pixel
        // format. Without it the thread composites each frame at the project's size.
        VideoBlock* v = preview ? preview->GetImage(0) : nullptr;
        int w = mProject->mWidth, h = mProject->mHeight;
        cOSPixelBlock::ePixelType type = cOSPixelBlock::kRGBA;
        if (v) {
            mComposite = false;
            w = int(v->width);
            h = int(v->height);
            type = v->pixelFormat == 1 ? cOSPixelBlock::kScreenBuffer : cOSPixelBlock::kRGBA;
            preview->Render(start, end);
        } else {
            mComposite = true;
            mBlock = AllocBlock(mProject->mWidth, mProject->mHeight);
        }
        for (int i = 0; i < kBuffers; ++i) {
            auto* b = new cBuffer;
            b->block = cOSPixelBlock::New(w, h, type);
            // A buffer that cannot be had is left out, and playback goes on with fewer.
            if (!b->block) {
                delete b;
                continue;
            }
            PutFree(b);
        }
        DevDisplay_InitOutput();
        mSeek = false;
        StartThread();
        // Zero makes the first frame shown start the clock, so the time the thread needs for it
        // does not count as delay.
        mNextFrameTime = 0.0;
    }
    SoundBegin();
    return true;
}

void cRemoteControl::Play()
{
    if (!mProject)
        return;
    Activate();
    // Pressing play again continues a paused playback and stops a running one.
    if (mPlaying) {
        if (mPaused)
            UnPause();
        else
            Stop();
        return;
    }
    if (!Start())
        return;
    HReq* req = AIOpenReq(2, 2, 0, 0, 0x1000e, nullptr, PlayReqFonc);
    // The requester delivers the ticks; without it nothing would advance the frames or end the
    // playback.
    if (!req) {
        Stop();
        SoundEnd();
        return;
    }
    mPlayReq = req;
    // Off the screen: it only holds the input while the project plays (kept
    // reachable, its frame would show beside the menu bar's first title).
    AIMoveReq(req, -10, -10, 1);
    // PlayReqFonc finds this object through the user data and ignores messages until it is set.
    AIPutUserData(req, this);
    AISetGrabTicks(req, 3);
    AILockReq(req);
    // PlayFonc or StopAll may have closed the requester already, in which case they cleared the
    // pointer.
    if (mPlayReq) {
        HReq* open = mPlayReq;
        mPlayReq = nullptr;
        AICloseReq(open);
    }
}

void cRemoteControl::Pause()
{
    if (!mPlaying || mPaused)
        return;
    Activate();
    // Set before mPaused, because the render thread reads it as soon as it sees the pause.
    mPauseFrame = mCurrentFrame;
    mPaused = true;
    FlushReadyBuffers();
    Rouse();
    SoundEnd();
    Tell(&cRemoteUI::Pause);
}

void cRemoteControl::UnPause()
{
    if (!mPaused)
        return;
    Activate();
    FlushReadyBuffers();
    SoundBegin();
    // Done while mPaused is still set, so that the held frame is the one sought. The clock is set
    // anew from it, and the time spent paused does not count.
    Resync(mPauseFrame);
    mAudioStart = 0.0;
    mNextFrameTime = 0.0;
    mPaused = false;
    Rouse();
    Tell(&cRemoteUI::Play);
}

void cRemoteControl::Stop()
{
    if (!mPlaying)
        return;
    // Worked out first, because UnPause and the lines after it change the state it depends on.
    int const position = (mPaused ? mPauseFrame.load() : mCurrentFrame) * Factor();
    Activate();
    UnPause();
    // Cleared before ScrubbRelease, which would otherwise take its playing branch and leave the
    // project at its old frame.
    mPlaying = false;
    DisplayCommand(kPlayEnd, nullptr);
    if (!mScrubbPlay) {
        StopASAP();
        Join();
        DevDisplay_CloseOutput();
    }
    Tell(&cRemoteUI::Stop);
    DeleteBuffers();
    ScrubbRelease(position);
}

void cRemoteControl::StopAll()
{
    if (!mPlayReq)
        return;
    Stop();
    SoundEnd();
    HReq* req = mPlayReq;
    // Play tests this pointer after its lock returns, so clearing it keeps the requester from
    // being closed twice.
    mPlayReq = nullptr;
    AICloseReq(req);
}

void cRemoteControl::Ticks()
{
    TickStep();
    AskNextTick();
}

// Sets when the play requester ticks next. An infinite due time means that something else has to
// cause the tick: input, or the render thread delivering a frame.
void cRemoteControl::AskNextTick()
{
    if (!mPlayReq)
        return;
    // Stopped: the next tick closes the play requester.
    double const now = Now();
    double due = now;
    if (mPlaying && mScrubbPlay) {
        // When another frame than the one shown is due, read as TickStep
        // reads it: at once when one is now; paused, none until input; else
        // when the clock gives the next one (at the range's end, its first
        // frame's of the next turn).
        int turns = 0;
        int const shown = mPaused ? mPauseFrame.load() : ScrubbInRange(ScrubbClockFrame(now), &turns);
        if (shown != mCurrentFrame)
            due = now;
        else if (mPaused)
            due = std::numeric_limits<double>::infinity();
        else
            due = mScrubbTime + (turns * ScrubbLength() + mCurrentFrame - mScrubbStart + 1 - 1e-5) / mRate;
    } else if (mPlaying) {
        bool ready = false;
        {
            cLockGuard guard(ThreadLock());
            ready = mReady.Count() > 0;
            // Set under the lock that guards the queue, so PutReady cannot slip a frame in between
            // the test and the flag.
            mAwaitingBuffer = !ready;
        }
        // Without a ready frame the render thread's tick (PutReady) comes first.
        due = !ready ? std::numeric_limits<double>::infinity() : mPaused || mNextFrameTime == 0.0 ? Now()
                                                                                                : mNextFrameTime;
    }
    AISetTickDue(mPlayReq, due);
}

// Advances playback by at most one shown frame, unless it is far behind and seeks. Paused, it
// still runs, so that a frame sought by a key gets shown, but it leaves before the test for the
// end.
void cRemoteControl::TickStep()
{
    double const now = Now();
    int const f = Factor();
    bool const late = mPaused || !(mNextFrameTime > now);
    if (late) {
        if (mScrubbPlay) {
            // Paused, the frame held (Pause, a step) stays until playback goes on.
            int frame = mPaused ? mPauseFrame.load() : ScrubbClockFrame(now);
            if (frame == mCurrentFrame)
                return;
            // When every frame is to be shown, playback goes one frame on, however far the clock
            // has run.
            if (!mPaused && nPlaybackHooks::PlayAllFrames() && frame > mCurrentFrame)
                frame = mCurrentFrame + 1;
            // Past the end the range starts again once the end frame's time is
            // over: the clock moves on by the turns that went by.
            int turns = 0;
            frame = ScrubbInRange(frame, &turns);
            // With a looped range of 0 to 9, clock frame 23 is two turns and frame 3; the clock's
            // start moves on by 20 frames so that the next reading gives 3 as well.
            mScrubbTime += turns * ScrubbLength() / mRate;
            if (frame != mCurrentFrame) {
                ScrubbMove(frame * f);
                mCurrentFrame = frame;
            }
        } else {
            // Without a ready frame the render thread's tick brings the next step.
            if (cBuffer* buffer = GetReadyBuffer()) {
                // A frame finished just before the pause or the seek; showing it would replace the
                // held one.
                if (mPaused && buffer->frame != mPauseFrame) {
                    PutFree(buffer);
                    return;
                }
                ShowBuffer(buffer);
                // The same or an earlier frame means a loop or a seek, so the sound has to start
                // again there. Going forward, AudioPlay lets running sound continue.
                if (mCurrentFrame >= buffer->frame)
                    AudioResync(buffer->frame * f, false);
                else
                    AudioPlay(buffer->frame * f);
                mCurrentFrame = buffer->frame;
                // Given back before the Stop below, because DeleteBuffers frees what is in the
                // lists.
                PutFree(buffer);
                if (mPaused || mNextFrameTime == 0.0)
                    mNextFrameTime = now;
                TellMove((mPaused ? mPauseFrame.load() : mCurrentFrame) * f);
                if (!mPaused && !mLoop && EndPlayFrame() <= mCurrentFrame) {
                    Stop();
                    return;
                }
                if (nPlaybackHooks::PlayAllFrames()) {
                    mNextFrameTime += 1.0 / mRate;
                } else if (now > mNextFrameTime + 2.0 / mRate) {
                    // Being 0.13 s late at 25 a second means trunc(3.25) = 3 frames are skipped at
                    // once.
                    int const n = int(std::trunc((now - mNextFrameTime) * mRate));
                    double const next = mNextFrameTime + n / mRate;
                    Resync(mCurrentFrame + n);
                    // Resync restarts the clock, so the planned time is put back afterwards.
                    // Otherwise each skip would shift the whole schedule by the time spent
                    // waiting.
                    mNextFrameTime = next;
                } else {
                    mNextFrameTime += 1.0 / mRate;
                }
            }
        }
        if (mPaused)
            return;
    }
    if (mLoop)
        return;
    if (EndPlayFrame() <= mCurrentFrame)
        Stop();
}

// At least 1, even if the end lies before the start, because ScrubbInRange divides by it.
int cRemoteControl::ScrubbLength() const
{
    return std::max(mScrubbEnd - mScrubbStart + 1, 1);
}

int cRemoteControl::ScrubbClockFrame(double time) const
{
    // The small addition lets a product such as 2.9999999 count as frame 3.
    return int(std::trunc((time - mScrubbTime) * mRate + 1e-5)) + mScrubbStart;
}

int cRemoteControl::ScrubbInRange(int frame, int* turns) const
{
    *turns = 0;
    // Without looping, or paused, a frame past the end is held at the end and no turns are
    // counted.
    if (frame > mScrubbEnd && mLoop && !mPaused) {
        *turns = (frame - mScrubbStart) / ScrubbLength();
        frame -= *turns * ScrubbLength();
    }
    return std::min(std::max(frame, mScrubbStart), mScrubbEnd);
}

// Moves playback to a frame. Scrub playback just shifts its clock; buffered playback looks for the
// frame in the queue, asks the thread for it if needed, and waits until it can be shown. It runs
// on the interface's side and blocks it for up to sResyncBound seconds.
void cRemoteControl::Resync(int frame)
{
    double const now = Now();
    if (mScrubbPlay) {
        // To be at frame 50 of a range starting at 0, at 25 a second, the clock's start is put 2 s
        // back.
        mScrubbTime = now - (frame - mScrubbStart) / mRate;
        mNextFrameTime = now;
        // Paused, the clock moves nothing: the frame sought is the one held.
        if (mPaused)
            mPauseFrame = std::min(std::max(frame, mScrubbStart), mScrubbEnd);
        return;
    }
    int const start = StartPlayFrame(), end = EndPlayFrame();
    if (frame > end)
        frame = mLoop ? start : end;
    if (frame < start)
        frame = start;
    // Set even when not paused. While paused, TickStep shows no frame but this one.
    mPauseFrame = frame;
    {
        cLockGuard guard(ThreadLock());
        // Frames ahead of the wanted one are dropped. If it is in the queue already, no seek is
        // needed and the thread keeps its place.
        while (mReady.Count() > 0 && mReady[0]->frame != frame) {
            mFree.Append(mReady[0]);
            mReady.Remove(0);
        }
        if (mReady.Count() == 0) {
            mSeekFrame = frame;
            mSeek = true;
        }
    }
    Rouse();
    // Wait for the thread to deliver the frame, but not for ever: a preview that
    // cannot make it must not hang the interface.
    double const limit = now + sResyncBound;
    for (;;) {
        bool ready = false;
        {
            cLockGuard guard(ThreadLock());
            if (mReady.Count() > 0) {
                if (mReady[0]->frame == frame)
                    ready = true;
                else {
                    // Frames the thread finished before it saw the seek.
                    mFree.Append(mReady[0]);
                    mReady.Remove(0);
                }
            }
        }
        if (ready) {
            // The clock starts again at the frame shown.
            mNextFrameTime = 0.0;
            // When TickStep itself called Resync, this nests one level. The zero above makes the
            // frame count as on time, so the inner step does not skip again.
            Ticks();
            return;
        }
        if (Now() >= limit || !IsRunning())
            break;
        nOS::SleepMilliSeconds(10);
    }
    // The thread did not deliver in time or has ended, so the frame is composited here.
    ShowComposite(frame);
    mCurrentFrame = frame;
    TellMove(frame * Factor());
}

void cRemoteControl::AudioResync(int position, bool scrubbing)
{
    if (!mAudio || !HasSound())
        return;
    if (scrubbing && mProject->mSoundPlayMode == 0)
        return;
    mAudioStart = 0.0;
    double const rate = DefaultFPS();
    // Position 50 is 1 s with fields at 25 frames a second, and 2 s without. The project's rate is
    // used and not the playing rate, since sound lies on the project's time.
    double const start = (CurrentField() ? 0.5 : 1.0) * position / rate;
    cAISoundSequence* sound = mProject->mSound;
    // At another speed one second of sound is played with its factor: 0.5 for a project of 25
    // played at 50. AudioPlay asks for the next piece when a second has gone by.
    if (mRate != rate)
        sound->PlayFX(start, start + 1.0, rate / mRate);
    else if (scrubbing)
        sound->Play(start, start + nPlaybackHooks::SoundPlayLength());
    else
        sound->Play(start, EndPlayFrame() / rate);
    mAudioStart = Now();
}

void cRemoteControl::AudioPlay(int position)
{
    if (!mAudio || mPaused || !HasSound())
        return;
    if (mAudioStart == 0.0)
        AudioResync(position, false);
    else if (mRate != DefaultFPS() && Now() - mAudioStart > 1.0)
        AudioResync(position, false);
}

// ---- scrubbing

void cRemoteControl::ShowComposite(int frame)
{
    if (!mProject || !mProject->mWork)
        return;
    DUMakeDisplayImageToBlock(mProject->mWork, mProject, frame, 1);
    mProject->RefreshArea(0, 0, mProject->mWidth, mProject->mHeight, 1);
}

// Begins a scrub, which ScrubbRelease has to end: until then mScrubbing silences ImageChange and
// AllChanged. During playback it does not begin one and at most turns the sound back on for a
// paused project.
void cRemoteControl::ScrubbDown()
{
    if (!mProject)
        return;
    Activate();
    if (mPlaying) {
        if (mPaused)
            SoundBegin();
        return;
    }
    SoundBegin();
    Stop();
    mScrubbing = true;
    Tell(&cRemoteUI::ScrubbDown);
    if (mProject != cMultiProject::Current())
        MultiProject_Change(mProject->mID);
    AudioResync(CurrentPosition(), true);
}

void cRemoteControl::ScrubbMove(int position)
{
    if (!mProject)
        return;
    Activate();
    TellMove(position);
    bool const fields = CurrentField() != 0;
    // The render thread supplies the picture here, so the project's current frame is left alone.
    if (mPlaying && !mScrubbPlay) {
        Resync(fields ? position / 2 : position);
        AudioResync(position, true);
        return;
    }
    AudioResync(position, true);
    int frame = fields ? position / 2 : position;
    // Position 15 is frame 7 and odd, hence field 2; position 14 is the same frame with field 1.
    int field = fields ? (position % 2 != 0 ? 2 : 1) : 0;
    int const first = FirstPosition() / Factor(), last = LastPosition() / Factor();
    if (frame < first) {
        frame = first;
        if (fields)
            field = 1;
    } else if (frame > last) {
        frame = last;
        if (fields)
            field = 2;
    }
    // Paired with the unlock at the end, so no return may be added in between.
    cPushMouse::LockChange();
    bool const fieldChanged = field != mProject->mCurrentField;
    if (fieldChanged)
        MultiProject_SetCurrentField(mProject, field);
    cLayer* layer = mProject->mCurrentLayer;
    // The current layer has no image at this frame, so the composite is shown and the layer keeps
    // its current image.
    if (layer && (frame < layer->Start() || frame > layer->Stop())) {
        ShowComposite(frame);
        nPlaybackHooks::ShowScrubbPosition(frame, field);
    } else if (mProject == cMultiProject::Current()) {
        if (fieldChanged || frame != mProject->CurrentFrame())
            nProjectHooks::LPChangeCurrentLayer(layer, frame, 0);
    } else if (fieldChanged) {
        mProject->RefreshArea(0, 0, mProject->mWidth, mProject->mHeight, 1);
        nPlaybackHooks::ShowScrubbPosition(frame, field);
    }
    cPushMouse::UnlockChange();
}

// Ends a scrub by making the position current. Unlike ScrubbMove it holds the frame within the
// current layer and not within the playable range.
void cRemoteControl::ScrubbRelease(int position)
{
    if (!mProject)
        return;
    bool const fields = CurrentField() != 0;
    int frame = fields ? position / 2 : position;
    if (mPlaying) {
        if (mPaused)
            SoundEnd();
        else
            AudioResync(position, false);
        return;
    }
    SoundEnd();
    int field = fields ? (position % 2 != 0 ? 2 : 1) : 0;
    if (cLayer* layer = mProject->mCurrentLayer) {
        if (frame < layer->Start()) {
            frame = layer->Start();
            if (field)
                field = 1;
        } else if (frame > layer->Stop()) {
            frame = layer->Stop();
            if (field)
                field = 2;
        }
    }
    if (field != mProject->mCurrentField)
        MultiProject_SetCurrentField(mProject, field);
    if (frame != mProject->CurrentFrame() && mProject == cMultiProject::Current()) {
        nProjectHooks::LPChangeCurrentLayer(mProject->mCurrentLayer, frame, 0);
    } else {
        mProject->RefreshDisplay();
        nPlaybackHooks::ShowScrubbPosition(frame, field);
    }
    // Read back from the project, since the position asked for may have been moved into the layer.
    int const now = CurrentPosition();
    for (int i = 0; i < mUIs.Count(); ++i)
        mUIs[i]->ScrubbRelease(now);
    // Cleared last, so that changes reported while the frame is being set are still ignored.
    mScrubbing = false;
}

// ---- stepping

void cRemoteControl::First()
{
    Activate();
    if (!mPlaying) {
        ScrubbDown();
        ScrubbRelease(FirstPosition());
        return;
    }
    {
        // While playing, the frame is only requested; the thread drops its queue and continues
        // from there.
        cLockGuard guard(ThreadLock());
        mSeekFrame = StartPlayFrame();
        mSeek = true;
    }
    Rouse();
}

void cRemoteControl::Last()
{
    Activate();
    Stop();
    if (!mPlaying) {
        ScrubbDown();
        ScrubbRelease(LastPosition());
        return;
    }
    {
        cLockGuard guard(ThreadLock());
        mSeekFrame = EndPlayFrame();
        mSeek = true;
    }
    Rouse();
}

void cRemoteControl::PrevImage()
{
    Activate();
    Stop();
    ScrubbDown();
    // One field back when fields are shown: position 14, frame 7 field 1, becomes 13, frame 6
    // field 2. ScrubbRelease stops it at the layer's start.
    ScrubbRelease(CurrentPosition() - 1);
}

void cRemoteControl::NextImage()
{
    Activate();
    Stop();
    ScrubbDown();
    ScrubbRelease(CurrentPosition() + 1);
}

void cRemoteControl::PrevKey()
{
    Activate();
    Stop();
    nPlaybackHooks::PrevKey();
}

void cRemoteControl::NextKey()
{
    Activate();
    Stop();
    nPlaybackHooks::NextKey();
}

// ---- flips

void cRemoteControl::FlipShow(int frame)
{
    ShowComposite(frame);
    TellMove(CurrentField() ? frame * 2 : frame);
    nPlaybackHooks::ShowScrubbPosition(frame, 0);
}

void cRemoteControl::FlipPrevious()
{
    if (!mProject || !mProject->mCurrentLayer)
        return;
    int const c = mProject->CurrentFrame();
    if (c == mProject->mCurrentLayer->Start())
        return;
    int const p = c - 1;
    double const rate = DefaultFPS();
    cPushMouse::LockChange();
    ScrubbDown();
    // The sound of the previous frame alone, from its start to the start of the current one.
    if (HasSound() && mAudio)
        mProject->mSound->Play(p / rate, c / rate);
    FlipShow(p);
    WaitMove(0);
    nOS::SleepSeconds(0.1);
    FlipShow(c);
    WaitMove(0);
    nOS::SleepSeconds(0.1);
    ScrubbRelease(CurrentField() ? c * 2 : c);
    cPushMouse::UnlockChange();
}

void cRemoteControl::FlipAnimation()
{
    if (!mProject)
        return;
    double const rate = DefaultFPS();
    int const c = mProject->CurrentFrame();
    // At 25 a second and a duration of 1 s this is ceil(12.5) = 13 frames to each side, cut to the
    // playable range.
    int const half = int(std::ceil(rate * sgFlipDuration * 0.5));
    int const from = std::max(c - half, FirstPosition() / Factor());
    int const to = std::min(c + half, LastPosition() / Factor());
    cPushMouse::LockChange();
    ScrubbDown();
    if (HasSound() && mAudio)
        mProject->mSound->Play(from / rate, to / rate);
    double clock = Now();
    // One before the range, so that the first turn of the loop shows the first frame.
    int shown = from - 1;
    bool const all = nPlaybackHooks::PlayAllFrames() != 0;
    while (shown < to) {
        int f = int(std::trunc((Now() - clock) * mRate)) + from;
        if (f != shown) {
            if (all) {
                f = shown + 1;
                // The clock is set as if this frame were exactly on time, so a slow display
                // stretches the flip and leaves no frame out.
                clock = Now() - (f - from) / mRate;
            } else {
                f = std::min(f, to);
            }
            FlipShow(f);
            shown = f;
        } else {
            nOS::SleepSeconds(0.005);
        }
        WaitMove(0);
        cWString typed = GetKeyboardString();
        // Escape ends the flip early; the lines after the loop still return to the starting frame.
        if (typed.Length() > 0 && typed[0] == 27)
            break;
    }
    ScrubbRelease(CurrentField() ? c * 2 : c);
    cPushMouse::UnlockChange();
}

// ---- play requester

int cRemoteControl::PlayReqFonc(HReq* req, int msg, void* data)
{
    auto* self = static_cast<cRemoteControl*>(AIGetUserData(req));
    return self ? self->PlayFonc(req, msg, data) : 1;
}

// A press goes first to the requester gadgets, then to the interfaces, then to the project's
// displays. One that nobody takes stops playback and is passed on.
int cRemoteControl::PressMsg(void* data)
{
    auto* m = static_cast<AIGadgetMsg*>(data);
    if (m && OnSystemGadget(m->x, m->y))
        return kAIMsgTaken;
    for (int i = 0; i < mUIs.Count(); ++i)
        if (mUIs[i]->MsgFilter(m))
            return kAIMsgTaken;
    if (m) {
        AIGadgetMsg copy = *m;
        // The id serves as the answer: a display that takes the press makes it non-zero. A copy is
        // used so that the caller's message stays as it was.
        copy.id = 0;
        MultiProject_MultiDisplayCMD(mProject, kDisplayCmdPlayPress, &copy);
        if (copy.id != 0)
            return kAIMsgTaken;
    }
    Stop();
    return 0;
}

int cRemoteControl::KeyMsg(void* data)
{
    auto* k = static_cast<AIKeyMsg*>(data);
    if (!k)
        return 1;
    bool const ctrl = (k->qualifiers & 2) != 0;
    int const start = StartPlayFrame(), end = EndPlayFrame();
    int target = 0;
    bool jump = true;
    switch (k->code) {
    case 116:
        // About a second of frames: 29 at 29.97.
        target = mCurrentFrame - int(std::trunc(mRate));
        break;
    case 121:
        target = mCurrentFrame + int(std::trunc(mRate));
        break;
    case 115:
        target = start;
        break;
    case 119:
        // This jump and the single steps pause first, so that the frame reached is held; the other
        // jumps let playback run on.
        Pause();
        target = end;
        break;
    case 124:
        Pause();
        target = mCurrentFrame + (ctrl ? 10 : 1);
        break;
    case 123:
        Pause();
        target = mCurrentFrame - (ctrl ? 10 : 1);
        break;
    default:
        jump = false;
    }
    if (jump) {
        target = std::min(std::max(target, start), end);
        Resync(target);
        AudioResync(target * Factor(), true);
        return 1;
    }
    cWString const& text = k->keys;
    if (text.Length() == 0)
        return 1;
    wchar_t const c = wchar_t(text[0]);
    if (c == L' ') {
        if (mPaused)
            UnPause();
        else
            Pause();
    } else if (c == L'+') {
        SetFPS(mRate + (ctrl ? 5 : 1));
    } else if (c == L'-') {
        SetFPS(mRate - (ctrl ? 5 : 1));
    } else if (c == L'=') {
        SetFPS(DefaultFPS());
    } else if (c == 27) {
        int const image = mProject->CurrentFrame();
        // Stop returns to mPauseFrame when paused and to the frame shown otherwise. Pausing and
        // seeking first therefore makes it end at the project's own current frame.
        Pause();
        Resync(image);
        Stop();
    } else {
        Stop();
    }
    return 1;
}

int cRemoteControl::PlayFonc(HReq* req, int msg, void* data)
{
    if (msg == kAIMsgAskClose) {
        if (mPlayReq) {
            // Cleared first, so that neither Play nor StopAll closes a requester that is already
            // closing.
            mPlayReq = nullptr;
            Stop();
            SoundEnd();
        }
        return 1;
    }
    // Playback ended by itself or by a key, and this later message clears up. If the pointer is
    // gone, the requester is being closed elsewhere and just its lock is released.
    if (!mPlaying) {
        if (mPlayReq) {
            HReq* open = mPlayReq;
            mPlayReq = nullptr;
            AICloseReq(open);
        } else {
            AIUnlockReq(req);
        }
        return 1;
    }
    switch (msg) {
    case kAIMsgGrabTicks:
        Ticks();
        return 1;
    case kAIMsgAskOutsidePress:
        return PressMsg(data);
    case kAIMsgKey:
        return KeyMsg(data);
    default:
        return 1;
    }
}

// ---- remote-control window

void cRemoteControl::OpenMainUI()
{
    cRemoteMainUI::Open(this);
    // Saved after the window has changed, because SavePrefs records whether it is open.
    SavePrefs();
}

void cRemoteControl::CloseMainUI()
{
    cRemoteMainUI::Close();
    SavePrefs();
}

void cRemoteControl::ActivateProject()
{
    cRemoteMainUI::Set(this);
}
