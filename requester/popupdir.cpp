#include "requester/popupdir.h"

#include "requester/popup.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

namespace {

bool StartsWith(char const* text, std::string const& prefix)
{
    return strncasecmp(text, prefix.c_str(), prefix.size()) == 0;
}

// The sub-menu component of a line (the text after the prefix up to its
// first slash), or false when the line is a plain one.
bool Component(Pop const& line, std::string const& prefix, std::string* component)
{
    char const* rest = line.text + prefix.size();
    char const* slash = std::strchr(rest, '/');
    // A line that keeps its slashes is placed by its path alone.
    if (!slash || ((line.flags & kPopNotPath) && slash - line.text >= line.pathLength))
        return false;
    component->assign(rest, std::size_t(slash - rest));
    return true;
}

// The index after the lines of the sub-menu that starts at i.
int SkipSub(Pop const* lines, int i, std::string const& sub)
{
    while (lines[i].text && StartsWith(lines[i].text, sub))
        ++i;
    return i;
}

char* Copy(char const* text)
{
    return text ? strdup(text) : nullptr;
}

// Frees a menu of which the line at n failed half-built.
Pop* Fail(Pop* menu, int n)
{
    Pop& line = menu[n];
    std::free(line.text);
    std::free(line.action);
    FreePopDir(line.sub);
    line = Pop{};
    FreePopDir(menu);
    return nullptr;
}

} // namespace

Pop* FaitPopupDir(Pop const* lines, char const* prefixText)
{
    if (!lines)
        return nullptr;
    std::string const prefix = prefixText ? prefixText : "";
    std::string component;
    int count = 0;
    for (int i = 0; lines[i].text && StartsWith(lines[i].text, prefix);) {
        if (Component(lines[i], prefix, &component))
            i = SkipSub(lines, i, prefix + component + "/");
        else
            ++i;
        ++count;
    }
    if (count == 0)
        return nullptr;
    Pop* menu = static_cast<Pop*>(std::calloc(std::size_t(count) + 1, sizeof(Pop)));
    if (!menu)
        return nullptr;
    int n = 0;
    for (int i = 0; lines[i].text && StartsWith(lines[i].text, prefix) && n < count; ++n) {
        Pop& out = menu[n];
        if (Component(lines[i], prefix, &component)) {
            std::string const sub = prefix + component + "/";
            out.text = Copy(component.c_str());
            out.id = kPopSubMenuId;
            out.sub = FaitPopupDir(lines + i, sub.c_str());
            i = SkipSub(lines, i, sub);
            if (!out.text || !out.sub)
                return Fail(menu, n);
        } else {
            Pop const& line = lines[i];
            out.text = Copy(line.text + prefix.size());
            out.action = Copy(line.action);
            out.id = line.id;
            out.flags = line.flags;
            ++i;
            if (!out.text || (line.action && !out.action))
                return Fail(menu, n);
        }
    }
    return menu;
}

void FreePopDir(Pop* pop)
{
    if (!pop)
        return;
    for (Pop* line = pop; line->text; ++line) {
        std::free(line->action);
        FreePopDir(line->sub);
        std::free(line->text);
    }
    std::free(pop);
}
