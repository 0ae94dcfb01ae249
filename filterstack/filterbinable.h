// A filter preset: one filter's settings kept in the section of its bin's
// index named by the item's instance identifier.
#pragma once

#include "filterstack/bin.h"

namespace nFilterStack {

class cFilter;

class cFilterBinable : public cBinable {
public:
    static cAuid StaticClassAUID();

    // From the filter's current state: it saves itself into the bin's index
    // under a fresh identifier. The caller adds the item to the bin.
    cFilterBinable(cFilter* filter, cBin* bin);
    // As listed in a bin's index.
    cFilterBinable(cBin* bin, cAuid const& classID, cAuid const& instance);

    RGBABlock const* Icon(bool) const override { return nullptr; }
    cWString Info() const override { return Name(); }
    cBinable* Duplicate(cBin*, cAuid const&) const override { return nullptr; }
    // Reads a preset file (section "Filter") into a filter of its class, then
    // frees it; false when the file holds no filter of a known class.
    [[nodiscard]] bool LoadFrom(cWString const& path) override;
    // Writes the preset into a file of its own under section "Filter".
    [[nodiscard]] bool SaveAs(cWString const& path) override;
    bool RemoveFromFile(cFileConfig* index) override;

    // Loads the preset into a filter of its class; false for another class.
    bool ApplyTo(cFilter* filter) const;
};

} // namespace nFilterStack
