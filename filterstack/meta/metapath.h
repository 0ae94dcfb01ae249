// The keyframed motion path of a 2D or 3D point parameter on the canvas: every
// key as a handle, the interpolated path between keys, the tangents of
// selected Spline keys and a marker at the current value. Keys are picked,
// selected (by point, rectangle or toggling), dragged in x and y (in depth
// with Shift), their tangents pulled, deleted, recentred and given a mode
// from a context menu. With a perspective parameter (a viewing distance),
// depth is shown toward the project centre.
#pragma once

#include "core/point3d.h"
#include "core/wstring.h"
#include "filterstack/meta/metaobject.h"

struct KeyEntry;
struct KeyList;
struct KeyParams;

namespace nFilterStack {

class cParameter;

class cMetaPath : public cMetaObject {
public:
    // What the last hit test found.
    enum eHit : int { kHitNone = 0, kHitKey, kHitTangentIn, kHitTangentOut, kHitCurrent };
    // The ids of the context menu's lines.
    enum eMenu : int { kMenuDelete = 1, kMenuCenter = 2, kMenuLinear = 11, kMenuSmooth = 12, kMenuSpline = 13 };

    explicit cMetaPath(cParameter* point);
    cMetaPath(cParameter* point, cWString const& label, int placement);
    cMetaPath(cParameter* point, cWString const& label, int placement, tCallback const& select);
    ~cMetaPath() override;

    // A double parameter holding the viewing distance; null (or a value of 0)
    // shows the path flat. Not owned.
    void Perspective(cParameter* distance) { mPerspective = distance; }
    // The point parameter whose path is shown.
    cParameter* Parameter() const { return mPoint; }

    void Draw(cMetaHudContext* context) override;
    bool Nearest(cPointDevice const& device, cPoint2D& nearest) override;
    void Pick(cPoint2D const& at) override;
    using cMetaObject::Pick;
    using cMetaObject::Unpick;
    void Down(cPointDevice const* device) override;
    void Drag(cPointDevice const* device) override;
    void Up(cPointDevice const* device) override;
    // The context menu; always used.
    bool Option(cPointDevice const* device) override;
    void GlobalDrag(cPoint2D const& delta) override;
    using cMetaObject::GlobalDrag;
    void ToogleSelection(cPoint2D const& a, cPoint2D const& b) override;
    void ToogleSelection(cPoint2D const& at) override;
    void Select(cPoint2D const& a, cPoint2D const& b) override;
    void Unselect(cPoint2D const& a, cPoint2D const& b) override;
    void Select(cPoint2D const& at) override;
    void Unselect(cPoint2D const& at) override;
    using cMetaObject::Select;
    void Select() override;
    void Unselect() override;
    bool IsSelected() override;

    // What a chosen line of the context menu does, for the hit of the last press.
    void MenuChoice(int id);
    // Sets the mode (0 Linear, 1 Spline, 2 Smooth) of every selected key.
    void SetKeyMode(int mode);

    KeyList* Keys() const;
    int KeyID() const;
    // The parameter's value at the current frame; (0, 0, 0) without a point parameter.
    cPoint3D Position() const;
    // A point as shown: scaled toward the project centre by its depth.
    cPoint2D ToPerspective(cPoint3D const& p) const;
    // p moved by an on-screen delta d at the current depth.
    cPoint3D MovePoint(cPoint3D const& p, cPoint3D const& d) const;
    // Moves every selected key (x and y at the current depth's scale).
    void MoveSelection(double dx, double dy, double dz);

    int HitKind() const { return mHit; }
    int HitIndex() const { return mHitIndex; }

private:
    double PerspectiveDistance() const;
    KeyParams* Params() const;
    void Hit(cPoint2D const& at);
    void StopEnum();
    void MoveCurrent(double dx, double dy, double dz);
    void PrevSpline(cMetaHudContext* context, KeyParams* params, KeyEntry* a, KeyEntry* b, cPoint2D const& pa,
                    cPoint2D const& pb, double ta, double tb, int depth);
    void SelectionInRectangle(cPoint2D const& a, cPoint2D const& b, int how);

    cParameter* mPoint;
    cPoint2D mLast;
    int mHit = kHitNone;
    int mHitIndex = 0;
    KeyEntry* mCursor = nullptr;
    cWString mLabel;
    int mPlacement = 0;
    cParameter* mPerspective = nullptr;
    int mPressed = kHitNone;
};

} // namespace nFilterStack
