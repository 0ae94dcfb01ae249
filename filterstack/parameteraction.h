// Push buttons or a menu of a filter: a static integer chosen from a list of
// values with names. Never keyed, never restored from a file: loading resets it
// to 0, so the filter hears of every press through its callbacks only.
#pragma once

#include "filterstack/simpleparameter.h"

struct RGBABlock;

namespace nFilterStack {

class cParameterAction : public cSimpleParameter<int> {
public:
    cParameterAction(cFilter* filter, cWString const& name, int value, cArray<int> const& values,
                     cArray<cWString> const& names, eDisplay display, cWString const& help);

    cArray<int> const& Values() const { return mValues; }
    cArray<cWString> const& Names() const { return mNames; }
    cArrayPtr<RGBABlock> const& Icons() const { return mIcons; }
    // Relabels the entries; tells the widget and the value listener.
    void ValuesNames(cArray<int> const& values, cArray<cWString> const& names);

    [[nodiscard]] bool Load(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    [[nodiscard]] bool Save(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    void MakeKeys(cArray<int>) override {}
    void CreateKey() override {}
    void ValueKey() override;
    void RenderTime(double, double) override {}
    int Value() const override { return mValue; }
    void Value(int v) override;
    void ValueGUI(int v) override;
    bool IsValueOK(int) const override { return true; }
    bool AdjustValue(int&) const override { return false; }

private:
    cArray<int> mValues;
    cArray<cWString> mNames;
    cArrayPtr<RGBABlock> mIcons;
};

} // namespace nFilterStack
