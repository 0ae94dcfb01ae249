// Black and white: red, green and blue become one weighted mean of the three,
// with three animatable weights; rows run over the processors.
#pragma once

#include "core/parallelprocess.h"
#include "filterstack/filterclass.h"

namespace nFilterStack {

class cParameterBoundedInteger;

class cFSFBlackAndWhite : public cFilter, public nOS::cParallelProcess {
    VELMORA_FILTER_CLASS(cFSFBlackAndWhite)
public:
    explicit cFSFBlackAndWhite(cStack* stack);
    ~cFSFBlackAndWhite() override = default;

    void ResetAllValues() override;
    bool IsInPlace() const override { return true; }
    void Render(RGBABlock* dst, cRenderContext const& context) override;
    void Apply() override;
    void Run(int row) override;

    cParameterBoundedInteger* red = nullptr;
    cParameterBoundedInteger* green = nullptr;
    cParameterBoundedInteger* blue = nullptr;

private:
    using nOS::cParallelProcess::Run;

    RGBABlock* mDestination = nullptr;
    unsigned mWeights[3] = {};
    std::uint64_t mReciprocal = 0; // 2^40 / sum, rounded up: exact division of every weighted sum
};

} // namespace nFilterStack
