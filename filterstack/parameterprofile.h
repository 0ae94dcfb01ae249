// A curve that is the same at every time: stored, saved and loaded, never keyed.
// The curve cannot be copied by construction, so the parameter holds it itself
// and hands out references.
#pragma once

#include "core/profile.h"
#include "filterstack/parameter.h"

namespace nFilterStack {

class cParameterProfile : public cParameter {
public:
    // keyId is accepted for the common form; the curve never gets a channel.
    cParameterProfile(cFilter* filter, cWString const& name, cProfile const& value, bool isStatic, int keyId,
                      eDisplay display, cWString const& help);

    cProfile const& Value() const { return mValue; }
    // The stored curve itself, which an editor changes in place.
    cProfile* ValuePtr() { return &mValue; }
    cProfile const& ValueTime(double) const { return mValue; }
    cProfile const& Step() const { return mStep; }
    // Stores the curve, then tells the widget and the owner, also when static.
    void Value(cProfile const& curve);
    // From the widget: the owner is told.
    void ValueGUI(cProfile const& curve);

    [[nodiscard]] bool Load(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    [[nodiscard]] bool Save(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    void MakeKeys(cArray<int>) override {}
    void CreateKey() override {}
    void ValueKey() override;
    void BeginRenderRange(int, int) override {}
    void RenderTime(double, double) override {}
    void EndRenderRange(int, int) override {}

private:
    cProfile mValue;
    cProfile mStep;
};

} // namespace nFilterStack
