// A project's playback controller: plays the project's frames at a rate of its
// own with the project's sound, and serves scrubbing, stepping, flips and the
// in and out marks. A thread ("VLM:Remote") renders frames ahead into three
// buffers; the interface thread shows them from the timer messages of an
// invisible play requester that it runs modally.
//
// Positions count fields when the project shows single fields (frame × 2, + 1
// for field 2), frames otherwise.
#pragma once

#include "core/array.h"
#include "core/thread.h"

#include <atomic>

class cMultiProject;
class cRemoteUI;
class cOSPixelBlock;
struct HReq;
struct RGBABlock;

class cRemoteControl : public nOS::cThread {
public:
    struct cBuffer {
        cOSPixelBlock* block = nullptr; // owned
        int frame = 0;
    };

    explicit cRemoteControl(cMultiProject* project);
    cRemoteControl(cRemoteControl const&) = delete;
    cRemoteControl& operator=(cRemoteControl const&) = delete;

    // Observers (not owned). Removing the last one of a controller whose project
    // is gone deletes it.
    void AddUI(cRemoteUI* ui);
    void RemoveUI(cRemoteUI* ui);
    int UICount() const { return mUIs.Count(); }
    // The project is going: deletes the controller now, or once its last
    // observer has gone.
    void AutoDelete();

    double DefaultFPS() const;
    int CurrentField() const;
    int StartFrame() const;
    int CurrentPosition() const;
    int FirstPosition() const;
    int LastPosition() const;
    static double FlipDuration();

    double FPS() const { return mRate; }
    bool AudioOn() const { return mAudio; }
    bool LoopOn() const { return mLoop; }
    bool MarkInOn() const { return mMarkInOn; }
    bool MarkOutOn() const { return mMarkOutOn; }
    // A mark not placed yet (by a setter or by switching it on) follows the
    // frame that playback starts or ends on.
    int MarkInFrame() const;
    int MarkOutFrame() const;
    bool Playing() const { return mPlaying; }
    bool Paused() const { return mPaused; }
    bool Scrubbing() const { return mScrubbing; }
    int CurrentFrame() const { return mCurrentFrame; }
    cMultiProject* Project() const { return mProject; }

    void SetFPS(double fps);
    void ResetFPS();
    void Loop(bool on);
    void PlayAudio(bool on);
    void ToggleMarkIn(bool on);
    void ToggleMarkOut(bool on);
    void MarkIn(int frame);
    void MarkOut(int frame);
    void GrabMarkIn();
    void GrabMarkOut();
    static void FlipDuration(double seconds);
    static void ForceScrubbPlay(bool on);

    // The current image changed / everything changed.
    void ImageChange();
    void AllChanged();

    void Play();
    // Playback's start without the play requester: false when nothing plays
    // (a single frame). Play runs it, then the requester's modal loop.
    bool Start();
    void Pause();
    void UnPause();
    void Stop();
    void StopAll();
    void First();
    void Last();
    void PrevImage();
    void NextImage();
    void PrevKey();
    void NextKey();
    void ScrubbDown();
    void ScrubbMove(int position);
    void ScrubbRelease(int position);
    void FlipPrevious();
    void FlipAnimation();

    // One display step of playback (a timer message of the play requester),
    // and the time the next one is due (platform/waketime.h): the next frame's
    // time, or the render thread's tick once it has the frame ready.
    void Ticks();
    // Shows the frame as soon as it can while playing.
    void Resync(int frame);
    void AudioResync(int position, bool scrubbing);
    void AudioPlay(int position);

    // The play requester's message handling.
    static int PlayReqFonc(HReq* req, int msg, void* data);
    int PlayFonc(HReq* req, int msg, void* data);

    void OpenMainUI();
    void CloseMainUI();
    void ActivateProject();

    static void LoadPrefs();
    static void SavePrefs();

    // How long Resync waits for the render thread before compositing the frame
    // itself (seconds).
    static double sResyncBound;

protected:
    void* ThreadEntry() override;

private:
    ~cRemoteControl() override;

    int StartPlayFrame() const;
    int EndPlayFrame() const;
    int Factor() const;
    void PlaceMarkIn(int frame);
    void PlaceMarkOut(int frame);
    void Tell(void (cRemoteUI::*what)());
    void TellMove(int position);
    void ShowBuffer(cBuffer* buffer);
    cBuffer* GetFreeBuffer();
    cBuffer* GetReadyBuffer();
    void PutFree(cBuffer* buffer);
    void PutReady(cBuffer* buffer);
    void FlushReadyBuffers();
    void DeleteBuffers();
    void RenderFrame(cBuffer* buffer, int frame);
    void TickStep();
    void AskNextTick();
    // Scrub-play's clock: the frames of the range; the frame that mScrubbTime
    // and the rate give at a time, counted on past the range's end; that frame
    // as shown, with the whole turns of the range it lies past the end when
    // the range starts again there (loop on, not paused), else held within it.
    int ScrubbLength() const;
    int ScrubbClockFrame(double time) const;
    int ScrubbInRange(int frame, int* turns) const;
    void ShowComposite(int frame);
    void FlipShow(int frame);
    void DisplayCommand(int sub, cOSPixelBlock* block);
    void Activate();
    void SoundBegin();
    void SoundEnd();
    bool HasSound() const;
    int KeyMsg(void* data);
    int PressMsg(void* data);

    bool mAutoDelete = false;
    cMultiProject* mProject;
    cArrayPtr<cRemoteUI> mUIs;
    double mRate;
    bool mAudio;
    std::atomic<bool> mLoop;
    std::atomic<bool> mMarkInOn{false};
    std::atomic<int> mMarkIn{0};
    std::atomic<bool> mMarkOutOn{false};
    std::atomic<int> mMarkOut{0};
    bool mMarkInPlaced = false, mMarkOutPlaced = false;
    // The marks as the observers were last told of a change of the project.
    int mToldMarkIn = -1, mToldMarkOut = -1;
    bool mScrubbing = false;
    bool mPlaying = false;
    cArrayPtr<cBuffer> mReady;
    cArrayPtr<cBuffer> mFree;
    std::atomic<bool> mComposite{false};
    double mNextFrameTime = 0.0;
    bool mSeek = false;
    int mSeekFrame = 0;
    int mCurrentFrame = 0;
    std::atomic<bool> mPaused{false};
    double mAudioStart = 0.0;
    std::atomic<int> mPauseFrame{0};
    HReq* mPlayReq = nullptr;
    bool mScrubbPlay = false;
    int mScrubbStart = 0, mScrubbEnd = 0;
    // When the range's first frame is (was) due in scrub-play, its turn of
    // the range the current one.
    double mScrubbTime = 0.0;
    // The range's first and last frame as playback started (the thread reads
    // these instead of the project's layers).
    std::atomic<int> mFirstFrame{0};
    std::atomic<int> mLastFrame{0};
    // The render thread's own composite.
    RGBABlock* mBlock = nullptr;
    // The interface thread waits for a ready buffer: the render thread posts a
    // tick with the next one (under ThreadLock). The render thread rests
    // (nOS::cThread::Rest) until a buffer is free, a seek or a pause asks for a
    // frame, or playback stops.
    bool mAwaitingBuffer = false;
};
