// Test helpers for write failures and folder contents.
#pragma once

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>

// Limits the size of files this process may write, for the length of a scope;
// writes past it fail instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        mOldSignal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &mOld);
        rlimit limit = mOld;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &mOld);
        std::signal(SIGXFSZ, mOldSignal);
    }
    FileSizeLimit(FileSizeLimit const&) = delete;
    FileSizeLimit& operator=(FileSizeLimit const&) = delete;

private:
    rlimit mOld;
    void (*mOldSignal)(int);
};

// Number of entries in a folder.
inline int CountEntries(std::string const& folder)
{
    int n = 0;
    for (auto const& e : std::filesystem::directory_iterator(folder)) {
        (void)e;
        ++n;
    }
    return n;
}
