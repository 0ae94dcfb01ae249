// The text widget: one text field labelled with the parameter's name; the
// parameter takes the text when it is validated.
#pragma once

#include "filterstack/gui/parametergui.h"
#include "filterstack/parameterwstring.h"

namespace nFilterStack {

class cParameterWStringDefaultGUI : public cSimpleParameterGUI<cWString, cParameterWString> {
public:
    using cSimpleParameterGUI::cSimpleParameterGUI;
    ~cParameterWStringDefaultGUI() override = default;

    void Show(nHierarchicalGUI::cGUIContext& ctx) override;
    void Hide(nHierarchicalGUI::cGUIContext& ctx) override;
    int AIMsg(HReq* req, int msg, void* data) override;
    void ParameterChanged(cParameter::eUpdateGUIReason reason) override;

    int FieldId() const { return mField; }

private:
    int mField = -1;
    int mSeparator = -1;
};

} // namespace nFilterStack
