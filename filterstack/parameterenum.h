// Enumeration parameters: a static integer chosen from the filter's list of
// values with names (and optional icons, owned here). cParameterEnum<T> gives
// the base the filter's own enumeration type; any integer is accepted, also
// one outside the list.
#pragma once

#include "core/fileconfig.h"
#include "filterstack/filter.h"
#include "filterstack/parameter.h"

#include <type_traits>

struct RGBABlock;

namespace nFilterStack {

class cParameterEnumA : public cParameter {
public:
    cParameterEnumA(cFilter* filter, cWString const& name, int value, cArray<int> const& values,
                    cArray<cWString> const& names, eDisplay display, cWString const& help);
    // Takes the icon images (one per value) with their ownership.
    cParameterEnumA(cFilter* filter, cWString const& name, int value, cArray<int> const& values,
                    cArray<cWString> const& names, cArrayPtr<RGBABlock> const& icons, eDisplay display,
                    cWString const& help);
    ~cParameterEnumA() override;

    cArray<int> const& Values() const { return mValues; }
    cArray<cWString> const& Names() const { return mNames; }
    cArrayPtr<RGBABlock> const& Icons() const { return mIcons; }

    void MakeKeys(cArray<int>) override {}
    void CreateKey() override {}
    // Tells the widget, then the value listener.
    void ValueKey() override;
    void BeginRenderRange(int, int) override {}
    void EndRenderRange(int, int) override {}

    virtual int ValueGUI() const { return mValue; }
    // From the widget: the value, the listeners, then the filter.
    virtual void ValueGUI(int v);
    virtual bool AdjustValue(int& v) const = 0;

protected:
    int mValue;

private:
    cArray<int> mValues;
    cArray<cWString> mNames;
    cArrayPtr<RGBABlock> mIcons;
};

// T: an enumeration with a fixed underlying type.
template <class T>
class cParameterEnum : public cParameterEnumA {
    static_assert(std::is_enum_v<T>);

public:
    cParameterEnum(cFilter* filter, cWString const& name, T value, cArray<int> const& values,
                   cArray<cWString> const& names, eDisplay display, cWString const& help)
        : cParameterEnumA(filter, name, int(value), values, names, display, help)
    {
    }
    cParameterEnum(cFilter* filter, cWString const& name, T value, cArray<int> const& values,
                   cArray<cWString> const& names, cArrayPtr<RGBABlock> const& icons, eDisplay display,
                   cWString const& help)
        : cParameterEnumA(filter, name, int(value), values, names, icons, display, help)
    {
    }

    T Value() const { return T(mValue); }
    virtual void Value(T v)
    {
        AdjustValue(v);
        mValue = int(v);
        CallUpdateGUICB(eValueChanged);
        ValueChanged();
    }
    virtual bool IsValueOK(T) const { return true; }
    virtual bool AdjustValue(T&) const { return true; }
    bool AdjustValue(int& v) const override
    {
        T t = T(v);
        bool const ok = AdjustValue(t);
        v = int(t);
        return ok;
    }
    void RenderTime(double, double) override {}

    [[nodiscard]] bool Save(cFileConfig* config, cWString const& section, cWString const& prefix) override
    {
        config->Set(section, prefix + L"_value", mValue);
        return cParameter::Save(config, section, prefix);
    }
    // An older entry prefix + "enum" wins over "_value".
    [[nodiscard]] bool Load(cFileConfig* config, cWString const& section, cWString const& prefix) override
    {
        cWString const older = prefix + L"enum";
        if (!config->Get(section, older, L"").IsEmpty())
            Value(T(config->Get(section, older, 0)));
        else
            Value(T(config->Get(section, prefix + L"_value", 0)));
        return cParameter::Load(config, section, prefix);
    }
};

} // namespace nFilterStack
