// The colour range picker of the keyers: a swatch and four toggles. Pressing
// one lends the canvas to a small handle context; pressing and dragging there
// picks colours from the image the filter receives, and each picked colour
// sets the picker's channel ranges tightly around it (the swatch) or widens or
// narrows their tolerance or softness (the toggles). The release ends the pick.
#pragma once

#include "core/functor.h"
#include "core/pixel.h"
#include "filterstack/gui/parametergui.h"
#include "filterstack/meta/metacontext.h"
#include "filterstack/parametercolorrange.h"

namespace nFilterStack {

class cParameterColorRangePickerDefaultGUI;

// The context a pick lends to the panel. Pick modes of the callback: 0 the
// button went down on the canvas, 1 a drag, 2 the release, 3 the context was
// stopped, aborted or shut down. The callback may delete the context: nothing
// here touches it after calling it.
class cColorPickerMetaContext : public cMetaContext {
public:
    using tCallback = cFunctor3<Pixel, int, int>;

    cColorPickerMetaContext(cFilter* filter, cParameterColorRangePickerDefaultGUI* widget, int id,
                            tCallback const& callback);
    ~cColorPickerMetaContext() override = default;

    void MetaMoveEvent(cPointDevice const* device) override;
    void MetaClearPreview() override {}
    void MetaRefreshPreview(int, int, int, int) override {}
    void MetaShutDown() override { End(); }
    void MetaAbort() override { End(); }
    void MetaTicks() override {}
    void MetaEnter() override {}
    void MetaActivate() override {}
    void MetaInactivate() override {}
    void MetaRefreshHud() override {}
    void MetaStart() override {}
    void MetaStop() override { End(); }

    int ButtonId() const { return mId; }
    cParameterColorRangePickerDefaultGUI* Widget() const { return mWidget; }

private:
    void End();

    cParameterColorRangePickerDefaultGUI* mWidget;
    int mId;
    tCallback mCallback;
    int mDown = 0;
};

class cParameterColorRangePickerDefaultGUI : public cParameterGUI {
public:
    cParameterColorRangePickerDefaultGUI(cGroupGUI* group, cParameterColorRangePicker* picker);
    // Ends a pick in progress.
    ~cParameterColorRangePickerDefaultGUI() override;

    void Show(nHierarchicalGUI::cGUIContext& ctx) override;
    void Hide(nHierarchicalGUI::cGUIContext& ctx) override;
    int AIMsg(HReq* req, int msg, void* data) override;
    // The swatch goes back to black.
    void ParameterChanged(cParameter::eUpdateGUIReason reason) override;

    // The pixel's channels in the picker's colour space (straight colour).
    void ColorPickerComputeChannels(Pixel pixel, double& c0, double& c1, double& c2);
    // The pick callbacks (pixel, gadget, pick mode).
    void ColorPicked(Pixel pixel, int id, int mode);
    void ColorRangePickedAddTolerance(Pixel pixel, int id, int mode);
    void ColorRangePickedRemoveTolerance(Pixel pixel, int id, int mode);
    void ColorRangePickedAddSoftness(Pixel pixel, int id, int mode);
    void ColorRangePickedRemoveSoftness(Pixel pixel, int id, int mode);

    // A picked pixel made straight (channels over alpha held to 255, alpha
    // 255); false for a pixel of alpha 15 or less, which picks nothing.
    static bool Prepare(Pixel& pixel);

    enum eSlot : int {
        kSwatch,
        kPickLabel,
        kAddTolerance,
        kRemoveTolerance,
        kAddSoftness,
        kRemoveSoftness,
        kSeparator,
        kToleranceLabel,
        kSoftnessLabel,
        kSlots
    };
    int Id(int slot) const { return mIds[slot]; }
    cColorPickerMetaContext* Context() const { return mContext; }
    Pixel LastColor() const { return mLast; }
    cParameterColorRangePicker* Picker() const { return mPicker; }

private:
    // Starts a pick from the gadget (the swatch or a toggle).
    void StartPick(int slot);
    // The context forgotten first (a callback it calls back finds none), the
    // filter's input released, the context taken back from the panel and
    // deleted, the gadget popped up.
    void EndPick(int id);
    void FillSwatch();
    // fn(channel, c) on each channel with its value c of the picked pixel,
    // made straight first; false (nothing done) for a pixel too clear to pick.
    template <class F>
    bool ForChannels(Pixel& pixel, F fn);
    // The range callbacks' frame: fn(range, c) on each channel's stored
    // range, written when fn answers true.
    template <class F>
    void RangePicked(Pixel pixel, int id, int mode, F fn);

    cParameterColorRangePicker* mPicker;
    int mIds[kSlots];
    cColorPickerMetaContext* mContext = nullptr;
    Pixel mLast;
};

} // namespace nFilterStack
