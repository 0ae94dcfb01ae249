#include "core/unreadconfig.h"

#include "core/fastwarn.h"
#include "core/fileconfig.h"
#include "core/filltext.h"
#include "core/limits.h"
#include "core/loadrefusal.h"
#include "core/localstring.h"
#include "core/openregular.h"
#include "core/warnfile.h"

#include <cerrno>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <string>
#include <vector>

namespace {

// "Some lines of the configuration file / %s / cannot be read. They are
// skipped, and the file is not saved over ..."
constexpr int kNotReadWhole = 70900;
// "The settings file / %s / is larger than %d MiB ...: it is not read, and
// nothing is saved over it."
constexpr int kTooLarge = 70920;
// "Nothing is read from it, and nothing is saved over it."
constexpr int kNotUsed = 70921;

// A file to say, and what is true of it.
struct cUnread {
    std::string name;
    bool tooLarge = false;
    int cannotRead = 0; // the text of what stands at the name when it is no file that can be read
};

std::mutex sgLock;
bool sgStarted = false;
std::set<std::string> sgSaid;   // said, or waiting to be
std::vector<cUnread> sgWaiting; // in the order they were read

void Say(cUnread const& file)
{
    std::string text;
    if (file.tooLarge)
        text = FillText(GetLocalString(kTooLarge), {nLimits::kSettingsFileBytes >> 20}, {file.name});
    else if (file.cannotRead)
        text = FillText(GetLocalString(file.cannotRead), {}, {file.name}) + "\n" + GetLocalString(kNotUsed);
    else
        text = FillText(GetLocalString(kNotReadWhole), {}, {file.name});
    FastWarn(text.c_str());
}

} // namespace

void SayIfNotReadWhole(cFileConfig const& file)
{
    // A read a quit stopped is kept unsaid: the program is leaving.
    if (file.ReadWhole() || file.ReadStopped())
        return;
    cUnread unread;
    unread.name = file.Path().Chars();
    unread.tooLarge = file.TooLarge();
    // What stands at the name now: a folder, FIFO ... or a file that may not be read.
    if (!unread.tooLarge && file.ReadFailed() && !ReadableFile(unread.name.c_str()))
        unread.cannotRead = CannotReadText(errno);
    {
        std::lock_guard<std::mutex> lock(sgLock);
        if (!sgSaid.insert(unread.name).second)
            return;
        if (!sgStarted) {
            sgWaiting.push_back(unread);
            return;
        }
    }
    Say(unread);
}

bool SaidPastTheBound(char const* path)
{
    struct stat info{};
    if (!path || ::stat(path, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= nLimits::kSettingsFileBytes)
        return false;
    WarnLoadRefusal(RefuseFor(eRefusalDetail::kSettingsTooLarge, nLimits::kSettingsFileBytes >> 20), path);
    return true;
}

bool SaidNotReadWhole(cFileConfig const& file)
{
    if (file.ReadWhole())
        return false;
    std::lock_guard<std::mutex> lock(sgLock);
    return sgSaid.count(file.Path().Chars()) > 0;
}

void StartSayingNotReadWhole()
{
    std::vector<cUnread> waiting;
    {
        std::lock_guard<std::mutex> lock(sgLock);
        sgStarted = true;
        waiting.swap(sgWaiting);
    }
    for (cUnread const& file : waiting)
        Say(file);
}

void ForgetSaidNotReadWhole()
{
    std::lock_guard<std::mutex> lock(sgLock);
    sgStarted = false;
    sgSaid.clear();
    sgWaiting.clear();
}
