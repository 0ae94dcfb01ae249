/*
 * Replaces a file's text through cSafeSave, reporting which stage failed, and tells by a blockwise
 * comparison whether a file already holds a given text.
 */
#include "core/replacefile.h"

#include "core/safesave.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

eReplaceFile ReplaceFileText(char const* target, std::string const& text, int* err)
{
    cSafeSave file;
    eReplaceFile result = eReplaceFile::kDone;
    if (!file.Create(target))
        result = eReplaceFile::kCannotCreate;
    else if (!file.Write(text.data(), text.size()) || !file.Commit())
        result = eReplaceFile::kCannotWrite;
    // errno is read before file goes out of scope, as its destructor may close and unlink the new
    // file and change it.
    if (err)
        *err = result == eReplaceFile::kDone ? 0 : errno;
    return result;
}

bool FileHoldsText(char const* path, std::string const& text)
{
    // O_NONBLOCK keeps the open from waiting on a FIFO without a writer; fstat then rejects what
    // is no regular file.
    int const fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat st;
    bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && std::uint64_t(st.st_size) == text.size();
    std::vector<char> chunk(same ? 65536 : 0);
    for (std::size_t done = 0; same && done < text.size();) {
        ssize_t const n = ::read(fd, chunk.data(), std::min(chunk.size(), text.size() - done));
        if (n <= 0 || std::memcmp(chunk.data(), text.data() + done, std::size_t(n)) != 0)
            same = false;
        else
            done += std::size_t(n);
    }
    // Nothing may follow the bytes compared.
    char more;
    same = same && ::read(fd, &more, 1) == 0;
    ::close(fd);
    return same;
}
