// The gradient widget: the parameter's name and a swatch of the gradient over
// a checkerboard; pressing the swatch opens the gradient editor on the
// parameter's own gradient, which the editor changes in place.
#pragma once

#include "filterstack/gui/ownededitor.h"
#include "filterstack/gui/parametergui.h"
#include "filterstack/parametergradient.h"

namespace nFilterStack {

class cParameterGradientDefaultGUI : public cSimpleParameterGUI<cGradient, cParameterGradient> {
public:
    cParameterGradientDefaultGUI(cGroupGUI* group, cParameterGradient* parameter);
    ~cParameterGradientDefaultGUI() override = default;

    void Show(nHierarchicalGUI::cGUIContext& ctx) override;
    void Hide(nHierarchicalGUI::cGUIContext& ctx) override;
    int AIMsg(HReq* req, int msg, void* data) override;
    void ParameterChanged(cParameter::eUpdateGUIReason reason) override;

    // Redraws the swatch from the gradient; nothing without a requester.
    void GradientUpdate(cGradient* gradient);
    void GradientModified();
    void GradientChanged();
    void GradientClosed();

    int SwatchId() const { return mSwatch; }
    cPanelGradientEditor* Editor() const { return mEditor.Get(); }

private:
    int mLabel = -1;
    int mSwatch = -1;
    int mSeparator = -1;
    int mSwatchWidth = 181;
    int mSwatchHeight = 16;
    cOwnedEditor<cPanelGradientEditor> mEditor;
};

} // namespace nFilterStack
