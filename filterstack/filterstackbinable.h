// A saved stack: the item's section of the bin's index holds "Count" and one
// "Filter_%02d" per filter, naming the section that holds that filter.
#pragma once

#include "filterstack/bin.h"
#include "filterstack/stackread.h"

#include <memory>

namespace nFilterStack {

class cStack;

class cFilterStackBinable : public cBinable {
public:
    static cAuid StaticClassAUID();

    // From the stack: its filters save themselves into the bin's index under
    // fresh identifiers. The caller adds the item to the bin.
    cFilterStackBinable(cStack* stack, cBin* bin);
    // As listed in a bin's index.
    cFilterStackBinable(cAuid const& instance, cAuid const& classID, cBin* bin);

    // A new stack of the item's filters (unknown classes skipped), the caller's,
    // read as every stored stack is (filterstack/stackread.h), and what it was
    // found to hold.
    std::unique_ptr<cStack> NewStack(eStackContent* content) const;

    RGBABlock const* Icon(bool) const override { return nullptr; }
    cWString Info() const override { return Name(); }
    cBinable* Duplicate(cBin*, cAuid const&) const override { return nullptr; }
    [[nodiscard]] bool LoadFrom(cWString const&) override { return false; }
    [[nodiscard]] bool SaveAs(cWString const&) override { return false; }
    bool RemoveFromFile(cFileConfig* index) override;
};

} // namespace nFilterStack
