// The direct preview: keeps no frames (playback composites every frame itself)
// and lends the user's idle time to the image cache's background flush.
#pragma once

#include "core/thread.h"
#include "playback/proxy.h"

#include <atomic>

class PNone : public cPPreview, public nOS::cThread {
public:
    PNone(cMultiProject* project, int type);
    ~PNone() override;

    int Type() override { return mType; }
    void Run() override;
    void Stop() override { mRunning = false; }

    bool Running() const { return mRunning; }

protected:
    void* ThreadEntry() override;

private:
    int mType;
    std::atomic<bool> mRunning{false};
};
