// The widgets of a choice among child parameters: a header with the name and
// a popup of the children (with or without the arrow), a strip of tabs, or a
// check box between the first two children. Below the header only the chosen
// child's widget is shown, one level deeper.
#pragma once

#include "filterstack/gui/groupwidgetbase.h"
#include "filterstack/parametergroup.h"

class PopTool;

namespace nFilterStack {

// The part the three share: the chosen child's widget under the header.
class cGroupEnumWidget : public cGroupWidget<cParameterGroupEnum> {
public:
    cGroupEnumWidget(cGroupGUI* owner, cParameterGroupEnum* parameter);

    void Show(nHierarchicalGUI::cGUIContext& ctx) override;
    void Hide(nHierarchicalGUI::cGUIContext& ctx) override;

    int ShownChild() const { return mShown; }

protected:
    // The child to show; -1 for none. The tab strip brings a stray value back to 0.
    virtual int ChildToShow();
};

class cParameterGUIGroupEnum : public cGroupEnumWidget {
public:
    cParameterGUIGroupEnum(cGroupGUI* owner, cParameterGroupEnum* parameter, bool header);

    void ShowSelf(nHierarchicalGUI::cGUIContext& ctx) override;
    void HideSelf(nHierarchicalGUI::cGUIContext& ctx) override;
    int AIMsgSelf(HReq* req, int msg, void* data) override;
    void ParameterChanged(cParameter::eUpdateGUIReason reason) override;
    void EnumChanged();

    // The popup of the displayed group children (id: index + 1) and the line to open it on.
    PopTool* BuildMenu(int& initial) const;
    void Choose(int answer);

    int DisclosureId() const { return mDisclosure; }
    int PopupId() const { return mPopup; }

private:
    int mDisclosure = -1;
    int mName = -1;
    int mPopup = -1;
    int mSeparator = -1;
    bool mHeader;
};

class cParameterTabsGUIGroupEnum : public cGroupEnumWidget {
public:
    cParameterTabsGUIGroupEnum(cGroupGUI* owner, cParameterGroupEnum* parameter);

    void ShowSelf(nHierarchicalGUI::cGUIContext& ctx) override;
    void HideSelf(nHierarchicalGUI::cGUIContext& ctx) override;
    int AIMsgSelf(HReq* req, int msg, void* data) override;
    void ParameterChanged(cParameter::eUpdateGUIReason reason) override;

    int TabsId() const { return mTabs; }

protected:
    int ChildToShow() override;

private:
    int mTabs = -1;
    int mHSeparator = -1;
    int mSeparator = -1;
    bool mCorrecting = false;
};

class cParameterCheckBoxGUIGroupEnum : public cGroupEnumWidget {
public:
    cParameterCheckBoxGUIGroupEnum(cGroupGUI* owner, cParameterGroupEnum* parameter);

    void ShowSelf(nHierarchicalGUI::cGUIContext& ctx) override;
    void HideSelf(nHierarchicalGUI::cGUIContext& ctx) override;
    int AIMsgSelf(HReq* req, int msg, void* data) override;
    void ParameterChanged(cParameter::eUpdateGUIReason reason) override;

    int CheckBoxId() const { return mCheckBox; }

private:
    int mCheckBox = -1;
    int mSeparator = -1;
};

} // namespace nFilterStack
