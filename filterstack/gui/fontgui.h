// The font widget: the parameter's name and a popup of the installed fonts
// (the text tool's list) showing the chosen font's name.
#pragma once

#include "filterstack/gui/parametergui.h"
#include "filterstack/parameterfont.h"

class PopTool;

namespace nFilterStack {

class cParameterFontDefaultGUI : public cSimpleParameterGUI<cFontInfo, cParameterFont> {
public:
    using cSimpleParameterGUI::cSimpleParameterGUI;
    ~cParameterFontDefaultGUI() override = default;

    void Show(nHierarchicalGUI::cGUIContext& ctx) override;
    void Hide(nHierarchicalGUI::cGUIContext& ctx) override;
    int AIMsg(HReq* req, int msg, void* data) override;
    void ParameterChanged(cParameter::eUpdateGUIReason reason) override;

    // One line per installed font, its id the font's index; null when no
    // builder can be had. The caller frees it.
    static PopTool* BuildMenu();
    // Writes the font of a menu answer; a dismissed menu writes nothing.
    void Choose(int answer);

    int PopupId() const { return mPopup; }

private:
    void ShowName();

    int mLabel = -1;
    int mPopup = -1;
    int mSeparator = -1;
};

} // namespace nFilterStack
