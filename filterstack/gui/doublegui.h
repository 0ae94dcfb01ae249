// The real-number widgets: a field with a mini slider (the value as stored,
// times the parameter's scale factor, or as a percentage), and a long slider
// over -1 to +1 with an integer field of the value times 255, plain or over a
// coloured ramp. A dragged value is shown only; the parameter is written when
// the drag ends.
#pragma once

#include "core/pixel.h"
#include "filterstack/gui/fieldgui.h"
#include "filterstack/parameterdouble.h"

struct RGBABlock;

namespace nFilterStack {

// The field and mini slider of a real number, the shown value being the
// stored one times Factor().
class cParameterDoubleFieldGUI : public cParameterFieldGUI<double, cParameterDouble> {
public:
    using cParameterFieldGUI::cParameterFieldGUI;
    int AIMsg(HReq* req, int msg, void* data) override;

protected:
    cWString FieldText() const override;
    virtual double Factor() const = 0;
    // What one step of the mini slider adds to the stored value.
    virtual double StepAmount() const = 0;
    // The value being dragged, one for each class.
    virtual double& DragValue() const = 0;
};

class cParameterDoubleDefaultGUI : public cParameterDoubleFieldGUI {
public:
    using cParameterDoubleFieldGUI::cParameterDoubleFieldGUI;
    ~cParameterDoubleDefaultGUI() override = default;

protected:
    cWString FieldUnit() const override { return mTyped->UnitString(); }
    // The parameter's scale factor; 1 for a factor of 0 or not finite.
    double Factor() const override;
    double StepAmount() const override { return mTyped->Step() * Factor(); }
    double& DragValue() const override;
};

class cParameterDoublePercentGUI : public cParameterDoubleFieldGUI {
public:
    using cParameterDoubleFieldGUI::cParameterDoubleFieldGUI;
    ~cParameterDoublePercentGUI() override = default;

protected:
    cWString FieldUnit() const override { return cWString(L"%"); }
    double Factor() const override { return 100.0; }
    double StepAmount() const override { return 0.01; }
    double& DragValue() const override;
};

class cParameterDoubleSliderGUI : public cSimpleParameterGUI<double, cParameterDouble> {
public:
    cParameterDoubleSliderGUI(cGroupGUI* group, cParameterDouble* parameter);
    ~cParameterDoubleSliderGUI() override = default;

    void Show(nHierarchicalGUI::cGUIContext& ctx) override;
    void Hide(nHierarchicalGUI::cGUIContext& ctx) override;
    int AIMsg(HReq* req, int msg, void* data) override;
    void ParameterChanged(cParameter::eUpdateGUIReason reason) override;
    // The slider's background, or null for a plain slider.
    virtual RGBABlock* BuildBlock(int width, int height);

    // The integer shown: 0 near 0, else v × 255 rounded half away from zero,
    // held to the int range.
    static int Shown(double v);
    // The slider position: 255 near 0, else 255 + Shown(v), held to 0–510.
    static int Position(double v);

    int FieldId() const { return mField; }
    int SliderId() const { return mSlider; }

protected:
    cWString mLabelText;

private:
    void ShowValue(double v);

    int mLabel = -1;
    int mField = -1;
    int mSlider = -1;
    int mSeparator = -1;
    RGBABlock* mBackground = nullptr; // the slider's, while shown
};

// A slider over a ramp from one colour at the left to another at the right,
// labelled by a letter.
class cParameterDoubleSliderRampGUI : public cParameterDoubleSliderGUI {
public:
    RGBABlock* BuildBlock(int width, int height) override;

protected:
    cParameterDoubleSliderRampGUI(cGroupGUI* group, cParameterDouble* parameter, wchar_t const* letter, Pixel left,
                                  Pixel right);

private:
    Pixel mLeft;
    Pixel mRight;
};

class cParameterDoubleSliderTemperatureGUI : public cParameterDoubleSliderRampGUI {
public:
    cParameterDoubleSliderTemperatureGUI(cGroupGUI* group, cParameterDouble* parameter);
};
class cParameterDoubleSliderMagentaGUI : public cParameterDoubleSliderRampGUI {
public:
    cParameterDoubleSliderMagentaGUI(cGroupGUI* group, cParameterDouble* parameter);
};
class cParameterDoubleSliderRedGUI : public cParameterDoubleSliderRampGUI {
public:
    cParameterDoubleSliderRedGUI(cGroupGUI* group, cParameterDouble* parameter);
};
class cParameterDoubleSliderGreenGUI : public cParameterDoubleSliderRampGUI {
public:
    cParameterDoubleSliderGreenGUI(cGroupGUI* group, cParameterDouble* parameter);
};
class cParameterDoubleSliderBlueGUI : public cParameterDoubleSliderRampGUI {
public:
    cParameterDoubleSliderBlueGUI(cGroupGUI* group, cParameterDouble* parameter);
};
class cParameterDoubleSliderLumaGUI : public cParameterDoubleSliderRampGUI {
public:
    cParameterDoubleSliderLumaGUI(cGroupGUI* group, cParameterDouble* parameter);
};
class cParameterDoubleSliderAlphaGUI : public cParameterDoubleSliderRampGUI {
public:
    cParameterDoubleSliderAlphaGUI(cGroupGUI* group, cParameterDouble* parameter);
};

} // namespace nFilterStack
