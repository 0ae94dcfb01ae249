// The colour widgets: a swatch that picks any colour shown on the screen, and
// for a colour with alpha the swatch over a checkerboard with an alpha field
// (0 to 255) and its mini slider on a second row. Picking keeps the stored
// alpha; the alpha is written when typed or when the drag ends.
#pragma once

#include "core/pixel.h"
#include "filterstack/gui/parametergui.h"
#include "filterstack/parametercolor.h"

struct RGBABlock;

namespace nFilterStack {

class cParameterColorDefaultGUI : public cSimpleParameterGUI<Pixel, cParameterColor> {
public:
    cParameterColorDefaultGUI(cGroupGUI* group, cParameterColor* parameter);
    ~cParameterColorDefaultGUI() override = default;

    void Show(nHierarchicalGUI::cGUIContext& ctx) override;
    void Hide(nHierarchicalGUI::cGUIContext& ctx) override;
    int AIMsg(HReq* req, int msg, void* data) override;
    void ParameterChanged(cParameter::eUpdateGUIReason reason) override;

    int SwatchId() const { return mSwatch; }

private:
    int mSpare1 = -1; // never filled
    int mSpare2 = -1; // never filled
    int mSwatch = -1;
    int mSeparator = -1;
};

class cParameterColorAlphaDefaultGUI : public cSimpleParameterGUI<Pixel, cParameterColorAlpha> {
public:
    cParameterColorAlphaDefaultGUI(cGroupGUI* group, cParameterColorAlpha* parameter);
    ~cParameterColorAlphaDefaultGUI() override = default;

    void Show(nHierarchicalGUI::cGUIContext& ctx) override;
    void Hide(nHierarchicalGUI::cGUIContext& ctx) override;
    int AIMsg(HReq* req, int msg, void* data) override;
    void ParameterChanged(cParameter::eUpdateGUIReason reason) override;

    // The colour shown: each of red, green and blue at most the alpha.
    static Pixel Shown(Pixel value);
    // Fills a swatch image with the colour laid over the checkerboard.
    static void DrawSwatch(RGBABlock* image, Pixel colour);

    int SwatchId() const { return mSwatch; }
    int FieldId() const { return mField; }
    int SliderId() const { return mSlider; }

private:
    void ShowAlpha(int alpha);

    int mSpare1 = -1; // never filled
    int mSpare2 = -1; // never filled
    int mSwatch = -1;
    int mField = -1;
    int mLabel = -1;
    int mSlider = -1;
    int mSeparator = -1;
};

} // namespace nFilterStack
