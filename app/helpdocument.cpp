/*
 * Finds the help document and opens it, or a web address, with the desktop's programs, and reports
 * a failure as a text followed by the name concerned. OpenHelpDocument takes the path and the
 * found flag from HelpDocumentPath, and passes only a document that exists on to GoDos.
 */
#include "app/helpdocument.h"

#include "app/configmanager.h"
#include "app/localstring.h"
#include "core/localstring.h"
#include "core/warn.h"
#include "platform/launch.h"

#include <string>

cFileSystemPath HelpDocumentPath(bool* found)
{
    cWString const name(GetLocalString(66670), cWString::eDefault);
    cFileSystemPath const data = cConfigManager::Instance()->GetResourceDir() + L"data";
    cFileSystemPath const localised = data + (GetCurrentLanguage() + L"." + name);
    // An empty name would leave only the data folder as the path, which may well exist, so it must
    // count as not found.
    bool const named = !name.IsEmpty();
    if (named && localised.Exists()) {
        *found = true;
        return localised;
    }
    cFileSystemPath const plain = data + name;
    *found = named && plain.Exists();
    return plain;
}

namespace {

// A text of the program, then the name it is about on the next line.
void SayAbout(int text, cWString const& name)
{
    HWarn(cWString(GetLocalString(text), cWString::eDefault) + L"\n" + name);
}

} // namespace

void OpenHelpDocument()
{
    bool found = false;
    cFileSystemPath const path = HelpDocumentPath(&found);
    if (!found) {
        SayAbout(2367, path.WString());
        return;
    }
    std::string text = path.Chars();
    if (GoDos(text.data()) != 0)
        SayAbout(2368, path.WString());
}

bool HasWebAddress(char const* address)
{
    // A null, an empty text or one such as "-none" counts as no address.
    return address && address[0] && address[0] != '-';
}

void OpenWebAddress(char const* address)
{
    if (HasWebAddress(address) && GoWeb(address) != 0)
        SayAbout(2368, cWString(address, cWString::eDefault));
}
