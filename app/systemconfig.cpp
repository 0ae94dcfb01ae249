/*
 * Reads and writes single keys of the current configuration's system file, and describes that file
 * to the code that tests the settings readers. The path is asked for anew at each call, so a
 * change of configuration takes effect with the next read or write. No value is kept in memory
 * here.
 */
#include "app/systemconfig.h"

#include "app/configmanager.h"
#include "app/configprefs.h"
#include "app/programreaders.h"

#include <string>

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

// The current configuration's "system.ini", read and written as the language's
// start-up and choice read and write it (app/localstring.cpp).
cSettingsReader SystemFileReader()
{
    return cSettingsReader{
        "configuration's system file", "[Startup]\nlanguage=English\nlocfile=English.loc\n",
        [](std::string const&) {
            return std::string(cConfigManager::Instance()->GetCurrentConfigHome(L"system.ini").Chars());
        },
        [](char const*) {
            // Reads both keys and writes the same values back, so that one run goes through
            // reading and writing alike. The path passed in is ignored, since the calls find the
            // file themselves. Values longer than 511 bytes are cut.
            char language[512];
            char file[512];
            ReadSystemConfigString(L"Startup", L"language", L"English", language, sizeof language);
            ReadSystemConfigString(L"Startup", L"locfile", L"English.loc", file, sizeof file);
            // The cross judges the file left.
            (void)WriteSystemConfigString(L"Startup", L"language", cWString(language, cWString::eUTF8));
            (void)WriteSystemConfigString(L"Startup", L"locfile", cWString(file, cWString::eUTF8));
        }};
}
