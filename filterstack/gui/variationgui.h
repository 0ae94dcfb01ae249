// The widgets of a bounded value with a random variation: the value in a field
// with a mini slider, and a toggle, lit while the variation is not 0, that asks
// for a new variation. The profile form adds a picture of the parameter's
// variation curve that opens the curve editor on it. The value is written when
// typed, when the drag ends or when a variation is given.
#pragma once

#include "filterstack/gui/ownededitor.h"
#include "filterstack/gui/parametergui.h"
#include "filterstack/parameterdouble.h"

namespace nFilterStack {

// The values being dragged or asked for, one for each class.
extern cDoubleVariation sgValue1;
extern cDoubleVariation sgValue2;

class cParameterDoubleVariationDefaultGUI
    : public cSimpleParameterGUI<cDoubleVariation, cParameterBoundedDoubleVariation> {
public:
    cParameterDoubleVariationDefaultGUI(cGroupGUI* group, cParameterBoundedDoubleVariation* parameter);
    ~cParameterDoubleVariationDefaultGUI() override = default;

    void Show(nHierarchicalGUI::cGUIContext& ctx) override;
    void Hide(nHierarchicalGUI::cGUIContext& ctx) override;
    int AIMsg(HReq* req, int msg, void* data) override;
    void ParameterChanged(cParameter::eUpdateGUIReason reason) override;

    int ToggleId() const { return mToggle; }
    int FieldId() const { return mField; }
    int SliderId() const { return mSlider; }

protected:
    virtual cDoubleVariation& Drag() const { return sgValue1; }
    // The room the toggle (and a picture) takes left of the field.
    virtual int Inset() const { return 23; }
    // Adds what stands between the toggle and the field.
    virtual void AddPicture(nHierarchicalGUI::cGUIContext&, int) {}
    // The toggle and the field from a value.
    void ShowValue(cDoubleVariation const& v);

    int mLabel = -1;
    int mToggle = -1;
    int mField = -1;
    int mSlider = -1;
    int mSeparator = -1;
};

class cParameterDoubleVariationProfileGUI : public cParameterDoubleVariationDefaultGUI {
public:
    cParameterDoubleVariationProfileGUI(cGroupGUI* group, cParameterBoundedDoubleVariation* parameter);
    ~cParameterDoubleVariationProfileGUI() override = default;

    void Hide(nHierarchicalGUI::cGUIContext& ctx) override;
    int AIMsg(HReq* req, int msg, void* data) override;
    void ParameterChanged(cParameter::eUpdateGUIReason reason) override;

    // Redraws the picture from the curve; nothing without a requester.
    void ProfileUpdate(cProfile const* profile);
    void ProfileModified();
    void ProfileChanged();
    void ProfileClosed();

    int PictureId() const { return mPicture; }
    cPanelProfileEditor* Editor() const { return mEditor.Get(); }

protected:
    cDoubleVariation& Drag() const override { return sgValue2; }
    int Inset() const override { return 46; }
    void AddPicture(nHierarchicalGUI::cGUIContext& ctx, int y) override;

private:
    int mPicture = -1;
    int mPictureWidth = 20;
    int mPictureHeight = 16;
    cOwnedEditor<cPanelProfileEditor> mEditor;
};

} // namespace nFilterStack
