// Root reads every file whatever its access bits say: for the length of a scope
// the calling thread gives up the capabilities that let it, so that a test of a
// file this process may not read can run as root too. Where it cannot (no
// capability to drop, a kernel that refuses), Holds() says so and the test
// skips that case.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>

namespace nSpecialFiles {

class cModeBitsHold {
public:
    cModeBitsHold()
    {
        if (::geteuid() != 0)
            return;
        mHeader.version = _LINUX_CAPABILITY_VERSION_3;
        mHeader.pid = 0;
        if (::syscall(SYS_capget, &mHeader, mSaved) != 0)
            return;
        __user_cap_data_struct fewer[2];
        std::memcpy(fewer, mSaved, sizeof fewer);
        fewer[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        mDropped = ::syscall(SYS_capset, &mHeader, fewer) == 0;
    }
    ~cModeBitsHold()
    {
        if (mDropped)
            ::syscall(SYS_capset, &mHeader, mSaved);
    }
    cModeBitsHold(cModeBitsHold const&) = delete;
    cModeBitsHold& operator=(cModeBitsHold const&) = delete;

    // Whether access bits now hold for this thread.
    bool Holds() const { return ::geteuid() != 0 || mDropped; }

private:
    __user_cap_header_struct mHeader{};
    __user_cap_data_struct mSaved[2]{};
    bool mDropped = false;
};

} // namespace nSpecialFiles
