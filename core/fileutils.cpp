/*
 * Carries out path operations with POSIX calls on the UTF-8 text of a path. Removing and copying
 * are recursive: RemoveTree and CopyTree list a folder with ListNames, extend the path with Join
 * and call themselves for each name, going on after a failed entry and reporting it at the end.
 * Both look at entries inside a tree with lstat, so a link cannot lead them outside it. Callers
 * get plain values, without the errno behind a failure.
 */
#include "core/fileutils.h"

#include "core/array.h"
#include "core/filesystempath.h"
#include "core/mbstring.h"
#include "core/openregular.h"
#include "core/wstring.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace nOS::nFileUtils {

namespace {

// The names in a folder, without "." and "..", sorted bytewise (the order of
// their characters). False when the folder cannot be opened.
bool ListNames(char const* folder, std::vector<std::string>& names)
{
    DIR* dir = ::opendir(folder);
    if (!dir)
        return false;
    while (dirent* entry = ::readdir(dir)) {
        char const* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        names.emplace_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return true;
}

std::string Join(std::string const& folder, std::string const& name)
{
    // Avoids a doubled slash: "/" and "etc" give "/etc".
    if (!folder.empty() && folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

// A link is removed as a link, even at the top, so the folder it points to keeps its contents.
bool RemoveTree(std::string const& path)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR;
    if (S_ISDIR(st.st_mode)) {
        std::vector<std::string> names;
        // The folder is read to the end and closed before its entries are removed, so deep trees
        // do not pile up open handles.
        bool ok = ListNames(path.c_str(), names);
        // The call stands before "&& ok" so that one failure does not keep the remaining entries
        // from being tried.
        for (std::string const& name : names)
            ok = RemoveTree(Join(path, name)) && ok;
        // rmdir takes only an empty folder, so an entry left alone below makes the result false.
        return ::rmdir(path.c_str()) == 0 && ok;
    }
    if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))
        return ::unlink(path.c_str()) == 0;
    // Devices, pipes and sockets are left alone.
    return true;
}

bool WriteAll(int fd, char const* data, ssize_t n)
{
    while (n > 0) {
        // write may accept fewer bytes than asked, hence the loop over the rest; an interrupted
        // call is simply repeated.
        ssize_t put = ::write(fd, data, static_cast<size_t>(n));
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += put;
        n -= put;
    }
    return true;
}

bool CopyFile(std::string const& from, struct stat const& fromStat, std::string const& to)
{
    // Copying a file onto itself would empty it before reading it.
    struct stat toStat;
    // Device and inode together identify a file, so the source is recognised under another name or
    // through a link. This has to come before the target is opened, because O_TRUNC empties it.
    if (::stat(to.c_str(), &toStat) == 0 && toStat.st_dev == fromStat.st_dev &&
        toStat.st_ino == fromStat.st_ino)
        return false;
    // Only regular files, at both ends: nothing waits on a FIFO or writes into a device.
    int in = OpenRegularFile(from.c_str(), O_RDONLY);
    if (in < 0)
        return false;
    // The mask passes on the ordinary permission bits and drops special ones such as set-user-ID.
    int out = OpenRegularFile(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, int(fromStat.st_mode & 0777));
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool ok = true;
    char buffer[4096];
    for (;;) {
        ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ok = false;
            break;
        }
        if (got == 0)
            break;
        if (!WriteAll(out, buffer, got)) {
            ok = false;
            break;
        }
    }
    ::close(in);
    // Some file systems report a failed write only at close, so its result counts too.
    if (::close(out) != 0)
        ok = false;
    return ok;
}

bool MakeFolder(std::string const& path, int bits)
{
    if (::mkdir(path.c_str(), static_cast<mode_t>(bits)) == 0)
        return true;
    struct stat st;
    // An existing folder, or a link to one, is as good as a new one. errno is tested first because
    // stat may overwrite it.
    return errno == EEXIST && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Copies an entry inside a tree: links are never followed.
bool CopyTree(std::string const& from, std::string const& to, bool top)
{
    struct stat st;
    // Only the top entry is followed: copying a link to a folder copies that folder.
    int got = top ? ::stat(from.c_str(), &st) : ::lstat(from.c_str(), &st);
    if (got != 0)
        return true;
    if (S_ISDIR(st.st_mode)) {
        // The listing is taken before the copy's folder is made, so that copying
        // a folder into itself ends.
        std::vector<std::string> names;
        bool listed = ListNames(from.c_str(), names);
        // Copied folders get 0777 less the umask, not the source's bits. An existing target folder
        // is accepted, so the copy merges into it.
        if (!MakeFolder(to, 0777))
            return false;
        // A folder that cannot be listed still gets its counterpart, but the result is false.
        bool ok = listed;
        for (std::string const& name : names)
            ok = CopyTree(Join(from, name), Join(to, name), false) && ok;
        return ok;
    }
    if (S_ISREG(st.st_mode))
        return CopyFile(from, st, to);
    // Links inside a tree and special files are skipped without counting as failures.
    return true;
}

cWString FromSystem(char const* text)
{
    return cWString(text, cWString::eUTF8);
}

} // namespace

bool Exists(cFileSystemPath const& path)
{
    struct stat st;
    // stat follows links, so a link whose target is missing does not exist here, although Remove
    // would still delete it.
    return ::stat(path.Chars(), &st) == 0;
}

