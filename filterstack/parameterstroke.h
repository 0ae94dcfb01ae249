// The stroke control of the auto-paint filter: its widget starts a stroke; the
// parameter only keeps and saves the preserve-time flag of its check box.
#pragma once

#include "filterstack/simpleparameter.h"

namespace nFilterStack {

class cParameterStroke : public cSimpleParameter<bool> {
public:
    cParameterStroke(cFilter* filter, eDisplay display);

    bool PreserveTime() const { return mPreserveTime; }
    void PreserveTime(bool on) { mPreserveTime = on; }

    [[nodiscard]] bool Load(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    [[nodiscard]] bool Save(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    void MakeKeys(cArray<int>) override {}
    void ValueKey() override;
    void BeginRenderRange(int, int) override {}
    void RenderTime(double, double) override {}
    void EndRenderRange(int, int) override {}

private:
    bool mPreserveTime = true;
};

} // namespace nFilterStack
