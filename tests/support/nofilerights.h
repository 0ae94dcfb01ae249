// File access as an ordinary user has it, for tests that run as root: while one
// lives, the calling thread cannot pass over file permissions (its effective
// CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH and CAP_FOWNER are dropped, and given
// back after). Capabilities are a thread's own: other threads keep theirs. An
// ordinary user's process has nothing to drop and is already bound.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>

class cNoFileRights {
public:
    cNoFileRights()
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        if (::syscall(SYS_capget, &header, mSaved) != 0)
            return;
        __user_cap_data_struct bound[2];
        std::memcpy(bound, mSaved, sizeof bound);
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            bound[cap / 32].effective &= ~(1u << (cap % 32));
        mDropped = ::syscall(SYS_capset, &header, bound) == 0;
    }
    ~cNoFileRights()
    {
        if (!mDropped)
            return;
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        ::syscall(SYS_capset, &header, mSaved);
    }
    cNoFileRights(cNoFileRights const&) = delete;
    cNoFileRights& operator=(cNoFileRights const&) = delete;

    // Whether this thread is now held to the access bits: nothing to drop (an
    // ordinary user), or dropped.
    bool Bound() const { return mDropped || ::geteuid() != 0; }

private:
    __user_cap_data_struct mSaved[2] = {};
    bool mDropped = false;
};
