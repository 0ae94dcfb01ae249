// The widget of an element list: a header with the arrow, the name, a popup
// that chooses the current element (and, with element editing, adds,
// renames, duplicates and deletes elements) and key buttons for the list's
// own value; below it only the current element's widget.
#pragma once

#include "filterstack/gui/groupwidgetbase.h"
#include "filterstack/parametergrouparray.h"

class PopTool;

namespace nFilterStack {

class cParameterGUIGroupArray : public cGroupWidget<cParameterGroupArray> {
public:
    // Popup lines beside the kind lines (1 + kind) and the elements (kFirstElement + index).
    enum : int { kRename = 99, kDuplicate = 100, kDelete = 101, kFirstElement = 1000 };

    cParameterGUIGroupArray(cGroupGUI* owner, cParameterGroupArray* parameter, bool editing);
    ~cParameterGUIGroupArray() override;

    void Show(nHierarchicalGUI::cGUIContext& ctx) override;
    void Hide(nHierarchicalGUI::cGUIContext& ctx) override;
    void ShowSelf(nHierarchicalGUI::cGUIContext& ctx) override;
    void HideSelf(nHierarchicalGUI::cGUIContext& ctx) override;
    int AIMsgSelf(HReq* req, int msg, void* data) override;
    void ParameterChanged(cParameter::eUpdateGUIReason reason) override;
    void CBKeysChanged();

    // The element popup; null when no builder can be had.
    PopTool* BuildMenu() const;
    // Carries out a popup answer; a negative one does nothing.
    void Choose(int answer);

    int PopupId() const { return mPopup; }
    int ShownElement() const { return mShown; }

private:
    void NamePopup();
    void Rename();
    // The shown element's widget leaves the requester before the widgets are rebuilt.
    void HideShownElement();

    int mDisclosure = -1;
    int mName = -1;
    int mPopup = -1;
    int mSeparator = -1;
    bool mEditing;
};

} // namespace nFilterStack
