// The colour channel range widgets of the keyers: the channel drawn as a ramp
// (or a hue wheel) with the four bounds marked, dragged on the picture, typed
// or nudged with mini sliders, and an enable box. The working copy holds the
// range while it is edited; only the release, a typed number or the enable box
// write the parameter.
#pragma once

#include "core/pixel.h"
#include "filterstack/gui/parametergui.h"
#include "filterstack/parametercolorrange.h"

struct RGBABlock;

namespace nFilterStack {

class cParameterColorChannelRangeDefaultGUI
    : public cSimpleParameterGUI<cColorChannelRange, cParameterColorChannelRange> {
public:
    // The working copy starts as 0.3 / 0.5 / 0.5 / 0.7, active.
    cParameterColorChannelRangeDefaultGUI(cGroupGUI* group, cParameterColorChannelRange* parameter);
    ~cParameterColorChannelRangeDefaultGUI() override = default;

    void Show(nHierarchicalGUI::cGUIContext& ctx) override;
    void Hide(nHierarchicalGUI::cGUIContext& ctx) override;
    int AIMsg(HReq* req, int msg, void* data) override;
    void ParameterChanged(cParameter::eUpdateGUIReason reason) override;
    // The range's trapezoid and bound marks over the picture.
    virtual void DrawRangeCurves(RGBABlock* block, cColorChannelRange const& range);
    // The enable box, the picture and the fields from a range.
    virtual void RefreshGUI(cColorChannelRange const& range);
    // The channel's ramp in rows y .. y + h - 1, w columns from x.
    virtual void DrawDegrad(RGBABlock* block, int x, int y, int w, int h);

    // The picture: the ramp, then the marks or a grey veil for an inactive range.
    void DrawBlock(cColorChannelRange const& range);

    // Gadgets, -1 while absent.
    enum eSlot : int { kEnable, kPicture, kField0, kSlider0 = kField0 + 4, kSeparator = kSlider0 + 4, kSlots };
    int Id(int slot) const { return mIds[slot]; }
    cColorChannelRange const& Work() const { return mWork; }
    int PictureWidth() const { return mPictureWidth; }

    // Setter k (0 softness in .. 3 softness out) of a range; bound k's value.
    static void SetBound(cColorChannelRange& range, int k, double v);
    static double Bound(cColorChannelRange const& range, int k);
    // The bound a press at column x of a ramp w wide takes.
    static int NearestBound(cColorChannelRange const& range, double x, int w);

protected:
    // The ramp's messages with the fields' scale (255 or 359) and the class's drag.
    int RampMsg(HReq* req, int msg, void* data, double scale, int& current);
    // The enable box and the four fields (201), shared by every layout: the
    // answer, or -1 for another message.
    int BoxOrFieldMsg(HReq* req, int msg, void* data, double scale);
    // The fields in the ramp's scale or the hue's.
    void RefreshFields(cColorChannelRange const& range, bool hue);
    // A message on one of the four fields: the field's index, else -1.
    int FieldOf(void const* data) const;
    int SliderOf(void const* data) const;

    int mIds[kSlots];
    cColorChannelRange mWork;
    int mPictureWidth = 0;
};

class cParameterColorChannelRangeRedGUI : public cParameterColorChannelRangeDefaultGUI {
public:
    using cParameterColorChannelRangeDefaultGUI::cParameterColorChannelRangeDefaultGUI;
    void DrawDegrad(RGBABlock* block, int x, int y, int w, int h) override;
};

class cParameterColorChannelRangeGreenGUI : public cParameterColorChannelRangeDefaultGUI {
public:
    using cParameterColorChannelRangeDefaultGUI::cParameterColorChannelRangeDefaultGUI;
    void DrawDegrad(RGBABlock* block, int x, int y, int w, int h) override;
};

class cParameterColorChannelRangeBlueGUI : public cParameterColorChannelRangeDefaultGUI {
public:
    using cParameterColorChannelRangeDefaultGUI::cParameterColorChannelRangeDefaultGUI;
    void DrawDegrad(RGBABlock* block, int x, int y, int w, int h) override;
};

class cParameterColorChannelRangeUGUI : public cParameterColorChannelRangeDefaultGUI {
public:
    using cParameterColorChannelRangeDefaultGUI::cParameterColorChannelRangeDefaultGUI;
    void DrawDegrad(RGBABlock* block, int x, int y, int w, int h) override;
};

class cParameterColorChannelRangeVGUI : public cParameterColorChannelRangeDefaultGUI {
public:
    using cParameterColorChannelRangeDefaultGUI::cParameterColorChannelRangeDefaultGUI;
    void DrawDegrad(RGBABlock* block, int x, int y, int w, int h) override;
};

class cParameterColorChannelRangeSGUI : public cParameterColorChannelRangeDefaultGUI {
public:
    using cParameterColorChannelRangeDefaultGUI::cParameterColorChannelRangeDefaultGUI;
    void DrawDegrad(RGBABlock* block, int x, int y, int w, int h) override;
};

// Hue: the fields in degrees (0 to 359, the range wrapping), a hue ramp.
class cParameterColorChannelRangeHGUI : public cParameterColorChannelRangeDefaultGUI {
public:
    using cParameterColorChannelRangeDefaultGUI::cParameterColorChannelRangeDefaultGUI;
    int AIMsg(HReq* req, int msg, void* data) override;
    void DrawRangeCurves(RGBABlock* block, cColorChannelRange const& range) override;
    void RefreshGUI(cColorChannelRange const& range) override;
    void DrawDegrad(RGBABlock* block, int x, int y, int w, int h) override;
};

// No line: the range is edited elsewhere (by a picker).
class cParameterColorChannelRangeNoneGUI : public cParameterColorChannelRangeDefaultGUI {
public:
    using cParameterColorChannelRangeDefaultGUI::cParameterColorChannelRangeDefaultGUI;
    void Show(nHierarchicalGUI::cGUIContext& ctx) override;
    void Hide(nHierarchicalGUI::cGUIContext& ctx) override;
    int AIMsg(HReq* req, int msg, void* data) override;
    void RefreshGUI(cColorChannelRange const&) override {}
};

// Hue on a wheel of 81 pixels, with four labelled fields.
class cParameterColorChannelRangeHWheelGUI : public cParameterColorChannelRangeDefaultGUI {
public:
    static constexpr int kWheel = 81;

    using cParameterColorChannelRangeDefaultGUI::cParameterColorChannelRangeDefaultGUI;
    void Show(nHierarchicalGUI::cGUIContext& ctx) override;
    void Hide(nHierarchicalGUI::cGUIContext& ctx) override;
    int AIMsg(HReq* req, int msg, void* data) override;
    void DrawRangeCurves(RGBABlock* block, cColorChannelRange const& range) override;
    void RefreshGUI(cColorChannelRange const& range) override;
    void DrawDegrad(RGBABlock* block, int x, int y, int w, int h) override;

    // The hue wheel around (cx, cy) of radius r, drawn as spokes.
    void FaitCone(RGBABlock* block, int cx, int cy, int r);
    void CircleCone(RGBABlock* block, int cx, int cy, int r, Pixel* table, int n);
    // A plain line from (x1, y1) towards (x2, y2), the end point left out;
    // nothing unless both points lie inside the block.
    void DrawCone(RGBABlock* block, int x1, int y1, int x2, int y2, Pixel colour);
    // The steps of the circle walk of radius r.
    static int CircleSteps(int r);
};

// The widget of the parameter's display style.
cParameterColorChannelRangeDefaultGUI* NewColorRangeWidget(cGroupGUI* group, cParameterColorChannelRange* parameter);

} // namespace nFilterStack
