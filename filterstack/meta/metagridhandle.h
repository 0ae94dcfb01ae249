// One control point of a point grid: a centre with four satellites (top,
// bottom, left, right offsets) that show and can be grabbed while the point
// is selected. Dragging a satellite swings its opposite along the same line
// (unless Shift is held); the point takes part in selections, global drags
// and has a context menu with a reset.
#pragma once

#include "core/point3d.h"
#include "core/wstring.h"
#include "filterstack/meta/metaobject.h"

namespace nFilterStack {

class cParameter;

class cMetaGridHandle : public cMetaObject {
public:
    enum eHandle : int { kCenter = 0, kTop = 1, kBottom = 2, kLeft = 3, kRight = 4 };
    // The id of the menu's only line.
    static constexpr int kMenuReset = 1;

    cMetaGridHandle(cParameter* grid, int kind, cWString const& label, int labelPlacement, bool satellites,
                    tCallback const& select);
    ~cMetaGridHandle() override;

    // The member of the grid's value; (0, 0, 0) without a grid parameter.
    cPoint3D Position(eHandle handle) const;
    // Replaces the member, writing the whole value back.
    void Position(eHandle handle, cPoint3D const& p);
    // Where a member is drawn: the centre, or the centre plus a satellite's offset.
    cPoint2D Drawn(eHandle handle) const;
    eHandle Current() const { return mCurrent; }
    // The kind given at construction, kept for the filter.
    int Kind() const { return mKind; }

    void Draw(cMetaHudContext* context) override;
    // The centre, or while selected the satellite nearest the pointer if no
    // farther than it (ties to the later one); never inside.
    bool Nearest(cPointDevice const& device, cPoint2D& nearest) override;
    void Pick(cPoint2D const& a, cPoint2D const& b) override;
    using cMetaObject::Pick;
    void Unpick(cPoint2D const& a, cPoint2D const& b) override;
    using cMetaObject::Unpick;
    void Down(cPointDevice const* device) override;
    void Drag(cPointDevice const* device) override;
    void Up(cPointDevice const* device) override { Drag(device); }
    // The "Reset" menu at the pointer; always used.
    bool Option(cPointDevice const* device) override;
    // What a chosen menu line does.
    void MenuChoice(int id);
    void GlobalDrag(cPoint2D const& delta) override;
    using cMetaObject::GlobalDrag;
    void ToogleSelection(cPoint2D const& a, cPoint2D const& b) override;
    void ToogleSelection(cPoint2D const&) override { mSelected = !mSelected; }
    void Select(cPoint2D const& a, cPoint2D const& b) override;
    void Unselect(cPoint2D const& a, cPoint2D const& b) override;
    void Select(cPoint2D const&) override { mSelected = true; }
    void Unselect(cPoint2D const&) override { mSelected = false; }
    using cMetaObject::Select;
    void Select() override { mSelected = true; }
    void Unselect() override { mSelected = false; }


private:
    // The centre lies in the rectangle of the two corners.
    bool Encloses(cPoint2D const& a, cPoint2D const& b) const;
    bool SatellitesShown() const { return mSatellites && mSelected; }

    cParameter* mGrid;
    int mKind;
    cWString mLabel;
    int mPlacement;
    cPoint2D mLast;
    bool mSatellites;
    eHandle mCurrent = kCenter;
};

} // namespace nFilterStack
