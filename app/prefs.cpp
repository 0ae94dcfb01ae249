/*
 * Serves the current configuration file by passing a null file to the general functions of
 * app/configprefs.h and to FileConfig. Reading and setting keys work on the file in memory, and
 * only the save functions write it out.
 */
#include "app/prefs.h"

#include "app/configprefs.h"
#include "core/error.h"
#include "core/fastwarn.h"
#include "core/fileconfig.h"
#include "core/filesystempath.h"
#include "core/filltext.h"
#include "core/localstring.h"

#include <string>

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
    // Null means success. An error belongs to this function, which deletes it and passes on only
    // the 0.
    cError* error = FileConfig(nullptr)->SaveFile();
    if (!error)
        return 1;
    cError::Delete(error);
    return 0;
}

int SaveConfigPrefsAtQuit()
{
    if (SaveConfigPrefs())
        return 1;
    // A file that was not read whole is kept as it is, as was said when it was read.
    if (!FileConfig(nullptr)->ReadWhole())
        return 0;
    FastWarn(FillText(GetLocalString(2385), {}, {FileConfig(nullptr)->Path().Chars()}).c_str());
    return 0;
}

void ForgetConfigPrefs()
{
    // Any error from the reload is dropped, so the caller cannot tell whether the file was read
    // again.
    cError::Delete(FileConfig(nullptr)->ReloadFile());
}
