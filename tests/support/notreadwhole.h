// The notices of configuration files not read whole (core/unreadconfig.h) as a
// test turns them on: forgotten when it begins and again when it goes, however
// the test ends, as every test finds them (as at the program's start).
#pragma once

#include "core/unreadconfig.h"

class cNotReadWholeNotices {
public:
    enum eStart {
        kNow,   // said from the start, as once the program's texts are loaded
        kLater, // waiting until the test calls StartSayingNotReadWhole
    };
    explicit cNotReadWholeNotices(eStart start = kNow)
    {
        ForgetSaidNotReadWhole();
        if (start == kNow)
            StartSayingNotReadWhole();
    }
    ~cNotReadWholeNotices() { ForgetSaidNotReadWhole(); }
    cNotReadWholeNotices(cNotReadWholeNotices const&) = delete;
    cNotReadWholeNotices& operator=(cNotReadWholeNotices const&) = delete;
};
