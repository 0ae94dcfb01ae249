/*
 * Stores flavours in items numbered from 1 and matches type names.
 */
#include "platform/pasteboard.h"

#include <utility>

void cPasteboard::Clear()
{
    mItems.clear();
}

bool cPasteboard::PutFlavour(int item, std::string const& type, std::vector<std::uint8_t> data)
{
    if (item < 1 || item > ItemCount() + 1)
        return false;
    if (item == ItemCount() + 1)
        mItems.emplace_back();
    // Nothing is replaced: a type put twice is kept twice.
    mItems[std::size_t(item - 1)].push_back({type, std::move(data)});
    return true;
}

std::vector<cPasteFlavour> const* cPasteboard::Flavours(int item) const
{
    if (item < 1 || item > ItemCount())
        return nullptr;
    // The pointer goes stale after Clear, or when a new item makes mItems grow.
    return &mItems[std::size_t(item - 1)];
}

bool TypeConformsTo(std::string const& flavour, std::string const& type)
{
    if (flavour == type)
        return true;
    // Only public.image acts as a group: public.png conforms to it, but not the reverse.
    if (type != "public.image")
        return false;
    static char const* const images[] = {
        "public.tiff", "public.png",         "com.microsoft.bmp",
        "public.jpeg", "com.apple.quicktime-image", "com.compuserve.gif",
    };
    for (char const* t : images)
        if (flavour == t)
            return true;
    return false;
}
