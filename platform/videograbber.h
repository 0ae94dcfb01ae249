// The program's own video input devices: one per V4L2 capture device. Each
// registers a VideoDevice record with one input and one mode and, while at
// least one client has started it, runs a thread that reads frames, converts
// them to 720 x 576 pixels and hands them to every client.
#pragma once

#include "core/pixel.h"
#include "core/thread.h"
#include "raster/pivideo.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

// Where a grabber's frames come from.
class cFrameSource {
public:
    virtual ~cFrameSource() = default;
    // Prepares reading; false on failure.
    virtual bool Open() = 0;
    // Waits for the next frame and writes it as width × height pixels; false
    // when none came.
    [[nodiscard]] virtual bool Read(Pixel* dst, int width, int height) = 0;
    virtual void Close() = 0;
    // Forgets the decoding state, so that the next frame starts anew.
    virtual void Reset() {}
};

// A V4L2 capture device through libavdevice.
std::unique_ptr<cFrameSource> NewV4L2Source(std::string const& path);

class cVideoGrabber : public nOS::cThread {
public:
    enum { kWidth = 720, kHeight = 576 };

    cVideoGrabber(std::string name, std::unique_ptr<cFrameSource> source);
    ~cVideoGrabber() override;

    // Makes the device record (owned by the grabber) and adds it to the video
    // input devices; the record, or null when it cannot be made.
    VideoDevice* Register();
    VideoDevice* Record() const { return mRecord; }

    // A client: its record is the handle. Null when the frames cannot be read.
    void* Start(int input, int mode, VideoCallback callback, void* user);
    // Ends one client; the thread stops with the last one. Unknown handles are ignored.
    void Stop(void* handle);
    // Starts reading anew at the device's settings; every handle stays valid.
    void Configure();
    int ClientCount();

protected:
    void* ThreadEntry() override;

private:
    struct Client {
        int input, mode;
        VideoCallback callback;
        void* user;
    };
    void StopThread();

    std::string mName;
    std::unique_ptr<cFrameSource> mSource;
    std::mutex mLock;
    bool mSourceOpen = false;
    std::vector<std::unique_ptr<Client>> mClients;
    std::vector<Pixel> mBuffer;
    VideoDevice* mRecord = nullptr;
};

// Start-up: one grabber per V4L2 capture device, registered (once). Exit: the grabbers.
void InitVideoIn();
void CloseVideoIn();
