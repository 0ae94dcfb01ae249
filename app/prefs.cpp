#include "app/prefs.h"

#include "app/configmanager.h"
#include "core/error.h"
#include "core/fileconfig.h"
#include "core/mbstring.h"

#include <cstring>
#include <memory>

namespace {

std::unique_ptr<cFileConfig>& CurrentFile()
{
    static std::unique_ptr<cFileConfig> file;
    return file;
}

cFileConfig& Prefs()
{
    std::unique_ptr<cFileConfig>& file = CurrentFile();
    if (!file)
        file = std::make_unique<cFileConfig>(cConfigManager::Instance()->GetCurrentConfigHome() + L"config.ini");
    return *file;
}

} // namespace

cWString LoadPrefString(cWString const& section, cWString const& key, cWString const& def)
{
    cWString value = Prefs().Get(section, key, def);
    return value.IsEmpty() ? def : value;
}

int LoadPrefString(cWString const& section, cWString const& key, char* buffer, cWString const& def,
                   int size)
{
    if (!buffer || size < 1)
        return 0;
    cMBString text(LoadPrefString(section, key, def));
    int n = text.Length();
    if (n > size - 1)
        n = size - 1;
    std::memcpy(buffer, text.Chars(), n);
    buffer[n] = 0;
    return n;
}

int SavePrefString(cWString const& section, cWString const& key, cWString const& value)
{
    Prefs().Set(section, key, value);
    return 1;
}

int SaveConfigPrefs()
{
    cError* error = Prefs().SaveFile();
    if (!error)
        return 1;
    cError::Delete(error);
    return 0;
}

void ForgetConfigPrefs()
{
    CurrentFile().reset();
}
