/*
 * Stores a filter stack in a bin's index and builds it again from there. The item's own identifier
 * names a section that points to one further section per filter. Saving therefore writes two
 * levels, NewStack hands the top section to ReadStackAside, and removal follows the same links to
 * clear both levels.
 */
#include "filterstack/filterstackbinable.h"

#include "core/fileconfig.h"
#include "filterstack/filter.h"
#include "filterstack/keyname.h"
#include "filterstack/stack.h"

namespace nFilterStack {

namespace {

cFileSystemPath FilterFolder(cBin* bin, cWString const& section)
{
    cFileSystemPath folder(bin->Folder());
    folder += section;
    return folder;
}

} // namespace

cAuid cFilterStackBinable::StaticClassAUID()
{
    static cAuid const id("03F5C7DA-2B9D-11D6-9E21-00105AAFAAAB", "cFilterStackBinable");
    return id;
}

cFilterStackBinable::cFilterStackBinable(cStack* stack, cBin* bin)
    : cBinable(StaticClassAUID(), cStack::StaticClassAUID(), cAuid(true, "<AUTO>"), cWString(L"Filter Stack"), bin)
{
    cFileConfig* index = bin->Index();
    cWString const section = InstanceAUID().WString();
    index->Set(section, L"Count", stack->FilterCount());
    for (int i = 0; i < stack->FilterCount(); ++i) {
        // A fresh identifier per filter keeps two filters of the same class in separate sections.
        // The third filter (i = 2) is found through the key "Filter_02", whose value g names both
        // its section and its folder.
        cWString const g = cAuid(true, "<AUTO>").WString();
        index->Set(section, KeyName("Filter_%02d", i), g);
        (void)stack->Filter(i)->Save(index, FilterFolder(bin, g), g); // keys in memory: true
    }
}

cFilterStackBinable::cFilterStackBinable(cAuid const& instance, cAuid const&, cBin* bin)
    : cBinable(StaticClassAUID(), cStack::StaticClassAUID(), instance, cWString(L"Filter Stack"), bin)
{
}

std::unique_ptr<cStack> cFilterStackBinable::NewStack(eStackContent* content) const
{
    cBin* bin = Bin();
    return ReadStackAside(bin ? bin->Index() : nullptr, InstanceAUID().WString(),
                          bin ? bin->Folder().WString() : cWString(), Name(), content);
}

bool cFilterStackBinable::RemoveFromFile(cFileConfig* index)
{
    cWString const section = InstanceAUID().WString();
    // The filters listed there, whatever "Count" says.
    for (int i : index->NumbersPresent(section, L"filter_"))
        index->DeleteSection(index->Get(section, KeyName("Filter_%02d", i), cAuid()).WString());
    // Goes last, because the loop above reads the filters' section names out of this section.
    index->DeleteSection(section);
    return true;
}

} // namespace nFilterStack
