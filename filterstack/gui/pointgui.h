// The point widgets: a field and a mini slider per axis and the path popup;
// 2D and 3D points add the path interpolation popup and per-axis lock
// toggles, the grid widget edits only the grid's centre.
#pragma once

#include "filterstack/gui/parametergui.h"
#include "filterstack/parameterpoint.h"
#include "filterstack/parameterpointgrid.h"

namespace nFilterStack {

// What the three share: axis fields and mini sliders, the path popup and, for
// points, the interpolation popup and the locks. N is the number of axes.
template <class T, class P, int N>
class cAxesGUI : public cSimpleParameterGUI<T, P> {
public:
    cAxesGUI(cGroupGUI* parent, P* p) : cSimpleParameterGUI<T, P>(parent, p) {}

    int AIMsg(HReq* req, int msg, void* data) override;
    void ParameterChanged(cParameter::eUpdateGUIReason reason) override;

    int FieldId(int axis) const { return mAxes[axis].field; }
    int SliderId(int axis) const { return mAxes[axis].slider; }
    int LockId(int axis) const { return mAxes[axis].lock; }
    int PathId() const { return mPath; }
    int InterpolationId() const { return mInterpolation; }

protected:
    struct cAxis {
        int spare = -1; // never filled
        int field = -1;
        int slider = -1;
        int lock = -1;
    };
    // The coordinate an axis edits.
    static double& Coordinate(T& v, int axis);
    // Field and mini slider of an axis on a row, the lock before them when wanted.
    void AddAxis(nHierarchicalGUI::cGUIContext& ctx, int axis, int y, bool lock, cWString const& fieldLabel);
    void AddInterpolation(nHierarchicalGUI::cGUIContext& ctx, int y);
    void AddPath(nHierarchicalGUI::cGUIContext& ctx, int y, int width);
    void ShowAxis(int axis, double v);
    void ShowInterpolation();
    // The value drag of every widget of the class.
    static T& Drag();

    int mLabel = -1;
    int mInterpolation = -1;
    cAxis mAxes[N];
    int mPath = -1;
    int mSeparator = -1;
};

class cParameterPoint2DefaultGUI : public cAxesGUI<cPathPoint2D, cParameterPoint2, 2> {
public:
    using cAxesGUI::cAxesGUI;
    ~cParameterPoint2DefaultGUI() override = default;
    void Show(nHierarchicalGUI::cGUIContext& ctx) override;
    void Hide(nHierarchicalGUI::cGUIContext& ctx) override;
};

class cParameterPoint3DefaultGUI : public cAxesGUI<cPathPoint3D, cParameterPoint3, 3> {
public:
    using cAxesGUI::cAxesGUI;
    ~cParameterPoint3DefaultGUI() override = default;
    void Show(nHierarchicalGUI::cGUIContext& ctx) override;
    void Hide(nHierarchicalGUI::cGUIContext& ctx) override;
};

class cParameterPointGrid3DefaultGUI : public cAxesGUI<cPointGrid3D, cParameterPointGrid3, 3> {
public:
    using cAxesGUI::cAxesGUI;
    ~cParameterPointGrid3DefaultGUI() override = default;
    void Show(nHierarchicalGUI::cGUIContext& ctx) override;
    void Hide(nHierarchicalGUI::cGUIContext& ctx) override;
};

} // namespace nFilterStack
