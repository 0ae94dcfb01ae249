#include "app/systemconfig.h"

#include "app/configmanager.h"
#include "core/error.h"
#include "core/fileconfig.h"
#include "core/mbstring.h"

#include <algorithm>
#include <cstring>

namespace {

cFileSystemPath SystemFile()
{
    return cConfigManager::Instance()->GetCurrentConfigHome() + L"system.ini";
}

} // namespace

int ReadSystemConfigString(cWString const& section, cWString const& key, cWString const& def,
                           char* buffer, int max)
{
    cFileConfig config(SystemFile());
    cMBString text(config.Get(section, key, def));
    const int n = std::clamp(text.Length(), 0, std::max(max, 0));
    std::memcpy(buffer, text.Chars(), static_cast<size_t>(n));
    buffer[n] = 0;
    return n;
}

int WriteSystemConfigString(cWString const& section, cWString const& key, cWString const& value)
{
    cFileConfig config(SystemFile());
    config.Set(section, key, value);
    cError::Delete(config.SaveChange());
    return 1;
}
