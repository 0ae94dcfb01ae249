/*
 * Keeps one image on disk for the run: HoldBlock writes it as a DEEP file under a temporary name
 * and FetchBlock reads it back. They share the path in sgHoldPath, where empty means nothing is
 * held; a later hold writes to the same path.
 */
#include "formats/hold.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/localstring.h"
#include "formats/deep.h"
#include "formats/imagefilename.h"
#include "raster/rgbablock.h"

namespace {

std::string sgHoldPath;
bool sgExitRegistered = false;

std::string TempFolder()
{
    // An empty TMPDIR counts as unset.
    char const* dir = std::getenv("TMPDIR");
    return dir && *dir ? dir : "/tmp";
}

// The hold file is a DEEP still.
int WriteHoldFile(char const* path, RGBABlock const* image)
{
    return SauveDeep(path, image);
}

cLoadRefusal ReadHoldFile(char const* path, RGBABlock* block)
{
    return LiDeep(path, block);
}

} // namespace

int HoldBlock(RGBABlock const* image)
{
    if (!image || !image->pixels || image->width < 1 || image->height < 1)
        return -1;
    // A held file removed meanwhile (a cleaner of the temporary folder) is made anew.
    if (!sgHoldPath.empty() && ::access(sgHoldPath.c_str(), F_OK) != 0 && errno == ENOENT)
        sgHoldPath.clear();
    if (sgHoldPath.empty()) {
        std::string name = TempFolder() + "/velmora-hold.XXXXXX";
        std::vector<char> buffer(name.begin(), name.end());
        // mkostemp fills in the X's in place, so it needs a writable, zero-ended buffer.
        buffer.push_back(0);
        int const fd = ::mkostemp(buffer.data(), O_CLOEXEC);
        if (fd < 0) {
            WarnFileErreur(GetLocalString(2363));
            return -1;
        }
        ::close(fd);
        sgHoldPath = buffer.data();
        // Registered once, even when a hold is removed and made again.
        if (!sgExitRegistered) {
            sgExitRegistered = true;
            std::atexit(RemoveHold);
        }
    }
    return WriteHoldFile(sgHoldPath.c_str(), image);
}

bool HoldWritten()
{
    return !sgHoldPath.empty();
}

cLoadRefusal FetchBlock(RGBABlock* block)
{
    if (!block || !block->pixels)
        return RefuseDamaged();
    if (sgHoldPath.empty())
        return RefuseNotAFile(ENOENT);
    return ReadHoldFile(sgHoldPath.c_str(), block);
}

// The pointer is good only until sgHoldPath next changes.
char const* HoldPath()
{
    return sgHoldPath.c_str();
}

void RemoveHold()
{
    if (!sgHoldPath.empty()) {
        ::unlink(sgHoldPath.c_str());
        // Makes a second call, such as the one at exit, do nothing.
        sgHoldPath.clear();
    }
}
