// The widget of a heading, pitch or bank rotation: the angle as whole turns
// and degrees with mini sliders, the align switch and the lock toggle. While
// the parameter is locked, interface writes leave its value.
#pragma once

#include "filterstack/gui/parametergui.h"
#include "filterstack/parameterrotation.h"

namespace nFilterStack {

class cParameterRotationHPBDefaultGUI : public cSimpleParameterGUI<cRotationAlign, cParameterRotationHPB> {
public:
    cParameterRotationHPBDefaultGUI(cGroupGUI* parent, cParameterRotationHPB* p);
    ~cParameterRotationHPBDefaultGUI() override = default;

    void Show(nHierarchicalGUI::cGUIContext& ctx) override;
    void Hide(nHierarchicalGUI::cGUIContext& ctx) override;
    int AIMsg(HReq* req, int msg, void* data) override;
    void ParameterChanged(cParameter::eUpdateGUIReason reason) override;

    void DrawTextField(double angle);

    int AlignId() const { return mAlign; }
    int DegreesId() const { return mDegrees; }
    int DegreesSliderId() const { return mDegreesSlider; }
    int TurnsId() const { return mTurns; }
    int TurnsSliderId() const { return mTurnsSlider; }
    int LockId() const { return mLock; }

private:
    void ShowLock();

    int mLabel = -1;
    int mAlign = -1;
    int mDegreeLabel = -1;
    int mDegrees = -1;
    int mDegreesSlider = -1;
    int mTurns = -1;
    int mTurnsSlider = -1;
    int mLock = -1;
    int mSeparator = -1;
};

} // namespace nFilterStack
