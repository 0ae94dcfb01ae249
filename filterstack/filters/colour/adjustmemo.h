// Straight colours that Colour adjust's one-pass rows met and what they
// became, for the rows of one render with one set of values (Clear before the
// first row), so that a group whose colours are all here takes them from here
// rather than from the colour steps: the 512-bit rows keep the colours of
// one-colour groups, the 256-bit rows those of every group they adjust.
#pragma once

#include "core/pixel.h"

#include <cstring>

namespace nFilterStack {

struct cAdjustMemo {
    static constexpr int kBits = 14;
    static constexpr int kSize = 1 << kBits;
    // Side by side, so that one 64-bit read takes both.
    struct cEntry {
        Pixel key;   // colour bytes shifted down, with the stamp in the top byte
        Pixel value; // the adjusted colour bytes, alpha byte 0
    };
    static_assert(sizeof(cEntry) == 8);
    cEntry entry[kSize];
    // The top byte of the keys of the entries made since the last Clear (0: none yet).
    Pixel stamp = 0;

    // Forgets every entry: a new stamp, and the entries wiped (key 0, which
    // no stamp from 1 up matches) only at the first and when the stamps run
    // out, so that a stamp never comes back while entries made with it remain.
    void Clear()
    {
        stamp += 1u << 24;
        if (stamp == 0 || stamp == 1u << 24) {
            std::memset(entry, 0, sizeof entry);
            stamp = 1u << 24;
        }
    }
    // The place of a key (colour bytes shifted down).
    static constexpr Pixel kHash = 0x9E3779B1u;
    static int Slot(Pixel key) { return int((key * kHash) >> (32 - kBits)); }
    bool Holds(int slot, Pixel key) const { return entry[slot].key == (key | stamp); }
    void Keep(int slot, Pixel key, Pixel value) { entry[slot] = {key | stamp, value}; }
};

} // namespace nFilterStack
