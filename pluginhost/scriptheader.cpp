/*
 * Finds which canvas input a script asks for and passes text and mode on to AddQuorvelFile.
 * ReadScriptHeader cuts the text down to the script's path, reads its first lines through
 * ReadHeaderLine and lets ScriptHeaderWordMode turn the word after the keyword into a mode. The
 * two adders differ in what a refusal does: one stays silent, the other warns with the reason.
 */
#include "pluginhost/scriptheader.h"

#include "core/filltext.h"
#include "core/limits.h"
#include "core/localstring.h"
#include "core/openregular.h"
#include "core/textnumber.h"
#include "core/warn.h"
#include "core/wstring.h"
#include "pluginhost/scriptlist.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

namespace {

std::string HeaderLower(char const* text)
{
    std::string s = text ? text : "";
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool HeaderStartsWith(char const* text, char const* start)
{
    return strncasecmp(text, start, std::char_traits<char>::length(start)) == 0;
}

// The next line of the file without its line end, cut to nLimits::kScriptHeaderLineBytes
// characters; false at the end of the file.
bool ReadHeaderLine(std::FILE* f, std::string& line)
{
    line.clear();
    int c = std::fgetc(f);
    if (c == EOF)
        return false;
    // Characters past the limit are read but dropped, so the next call starts at a real line start
    // and not in the middle of a long line.
    for (; c != EOF && c != '\n'; c = std::fgetc(f))
        if (line.size() < nLimits::kScriptHeaderLineBytes && c != '\r')
            line.push_back(char(c));
    return true;
}

} // namespace

int ScriptHeaderWordMode(char const* word)
{
    struct Name {
        char const* word;
        int mode;
    };
    // Names match as prefixes with case ignored, so "Rectangle" matches "rect" and gives 4. A word
    // matching none is read as a number.
    static Name const names[] = {{"none", 0}, {"point", 1},  {"single", 1}, {"draw", 2}, {"continue", 2},
                                 {"freehand", 2}, {"rect", 4}, {"circle", 5}, {"line", 3}};
    for (Name const& n : names)
        if (HeaderStartsWith(word, n.word))
            return n.mode;
    return TextInt(word);
}

bool ReadScriptHeader(char const* text, int* mode, bool* unreadable)
{
    *mode = 0;
    if (unreadable)
        *unreadable = false;
    if (!text)
        return false;
    // Lowering keeps the byte count, so the position also holds in the original text: "a.QRV 10"
    // gives 1, and the first 1 + 4 = 5 characters, "a.QRV", are the path.
    std::size_t const at = HeaderLower(text).find(".qrv");
    if (at == std::string::npos)
        return true;
    std::string const path(text, at + 4);
    std::FILE* f = FOpenRegularFile(path.c_str(), "r");
    if (!f) {
        if (unreadable)
            *unreadable = true;
        return false;
    }
    bool found = false;
    std::string line;
    for (int n = 0; n < nLimits::kScriptHeaderLines && !found && ReadHeaderLine(f, line); ++n) {
        char const* p = line.c_str();
        while (std::isspace(static_cast<unsigned char>(*p)))
            ++p;
        if (!HeaderStartsWith(p, "#param") && !HeaderStartsWith(p, "param") && !HeaderStartsWith(p, "//param"))
            continue;
        // Steps over the keyword up to the next blank, then over the blanks: "#param  circle"
        // leaves p at "circle", mode 5. A keyword with nothing after it leaves an empty word.
        while (*p && !std::isspace(static_cast<unsigned char>(*p)))
            ++p;
        while (std::isspace(static_cast<unsigned char>(*p)))
            ++p;
        *mode = ScriptHeaderWordMode(p);
        found = true;
    }
    std::fclose(f);
    return found;
}

void AddQuorvelScript(char const* text, int list, int editing)
{
    int mode = 0;
    if (ReadScriptHeader(text, &mode))
        AddQuorvelFile(text, mode, list, editing);
}

bool AddChosenQuorvelScript(char const* text, int list, int editing)
{
    int mode = 0;
    bool unreadable = false;
    if (ReadScriptHeader(text, &mode, &unreadable)) {
        AddQuorvelFile(text, mode, list, editing);
        return true;
    }
    HWarn(cWString(FillText(GetLocalString(unreadable ? 25660 : 25661), {nLimits::kScriptHeaderLines}).c_str(),
                   cWString::eDefault) +
          L"\n" +
          cWString(text ? text : "", cWString::eUTF8));
    return false;
}
