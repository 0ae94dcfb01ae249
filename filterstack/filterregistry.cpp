/*
 * Maps class identifiers to a name and a factory in one list, kept in registration order. Lookups
 * share Find, so they agree on which entry is in force.
 */
#include "filterstack/filterregistry.h"

#include <vector>

namespace nFilterStack {

namespace {

struct cEntry {
    cAuid classId;
    cWString name;
    tFilterFactory factory;
};

// Made on first registration (static objects may register before main).
std::vector<cEntry>& Entries()
{
    static std::vector<cEntry> entries;
    return entries;
}

cEntry const* Find(cAuid const& classId)
{
    // The scan runs from the front, so of two entries with the same identifier the one registered
    // earlier wins.
    for (cEntry const& e : Entries())
        if (e.classId == classId)
            return &e;
    return nullptr;
}

} // namespace

cFilterRegistry::cFilterRegistry(cAuid const& classId, cWString const& name, tFilterFactory factory)
{
    Register(classId, name, factory);
}

void cFilterRegistry::Register(cAuid const& classId, cWString const& name, tFilterFactory factory)
{
    std::vector<cEntry>& entries = Entries();
    if (entries.empty())
        entries.reserve(16);
    entries.push_back(cEntry{classId, name, factory});
}

cFilter* cFilterRegistry::New(cAuid const& classId, cAuid const& id, cStack* stack, cFileConfig* config)
{
    cEntry const* e = Find(classId);
    // An entry with a null factory gives null here although Has answers true for its class.
    return e && e->factory ? e->factory(id, stack, config) : nullptr;
}

bool cFilterRegistry::Has(cAuid const& classId)
{
    return Find(classId) != nullptr;
}

cWString cFilterRegistry::NameOf(cAuid const& classId)
{
    cEntry const* e = Find(classId);
    return e ? e->name : cWString();
}

tFilterFactory cFilterRegistry::FactoryOf(cAuid const& classId)
{
    cEntry const* e = Find(classId);
    return e ? e->factory : nullptr;
}

int cFilterRegistry::Count()
{
    return int(Entries().size());
}

void cFilterRegistry::Unregister(cAuid const& classId)
{
    // Every entry of the class goes, not just the one in force; otherwise a later duplicate would
    // take its place.
    std::erase_if(Entries(), [&classId](cEntry const& e) { return e.classId == classId; });
}

} // namespace nFilterStack
