#include "app/startupscript.h"

#include "app/configmanager.h"
#include "core/warn.h"
#include "pluginhost/runquorvel.h"

#include <sys/stat.h>
#include <vector>

std::string StartupScriptLine(char const* path)
{
    std::string line = "\"";
    for (char const* p = path; *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c == '"' || c < 0x20 || c == 0x7f)
            return std::string();
        line += *p;
    }
    line += '"';
    return line;
}

int StartupDosRexx()
{
    const cFileSystemPath script = cConfigManager::Instance()->GetCurrentConfigHome(L"startup.qrv");
    struct stat st;
    if (::stat(script.Chars(), &st) != 0)
        return 0;
    const std::string line = StartupScriptLine(script.Chars());
    if (line.empty()) {
        HWarnEx("The start-up script is not run: its path holds a quote or a control character:\n%s",
                script.Chars());
        return 0;
    }
    std::vector<char> text(line.begin(), line.end());
    text.push_back(0);
    return RunQuorvel(text.data());
}
