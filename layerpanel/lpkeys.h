// The layer panel's key row and key commands.
//
// Stand-in: until the key commands exist they act on the current filter key list
// without a panel selection.
#pragma once

#include "keyframes/filter16.h"
#include "keyframes/keyedit.h"
#include "keyframes/keylist.h"
#include "layerpanel/lpredraw.h"


// A key on every parameter at the current position, the new keys alone
// selected; 0.
inline int LPCreateKey()
{
    KeyList* list = Filter16_GetKeyList();
    if (!list)
        return 0;
    list->ops.lockrefresh(list);
    list->ops.setselkey(list, 0, -1, 0);
    list->ops.addkey(list, 0);
    list->ops.unlockrefresh(list);
    Filter16_KeyChanged();
    return 0;
}

// Removes the selected keys of every parameter; the number removed.
inline int LPRemoveKey()
{
    KeyList* list = Filter16_GetKeyList();
    if (!list)
        return 0;
    int const removed = list->ops.removekey(list, 0);
    Filter16_KeyChanged();
    return removed;
}
