// An event pump that notes whether anything asked it to wait, and polls instead.
#pragma once

#include "platform/eventloop.h"
#include "platform/intuimessage.h"

namespace nWaitRecorder {

inline bool gAskedToWait = false;

inline bool PollingPump(int timeoutMs)
{
    if (timeoutMs != 0)
        gAskedToWait = true;
    return PumpOneEvent(0);
}

// Installs the recording pump for the life of the object; the program's pump after.
class cRecordWaits {
public:
    cRecordWaits()
    {
        gAskedToWait = false;
        SetEventPump(PollingPump);
    }
    ~cRecordWaits() { SetEventPump(PumpOneEvent); }
    cRecordWaits(cRecordWaits const&) = delete;
    cRecordWaits& operator=(cRecordWaits const&) = delete;
    bool Waited() const { return gAskedToWait; }
};

} // namespace nWaitRecorder
