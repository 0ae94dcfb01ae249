// A draggable point on the canvas bound to a filter's 2D or 3D point
// parameter, optionally marked with a cross-hair and a label. Dragging writes
// through the parameter's value setter, so it is the same edit as one in the
// stack panel.
#pragma once

#include "core/wstring.h"
#include "filterstack/meta/metaobject.h"

namespace nFilterStack {

class cParameter;

class cMetaHandle : public cMetaObject {
public:
    // kind 1 adds the cross-hair; placement: the DrawText flags of the label.
    cMetaHandle(cParameter* point, int kind, cWString const& label, int labelPlacement);
    ~cMetaHandle() override;

    void Draw(cMetaHudContext* context) override;
    // The handle's point, (1e9, 1e9) without a point parameter; never inside.
    bool Nearest(cPointDevice const& device, cPoint2D& nearest) override;
    // Calls the select callback, then remembers the raw (unsnapped) pointer.
    void Down(cPointDevice const* device) override;
    // Moves the point by the snapped pointer's movement since the last step.
    void Drag(cPointDevice const* device) override;
    void Up(cPointDevice const* device) override { Drag(device); }
    void GlobalDrag(cPoint2D const& delta) override;
    using cMetaObject::GlobalDrag;


private:
    cParameter* mPoint;
    int mKind;
    cWString mLabel;
    int mPlacement;
    cPoint2D mLast;
};

} // namespace nFilterStack
