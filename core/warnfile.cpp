#include "core/warnfile.h"

#include "core/filltext.h"
#include "core/localstring.h"
#include "core/openregular.h"
#include "core/warn.h"

#include <cerrno>
#include <string>
#include <sys/stat.h>

void WarnFile(int text, char const* name)
{
    HWarn(FillText(GetLocalString(text), {}, {name ? name : ""}).c_str());
}

int CannotReadText(int err)
{
    switch (err) {
    case ENOENT:
    case ENOTDIR:
        return 2367;
    case EACCES:
    case EPERM:
        return 2380;
    case EISDIR:
        return 2375;
    case kNotARegularFile:
        switch (RefusedFileKind()) {
        case 0: return 2366; // the system's own error, nothing refused
        case S_IFIFO: return 2376;
        case S_IFCHR:
        case S_IFBLK: return 2377;
        case S_IFSOCK: return 2378;
        case S_IFDIR: return 2375;
        default: return 2379;
        }
    default:
        return 2366;
    }
}

void WarnCannotRead(char const* name, int err)
{
    HWarnEx("%s\n%s", GetLocalString(CannotReadText(err)), name ? name : "");
}
