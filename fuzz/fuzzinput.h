// Helpers of the fuzz harnesses: the input as a file that readers open by path,
// and small readers of the input's leading bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/mman.h>
#include <unistd.h>

// A new folder of its own under $TMPDIR (else /tmp), its name starting with
// name; the caller removes it.
inline std::string FuzzTempFolder(char const* name)
{
    char const* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + name + "-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        std::abort();
    return pattern;
}

// One in-memory file, rewritten for each input; Path() opens it by name.
class cFuzzFile {
public:
    cFuzzFile() : mFd(::memfd_create("velmora-fuzz", MFD_CLOEXEC))
    {
        if (mFd < 0)
            std::abort();
        mPath = "/proc/self/fd/" + std::to_string(mFd);
    }
    ~cFuzzFile() { ::close(mFd); }

    std::string const& Write(std::uint8_t const* data, std::size_t size)
    {
        if (::ftruncate(mFd, 0) != 0)
            std::abort();
        std::size_t done = 0;
        while (done < size) {
            ssize_t n = ::pwrite(mFd, data + done, size - done, off_t(done));
            if (n <= 0)
                std::abort();
            done += std::size_t(n);
        }
        return mPath;
    }

private:
    int mFd;
    std::string mPath;
};

// Takes bytes from the front of the input.
class cFuzzBytes {
public:
    cFuzzBytes(std::uint8_t const* data, std::size_t size) : mData(data), mSize(size) {}

    std::uint8_t Byte()
    {
        if (mSize == 0)
            return 0;
        --mSize;
        return *mData++;
    }
    // Big-endian 16 bits.
    unsigned Word()
    {
        unsigned hi = Byte();
        return (hi << 8) | Byte();
    }
    std::uint8_t const* Data() const { return mData; }
    std::size_t Size() const { return mSize; }

private:
    std::uint8_t const* mData;
    std::size_t mSize;
};

// The input under a file name with an extension (readers that go by the name):
// a link in a private folder to the in-memory file.
class cFuzzNamedFile {
public:
    explicit cFuzzNamedFile(std::string const& ext)
    {
        mFolder = FuzzTempFolder("velmora-fuzz");
        mPath = mFolder + "/input." + ext;
        if (::symlink(mFile.Write(nullptr, 0).c_str(), mPath.c_str()) != 0)
            std::abort();
    }
    ~cFuzzNamedFile()
    {
        ::unlink(mPath.c_str());
        ::rmdir(mFolder.c_str());
    }

    std::string const& Write(std::uint8_t const* data, std::size_t size)
    {
        mFile.Write(data, size);
        return mPath;
    }

private:
    cFuzzFile mFile;
    std::string mFolder, mPath;
};
