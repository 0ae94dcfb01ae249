// A gadget that shows the live picture of a video input device, fitted into
// the gadget with the mode's pixel aspect.
#pragma once

#include <atomic>

class cOSPixelBlock;
struct HReq;
struct VideoBlock;
struct VideoDevice;

// Hands a live picture to gadget id (the toolkit's video gadget); 0 when there
// is no such gadget. A device without that mode leaves the gadget empty.
int InitVideoButton(HReq* req, int id, VideoDevice* device, int input, int mode);

// The picture of w × h pixels of aspect a fitted into the gadget's inner
// rectangle at (gx, gy) of gw × gh: its place and size. False when any size or
// the aspect is not positive.
bool VideoButtonFit(int gx, int gy, int gw, int gh, double w, double h, double a, int* x, int* y, int* pw, int* ph);

class cVideoButton {
public:
    cVideoButton(VideoDevice* device, int input, int mode, HReq* req, int id);
    ~cVideoButton();
    cVideoButton(cVideoButton const&) = delete;
    cVideoButton& operator=(cVideoButton const&) = delete;

    // Device thread: copies the frame unless one is pending.
    static int VideoCB(VideoBlock* frame, void* button);
    // Main thread, every tick: draws a pending frame and shows it.
    void Ticks();
    // The gadget's free function: stops the device before the block goes.
    static void FreeVButton(void* button);

    bool Started() const { return mHandle != nullptr; }
    int X() const { return mX; }
    int Y() const { return mY; }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }

private:
    VideoDevice* mDevice;
    void* mHandle = nullptr;
    HReq* mReq;
    int mWidth = 0, mHeight = 0, mX = 0, mY = 0;
    cOSPixelBlock* mBlock = nullptr;
    std::atomic<bool> mPending{false};
    bool mTicking = false;
};
