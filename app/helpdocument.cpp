#include "app/helpdocument.h"

#include "app/configmanager.h"
#include "app/localstring.h"
#include "core/localstring.h"

cFileSystemPath HelpDocumentPath(bool* found)
{
    cWString const name(GetLocalString(66670), cWString::eDefault);
    cFileSystemPath const data = cConfigManager::Instance()->GetResourceDir() + L"data";
    cFileSystemPath const localised = data + (GetCurrentLanguage() + L"." + name);
    bool const named = !name.IsEmpty();
    if (named && localised.Exists()) {
        *found = true;
        return localised;
    }
    cFileSystemPath const plain = data + name;
    *found = named && plain.Exists();
    return plain;
}
