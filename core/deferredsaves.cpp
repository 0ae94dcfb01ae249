/*
 * Holds finished temporary files until they are renamed or removed. A cDeferSaves points this
 * thread's tDeferred at a cDeferredSaves, which Here() then returns; files enter through Add, and
 * Put or Drop empties the list. The list has no lock of its own, so calls on one object must not
 * overlap.
 */
#include "core/deferredsaves.h"

#include "core/safesave.h"
#include "core/savefailure.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <utility>

namespace {

thread_local cDeferredSaves* tDeferred = nullptr;

} // namespace

std::string SaveFolderOf(std::string const& path)
{
    std::string::size_type const slash = path.rfind('/');
    // "a" gives ".", "/a" gives "/" and "/b/a" gives "/b".
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

cDeferredSaves::~cDeferredSaves()
{
    Drop();
}

void cDeferredSaves::Add(std::string given, std::string path, std::string temp, int lock)
{
    mFiles.push_back({std::move(given), std::move(path), std::move(temp), lock});
}

bool cDeferredSaves::Put(std::vector<std::string>* folders)
{
    std::vector<std::string> synced;
    std::vector<std::string>& list = folders ? *folders : synced;
    bool ok = true;
    std::size_t i = 0;
    for (; ok && i < mFiles.size(); ++i) {
        cFile& f = mFiles[i];
        // What became of the target meanwhile is checked again: only a file is replaced.
        ok = SaveTargetReplaceable(f.path.c_str()) && std::rename(f.temp.c_str(), f.path.c_str()) == 0;
        // Kept now, since unlink and close may overwrite errno.
        int const err = errno;
        if (!ok)
            ::unlink(f.temp.c_str());
        if (f.lock >= 0)
            ::close(f.lock);
        if (!ok) {
            WarnSaveFailed(f.given.c_str(), err);
            break;
        }
        std::string folder = SaveFolderOf(f.path);
        if (std::find(list.begin(), list.end(), folder) == list.end())
            list.push_back(std::move(folder));
    }
    // Counts the failed file as handled, its temp and lock being gone already: if the second of
    // three fails, i goes from 1 to 2 and Drop removes just the third.
    if (!ok)
        ++i;
    mFiles.erase(mFiles.begin(), mFiles.begin() + std::ptrdiff_t(i));
    Drop();
    if (!folders)
        SyncSaveFolders(synced);
    return ok;
}

void cDeferredSaves::Drop()
{
    for (cFile const& f : mFiles) {
        ::unlink(f.temp.c_str());
        if (f.lock >= 0)
            ::close(f.lock);
    }
    mFiles.clear();
}

cDeferSaves::cDeferSaves(cDeferredSaves& into) : mOuter(tDeferred)
{
    tDeferred = &into;
}

cDeferSaves::~cDeferSaves()
{
    // Scopes may nest, so they must end in reverse order, on the thread that began them.
    tDeferred = mOuter;
}

cDeferredSaves* cDeferSaves::Here()
{
    return tDeferred;
}

void SyncSaveFolders(std::vector<std::string> const& folders)
{
    for (std::string const& folder : folders) {
        int const fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    }
}
