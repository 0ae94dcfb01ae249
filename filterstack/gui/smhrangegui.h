// The tone range widget: one picture in which the shadow, midtone and
// highlight curves stand over a grey ramp, with four handles dragged sideways:
// shadows and midtones minimum along the top, midtones maximum and highlights
// just above the ramp. Each handle stays between its neighbours; the range is
// written when the drag ends.
#pragma once

#include "core/pixel.h"
#include "filterstack/gui/parametergui.h"
#include "filterstack/parametersmhrange.h"
#include "raster/transferfunction.h"

struct RGBABlock;

namespace nFilterStack {

class cParameterSMHRangeDefaultGUI : public cSimpleParameterGUI<cSMHRange, cParameterSMHRange> {
public:
    static constexpr int kHeight = 125;
    // The vertical rule at tab 5 beside the picture.
    static constexpr int kRuleHeight = 220;

    cParameterSMHRangeDefaultGUI(cGroupGUI* group, cParameterSMHRange* parameter);
    ~cParameterSMHRangeDefaultGUI() override = default;

    void Show(nHierarchicalGUI::cGUIContext& ctx) override;
    void Hide(nHierarchicalGUI::cGUIContext& ctx) override;
    int AIMsg(HReq* req, int msg, void* data) override;
    void ParameterChanged(cParameter::eUpdateGUIReason reason) override;

    // Draws the picture from a range and shows it; only while shown.
    void DrawBlock(cSMHRange const& range);
    void DrawRangeCurves(RGBABlock* image, cSMHRange const& range);
    static void DrawRangeArrows(RGBABlock* image, cSMHRange const& range);
    // A triangle 5 high with its tip at (x, y), filled grey (-1 white), outlined black.
    static void DrawArrow(RGBABlock* image, int x, int y, int grey, bool up);
    // Columns of grey from black at the left over rows y .. y + h - 1.
    static void DrawDegrad(RGBABlock* image, int x, int y, int w, int h);

    int PictureId() const { return mPicture; }
    int PictureWidth() const { return mWidth; }

private:
    // Moves the taken handle to a fraction of the width, between its neighbours.
    void MoveHandle(int handle, double x);

    int mPicture = -1;
    int mSeparator = -1;
    cSMHRange mRange{0.0, 0.5, 0.5, 1.0};
    cTransferFunction mShadows{cTransferFunction::eShadowRange, 0.0, 0.5};
    cTransferFunction mMidtones{cTransferFunction::eMidToneRange, 0.0, 0.5, 0.5, 1.0};
    cTransferFunction mHighlights{cTransferFunction::eHighlightRange, 0.5, 1.0};
    int mWidth = 0;
};

} // namespace nFilterStack
