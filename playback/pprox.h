// The proxy preview: keeps a reduced copy of every composited frame of a project
// in a frame store, and treats a stored frame as up to date while the project
// still makes it of the same layer images, opacities and background.
// Type 1 fills frames on its own thread while the user is idle; type 2 only
// when asked (idle passes, before playback).
#pragma once

#include "core/processlock.h"
#include "core/thread.h"
#include "playback/proxy.h"
#include "project/framedescriptor.h"

#include <atomic>
#include <vector>

class cProxyFile;
class cOSPixelBlock;

// Whether two descriptors describe the same frame (a NaN opacity never matches).
bool SameFrame(cProxyFrameDescriptor const& a, cProxyFrameDescriptor const& b);

class cPProx : public cPPreview, public nOS::cThread {
public:
    cPProx(cMultiProject* project, int type);
    ~cPProx() override;

    int Type() override { return mType; }
    void PutImage(RGBABlock* image, int frame) override;
    void Change(int first, int last) override;
    VideoBlock* GetImage(int frame) override;
    int Stat(int frame) const override;
    void Stat(int& done, int& total) const override;
    void Run() override;
    void Stop() override { mRunning = false; }
    // 1 when it made the frame, 0 when it was up to date (or cannot be made),
    // kDropped when a quit cut a layer's read short or the store could not keep
    // the frame: nothing was stored.
    int MakeImage(int frame) override;
    static constexpr int kDropped = -1;
    int Render(int first, int last) override;
    int Render() override;

    // The frame brought up to date and copied into the block, under the lock; 0
    // when there is none.
    int CopyImage(int frame, cOSPixelBlock* into) override;
    // Size and pixel format of the frames it hands out.
    int FrameWidth() const;
    int FrameHeight() const;
    int FramePixelFormat() const;

    // One step of the background fill; true when it did something.
    bool RunRenderer();
    int FillCursor() const { return mCursor; }
    // The size of the gauge the last range fill opened; -1 when it opened none.
    int LastGaugeSize() const { return mGaugeSize; }
    cProxyFile* Store() const { return mStore; }

protected:
    void* ThreadEntry() override;

private:
    struct cJob {
        int frame = 0;
        int step = -1;
        std::vector<std::pair<cLayer*, int>> layers; // bottom first, with their ids
        cProxyFrameDescriptor descriptor;
    };

    bool BuildRenderer();
    bool BuildNextImage();
    void DisposeJob();
    bool EnsureWork();
    int FrameTotal() const;
    void Record(int frame, cProxyFrameDescriptor const& d);
    bool Stored(int frame, cProxyFrameDescriptor const& current) const;
    void DrawFrameNumber(int frame);
    int MakeImageLocked(int frame);

    bool mShowNumbers;
    mutable std::vector<cProxyFrameDescriptor> mDescriptors;
    mutable std::vector<char> mHave;
    std::atomic<bool> mRunning{false};
    std::atomic<bool> mBusy{false};
    nOS::cProcessLock mLock;
    RGBABlock* mWork = nullptr;
    cProxyFile* mStore = nullptr;
    int mType;
    mutable int mCursor = -1;
    mutable int mValid = -1;
    mutable int mTotal = -1;
    cJob* mJob = nullptr;
    int mGaugeSize = -1;
};
