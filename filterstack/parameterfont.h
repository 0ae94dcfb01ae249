// The font of a text-drawing filter: never animated, saved field by field. A
// loaded id is kept as saved; the font is not looked up again by name.
#pragma once

#include "filterstack/simpleparameter.h"

struct cFontInfo {
    cWString name;
    int id = 0; // as the text tool's font list numbers it
    int charset = 0;
    int style = 0;
};

namespace nFilterStack {

class cParameterFont : public cSimpleParameter<cFontInfo> {
public:
    cParameterFont(cFilter* filter, cWString const& name, cFontInfo const& value, eDisplay display,
                   cWString const& help);

    [[nodiscard]] bool Load(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    [[nodiscard]] bool Save(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    void MakeKeys(cArray<int>) override {}
    void KeysChanged() override;
    void CreateKey() override {}
    void ValueKey() override;
    void RenderTime(double, double) override {}
    cFontInfo ValueTime(double) const override { return mValue; }
};

} // namespace nFilterStack
