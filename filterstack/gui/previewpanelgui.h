// Two lines without a value of their own: a separator parameter as a rule
// across the line, and a preview-panel parameter as one toggle that flips it.
#pragma once

#include "filterstack/gui/parametergui.h"
#include "filterstack/parameterpanel.h"

namespace nFilterStack {

class cParameterSeparatorDefaultGUI : public cParameterGUI {
public:
    cParameterSeparatorDefaultGUI(cGroupGUI* group, cParameterSeparator* parameter);
    ~cParameterSeparatorDefaultGUI() override = default;

    void Show(nHierarchicalGUI::cGUIContext& ctx) override;
    void Hide(nHierarchicalGUI::cGUIContext& ctx) override;
    void ParameterChanged(cParameter::eUpdateGUIReason) override {}

    int RuleId() const { return mRule; }

private:
    int mRule = -1;
    int mSeparator = -1;
};

class cParameterPreviewPanelDefaultGUI : public cParameterGUI {
public:
    cParameterPreviewPanelDefaultGUI(cGroupGUI* group, cParameterPreviewPanel* parameter);
    ~cParameterPreviewPanelDefaultGUI() override = default;

    void Show(nHierarchicalGUI::cGUIContext& ctx) override;
    // Also lets the requester go: notices are ignored while hidden.
    void Hide(nHierarchicalGUI::cGUIContext& ctx) override;
    int AIMsg(HReq* req, int msg, void* data) override;
    // The toggle from the value; nothing else.
    void ParameterChanged(cParameter::eUpdateGUIReason reason) override;

    int ToggleId() const { return mToggle; }

private:
    cParameterPreviewPanel* mTyped;
    int mToggle = -1;
    int mSeparator = -1;
};

} // namespace nFilterStack
