/*
 * Offers each capture device as a record of plain function pointers and feeds its clients from one
 * thread per grabber. The record's functions find the grabber through the owner field and forward
 * to Start, Stop and Configure. The first client opens the source and starts the thread, which
 * reads into one shared buffer and calls the clients in turn under mLock. When the last client
 * leaves, the thread ends, but the source stays open until the grabber is destroyed.
 */
#include "platform/videograbber.h"

#include "core/clock.h"
#include "platform/v4l2list.h"
#include "platform/videoinputs.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Undoes the cast made in Register, where the grabber stores its own address.
cVideoGrabber* Owner(VideoDevice* device)
{
    return device ? reinterpret_cast<cVideoGrabber*>(device->owner) : nullptr;
}

char const* TEnumInputs(VideoDevice*, int index)
{
    return index == 0 ? "Default" : nullptr;
}

int TEnumModes(VideoDevice*, int, int index, VideoInfo* info)
{
    if (!info)
        return 0;
    // Cleared before the index is tested, so a caller asking for a mode past the only one gets
    // zeros, not old values.
    std::memset(info, 0, sizeof *info);
    if (index != 0)
        return 0;
    std::strcpy(info->name, "Default");
    info->width = cVideoGrabber::kWidth;
    info->height = cVideoGrabber::kHeight;
    info->bytesPerPixel = 4;
    info->pixelFormat = 0;
    info->aspect = 1.067;
    info->frameRate = 25.0;
    info->deviceWord = 1;
    return 1;
}

void* TStart(VideoDevice* device, int input, int mode, VideoCallback callback, void* user)
{
    cVideoGrabber* g = Owner(device);
    return g ? g->Start(input, mode, callback, user) : nullptr;
}

void TStop(VideoDevice* device, void* handle)
{
    if (cVideoGrabber* g = Owner(device))
        g->Stop(handle);
}

void TConfigure(VideoDevice* device)
{
    if (cVideoGrabber* g = Owner(device))
        g->Configure();
}

std::vector<cVideoGrabber*>& Grabbers()
{
    static std::vector<cVideoGrabber*> list;
    return list;
}

} // namespace

cVideoGrabber::cVideoGrabber(std::string name, std::unique_ptr<cFrameSource> source)
    : mName(std::move(name)), mSource(std::move(source))
{
}

cVideoGrabber::~cVideoGrabber()
{
    // The thread uses mSource and mBuffer, so it has to end before the source is closed and the
    // members go.
    StopThread();
    if (mSourceOpen)
        mSource->Close();
    if (mRecord) {
        // Both came from calloc and malloc, so they go back through free.
        std::free(mRecord->name);
        std::free(mRecord);
    }
}

VideoDevice* cVideoGrabber::Register()
{
    // A repeated call returns the existing record, so the device is listed once.
    std::lock_guard<std::mutex> hold(mLock);
    if (mRecord)
        return mRecord;
    auto* r = static_cast<VideoDevice*>(std::calloc(1, sizeof(VideoDevice)));
    if (!r)
        return nullptr;
    r->version = 2;
    r->name = static_cast<char*>(std::malloc(mName.size() + 1));
    if (r->name)
        std::memcpy(r->name, mName.c_str(), mName.size() + 1);
    r->EnumInputs = TEnumInputs;
    r->EnumModes = TEnumModes;
    r->Start = TStart;
    r->Stop = TStop;
    r->Configure = TConfigure;
    r->owner = reinterpret_cast<intptr_t>(this);
    mRecord = r;
    AddVideoDevice(r);
    return r;
}

void* cVideoGrabber::Start(int input, int mode, VideoCallback callback, void* user)
{
    if (!callback)
        return nullptr;
    bool first = false;
    Client* client = nullptr;
    {
        std::lock_guard<std::mutex> hold(mLock);
        // A failed setup is tried again at the next start.
        if (!mSourceOpen) {
            if (!mSource || !mSource->Open())
                return nullptr;
            mSourceOpen = true;
            // Sized just once, when the source opens. The thread writes here without the lock,
            // which relies on the storage not being replaced later.
            mBuffer.assign(std::size_t(kWidth) * kHeight, 0);
        }
        // Each client is allocated separately because its address is the handle: it must not move
        // when the vector grows or another client is erased.
        mClients.push_back(std::make_unique<Client>(Client{input, mode, callback, user}));
        client = mClients.back().get();
        first = mClients.size() == 1;
    }
    if (first && !IsRunning())
        StartThread();
    return client;
}

void cVideoGrabber::StopThread()
{
    // Waits without the lock: a frame that passed its stop test before the
    // stop was asked takes the lock to deliver and then ends.
    if (IsRunning()) {
        StopASAP();
        Join();
    }
}

void cVideoGrabber::Stop(void* handle)
{
    bool last = false;
    {
        std::lock_guard<std::mutex> hold(mLock);
        auto it = std::find_if(mClients.begin(), mClients.end(),
                               [handle](auto const& c) { return c.get() == handle; });
        if (it == mClients.end())
            return;
        mClients.erase(it);
        last = mClients.empty();
    }
    if (last)
        StopThread();
}

void cVideoGrabber::Configure()
{
    // The thread is stopped so that Reset cannot run in the middle of a Read. The clients stay in
    // the list, and reading resumes only if it was going on before.
    bool const running = IsRunning();
    StopThread();
    {
        std::lock_guard<std::mutex> hold(mLock);
        if (mSourceOpen)
            mSource->Reset();
    }
    if (running)
        StartThread();
}

int cVideoGrabber::ClientCount()
{
    std::lock_guard<std::mutex> hold(mLock);
    return int(mClients.size());
}

void* cVideoGrabber::ThreadEntry()
{
    while (!NeedStopASAP()) {
        double const t = nOS::CurrentTime();
        // Reads without the lock, so clients can come and go while this waits for a frame. A stop
        // asked for meanwhile discards the frame just read.
        bool const got = mSource->Read(mBuffer.data(), kWidth, kHeight);
        if (NeedStopASAP())
            break;
        if (got) {
            std::lock_guard<std::mutex> hold(mLock);
            VideoBlock block{};
            block.width = kWidth;
            block.height = kHeight;
            block.bytesPerPixel = 4;
            block.rowBytes = kWidth * 4;
            block.pixelFormat = 3;
            block.frame = block.field1 = block.field2 = reinterpret_cast<uint8_t*>(mBuffer.data());
            block.aspect = 1.0;
            // Callbacks run on this thread with mLock held, so they must not call Start, Stop,
            // Configure or ClientCount of this grabber. The next read overwrites the pixels: a
            // client copies what it wants to keep.
            for (auto const& c : mClients)
                c->callback(&block, c->user);
        }
        // Keeps passes at least 1/60 s apart: a read of 5 ms is followed by a wait of about 11.7
        // ms, one of 40 ms by none. This also stops a failing read from spinning.
        double const wait = t + 1.0 / 60.0 - nOS::CurrentTime();
        if (wait > 0)
            nOS::SleepSeconds(wait);
    }
    return nullptr;
}

void InitVideoIn()
{
    if (!Grabbers().empty())
        return;
    for (cV4L2Entry const& e : ListV4L2Devices(false)) {
        auto* g = new cVideoGrabber(e.name, NewV4L2Source(e.path));
        Grabbers().push_back(g);
        g->Register();
    }
}

void CloseVideoIn()
{
    if (Grabbers().empty())
        return;
    // Their records leave the list with them.
    ResetVideoDevices();
    for (cVideoGrabber* g : Grabbers())
        delete g;
    Grabbers().clear();
}
