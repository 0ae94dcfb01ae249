// The plain group widgets: a header with a disclosure arrow and the group's
// name, no header at all, or a header with an arrow and an on/off switch.
// Children are shown one level deeper while the group is disclosed.
#pragma once

#include "filterstack/gui/groupwidgetbase.h"
#include "filterstack/parametergroup.h"

namespace nFilterStack {

class cParameterGUIGroup : public cGroupWidget<cParameterGroup> {
public:
    cParameterGUIGroup(cGroupGUI* owner, cParameterGroup* parameter);

    void ShowSelf(nHierarchicalGUI::cGUIContext& ctx) override;
    void HideSelf(nHierarchicalGUI::cGUIContext& ctx) override;
    int AIMsgSelf(HReq* req, int msg, void* data) override;

    int DisclosureId() const { return mDisclosure; }

private:
    int mDisclosure = -1;
    int mName = -1;
    int mSeparator = -1;
};

class cParameterGUIGroupNoHeader : public cGroupWidget<cParameterGroup> {
public:
    cParameterGUIGroupNoHeader(cGroupGUI* owner, cParameterGroup* parameter);

    void ShowSelf(nHierarchicalGUI::cGUIContext& ctx) override;
    void HideSelf(nHierarchicalGUI::cGUIContext&) override {}
    int AIMsgSelf(HReq*, int, void*) override { return 0; }
};

class cParameterGUIGroupBool : public cGroupWidget<cParameterGroupBool> {
public:
    cParameterGUIGroupBool(cGroupGUI* owner, cParameterGroupBool* parameter);

    void ShowSelf(nHierarchicalGUI::cGUIContext& ctx) override;
    void HideSelf(nHierarchicalGUI::cGUIContext& ctx) override;
    int AIMsgSelf(HReq* req, int msg, void* data) override;
    void ParameterChanged(cParameter::eUpdateGUIReason reason) override;

    int DisclosureId() const { return mDisclosure; }
    int CheckBoxId() const { return mCheckBox; }

private:
    int mDisclosure = -1;
    int mCheckBox = -1;
    int mSeparator = -1;
};

// The disclosure arrow at (x, y) showing the flag; its identifier.
int AddDisclosureButton(HReq* req, nHierarchicalGUI::cGUIContext& ctx, int x, int y, bool disclosed);

} // namespace nFilterStack
