// Popup menus built line by line.
//
// Stand-in: until popup menus exist none can be built: AllocPopTool answers null and an open popup
// is dismissed at once.
#pragma once

struct PopTool;
struct Pop;

inline PopTool* AllocPopTool()
{
    return nullptr;
}
// Adds a line (text, id answered when chosen, marked flag, shortcut text).
inline void PopToolAddLine(PopTool* pop, char const* text, int id, int marked, char const* key)
{
    (void)pop, (void)text, (void)id, (void)marked, (void)key;
}
inline Pop* PopToolGetPop(PopTool* pop)
{
    (void)pop;
    return nullptr;
}
inline void FreePopTool(PopTool* pop)
{
    (void)pop;
}
// Opens the popup; the chosen line's id, negative when dismissed.
inline int AIOpenPopup(Pop* pop, int preselected)
{
    (void)pop, (void)preselected;
    return -1;
}
