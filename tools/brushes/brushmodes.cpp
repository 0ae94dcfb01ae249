#include "tools/brushes/brushmodes.h"

#include "core/localstring.h"
#include "requester/popup.h"
#include "tools/newtool.h"

#include <cstdio>
#include <cstdlib>

namespace {

Pop* Build(BrushModeLine const* lines, std::size_t count, bool localised)
{
    Pop* table = static_cast<Pop*>(std::calloc(count + 1, sizeof(Pop)));
    if (!table)
        return nullptr;
    char action[32];
    for (std::size_t i = 0; i < count; ++i) {
        table[i].text = ToolStrDup(localised ? GetLocalString(lines[i].text) : lines[i].keyword);
        table[i].id = lines[i].mode;
        table[i].colour = 255;
        std::snprintf(action, sizeof action, "Drawing Mode %d", int(i + 1));
        table[i].action = ToolStrDup(action);
    }
    return table;
}

} // namespace

void RefreshBrushModeLists(BrushModeLists& lists, BrushModeLine const* lines, std::size_t count)
{
    if (!lists.keywords)
        lists.keywords = Build(lines, count, false);
    if (!lists.localised) {
        lists.localised = Build(lines, count, true);
        return;
    }
    for (std::size_t i = 0; i < count; ++i)
        if (char* text = ToolStrDup(GetLocalString(lines[i].text))) {
            std::free(lists.localised[i].text);
            lists.localised[i].text = text;
        }
}
