// The levels widgets: the histogram of the filter's input (or of the page until
// the filter sends one) with the source points' arrows under it, a destination
// ramp with its arrows, a row of value fields for each, the number of points
// and a logarithmic scale. Points are dragged on the pictures (the parameter
// written once, at the release) or typed. One class per channel counted.
#pragma once

#include "core/pixel.h"
#include "filterstack/gui/parametergui.h"
#include "filterstack/parameterhistogram.h"

struct RGBABlock;

namespace nFilterStack {

class cParameterHistogramDefaultGUI : public cSimpleParameterGUI<cHistogram, cParameterHistogram> {
public:
    // Counts the page image.
    cParameterHistogramDefaultGUI(cGroupGUI* group, cParameterHistogram* parameter);
    ~cParameterHistogramDefaultGUI() override = default;

    void Show(nHierarchicalGUI::cGUIContext& ctx) override;
    void Hide(nHierarchicalGUI::cGUIContext& ctx) override;
    int AIMsg(HReq* req, int msg, void* data) override;
    // Recounts the image the filter lends, then redraws everything.
    void ParameterChanged(cParameter::eUpdateGUIReason reason) override;
    // The destination ramp over rows y .. y + h - 1, w columns from x.
    virtual void DrawDstDegrad(RGBABlock* picture, int x, int y, int w, int h);
    // The bin counts, pixel count, peak and second count of an image (the
    // pixels of the class's channel); nothing for a null image.
    virtual void BuildHistoBarValue(RGBABlock const* image);

    // Bar heights for a picture of that height.
    void ComputeHistoForDisplay(RGBABlock const* picture);
    // The bars (at most one per level) and the cumulative curve.
    void DrawSrcBar(RGBABlock* picture, int x, int y, int w, int h);
    // A run of pixels down from (x, y), cut to the picture.
    static void Vertical(RGBABlock* picture, int x, int y, int length, Pixel colour);
    static void DrawArrow(RGBABlock* picture, int x, int y, int grey);
    void DrawSrcArrows(RGBABlock* picture, cHistogram const& h);
    void DrawDstArrows(RGBABlock* picture, cHistogram const& h);
    void DrawSrcBlock(cHistogram const& h);
    void DrawDstBlock(cHistogram const& h);
    void DrawModeName();
    // The value fields of the current mode.
    void DrawUI();
    void RefreshGUI(cHistogram const& h);
    // The point count chosen in the mode popup: the points laid out for it,
    // the fields rebuilt. The current mode, or a refusal (negative), changes nothing.
    void ChooseMode(int mode);

    enum eSlot : int { kLog, kMode, kName, kSource, kDestination, kValue0, kSeparator = kValue0 + 8, kSlots };
    int Id(int slot) const { return mIds[slot]; }
    int Count(int level) const { return mCounts[level]; }
    int Height(int level) const { return mHeights[level]; }
    int PeakIndex() const { return mPeakIndex; }
    int PeakCount() const { return mPeakCount; }
    int SecondCount() const { return mSecondCount; }
    int PixelCount() const { return mPixelCount; }
    int PictureWidth() const { return mW; }
    cHistogram const& Work() const { return mWork; }

protected:
    // The levels of a row of pixels, the class's channel.
    enum eChannel : int { eLuma, eRed, eGreen, eBlue, eAlpha };
    cParameterHistogramDefaultGUI(cGroupGUI* group, cParameterHistogram* parameter, bool countPage);
    void Count(RGBABlock const* image, eChannel channel);
    // The ramp of one colour: the level times the mask's channels.
    void Ramp(RGBABlock* picture, int x, int y, int w, int h, bool red, bool green, bool blue);

private:
    // The point of the set whose arrow lies within 5 columns of x; -1 none.
    int PickPoint(bool source, double x);

    int mIds[kSlots];
    int mSourceRow = 0;
    int mDestinationRow = 0;
    int mW = 0;
    cHistogram mWork;
    int mHeights[256] = {};
    int mCounts[256] = {};
    int mPeakIndex = -1;
    int mPeakCount = 1;
    int mSecondCount = 1;
    int mPixelCount = 0;
};

class cParameterHistogramLumaGUI : public cParameterHistogramDefaultGUI {
public:
    cParameterHistogramLumaGUI(cGroupGUI* group, cParameterHistogram* parameter);
};

class cParameterHistogramRedGUI : public cParameterHistogramDefaultGUI {
public:
    cParameterHistogramRedGUI(cGroupGUI* group, cParameterHistogram* parameter);
    void DrawDstDegrad(RGBABlock* picture, int x, int y, int w, int h) override;
    void BuildHistoBarValue(RGBABlock const* image) override;
};

class cParameterHistogramGreenGUI : public cParameterHistogramDefaultGUI {
public:
    cParameterHistogramGreenGUI(cGroupGUI* group, cParameterHistogram* parameter);
    void DrawDstDegrad(RGBABlock* picture, int x, int y, int w, int h) override;
    void BuildHistoBarValue(RGBABlock const* image) override;
};

class cParameterHistogramBlueGUI : public cParameterHistogramDefaultGUI {
public:
    cParameterHistogramBlueGUI(cGroupGUI* group, cParameterHistogram* parameter);
    void DrawDstDegrad(RGBABlock* picture, int x, int y, int w, int h) override;
    void BuildHistoBarValue(RGBABlock const* image) override;
};

class cParameterHistogramAlphaGUI : public cParameterHistogramDefaultGUI {
public:
    cParameterHistogramAlphaGUI(cGroupGUI* group, cParameterHistogram* parameter);
    void BuildHistoBarValue(RGBABlock const* image) override;
};

// The widget of the parameter's display style.
cParameterHistogramDefaultGUI* NewHistogramWidget(cGroupGUI* group, cParameterHistogram* parameter);

} // namespace nFilterStack
