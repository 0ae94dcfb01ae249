#include "app/prefs.h"

#include "app/configprefs.h"
#include "core/error.h"
#include "core/fileconfig.h"

int LoadPrefString(cWString const& section, cWString const& key, char* buffer, cWString const& def,
                   int size)
{
    return LoadConfigPrefsString(nullptr, section, key, buffer, def, size);
}

cWString LoadPrefString(cWString const& section, cWString const& key, cWString const& def)
{
    return LoadConfigPrefsString(nullptr, section, key, def);
}

int SavePrefString(cWString const& section, cWString const& key, cWString const& value)
{
    return SaveConfigPrefsString(nullptr, section, key, value);
}

void DeletePrefsSection(cWString const& section)
{
    DeleteConfigPrefsSection(nullptr, section);
}

int SaveConfigPrefs()
{
    cError* error = FileConfig(nullptr)->SaveFile();
    if (!error)
        return 1;
    cError::Delete(error);
    return 0;
}

void ForgetConfigPrefs()
{
    cError::Delete(FileConfig(nullptr)->ReloadFile());
}
