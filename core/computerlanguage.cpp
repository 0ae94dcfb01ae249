#include "core/computerlanguage.h"

#include <cstdlib>
#include <string>

namespace {

struct cLanguageName {
    const char* code;
    const wchar_t* name;
};

const cLanguageName kNames[] = {
    {"en", L"english"}, {"fr", L"french"}, {"fr_CA", L"french"},
    {"de", L"german"},  {"ja", L"utf8.japanese"},
};

char Fold(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

const wchar_t* Find(std::string const& code)
{
    for (const cLanguageName& entry : kNames) {
        const char* p = entry.code;
        size_t i = 0;
        while (i < code.size() && *p && Fold(code[i]) == Fold(*p)) {
            ++i;
            ++p;
        }
        if (i == code.size() && !*p)
            return entry.name;
    }
    return nullptr;
}

// A locale or language code without its code set (".UTF-8") and modifier ("@euro").
std::string Code(std::string text)
{
    size_t end = text.find_first_of(".@");
    if (end != std::string::npos)
        text.resize(end);
    return text;
}

bool IsNeutral(std::string const& code)
{
    return code.empty() || code == "C" || code == "POSIX";
}

cWString Text(std::string const& code)
{
    return cWString(code.c_str(), cWString::eUTF8);
}

} // namespace

namespace nOS {

cWString ComputerLanguage()
{
    // The preference list: its first entry is a language code as it stands.
    if (const char* list = std::getenv("LANGUAGE")) {
        std::string all = list;
        size_t start = 0;
        while (start <= all.size()) {
            size_t end = all.find(':', start);
            if (end == std::string::npos)
                end = all.size();
            std::string code = Code(all.substr(start, end - start));
            if (!IsNeutral(code)) {
                const wchar_t* name = Find(code);
                return name ? cWString(name) : Text(code);
            }
            start = end + 1;
        }
    }
    // Else the locale of messages: its language, with the region only when the
    // table knows the pair.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value)
            continue;
        std::string code = Code(value);
        if (IsNeutral(code))
            break;
        if (const wchar_t* name = Find(code))
            return name;
        std::string language = code.substr(0, code.find('_'));
        const wchar_t* name = Find(language);
        return name ? cWString(name) : Text(language);
    }
    return L"english";
}

} // namespace nOS
