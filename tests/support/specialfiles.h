// Names that are not regular files, for tests of what reads or replaces files by
// name: a folder, a FIFO, a device and a socket, made in a test's own folder.
// A FIFO comes with a helper that releases whatever blocks on it after a grace
// time, so that a program that waits on the FIFO fails its test instead of
// hanging it.
#pragma once

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

namespace nSpecialFiles {

enum class eKind { kFolder, kFifo, kDevice, kSocket };

inline char const* Name(eKind kind)
{
    switch (kind) {
    case eKind::kFolder: return "folder";
    case eKind::kFifo: return "FIFO";
    case eKind::kDevice: return "device";
    case eKind::kSocket: return "socket";
    }
    return "?";
}

// Makes one at path; false when this process may not (a device needs root).
// The socket stays bound while `socketFd` is open.
inline bool Make(eKind kind, std::string const& path, int* socketFd = nullptr)
{
    switch (kind) {
    case eKind::kFolder: return ::mkdir(path.c_str(), 0755) == 0;
    case eKind::kFifo: return ::mkfifo(path.c_str(), 0644) == 0;
    // The null device's numbers: reading it ends at once, so a reader that does
    // not refuse it shows an empty file.
    case eKind::kDevice: return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    case eKind::kSocket: {
        sockaddr_un address{};
        if (path.size() >= sizeof address.sun_path)
            return false;
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        int const fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd);
            return false;
        }
        if (socketFd)
            *socketFd = fd;
        else
            ::close(fd);
        return true;
    }
    }
    return false;
}

// The kind of what path names now (not following a link), or -1 when nothing.
inline int TypeBits(std::string const& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 ? int(st.st_mode & S_IFMT) : -1;
}

// Releases whatever waits on a FIFO after `grace`: a reader blocked in its open
// sees a writer come and go (end of data), a writer sees a reader that drains.
class cFifoRelease {
public:
    explicit cFifoRelease(std::string path, std::chrono::milliseconds grace = std::chrono::milliseconds(3000))
        : mPath(std::move(path)), mThread([this, grace] { Run(grace); })
    {
    }
    ~cFifoRelease()
    {
        mStop = true;
        mThread.join();
    }
    cFifoRelease(cFifoRelease const&) = delete;
    cFifoRelease& operator=(cFifoRelease const&) = delete;

    // Whether a reader waited on the FIFO long enough to need releasing, or
    // something wrote into it.
    bool Released() const { return mReleased; }

private:
    void Run(std::chrono::milliseconds grace)
    {
        auto const until = std::chrono::steady_clock::now() + grace;
        while (!mStop && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (mStop)
            return;
        char drain[4096];
        while (!mStop) {
            // Opens only while a reader waits in its open, which then sees the
            // end of the data.
            int const writer = ::open(mPath.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer >= 0) {
                mReleased = true;
                ::close(writer);
            }
            // A writer waiting in its open goes on, and what it writes is drained.
            int const reader = ::open(mPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            for (int i = 0; reader >= 0 && i < 5 && !mStop; ++i) {
                if (::read(reader, drain, sizeof drain) > 0)
                    mReleased = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            if (reader >= 0)
                ::close(reader);
        }
    }

    std::string mPath;
    std::atomic<bool> mStop{false};
    std::atomic<bool> mReleased{false};
    std::thread mThread;
};

// Ends the process with a message when a scope lasts longer than `limit`: a
// test that hangs on a special file fails instead of waiting for ever.
class cWatchdog {
public:
    explicit cWatchdog(char const* what, std::chrono::seconds limit = std::chrono::seconds(60))
        : mThread([this, what, limit] {
              std::unique_lock<std::mutex> lock(mMutex);
              if (!mDone.wait_for(lock, limit, [this] { return mStop; })) {
                  std::fprintf(stderr, "%s: still running after %lld s\n", what,
                               static_cast<long long>(limit.count()));
                  std::fflush(stderr);
                  std::_Exit(124);
              }
          })
    {
    }
    ~cWatchdog()
    {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mStop = true;
        }
        mDone.notify_one();
        mThread.join();
    }
    cWatchdog(cWatchdog const&) = delete;
    cWatchdog& operator=(cWatchdog const&) = delete;

private:
    std::mutex mMutex;
    std::condition_variable mDone;
    bool mStop = false;
    std::thread mThread;
};

} // namespace nSpecialFiles
