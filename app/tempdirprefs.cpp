/*
 * Settles the folder of the temporary files, at start-up from the stored settings and later from
 * the user's choice. A changed choice also raises a flag, since nothing is written to the
 * configuration here.
 */
#include "app/tempdirprefs.h"

#include "app/configmanager.h"
#include "app/configprefs.h"
#include "app/prefs.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/warn.h"
#include "platform/fastsavedir.h"
#include "platform/services.h"

#include <algorithm>
#include <string>

int SaveTempDir = 0;

namespace {

constexpr size_t kFolderSize = 4096;

std::string WithSlash(std::string folder)
{
    // Leaves room for the slash and the closing 0: 4094 bytes, the slash and the 0 fill 4096.
    if (folder.size() > kFolderSize - 2)
        folder.resize(kFolderSize - 2);
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

} // namespace

void InitTempDir()
{
    // The preference files keep one character per byte; paths go to the system as UTF-8.
    const cWString def(DefaultFastSaveDir(), cWString::eUTF8);
    const cWString system = LoadNameConfigString(
        cConfigManager::Instance()->GetCurrentConfigHome(L"system.ini").WString(), L"Startup", L"temp", def);
    // The value found so far is the default of this lookup, so [Main] wins over [Startup], and
    // that over the built-in folder.
    const cWString folder = LoadPrefString(L"Main", L"temp", system);
    SetFastSaveDir(cMBString(folder, cWString::eUTF8).Chars());
}

int SetTemporaryDirectory()
{
    char chosen[4096];
    std::string start = FastSaveDir();
    start.resize(std::min(start.size(), sizeof chosen - 1));
    std::copy(start.begin(), start.end(), chosen);
    chosen[start.size()] = 0;
    if (!VLGetPath(GetLocalString(2000), chosen))
        return 0;
    chosen[sizeof chosen - 1] = 0;
    HWarn(GetLocalString(2001));
    // With the slash added, "/var/tmp" equals a current "/var/tmp/" and counts as unchanged. The
    // message above has been shown by then in either case.
    if (WithSlash(chosen) == FastSaveDir())
        return 0;
    SetFastSaveDir(chosen);
    SaveTempDir = 1;
    return 1;
}
