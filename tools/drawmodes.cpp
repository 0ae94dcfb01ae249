/*
 * Offers the draw modes as tables, finds modes in them by line, id or word, and sets the current
 * tool's mode. The default tables are built from constant lists on first request and then shared;
 * TableOf and KeywordsOf prefer the tool's own. Two numbers must be kept apart: a mode's id, which
 * is stored in DrawMode, and its line, which has meaning only within one table. Popup, stepping
 * and script calls turn a line or word into an id and hand it to ChangeCurrentDrawMode, the one
 * place here that writes DrawMode.
 */
#include "tools/drawmodes.h"

#include "blend/drawmode.h"
#include "blend/toolcontext.h"
#include "core/localstring.h"
#include "core/textnumber.h"
#include "project/himage.h"
#include "requester/aipopup.h"
#include "requester/popup.h"
#include "tools/newfoncdraw.h"
#include "tools/newtool.h"
#include "tools/tooldry.h"
#include "tools/toolsettings.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

struct ModeLine {
    int mode;
    int text;
    char const* keyword;
};

constexpr ModeLine kBrush[] = {
    {0, 23850, "color"},     {2, 23852, "behind"},     {6, 23856, "erase"},    {18, 23870, "panto"},
    {1, 23851, "merge"},     {4, 23854, "shade"},      {3, 23853, "light"},    {8, 23862, "colorize"},
    {7, 23861, "tint"},      {13, 23863, "grain"},     {9, 23871, "blur"},     {5, 23855, "noise"},
    {11, 23857, "negative"}, {12, 23858, "sharp"},     {14, 23859, "emboss"},  {17, 23860, "solarize"},
    {19, 23864, "saturate"}, {20, 23865, "unsaturate"}, {21, 23866, "add"},    {22, 23867, "sub"},
    {24, 23868, "multiply"}, {25, 23869, "screen"},
};
constexpr ModeLine kImage[] = {
    {0, 23850, "color"},     {2, 23852, "behind"}, {6, 23856, "erase"}, {4, 23854, "shade"},
    {3, 23853, "light"},     {8, 23862, "colorize"}, {7, 23861, "tint"}, {21, 23866, "add"},
    {22, 23867, "sub"},      {24, 23868, "multiply"}, {25, 23869, "screen"},
};
// Index of the merge line in kBrush, whose disabled flag is switched at run time; it must follow
// when lines are inserted or moved above it.
constexpr int kMergeLine = 4;

char* Dup(char const* text)
{
    char* copy = ToolStrDup(text);
    // An empty literal rather than null, because a null text would end the table at this line. It
    // must not be written to or freed.
    return copy ? copy : const_cast<char*>("");
}

// A table of n lines and the end line (whose action names line n + 1 when
// endAction is set); built once, kept for the life of the program.
template <std::size_t N>
Pop* Build(const ModeLine (&lines)[N], bool localised, bool endAction)
{
    // The extra zeroed entry has a null text, which is where the loops over a table stop.
    Pop* table = static_cast<Pop*>(std::calloc(N + 1, sizeof(Pop)));
    if (!table)
        return nullptr;
    char action[32];
    for (std::size_t i = 0; i < N; ++i) {
        table[i].text = Dup(localised ? GetLocalString(lines[i].text) : lines[i].keyword);
        table[i].id = lines[i].mode;
        table[i].colour = 255;
        std::snprintf(action, sizeof action, "Drawing Mode %d", int(i + 1));
        table[i].action = Dup(action);
    }
    if (endAction) {
        std::snprintf(action, sizeof action, "Drawing Mode %d", int(N + 1));
        table[N].action = Dup(action);
    }
    return table;
}

int Count(const Pop* table)
{
    int n = 0;
    while (table && table[n].text)
        ++n;
    return n;
}

// The line of mode in table, -1 when none has it.
int LineOf(const Pop* table, int mode)
{
    for (int i = 0; table && table[i].text; ++i)
        if (table[i].id == mode)
            return i;
    return -1;
}

NewTool* Current()
{
    return HImage.CurrentTool;
}

Pop* TableOf(NewTool* tool)
{
    return tool && tool->ModePopup ? tool->ModePopup : GetDefaultModePopup();
}

Pop* KeywordsOf(NewTool* tool)
{
    if (tool && tool->ModeKeywords)
        return tool->ModeKeywords;
    if (tool && tool->ModePopup)
        return tool->ModePopup;
    return GetDefaultModePopupI18N();
}

char const* NameIn(const Pop* table, int mode)
{
    if (!table || !table[0].text)
        return "";
    const int line = LineOf(table, mode);
    return table[line < 0 ? 0 : line].text;
}

int FindWord(const Pop* table, char const* word)
{
    for (int i = 0; table && table[i].text; ++i)
        if (strcasecmp(table[i].text, word) == 0)
            return table[i].id;
    return -1;
}

} // namespace

