// The quaternion widget: one number field and mini slider per component,
// edited independently as plain numbers.
#pragma once

#include "filterstack/gui/parametergui.h"
#include "filterstack/parameterquaternion.h"

namespace nFilterStack {

class cParameterQuaternionDefaultGUI : public cSimpleParameterGUI<cQuaternion, cParameterQuaternion> {
public:
    cParameterQuaternionDefaultGUI(cGroupGUI* parent, cParameterQuaternion* p);
    ~cParameterQuaternionDefaultGUI() override = default;

    void Show(nHierarchicalGUI::cGUIContext& ctx) override;
    void Hide(nHierarchicalGUI::cGUIContext& ctx) override;
    int AIMsg(HReq* req, int msg, void* data) override;
    void ParameterChanged(cParameter::eUpdateGUIReason reason) override;

    int FieldId(int k) const { return mRows[k].field; }
    int SliderId(int k) const { return mRows[k].slider; }

private:
    struct cRow {
        int spare = -1; // never filled
        int field = -1;
        int slider = -1;
    };
    // The component whose field (or slider) the message is from; -1 for none.
    int FieldOf(void const* data) const;
    int SliderOf(void const* data) const;
    void ShowComponent(int k, double v);

    int mLabel = -1;
    cRow mRows[4];
    int mSeparator = -1;
};

} // namespace nFilterStack
