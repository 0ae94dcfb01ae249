// Numeric parameters: a plain number, a bounded number, an angle and a bounded
// number with a random variation and a curve. Each keyed component is one
// channel of the filter's key list holding a double.
#pragma once

#include "filterstack/simpleparameter.h"

class cProfile;

namespace nFilterStack {

class cParameterDouble : public cSimpleParameter<double> {
public:
    cParameterDouble(cFilter* filter, cWString const& name, double value, bool isStatic, int keyId, eDisplay display,
                     cWString const& help, cWString const& unit, double step);
    ~cParameterDouble() override = default;

    // Display multiplier of the widget; only Load changes it.
    double ScaleFactor() const { return mScaleFactor; }

    [[nodiscard]] bool Load(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    [[nodiscard]] bool Save(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    void MakeKeys(cArray<int> ids) override;
    void KeysChanged() override;
    void CreateKey() override;
    void ValueKey() override;
    void RenderTime(double keyTime, double frameTime) override;
    double ValueTime(double time) const override;

private:
    double mScaleFactor = 1.0;
};

class cParameterBoundedDouble : public cParameterDouble {
public:
    // The initial value is stored as given.
    cParameterBoundedDouble(cFilter* filter, cWString const& name, double value, double minimum, double maximum,
                            bool isStatic, int keyId, eDisplay display, cWString const& help, cWString const& unit,
                            double step);

    bool IsValueOK(double v) const override { return v >= mMinimum && v <= mMaximum; }
    bool AdjustValue(double& v) const override;
    virtual double MinValue() const { return mMinimum; }
    virtual double MaxValue() const { return mMaximum; }
    // New bounds, the value set again within them; ignored when minimum > maximum.
    virtual void Bounds(double minimum, double maximum);

private:
    double mMinimum;
    double mMaximum;
};

// Keyed as a plain number (no wrapping at a full turn), on the channel
// -65543 - 256 × n so that it never meets a bank rotation's.
class cParameterAngle : public cSimpleParameter<double> {
public:
    cParameterAngle(cFilter* filter, cWString const& name, double const& value, bool isStatic, int keyId,
                    eDisplay display, cWString const& help);

    static int ChannelID(int n) { return -65543 - 256 * n; }

    [[nodiscard]] bool Load(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    [[nodiscard]] bool Save(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    void MakeKeys(cArray<int> ids) override;
    void KeysChanged() override;
    void CreateKey() override;
    void ValueKey() override;
    void RenderTime(double keyTime, double frameTime) override;
    double ValueTime(double time) const override;
};

struct cDoubleVariation {
    double value;
    double variation; // not bounded
};

// Two channels, value then variation ("<name> Variation"), always numbered by
// the filter; the curve is stored, saved and loaded, never keyed.
class cParameterBoundedDoubleVariation : public cSimpleParameter<cDoubleVariation> {
public:
    cParameterBoundedDoubleVariation(cFilter* filter, cWString const& name, cDoubleVariation value, double minimum,
                                     double maximum, bool isStatic, int keyId, eDisplay display, cWString const& help,
                                     cWString const& unit);
    cParameterBoundedDoubleVariation(cFilter* filter, cWString const& name, cDoubleVariation value,
                                     cProfile const& profile, double minimum, double maximum, bool isStatic, int keyId,
                                     eDisplay display, cWString const& help, cWString const& unit);
    ~cParameterBoundedDoubleVariation() override;

    cProfile& Profile() { return *mProfile; }
    cProfile const& Profile() const { return *mProfile; }
    double MinValue() const { return mMinimum; }
    double MaxValue() const { return mMaximum; }

    bool IsValueOK(cDoubleVariation v) const override { return v.value >= mMinimum && v.value <= mMaximum; }
    bool AdjustValue(cDoubleVariation& v) const override;
    [[nodiscard]] bool Load(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    [[nodiscard]] bool Save(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    void MakeKeys(cArray<int> ids) override;
    void KeysChanged() override;
    void CreateKey() override;
    void ValueKey() override;
    void RenderTime(double keyTime, double frameTime) override;
    cDoubleVariation ValueTime(double time) const override;

private:
    int ChannelID(int i) const { return mKeyIDs.Count() > i ? mKeyIDs[i] : 0; }

    double mMinimum;
    double mMaximum;
    cProfile* mProfile;
};

} // namespace nFilterStack
