#include "core/savefailure.h"

#include "core/filltext.h"
#include "core/localstring.h"
#include "core/warn.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr int kCannotSave = 70660;

// The kind of what stands at path (a link followed where it names something).
mode_t KindAt(char const* path)
{
    struct stat st;
    if (::stat(path, &st) == 0 || ::lstat(path, &st) == 0)
        return st.st_mode & S_IFMT;
    return 0;
}

std::string Reason(char const* path, int err)
{
    switch (err) {
    case EISDIR:
    case EPERM:
    case EACCES:
        switch (KindAt(path)) {
        case S_IFDIR: return GetLocalString(70661);
        case S_IFIFO: return GetLocalString(70662);
        case S_IFCHR:
        case S_IFBLK: return GetLocalString(70663);
        case S_IFSOCK: return GetLocalString(70664);
        case S_IFREG:
        case 0:
            if (err != EACCES)
                break;
            // The file itself, or (nothing there, or a file that may be written)
            // its folder, which refused the new file.
            if (KindAt(path) == S_IFREG && ::faccessat(AT_FDCWD, path, W_OK, AT_EACCESS) != 0)
                return GetLocalString(70666);
            return GetLocalString(70667);
        default: return GetLocalString(70665);
        }
        break;
    case ENOSPC:
    case EDQUOT:
        return GetLocalString(70668);
    default:
        break;
    }
    std::string text = std::strerror(err);
    return text + ".";
}

} // namespace

std::string SaveFailedText(char const* path, int err)
{
    return FillText(GetLocalString(kCannotSave), {}, {path ? path : ""}) + "\n" + Reason(path ? path : "", err);
}

void WarnSaveFailed(char const* path, int err)
{
    HWarn(SaveFailedText(path, err).c_str());
}
