/*
 * Opens a second libtiff handle on a file that is already open, placed at the same directory as
 * the first. The callbacks keep the position in cTiffBeside and read with pread, so the
 * descriptor's own offset is neither used nor moved. The cTiffBeside must outlive the handle.
 */
#include "formats/intern/tiffbeside.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

tmsize_t BesideRead(thandle_t handle, void* data, tmsize_t n)
{
    auto* f = static_cast<cTiffBeside*>(handle);
    if (n < 0)
        return -1;
    // A short count means the end of the file or an error.
    tmsize_t done = 0;
    while (done < n) {
        ssize_t const r = ::pread(f->fd, static_cast<char*>(data) + done, std::size_t(n - done), off_t(f->at));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            break;
        done += r;
        f->at += std::uint64_t(r);
    }
    return done;
}

tmsize_t BesideWrite(thandle_t, void*, tmsize_t)
{
    return -1;
}

toff_t BesideSeek(thandle_t handle, toff_t offset, int whence)
{
    auto* f = static_cast<cTiffBeside*>(handle);
    std::uint64_t const base = whence == SEEK_CUR ? f->at : whence == SEEK_END ? f->length : 0;
    f->at = base + offset;
    return toff_t(f->at);
}

int BesideClose(thandle_t)
{
    // Closing the handle leaves the descriptor open for its owner.
    return 0;
}

toff_t BesideSize(thandle_t handle)
{
    return toff_t(static_cast<cTiffBeside*>(handle)->length);
}

int BesideMap(thandle_t, void**, toff_t*)
{
    return 0;
}

void BesideUnmap(thandle_t, void*, toff_t) {}

} // namespace

TIFF* OpenTiffBeside(TIFF* first, int fd, std::uint64_t length, char const* name, cTiffBeside* beside)
{
    if (!first || fd < 0 || !beside)
        return nullptr;
    beside->fd = fd;
    beside->length = length;
    beside->at = 0;
    // The m turns memory mapping off, so data comes through BesideRead.
    TIFF* const t = TIFFClientOpen(name, "rm", beside, BesideRead, BesideWrite, BesideSeek, BesideClose, BesideSize,
                                   BesideMap, BesideUnmap);
    tdir_t const directory = TIFFCurrentDirectory(first);
    // Opening already reads directory 0, so only another one has to be set.
    if (t && directory != 0 && !TIFFSetDirectory(t, directory)) {
        TIFFClose(t);
        return nullptr;
    }
    return t;
}
