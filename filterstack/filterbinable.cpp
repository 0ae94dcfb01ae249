/*
 * Keeps a filter's settings as one section of a bin's index and carries them between that index, a
 * live filter and a preset file. The settings are not interpreted here: the filter's own Save and
 * Load do that, on a temporary filter from cFilterRegistry where the caller has none. In the index
 * the section name is InstanceAUID().WString(), in a file it is "Filter".
 */
#include "filterstack/filterbinable.h"

#include "core/error.h"
#include "core/fileconfig.h"
#include "filterstack/filter.h"
#include "filterstack/filterregistry.h"

namespace nFilterStack {

cAuid cFilterBinable::StaticClassAUID()
{
    static cAuid const id("03F0A26E-2B9D-11D6-9563-00105AAFAAAB", "cFilterBinable");
    return id;
}

cFilterBinable::cFilterBinable(cFilter* filter, cBin* bin)
    : cBinable(StaticClassAUID(), filter->ClassAUID(), cAuid(true, "<AUTO>"), filter->Name(), bin)
{
    // The base is built by now, so InstanceAUID() is valid. ApplyTo and RemoveFromFile look the
    // section up by this same name, so all three must change together.
    cFileConfig* index = bin->Index();
    (void)filter->Save(index, index->Path(), InstanceAUID().WString()); // keys in memory: true
}

cFilterBinable::cFilterBinable(cBin* bin, cAuid const& classID, cAuid const& instance)
    : cBinable(StaticClassAUID(), classID, instance, cWString(L"FilterBinable"), bin)
{
}

bool cFilterBinable::RemoveFromFile(cFileConfig* index)
{
    index->DeleteSection(InstanceAUID().WString());
    return true;
}

bool cFilterBinable::ApplyTo(cFilter* filter) const
{
    cBin* bin = Bin();
    return filter && bin && filter->Load(bin->Index(), bin->Folder(), InstanceAUID().WString());
}

bool cFilterBinable::SaveAs(cWString const& path)
{
    cBin* bin = Bin();
    // The temporary filter belongs to no stack. A class that is not registered gives null, and the
    // save fails before any file is written.
    cFilter* filter = bin ? cFilterRegistry::New(ClassAUID(), InstanceAUID(), nullptr, bin->Index()) : nullptr;
    if (!filter)
        return false;
    ApplyTo(filter);
    cFileSystemPath const file(path);
    cFileConfig config(file);
    (void)filter->Save(&config, file, L"Filter"); // keys in memory: true; the file answers below
    cError* error = config.SaveFile();
    delete filter;
    cError::Delete(error);
    return error == nullptr;
}

bool cFilterBinable::LoadFrom(cWString const& path)
{
    cFileSystemPath const file(path);
    cFileConfig config(file);
    // The class is read first because it decides which factory makes the filter.
    cAuid const classID = config.Get(L"Filter", L"ClassAUID", cAuid(true, "<AUTO>"));
    cFilter* filter = cFilterRegistry::New(classID, cAuid(true, "<AUTO>"), nullptr, &config);
    if (!filter)
        return false;
    (void)filter->Load(&config, file, L"Filter"); // made of the section's own class: taken
    delete filter;
    return true;
}

} // namespace nFilterStack
