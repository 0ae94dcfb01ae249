#include "core/unreadconfig.h"

#include "core/fastwarn.h"
#include "core/fileconfig.h"
#include "core/localstring.h"

#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {

// "Some lines of the configuration file / %s / cannot be read. They are
// skipped, and the file is not saved over ..."
constexpr int kNotReadWhole = 70900;

std::mutex sgLock;
bool sgStarted = false;
std::set<std::string> sgSaid;      // said, or waiting to be
std::vector<std::string> sgWaiting; // in the order they were read

void Say(std::string const& name)
{
    std::string text = GetLocalString(kNotReadWhole);
    std::string::size_type const at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, name);
    else
        text += "\n" + name;
    FastWarn(text.c_str());
}

} // namespace

void SayIfNotReadWhole(cFileConfig const& file)
{
    if (file.ReadWhole())
        return;
    std::string const name = file.Path().Chars();
    {
        std::lock_guard<std::mutex> lock(sgLock);
        if (!sgSaid.insert(name).second)
            return;
        if (!sgStarted) {
            sgWaiting.push_back(name);
            return;
        }
    }
    Say(name);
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
    std::vector<std::string> waiting;
    {
        std::lock_guard<std::mutex> lock(sgLock);
        sgStarted = true;
        waiting.swap(sgWaiting);
    }
    for (std::string const& name : waiting)
        Say(name);
}

void ForgetSaidNotReadWhole()
{
    std::lock_guard<std::mutex> lock(sgLock);
    sgStarted = false;
    sgSaid.clear();
    sgWaiting.clear();
}
