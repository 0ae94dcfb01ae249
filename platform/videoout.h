// The program's own display devices: one per video output of the system. Each
// draws into an off-screen buffer of its current mode and pushes that buffer to
// its sink: at once while playback output is open, otherwise from a refresh
// thread at most every 40 ms.
#pragma once

#include "core/pixel.h"
#include "core/thread.h"
#include "platform/videooutbase.h"
#include "raster/blockbuffer.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// Where the pictures of a video output go.
class cVideoOutSink {
public:
    virtual ~cVideoOutSink() = default;
    // Prepares output at a size; false on failure.
    virtual bool Open(int width, int height, double rate) = 0;
    // One picture of the opened size, rows of width pixels.
    virtual void Put(Pixel const* pixels) = 0;
    virtual void Close() = 0;
};

// A V4L2 output device through libavdevice.
std::unique_ptr<cVideoOutSink> NewV4L2Sink(std::string const& path);

struct cVideoOutMode {
    int width = 0, height = 0;
    int hres = 72, vres = 72;
    int refresh = 0; // 16.16 fixed point
    int pixelType = 0;
    std::string name;
};

class cVideoOut : public cVideoOutDeviceBaseClass, public nOS::cThread {
public:
    cVideoOut(cWString const& name, std::vector<cVideoOutMode> modes, std::unique_ptr<cVideoOutSink> sink);
    ~cVideoOut() override;

    int OpenDisplay(int width, int height) override;
    int CloseDisplay() override;
    [[nodiscard]] int WritePIBlock(PIBlock const* block, int srcX, int srcY, int dstX, int dstY, int width, int height,
                                   unsigned long flags) override;
    [[nodiscard]] int WritePixel(int x, int y, unsigned long value1, unsigned long value2) override;
    int Clear(unsigned long value) override;
    int RectFill(int x, int y, int width, int height, unsigned long value1, unsigned long value2) override;
    int Cmd(char const* command, char* reply) override;
    [[nodiscard]] int WriteVideoBlock(VideoBlock const* block, int srcX, int srcY, int dstX, int dstY, int width,
                                      int height) override;
    int StretchVideoBlock(VideoBlock const* block, double srcX, double srcY, int dstX, int dstY, int width,
                          int height, double stepX, double stepY) override;
    int OpenOutput() override;
    double OutputVideoBlock(VideoBlock const* block, int width, int height) override;
    int CloseOutput() override;
    bool BestVideoMode(VideoInfo* info) override;
    bool EnumVideoMode(int index, VideoInfo* info) override;
    int GetCurrentVideoMode() override { return mCurrentMode; }
    void SetCurrentVideoMode(int index) override;

    bool DisplayOpen() const { return mDisplayOpen; }
    // The off-screen buffer (null before the first open) and its size.
    Pixel const* Buffer() const { return mBuffer.As<Pixel>(); }
    int BufferWidth() const { return mBufferWidth; }
    int BufferHeight() const { return mBufferHeight; }

protected:
    void* ThreadEntry() override;

private:
    void Flush();
    void Push();
    int ModeWidth() const;
    int ModeHeight() const;

    std::recursive_mutex mLock;
    std::vector<cVideoOutMode> mModes;
    std::unique_ptr<cVideoOutSink> mSink;
    int mCurrentMode = 0;
    cBlockBuffer mBuffer; // the picture shown, a frame of the mode's size through the block budget
    int mBufferWidth = 0, mBufferHeight = 0;
    std::atomic<bool> mFramePending{false};
    std::atomic<bool> mOutputOpen{false};
    bool mDisplayOpen = false;
};

// Start-up: one device per V4L2 output found (once). Exit: destroys them.
void InitVideoOut();
void CloseVideoOut();
// The devices made by InitVideoOut, in the order found.
std::vector<cVideoOut*> const& VideoOutDevices();
