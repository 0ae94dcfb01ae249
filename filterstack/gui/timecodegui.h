// The time-code widget: a frame number shown and typed as a number or as a
// time code hh:mm:ss:ff at the rate of the parameter's frame-rate link,
// following the project's time display; a mini slider steps it by frames.
// Without a link, or with a rate that is not a positive number, frames are
// plain numbers.
#pragma once

#include "filterstack/gui/parametergui.h"
#include "filterstack/parametertimecode.h"

namespace nFilterStack {

// How typed texts are read: as time codes while true (the layer panel sets it
// when the project's time display changes).
extern bool sgDisplayTimeCode;

class cParameterTimeCodeDefaultGUI : public cSimpleParameterGUI<int, cParameterTimeCode> {
public:
    using cSimpleParameterGUI::cSimpleParameterGUI;
    ~cParameterTimeCodeDefaultGUI() override = default;

    // Touches no widget: the stack panel's redraw that follows shows them again.
    static void DisplayTimeCode(bool timeCode);

    void Show(nHierarchicalGUI::cGUIContext& ctx) override;
    void Hide(nHierarchicalGUI::cGUIContext& ctx) override;
    int AIMsg(HReq* req, int msg, void* data) override;
    void ParameterChanged(cParameter::eUpdateGUIReason reason) override;

    // The linked rate; 0 without a link or for a rate that is not positive and finite.
    double FrameRate() const;
    // A frame as the field shows it.
    cWString FrameText(int frame) const;
    // The frame a typed text stands for.
    [[nodiscard]] int ReadFrame(cWString const& text) const;

    int FieldId() const { return mField; }
    int SliderId() const { return mSlider; }

private:
    bool TimeCodes() const { return sgDisplayTimeCode && FrameRate() > 0.0; }

    int mLabel = -1;
    int mField = -1;
    int mSlider = -1;
    int mSeparator = -1;
};

} // namespace nFilterStack
