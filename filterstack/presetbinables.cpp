/*
 * Supplies the item registry with one creating function per preset class. Both functions share the
 * registry's signature, and RegisterPresetBinables ties each to its class identifier and name.
 */
#include "filterstack/presetbinables.h"

#include "filterstack/binregistry.h"
#include "filterstack/filterbinable.h"
#include "filterstack/filterstackbinable.h"

namespace nFilterStack {

namespace {

cBinable* NewFilterItem(cAuid const&, cAuid const& classID, cAuid const& instance, cWString const&, cBin* bin)
{
    // The first identifier and the name are not used.
    return new cFilterBinable(bin, classID, instance);
}

cBinable* NewStackItem(cAuid const&, cAuid const& classID, cAuid const& instance, cWString const&, cBin* bin)
{
    // This constructor takes instance, class and bin, the reverse order of the filter item's.
    return new cFilterStackBinable(instance, classID, bin);
}

} // namespace

void RegisterPresetBinables()
{
    cBinableRegistry::Register(cFilterBinable::StaticClassAUID(), cWString(L"cFilterBinable"), NewFilterItem);
    cBinableRegistry::Register(cFilterStackBinable::StaticClassAUID(), cWString(L"cFilterStackBinable"),
                               NewStackItem);
}

} // namespace nFilterStack
