// The enumeration widgets: a popup button naming the current entry, one
// toggle button per entry across the value columns, or a centred row of icon
// toggles. Enumerations are never keyed: no key buttons.
#pragma once

#include "filterstack/gui/parametergui.h"
#include "filterstack/parameterenum.h"

class PopTool;

namespace nFilterStack {

class cParameterEnumDefaultGUI : public cSimpleParameterGUI<int, cParameterEnumA> {
public:
    using cSimpleParameterGUI::cSimpleParameterGUI;
    ~cParameterEnumDefaultGUI() override = default;

    void Show(nHierarchicalGUI::cGUIContext& ctx) override;
    void Hide(nHierarchicalGUI::cGUIContext& ctx) override;
    int AIMsg(HReq* req, int msg, void* data) override;
    void ParameterChanged(cParameter::eUpdateGUIReason reason) override;
    // The popup shows the current entry's name, "*****" for none.
    void EnumChanged();

    // One line per entry (id: its value), the current one checked; null when
    // no builder can be had. current: the current entry's line, -1 for none.
    PopTool* BuildMenu(int& current) const;
    // Writes a menu answer; a negative one (dismissed) writes nothing.
    void Choose(int answer);

    int PopupId() const { return mPopup; }

private:
    int mLabel = -1;
    int mPopup = -1;
    int mSeparator = -1;
};

// The buttons and icons widgets: one toggle per entry, the current one lit.
class cParameterEnumTogglesGUI : public cSimpleParameterGUI<int, cParameterEnumA> {
public:
    using cSimpleParameterGUI::cSimpleParameterGUI;

    void Hide(nHierarchicalGUI::cGUIContext& ctx) override;
    int AIMsg(HReq* req, int msg, void* data) override;
    void ParameterChanged(cParameter::eUpdateGUIReason reason) override;
    void EnumChanged();

    cArray<int> const& ButtonIds() const { return mButtons; }

protected:
    // The entries that have a value and a name.
    int EntryCount() const;

    int mLabel = -1;
    cArray<int> mButtons;
    int mSeparator = -1;
};

class cParameterEnumButtonsGUI : public cParameterEnumTogglesGUI {
public:
    using cParameterEnumTogglesGUI::cParameterEnumTogglesGUI;
    ~cParameterEnumButtonsGUI() override = default;
    void Show(nHierarchicalGUI::cGUIContext& ctx) override;
};

class cParameterEnumIconsGUI : public cParameterEnumTogglesGUI {
public:
    using cParameterEnumTogglesGUI::cParameterEnumTogglesGUI;
    ~cParameterEnumIconsGUI() override = default;
    void Show(nHierarchicalGUI::cGUIContext& ctx) override;
};

} // namespace nFilterStack
