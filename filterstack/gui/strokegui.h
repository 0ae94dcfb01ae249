// The stroke widget of a painting filter: a button that starts recording a
// stroke on the canvas (lit while one is recorded) and a check box for the
// parameter's preserve-time flag.
#pragma once

#include "filterstack/gui/parametergui.h"
#include "filterstack/parameterstroke.h"

namespace nFilterStack {

class cParameterStrokeDefaultGUI : public cParameterGUI {
public:
    cParameterStrokeDefaultGUI(cGroupGUI* group, cParameterStroke* parameter);
    ~cParameterStrokeDefaultGUI() override = default;

    void Show(nHierarchicalGUI::cGUIContext& ctx) override;
    // Also lets the requester go: notices are ignored while hidden.
    void Hide(nHierarchicalGUI::cGUIContext& ctx) override;
    int AIMsg(HReq* req, int msg, void* data) override;
    // The button and the box from the parameter; nothing else.
    void ParameterChanged(cParameter::eUpdateGUIReason reason) override;

    int RecordId() const { return mRecord; }
    int CheckBoxId() const { return mCheckBox; }

private:
    cParameterStroke* mTyped;
    int mRecord = -1;
    int mCheckBox = -1;
    int mSeparator = -1;
};

} // namespace nFilterStack