Pop* GetDefaultModePopup()
{
    // A failed build is not tried again: the null is kept, and the lookup helpers take a null
    // table as an empty one.
    static Pop* table = Build(kBrush, true, true);
    if (table) {
        NewFoncDraw* shape = HImage.CurrentShape;
        const bool noSpare = shape && !HImage.ToolCtx.Spare;
        // Worked out again on each call, since the table is shared and both the shape and the
        // spare can change in between. Merge is disabled only with a shape set and no spare, and
        // the flag has to be cleared again otherwise.
        if (noSpare)
            table[kMergeLine].flags |= kPopDisabled;
        else
            table[kMergeLine].flags &= ~kPopDisabled;
    }
    return table;
}

Pop* GetDefaultModePopupI18N()
{
    static Pop* table = Build(kBrush, false, false);
    return table;
}

Pop* GetDefaultRGBAModePopup()
{
    static Pop* table = Build(kImage, true, false);
    return table;
}

Pop* GetDefaultRGBAModePopupI18N()
{
    static Pop* table = Build(kImage, false, false);
    return table;
}

Pop* GetToolModePopup()
{
    return TableOf(Current());
}

char const* GetCurrentModeName()
{
    NewTool* tool = Current();
    return tool ? NameIn(TableOf(tool), tool->DrawMode) : "";
}

char const* ToolGetDrawModeNameI18N(NewTool* tool)
{
    return tool ? NameIn(KeywordsOf(tool), tool->DrawMode) : "";
}

int GetDrawModeModeNum(int n)
{
    NewTool* tool = Current();
    if (!tool || n < 0)
        return 0;
    const Pop* table = TableOf(tool);
    return n < Count(table) ? table[n].id : 0;
}

void ChangeCurrentDrawMode(int mode)
{
    NewTool* tool = Current();
    if (!tool || tool->DrawMode == mode)
        return;
    // Runs before the assignment, so it still sees the old mode; the second call comes after
    // BlendMI is replaced and sees the new one.
    ToolDry(65546);
    tool->DrawMode = mode;
    if (HImage.CurrentShape) {
        HImage.ToolCtx.BlendMI = GetFoncBlendMI(mode);
        ToolDry(10);
    }
}

void ChangeToDefaultMode()
{
    NewTool* tool = Current();
    if (!tool)
        return;
    const Pop* table = TableOf(tool);
    if (table && table[0].text)
        ChangeCurrentDrawMode(table[0].id);
}

void ChangeToNextMode()
{
    NewTool* tool = Current();
    if (!tool)
        return;
    const Pop* table = TableOf(tool);
    const int line = LineOf(table, tool->DrawMode);
    if (line < 0)
        return;
    const int n = Count(table);
    ChangeCurrentDrawMode(table[line + 1 < n ? line + 1 : 0].id);
}

void ChangeToPreviousMode()
{
    NewTool* tool = Current();
    if (!tool)
        return;
    const Pop* table = TableOf(tool);
    const int line = LineOf(table, tool->DrawMode);
    if (line < 0)
        return;
    ChangeCurrentDrawMode(table[line > 0 ? line - 1 : Count(table) - 1].id);
}

int ModePopUp()
{
    NewTool* tool = Current();
    if (!tool)
        return -1;
    Pop* table = TableOf(tool);
    int selected = 0;
    for (int i = 0; table && table[i].text; ++i) {
        // Old marks must be cleared as well, because the table keeps its flags from one opening to
        // the next.
        if (table[i].id == tool->DrawMode) {
            table[i].flags |= kPopChecked;
            selected = i;
        } else {
            table[i].flags &= ~kPopChecked;
        }
    }
    const int chosen = AIOpenPopup(table, selected);
    if (chosen < 0)
        return chosen;
    // The popup is given a line but answers with an id, so the line is searched for again to read
    // its flag.
    for (int i = 0; table && table[i].text; ++i)
        if (table[i].id == chosen && (table[i].flags & kPopDisabled))
            return 0;
    ChangeCurrentDrawMode(chosen);
    return chosen;
}

void ToolCMDDrawMode(NewTool* tool, char const* word)
{
    if (!word)
        return;
    while (std::isspace(static_cast<unsigned char>(*word)))
        ++word;
    int mode = -1;
    if (std::isdigit(static_cast<unsigned char>(*word))) {
        // A number is a line, not an id: with the default tables 2 gives erase, whose id is 6.
        const int n = TextInt(word);
        const Pop* table = KeywordsOf(tool);
        if (n < 0 || n >= Count(table))
            return;
        mode = table[n].id;
    } else {
        // The tool's keywords come first, then its own table. The default tables are tried only
        // for a tool without a ModePopup, keywords before localised names, so a tool with its own
        // table can't be given a mode from the default ones.
        if (tool && tool->ModeKeywords)
            mode = FindWord(tool->ModeKeywords, word);
        if (mode < 0) {
            if (tool && tool->ModePopup) {
                mode = FindWord(tool->ModePopup, word);
            } else {
                mode = FindWord(GetDefaultModePopupI18N(), word);
                if (mode < 0)
                    mode = FindWord(GetDefaultModePopup(), word);
            }
        }
        if (mode < 0)
            return;
    }
    ChangeCurrentDrawMode(mode);
}

void UpdateMainPanelMode()
{
    if (ToolReqIsOpen())
        SetToolReqModeName(GetCurrentModeName());
}
