// The angle widget: a compass whose needle shows and sets the direction, and
// fields with mini sliders for the degrees within the turn and the whole
// turns. Dragging changes only the display; the parameter is written when the
// drag ends.
#pragma once

#include "filterstack/gui/parametergui.h"
#include "filterstack/parameterdouble.h"

struct RGBABlock;

namespace nFilterStack {

class cParameterAngleDefaultGUI : public cSimpleParameterGUI<double, cParameterAngle> {
public:
    cParameterAngleDefaultGUI(cGroupGUI* parent, cParameterAngle* p);
    ~cParameterAngleDefaultGUI() override = default;

    void Show(nHierarchicalGUI::cGUIContext& ctx) override;
    void Hide(nHierarchicalGUI::cGUIContext& ctx) override;
    int AIMsg(HReq* req, int msg, void* data) override;
    void ParameterChanged(cParameter::eUpdateGUIReason reason) override;

    void DrawTextField(double angle);
    void CompassUpdate(double angle);
    // Disc, tick at 0 degrees and a red needle pointing at theta (radians).
    static void DrawAngle(RGBABlock* image, double cx, double cy, double r, double theta);
    // The pointer's direction in degrees, 0 <= phi < 360, from a position inside the compass.
    double Direction(double px, double py) const;

    int CompassId() const { return mCompass; }
    int DegreesId() const { return mDegrees; }
    int DegreesSliderId() const { return mDegreesSlider; }
    int TurnsId() const { return mTurns; }
    int TurnsSliderId() const { return mTurnsSlider; }

private:
    int mLabel = -1;
    int mCompass = -1;
    int mDegrees = -1;
    int mDegreesSlider = -1;
    int mTurns = -1;
    int mTurnsSlider = -1;
    int mSeparator = -1;
    int mCompassW = 32;
    int mCompassH = 32;
};

// The compass strokes' span callback: data is the image and the colour.
void CB_CompassDraw(int x, int y, int n, unsigned char* coverage, void* data);

} // namespace nFilterStack
