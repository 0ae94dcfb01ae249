// Whole-number parameters: one channel of integers, linear between keys with
// the offset truncated toward zero. The bounded form clamps every value it
// takes, from code, the widget or the channel.
#pragma once

#include "filterstack/simpleparameter.h"

namespace nFilterStack {

class cParameterInteger : public cSimpleParameter<int> {
public:
    cParameterInteger(cFilter* filter, cWString const& name, int value, bool isStatic, int keyId, eDisplay display,
                      cWString const& help, cWString const& unit);

    [[nodiscard]] bool Load(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    [[nodiscard]] bool Save(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    void MakeKeys(cArray<int> ids) override;
    void KeysChanged() override;
    void CreateKey() override;
    void ValueKey() override;
    void RenderTime(double keyTime, double frameTime) override;
    int ValueTime(double time) const override;

protected:
    // For kinds stored and keyed as whole numbers but shown otherwise.
    cParameterInteger(cFilter* filter, cWString const& name, int value, eType type, bool isStatic, int keyId,
                      eDisplay display, cWString const& help, cWString const& unit);
};

class cParameterBoundedInteger : public cParameterInteger {
public:
    // The initial value is stored as given.
    cParameterBoundedInteger(cFilter* filter, cWString const& name, int value, int minimum, int maximum,
                             bool isStatic, int keyId, eDisplay display, cWString const& help, cWString const& unit);

    bool IsValueOK(int v) const override { return v >= mMinimum && v <= mMaximum; }
    bool AdjustValue(int& v) const override;
    virtual int MinValue() const { return mMinimum; }
    virtual int MaxValue() const { return mMaximum; }
    // New bounds, the value set again within them; ignored when minimum > maximum.
    virtual void Bounds(int minimum, int maximum);

private:
    int mMinimum;
    int mMaximum;
};

} // namespace nFilterStack
