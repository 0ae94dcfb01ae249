#include "app/localstring.h"

#include "app/configmanager.h"
#include "app/systemconfig.h"
#include "core/array.h"
#include "core/computerlanguage.h"
#include "core/fastwarn.h"
#include "core/filltext.h"
#include "core/filesystempath.h"
#include "core/fileutils.h"
#include "core/loadrefusal.h"
#include "core/localtable.h"
#include "core/textnumber.h"
#include "platform/textdrawing.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace {

const char kBaseFile[] = "velmora.loc";
// "The language file / %s / names an encoding the program does not know (texts
// 52 to 54: %d, %d, %d): its texts are read as UTF-8."
constexpr int kUnknownEncodingText = 70930;
const wchar_t kLanguageFileEnding[] = L".velmora.loc";

// A file that can be read as a table: it exists and is not a folder.
bool IsFile(char const* path)
{
    struct stat st;
    return ::stat(path, &st) == 0 && !S_ISDIR(st.st_mode);
}

// The first of folder + name that is a file, or an empty string.
std::string FindIn(cFileSystemPath const& folder, char const* name)
{
    cFileSystemPath path = folder + cWString(name, cWString::eUTF8);
    return IsFile(path.Chars()) ? std::string(path.Chars()) : std::string();
}

// Where a table of that name is found: the name as given, else the resource
// folder's "data", else the plug-ins folder (a leading "/" dropped for both).
std::string FindLocalFile(char const* name)
{
    if (IsFile(name))
        return name;
    if (*name == '/')
        ++name;
    const cConfigManager* manager = cConfigManager::Instance();
    std::string found = FindIn(manager->GetResourceDir() + L"data", name);
    if (found.empty())
        found = FindIn(manager->GetPluginsDir(), name);
    return found;
}

// 8-bit text of the system configuration back to characters, one per byte.
cWString Bytes(char const* text)
{
    std::wstring wide;
    for (; *text; ++text)
        wide += static_cast<wchar_t>(static_cast<unsigned char>(*text));
    return cWString(wide.data(), static_cast<int>(wide.size()));
}

char const* LocalOr(int first, int second, char const* fallback)
{
    const char* text = GetLocalString(first);
    if (!*text)
        text = GetLocalString(second);
    return *text ? text : fallback;
}

char const* LocalOr(int number, char const* fallback)
{
    const char* text = GetLocalString(number);
    return *text ? text : fallback;
}

} // namespace

Table32* LoadLocalString(char const* name)
{
    if (!name)
        return nullptr;
    std::string path = FindLocalFile(name);
    if (path.empty())
        return nullptr;
    Table32* table = LoadLocalTable(path.c_str(), nullptr);
    if (table)
        VLListInsertDebut(&sgLocalList, &table->link);
    return table;
}

Table32* PluginsLoadLocalString(cWString const& name)
{
    cFileSystemPath path(name);
    cWString last = path.LastComponent();
    cFileSystemPath localised = path.Path() + (GetCurrentLanguage() + L"." + last);
    Table32* table = LoadLocalString(localised.Chars());
    if (!table)
        table = LoadLocalString(path.Chars());
    return table;
}

cWString GetCurrentLanguage()
{
    char buffer[512];
    ReadSystemConfigString(L"Startup", L"language", nOS::ComputerLanguage(), buffer, 511);
    return Bytes(buffer);
}

cWString GetCurrentLocal()
{
    char buffer[512];
    ReadSystemConfigString(L"Startup", L"locfile", nOS::ComputerLanguage() + kLanguageFileEnding,
                           buffer, 511);
    return Bytes(buffer);
}

void WriteLocal(cWString const& name)
{
    cWString language(L"english");
    if (nOS::nFileUtils::CompareExtension(name, kLanguageFileEnding)) {
        cArray<cWString> parts;
        Split(parts, name, L".");
        language = parts.Count() > 0 ? parts[0] : cWString();
    }
    // A failure is said by the write (the choice then holds for this run only).
    (void)WriteSystemConfigString(L"Startup", L"language", language);
    (void)WriteSystemConfigString(L"Startup", L"locfile", name);
}

bool SetupWStringAndTextDrawing()
{
    const char* font = LocalOr(50, 30, "Arial");
    const char* size = LocalOr(51, 31, "11");
    TextDrawingConfig(font, TextReal(size));
    const unsigned base = static_cast<unsigned>(TextInt(LocalOr(52, "527")));
    const unsigned variant = static_cast<unsigned>(TextInt(LocalOr(53, "0")));
    const unsigned format = static_cast<unsigned>(TextInt(LocalOr(54, "0")));
    return cWString::SetEncodingToUseForCtorTakingChars(base, variant, format);
}

bool InitSysLocal()
{
    const cWString language = GetCurrentLanguage();
    char locfile[512];
    ReadSystemConfigString(L"Startup", L"locfile", language + kLanguageFileEnding, locfile, 511);

    // The file whose texts name the encoding: the language file laid over the base, or the one read.
    std::string named = kBaseFile;
    Table32* table = LoadLocalString(kBaseFile);
    if (!table) {
        named = locfile;
        table = LoadLocalString(locfile);
        if (!table) {
            char message[64];
            std::snprintf(message, sizeof(message), "%s: file not found (123)", kBaseFile);
            FastWarn(message);
            return false;
        }
        sgGlobalLocal = table;
    } else {
        sgGlobalLocal = table;
        // The language's texts replace those of the base file number by number.
        std::string path = FindLocalFile(locfile);
        // One that cannot be read is said; the base file's texts stay.
        if (!path.empty()) {
            if (LoadLocalTable(path.c_str(), table))
                named = path;
            else
                FastWarn(LoadRefusalText(RefuseNotAFile(errno), path.c_str()).c_str());
        }
    }
    // Texts in an encoding that cannot be converted are read as UTF-8, and that
    // is said once.
    if (!SetupWStringAndTextDrawing())
        FastWarn(FillText(GetLocalString(kUnknownEncodingText),
                          {TextInt(LocalOr(52, "527")), TextInt(LocalOr(53, "0")), TextInt(LocalOr(54, "0"))},
                          {named})
                     .c_str());
    return true;
}
