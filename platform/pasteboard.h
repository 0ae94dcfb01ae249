// The program's pasteboard: items of typed data (flavours), in order. The SDL
// clipboard carries text only, so image data put on the clipboard is held here,
// for this program; text goes to the system through SDL (platform/clipboard.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct cPasteFlavour {
    std::string type;  // a type name such as "public.png"
    std::vector<std::uint8_t> data;
};

class cPasteboard {
public:
    // Removes every item.
    void Clear();
    // Adds a flavour to item (1 to ItemCount() + 1; the next number makes a new
    // item); false for another number.
    [[nodiscard]] bool PutFlavour(int item, std::string const& type, std::vector<std::uint8_t> data);

    int ItemCount() const { return int(mItems.size()); }
    // The flavours of item (1 to ItemCount()), in the order they were put; null
    // for another number.
    std::vector<cPasteFlavour> const* Flavours(int item) const;

private:
    std::vector<std::vector<cPasteFlavour>> mItems;
};

// Whether a flavour's type conforms to a type: the same type, or any of the
// image types for "public.image".
bool TypeConformsTo(std::string const& flavour, std::string const& type);
