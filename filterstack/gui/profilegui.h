// The curve widget: the parameter's name and a picture of its curve; pressing
// the picture opens the curve editor on the parameter's own curve, which the
// editor changes in place.
#pragma once

#include "filterstack/gui/ownededitor.h"
#include "filterstack/gui/parametergui.h"
#include "filterstack/parameterprofile.h"

namespace nFilterStack {

class cParameterProfileDefaultGUI : public cSimpleParameterGUI<cProfile, cParameterProfile> {
public:
    cParameterProfileDefaultGUI(cGroupGUI* group, cParameterProfile* parameter);
    ~cParameterProfileDefaultGUI() override = default;

    void Show(nHierarchicalGUI::cGUIContext& ctx) override;
    void Hide(nHierarchicalGUI::cGUIContext& ctx) override;
    int AIMsg(HReq* req, int msg, void* data) override;
    void ParameterChanged(cParameter::eUpdateGUIReason reason) override;

    // Redraws the picture from the curve; nothing without a requester.
    void ProfileUpdate(cProfile* profile);
    void ProfileModified();
    void ProfileChanged();
    void ProfileClosed();

    int PictureId() const { return mPicture; }
    cPanelProfileEditor* Editor() const { return mEditor.Get(); }

private:
    int mLabel = -1;
    int mPicture = -1;
    int mSeparator = -1;
    int mPictureWidth = 74;
    int mPictureHeight = 74;
    cOwnedEditor<cPanelProfileEditor> mEditor;
};

} // namespace nFilterStack
