// The indexes of a configuration file: its sections by name (letters A-Z in any
// case) and, per section, its keys. Finding a section or a key costs the same
// however many there are, so reading or writing N entries costs about N.
#pragma once

#include "core/fileconfig.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The work of this thread's configuration lookups and compactions so far: slots
// and chain entries examined, slots moved. Tests hold it against the number of
// operations made, so that a cost that grows faster than they do shows.
std::uint64_t ConfigWorkSteps();
void AddConfigWorkSteps(std::size_t steps);

// A section's keys: for each key the first of its entries, the entries of one
// key chained in section order (the first one's back link names the last).
// Entries of one key keep their relative order in a section: new ones go to its
// end and sorting is stable. An open-addressing table: a lookup touches one or
// two slots, and adding a key allocates nothing but the table's growth.
class cConfigKeyIndex {
public:
    // The first entry of the key, or null.
    cFileConfig::cEntry* Find(std::wstring_view lowerKey) const;
    // An entry just appended to the section: after every other of its key.
    void Append(cFileConfig::cEntry* entry);
    // An entry about to leave the section.
    void Remove(cFileConfig::cEntry* entry);

private:
    struct cSlot {
        std::size_t hash;
        cFileConfig::cEntry* first; // null: a free slot
    };
    // The slot of the key, or the free slot where it would go.
    std::size_t Probe(std::wstring_view key, std::size_t hash) const;
    void Grow();
    // Frees a slot, moving later slots of the same run back.
    void Free(std::size_t at);

    std::vector<cSlot> mSlots; // a power of two, at most half used
    std::size_t mUsed = 0;
};

// The sections by name, letters A-Z folded: for each name its sections in order
// (a chain through the sections).
class cConfigSectionIndex {
public:
    // The first section of the name, or null.
    cFileConfig::cSection* Find(cWString const& name) const;
    // A section just appended: after every other of its name.
    void Append(cFileConfig::cSection* section);
    // Takes the name out; its sections, in order, or null.
    cFileConfig::cSection* Take(cWString const& name);
    void Clear() { mChains.clear(); }

private:
    struct cChain {
        cFileConfig::cSection* first;
        cFileConfig::cSection* last;
    };
    std::unordered_map<std::wstring, cChain> mChains;
};
