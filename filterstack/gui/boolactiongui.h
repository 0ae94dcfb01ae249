// The switch widget (one check box) and the three widgets of an action
// parameter: a menu of its entries, one push button per entry across the
// value columns, or rows of icon buttons. Entry names "-" and "/" are a
// separator in the menu, and an 8-pixel gap and a new row among the icons.
#pragma once

#include "filterstack/gui/parametergui.h"
#include "filterstack/parameteraction.h"
#include "filterstack/parameterbool.h"

class PopTool;

namespace nFilterStack {

class cParameterBoolDefaultGUI : public cSimpleParameterGUI<bool, cParameterBool> {
public:
    using cSimpleParameterGUI::cSimpleParameterGUI;
    ~cParameterBoolDefaultGUI() override = default;

    void Show(nHierarchicalGUI::cGUIContext& ctx) override;
    void Hide(nHierarchicalGUI::cGUIContext& ctx) override;
    int AIMsg(HReq* req, int msg, void* data) override;
    void ParameterChanged(cParameter::eUpdateGUIReason reason) override;

    int CheckBoxId() const { return mCheckBox; }

private:
    int mSpare = -1; // never filled
    int mCheckBox = -1;
    int mSeparator = -1;
};

class cParameterActionMenuGUI : public cSimpleParameterGUI<int, cParameterAction> {
public:
    using cSimpleParameterGUI::cSimpleParameterGUI;
    ~cParameterActionMenuGUI() override = default;

    void Show(nHierarchicalGUI::cGUIContext& ctx) override;
    void Hide(nHierarchicalGUI::cGUIContext& ctx) override;
    int AIMsg(HReq* req, int msg, void* data) override;

    // The menu: the name as a title, a separator, then the entries (id: 10 +
    // entry); null when no builder can be had.
    PopTool* BuildMenu() const;
    // Writes the entry of a menu answer; any other answer writes nothing.
    void Choose(int answer);

private:
    int mPopup = -1;
    int mSeparator = -1;
};

class cParameterActionButtonsGUI : public cSimpleParameterGUI<int, cParameterAction> {
public:
    using cSimpleParameterGUI::cSimpleParameterGUI;
    ~cParameterActionButtonsGUI() override = default;

    void Show(nHierarchicalGUI::cGUIContext& ctx) override;
    void Hide(nHierarchicalGUI::cGUIContext& ctx) override;
    int AIMsg(HReq* req, int msg, void* data) override;
    // Names the buttons again (the names may change); nothing else.
    void ParameterChanged(cParameter::eUpdateGUIReason reason) override;

    cArray<int> const& ButtonIds() const { return mButtons; }

private:
    int mLabel = -1;
    cArray<int> mButtons;
    int mSeparator = -1;
};

class cParameterActionIconsGUI : public cSimpleParameterGUI<int, cParameterAction> {
public:
    using cSimpleParameterGUI::cSimpleParameterGUI;
    ~cParameterActionIconsGUI() override = default;

    void Show(nHierarchicalGUI::cGUIContext& ctx) override;
    void Hide(nHierarchicalGUI::cGUIContext& ctx) override;
    int AIMsg(HReq* req, int msg, void* data) override;

    // One per entry, -1 for the markers.
    cArray<int> const& ButtonIds() const { return mButtons; }

private:
    int mLabel = -1;
    cArray<int> mButtons;
    int mSeparator = -1;
    int mHeight = 25; // the height the last Show took
};

} // namespace nFilterStack