int Type(cFileSystemPath const& path)
{
    struct stat st;
    // The numbers returned match kTypeNone, kTypeOther, kTypeFolder and kTypeFile in cFileSystem
    // and must stay in step with them.
    if (::stat(path.Chars(), &st) != 0)
        return 0;
    if (S_ISDIR(st.st_mode))
        return 2;
    if (S_ISREG(st.st_mode))
        return 3;
    return 1;
}

long long Size(cFileSystemPath const& path)
{
    struct stat st;
    if (::stat(path.Chars(), &st) != 0)
        return 0;
    return static_cast<long long>(st.st_size);
}

double LastChange(cFileSystemPath const& path)
{
    struct stat st;
    if (::stat(path.Chars(), &st) != 0)
        return 0.0;
    // With the fraction, so that a file rewritten within a second counts as changed.
    return static_cast<double>(st.st_mtim.tv_sec) + static_cast<double>(st.st_mtim.tv_nsec) * 1e-9;
}

cWString TimeString(cFileSystemPath const& path, char const* format)
{
    struct stat st;
    if (!format || ::stat(path.Chars(), &st) != 0)
        return cWString(L"");
    // The first time above zero is used: modification, then access, then status change. With none,
    // the epoch is formatted.
    time_t when = 0;
    if (st.st_mtime > 0)
        when = st.st_mtime;
    else if (st.st_atime > 0)
        when = st.st_atime;
    else if (st.st_ctime > 0)
        when = st.st_ctime;
    struct tm local;
    char buffer[1024];
    buffer[0] = 0;
    if (::localtime_r(&when, &local))
        if (std::strftime(buffer, 1023, format, &local) == 0)
            buffer[0] = 0;
    return cWString(buffer, cWString::eConversion(0));
}

bool Remove(cFileSystemPath const& path, bool)
{
    return RemoveTree(path.Chars());
}

bool Remove(char const* path, bool)
{
    // Null has to be refused before the call, which builds a std::string from the pointer.
    return path && *path && RemoveTree(path);
}

bool Copy(cFileSystemPath const& from, cFileSystemPath const& to)
{
    return CopyTree(from.Chars(), to.Chars(), true);
}

bool Move(cFileSystemPath const& from, cFileSystemPath const& to)
{
    // rename replaces an existing target file and fails between different mounted file systems;
    // there is no fallback to copying.
    return ::rename(from.Chars(), to.Chars()) == 0;
}

bool MkDir(cFileSystemPath const& path, bool parents, int bits)
{
    // Climbs until a folder exists, then creates on the way back: with only /a present, /a/b/c
    // makes /a/b first. The inner result can be ignored, since MakeFolder below fails when the
    // parent is missing.
    if (parents && path.Count() > 0) {
        cFileSystemPath parent(path);
        --parent;
        if (!parent.Exists())
            MkDir(parent, true, bits);
    }
    return MakeFolder(path.Chars(), bits);
}

bool MkFile(cFileSystemPath const& path, long long size, int bits)
{
    // O_EXCL refuses an existing file, so the unlink below can only hit the file this call
    // created.
    int fd = ::open(path.Chars(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(bits));
    if (fd < 0)
        return false;
    if (::lseek(fd, static_cast<off_t>(size), SEEK_SET) < 0) {
        ::close(fd);
        ::unlink(path.Chars());
        return false;
    }
    ::close(fd);
    return true;
}

bool Directory(cFileSystemPath const& path, cArray<cWString>& names)
{
    std::vector<std::string> listed;
    if (!ListNames(path.Chars(), listed))
        return false;
    // Names are added after those already in the array; a failed listing leaves it untouched.
    for (std::string const& name : listed)
        names.Append(FromSystem(name.c_str()), 1);
    return true;
}

cWString ApplicationDataFolder()
{
    // A relative XDG_CONFIG_HOME (or HOME) is ignored.
    std::string folder;
    char const* config = std::getenv("XDG_CONFIG_HOME");
    char const* home = std::getenv("HOME");
    if (config && config[0] == '/') {
        folder = config;
    } else {
        if (home && home[0] == '/')
            folder = home;
        // Trailing slashes go first, so a HOME of "/home/me/" gives "/home/me/.config/" and "/"
        // gives "/.config/", as does an unusable HOME.
        while (!folder.empty() && folder.back() == '/')
            folder.pop_back();
        folder += "/.config";
    }
    // Leaves exactly one slash at the end: "/x//" becomes "/x/", and "/" stays "/".
    while (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    folder += "/";
    return cWString(folder.c_str(), cWString::eUTF8);
}

bool CompareExtension(cWString const& name, cWString const& ending)
{
    int n = name.Length();
    int e = ending.Length();
    if (n < e)
        return false;
    // The texts are aligned at their ends: for "photo.PNG" and ".png" the comparison starts at 9 -
    // 4 = 5, the dot. Case is ignored for A-Z only, and an empty ending matches every name.
    for (int i = 0; i < e; ++i) {
        wchar_t a = name[n - e + i];
        wchar_t b = ending[i];
        if (a >= L'A' && a <= L'Z')
            a += L'a' - L'A';
        if (b >= L'A' && b <= L'Z')
            b += L'a' - L'A';
        if (a != b)
            return false;
    }
    return true;
}

} // namespace nOS::nFileUtils
