#include "app/systemconfig.h"

#include "app/configmanager.h"
#include "app/configprefs.h"

namespace {

cWString SystemFile()
{
    return cConfigManager::Instance()->GetCurrentConfigHome(L"system.ini").WString();
}

} // namespace

int ReadSystemConfigString(cWString const& section, cWString const& key, cWString const& def,
                           char* buffer, int size)
{
    return LoadNameConfigString(SystemFile(), section, key, buffer, def, size);
}

int WriteSystemConfigString(cWString const& section, cWString const& key, cWString const& value)
{
    return SaveNameConfigString(SystemFile(), section, key, value);
}
