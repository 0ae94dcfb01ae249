// Lines of a filter's panel that hold no animated value: a toggle for a
// preview area and a separator line. Both are static and keep no channel.
#pragma once

#include "filterstack/simpleparameter.h"

namespace nFilterStack {

// The toggle starts off; it is neither saved nor kept across a render range.
class cParameterPreviewPanel : public cSimpleParameter<bool> {
public:
    cParameterPreviewPanel(cFilter* filter, eDisplay display);

    void MakeKeys(cArray<int>) override {}
    void ValueKey() override;
    void BeginRenderRange(int, int) override {}
    void RenderTime(double, double) override {}
    void EndRenderRange(int, int) override {}
};

class cParameterSeparator : public cParameter {
public:
    cParameterSeparator(cFilter* filter, eDisplay display);

    void MakeKeys(cArray<int>) override {}
    void KeysChanged() override {}
    void CreateKey() override {}
    void ValueKey() override {}
    void BeginRenderRange(int, int) override {}
    void RenderTime(double, double) override {}
    void EndRenderRange(int, int) override {}
};

} // namespace nFilterStack
