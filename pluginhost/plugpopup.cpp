// The popup menu of plug-ins (code 528), built with the popup builder.
#include "pluginhost/plugreq.h"

#include "requester/aipopup.h"
#include "requester/popup.h"
#include "requester/poptool.h"

#include <algorithm>

namespace {

// Item flags.
enum : intptr_t {
    kItemSeparator = 1 << 0,
    kItemDisabled = 1 << 2, // cannot be chosen: its value is -1
    kItemChecked = 1 << 3,
    kItemGreyed = 1 << 4,
    kItemTree = 1 << 5,
};

// The items in use: up to the count, ended early by an item without text that
// is not a separator.
intptr_t ItemsInUse(PIPopupItem const* items, intptr_t count)
{
    intptr_t n = 0;
    while (n < count && ((items[n].flags & kItemSeparator) || items[n].text))
        ++n;
    return n;
}

} // namespace

intptr_t GereCB_Popup(intptr_t* block)
{
    auto const* items = reinterpret_cast<PIPopupItem const*>(block[0]);
    intptr_t const count = block[1];
    if (!items || count < 1)
        return -1;
    int const initial = int(std::clamp<intptr_t>(block[2], 0, count - 1));
    // Lines answer their item's index (below the builder's sub-menu id), so
    // that any value, negative ones too, comes back as the item holds it.
    intptr_t const n = ItemsInUse(items, std::min<intptr_t>(count, kPopSubMenuId));
    bool tree = false;
    for (intptr_t i = 0; i < n; ++i)
        tree = tree || (items[i].flags & kItemTree);
    PopTool* pop = AllocPopTool();
    if (!pop)
        return -1;
    for (intptr_t i = 0; i < n; ++i) {
        PIPopupItem const& item = items[i];
        if (item.flags & kItemSeparator) {
            PopToolAddSeparator(pop);
            continue;
        }
        int const flags = ((item.flags & kItemChecked) ? kPopChecked : 0) |
                          ((item.flags & kItemGreyed) ? kPopDisabled : 0) | (tree ? 0 : kPopNotPath);
        PopToolAddLine(pop, item.text, int(i), flags, nullptr);
    }
    int const chosen = AIOpenPopupEx(PopToolGetPop(pop), tree ? 0 : initial, 0);
    FreePopTool(pop);
    if (chosen < 0 || chosen >= n)
        return -1;
    PIPopupItem const& item = items[chosen];
    return (item.flags & (kItemSeparator | kItemDisabled)) ? -1 : item.value;
}
