#include "core/intern/configindex.h"

namespace {

thread_local std::uint64_t tlWorkSteps = 0;

// Up to the first 0, as Compare and ICompare see a text.
std::wstring_view View(cWString const& text)
{
    return std::wstring_view(text.Chars());
}

std::size_t Hash(std::wstring_view key)
{
    return std::hash<std::wstring_view>()(key);
}

std::wstring Folded(cWString const& name)
{
    std::wstring folded(View(name));
    for (wchar_t& c : folded)
        if (c >= L'A' && c <= L'Z')
            c = wchar_t(c + (L'a' - L'A'));
    return folded;
}

} // namespace

std::uint64_t ConfigWorkSteps()
{
    return tlWorkSteps;
}

void AddConfigWorkSteps(std::size_t steps)
{
    tlWorkSteps += steps;
}

std::size_t cConfigKeyIndex::Probe(std::wstring_view key, std::size_t hash) const
{
    std::size_t const mask = mSlots.size() - 1;
    std::size_t at = hash & mask;
    std::size_t steps = 1;
    while (mSlots[at].first && (mSlots[at].hash != hash || View(mSlots[at].first->mKey) != key)) {
        at = (at + 1) & mask;
        ++steps;
    }
    tlWorkSteps += steps;
    return at;
}

cFileConfig::cEntry* cConfigKeyIndex::Find(std::wstring_view key) const
{
    if (mUsed == 0)
        return nullptr;
    return mSlots[Probe(key, Hash(key))].first;
}

void cConfigKeyIndex::Grow()
{
    std::vector<cSlot> old(mSlots.empty() ? 16 : 2 * mSlots.size(), cSlot{0, nullptr});
    old.swap(mSlots);
    tlWorkSteps += old.size();
    std::size_t const mask = mSlots.size() - 1;
    for (cSlot const& slot : old) {
        if (!slot.first)
            continue;
        std::size_t at = slot.hash & mask;
        while (mSlots[at].first)
            at = (at + 1) & mask;
        mSlots[at] = slot;
    }
}

void cConfigKeyIndex::Append(cFileConfig::cEntry* entry)
{
    if (2 * (mUsed + 1) > mSlots.size())
        Grow();
    std::wstring_view const key = View(entry->mKey);
    std::size_t const hash = Hash(key);
    cSlot& slot = mSlots[Probe(key, hash)];
    entry->mNextSame = nullptr;
    if (!slot.first) {
        slot = cSlot{hash, entry};
        entry->mPrevSame = entry;
        ++mUsed;
        return;
    }
    cFileConfig::cEntry* const last = slot.first->mPrevSame;
    last->mNextSame = entry;
    entry->mPrevSame = last;
    slot.first->mPrevSame = entry;
}

void cConfigKeyIndex::Free(std::size_t at)
{
    std::size_t const mask = mSlots.size() - 1;
    for (std::size_t next = (at + 1) & mask; mSlots[next].first; next = (next + 1) & mask) {
        ++tlWorkSteps;
        std::size_t const home = mSlots[next].hash & mask;
        // The slot moves back unless its home lies after the gap, up to it.
        bool const stays = at <= next ? (at < home && home <= next) : (at < home || home <= next);
        if (!stays) {
            mSlots[at] = mSlots[next];
            at = next;
        }
    }
    mSlots[at] = cSlot{0, nullptr};
    --mUsed;
}

void cConfigKeyIndex::Remove(cFileConfig::cEntry* entry)
{
    if (mUsed == 0)
        return;
    std::wstring_view const key = View(entry->mKey);
    std::size_t const at = Probe(key, Hash(key));
    cFileConfig::cEntry* const first = mSlots[at].first;
    if (!first)
        return;
    if (entry == first) {
        if (cFileConfig::cEntry* const next = entry->mNextSame) {
            next->mPrevSame = entry->mPrevSame;
            mSlots[at].first = next;
        } else {
            Free(at);
        }
    } else {
        cFileConfig::cEntry* const prev = entry->mPrevSame;
        prev->mNextSame = entry->mNextSame;
        if (entry->mNextSame)
            entry->mNextSame->mPrevSame = prev;
        else
            first->mPrevSame = prev;
    }
    entry->mPrevSame = entry->mNextSame = nullptr;
}

namespace {

// A lookup in the table of names examines the entries of one bucket.
template <class Map>
void CountBucket(Map const& map, typename Map::key_type const& key)
{
    if (!map.empty())
        tlWorkSteps += 1 + map.bucket_size(map.bucket(key));
}

} // namespace

cFileConfig::cSection* cConfigSectionIndex::Find(cWString const& name) const
{
    std::wstring const folded = Folded(name);
    CountBucket(mChains, folded);
    auto const at = mChains.find(folded);
    return at == mChains.end() ? nullptr : at->second.first;
}

void cConfigSectionIndex::Append(cFileConfig::cSection* section)
{
    section->mNextSame = nullptr;
    std::wstring folded = Folded(section->mName);
    CountBucket(mChains, folded);
    auto const [at, fresh] = mChains.try_emplace(std::move(folded), cChain{section, section});
    if (fresh)
        return;
    at->second.last->mNextSame = section;
    at->second.last = section;
}

cFileConfig::cSection* cConfigSectionIndex::Take(cWString const& name)
{
    std::wstring const folded = Folded(name);
    CountBucket(mChains, folded);
    auto const at = mChains.find(folded);
    if (at == mChains.end())
        return nullptr;
    cFileConfig::cSection* const first = at->second.first;
    mChains.erase(at);
    return first;
}
