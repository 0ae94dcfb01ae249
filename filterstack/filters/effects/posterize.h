// Posterize: every colour channel reduced to a number of evenly spaced levels,
// field by field in interlaced projects.
#pragma once

#include "filterstack/filterclass.h"

namespace nFilterStack {

class cParameterBoundedInteger;

class cFSFPosterize : public cFilter {
    VELMORA_FILTER_CLASS(cFSFPosterize)
public:
    explicit cFSFPosterize(cStack* stack);
    ~cFSFPosterize() override = default;

    void ResetAllValues() override;
    bool IsInPlace() const override { return false; }
    void Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context) override;

    // One pass over the rows of a field (all rows for kFrame) at the current levels.
    void DoPost(RGBABlock const* src, RGBABlock* dst, nField::eFieldPosition field);
    // The level table of n levels (2 .. 255): band k, inputs up to
    // trunc((k + 1) × 255 / n), maps to trunc(k × 255 / (n − 1)).
    static void LevelTable(int n, unsigned char (&table)[256]);

    cParameterBoundedInteger* levels = nullptr; // 2 .. 255
};

} // namespace nFilterStack
