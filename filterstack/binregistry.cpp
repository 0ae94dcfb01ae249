/*
 * Keeps two process-wide tables of factories and makes objects from them by identifier. Register,
 * or a registry object's constructor, appends an entry; Locate and New scan from the front, so the
 * earliest entry wins among duplicates. A bin is cached in its entry and owned by the table, while
 * an item is handed to the caller and not kept.
 */
#include "filterstack/binregistry.h"

#include "filterstack/bin.h"
#include "filterstack/presetbinables.h"

#include <vector>

namespace {

struct cBinEntry {
    cAuid id;
    cWString name;
    tBinFactory factory;
    cBin* bin;
};

// Deletes every bin it made at exit.
struct cBinEntries {
    std::vector<cBinEntry> list;
    ~cBinEntries()
    {
        for (cBinEntry& e : list)
            delete e.bin;
    }
};

cBinEntries& Bins()
{
    // Built on first use, so a registry object constructed during static initialisation in another
    // source file already finds the table.
    static cBinEntries entries;
    return entries;
}

struct cBinableEntry {
    cAuid id;
    cWString name;
    tBinableFactory factory;
};

std::vector<cBinableEntry>& Binables()
{
    static std::vector<cBinableEntry> entries;
    return entries;
}

// The program's own item classes are there before the first lookup.
void RegisterBuiltIns()
{
    static bool const done = (nFilterStack::RegisterPresetBinables(), true);
    (void)done;
}

} // namespace

cBinRegistry::cBinRegistry(cAuid const& id, cWString const& name, tBinFactory factory)
{
    Register(id, name, factory);
}

void cBinRegistry::Register(cAuid const& id, cWString const& name, tBinFactory factory)
{
    Bins().list.push_back(cBinEntry{id, name, factory, nullptr});
}

cBin* cBinRegistry::Locate(cAuid const& id)
{
    for (cBinEntry& e : Bins().list)
        if (e.id == id) {
            // A factory that returns null leaves the entry empty, so the next request calls it
            // again.
            if (!e.bin && e.factory)
                e.bin = e.factory(e.id, e.name);
            return e.bin;
        }
    return nullptr;
}

cBinableRegistry::cBinableRegistry(cAuid const& id, cWString const& name, tBinableFactory factory)
{
    Register(id, name, factory);
}

void cBinableRegistry::Register(cAuid const& id, cWString const& name, tBinableFactory factory)
{
    Binables().push_back(cBinableEntry{id, name, factory});
}

cBinable* cBinableRegistry::New(cAuid const& binable, cAuid const& classID, cAuid const& instance, cBin* bin)
{
    RegisterBuiltIns();
    // The search ends at the first match even when its factory is null.
    for (cBinableEntry const& e : Binables())
        if (e.id == binable)
            return e.factory ? e.factory(binable, classID, instance, e.name, bin) : nullptr;
    return nullptr;
}
