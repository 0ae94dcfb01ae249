// The base of the objects a handle context lists (point handles, lines,
// radii, paths...): the operations through which the context's pointer state
// machine finds, highlights, presses, drags and releases them, selects them
// and drags the selection, and the default behaviour of the optional ones.
#pragma once

#include "core/functor.h"
#include "core/point2d.h"

struct cPointDevice;

namespace nFilterStack {

class cMetaHudContext;

class cMetaObject {
public:
    using tCallback = cFunctor1<cMetaObject const*>;

    cMetaObject() = default;
    explicit cMetaObject(tCallback const& select) : mSelectCB(select) {}
    virtual ~cMetaObject() = default;
    cMetaObject(cMetaObject const&) = delete;
    cMetaObject& operator=(cMetaObject const&) = delete;

    virtual void Draw(cMetaHudContext* context) = 0;
    // Writes the object's point nearest to the pointer (project coordinates);
    // true when the pointer lies inside the object's area.
    virtual bool Nearest(cPointDevice const& device, cPoint2D& nearest) = 0;
    // Highlights what lies inside the rectangle of the two corners.
    virtual void Pick(cPoint2D const&, cPoint2D const&) {}
    // The pointer hovers over the object (at the point Nearest found): it is
    // drawn highlighted until Unpick.
    virtual void Pick(cPoint2D const&) { mPicked = true; }
    virtual void Unpick(cPoint2D const&, cPoint2D const&) {}
    virtual void Unpick() { mPicked = false; }
    bool IsPicked() const { return mPicked; }
    virtual void Down(cPointDevice const* device) = 0;
    virtual void Drag(cPointDevice const* device) = 0;
    virtual void Up(cPointDevice const* device) = 0;
    // A secondary-button press; true when the object used it.
    virtual bool Option(cPointDevice const*) { return false; }
    // A move by delta as part of a drag of the whole selection.
    virtual void GlobalDrag(cPoint2D const&) {}
    virtual void GlobalDragStart(cPoint2D const&) {}
    virtual void GlobalDrag(bool on) { mGlobalDrag = on; }
    virtual bool GlobalDrag() const { return mGlobalDrag; }
    virtual void ToogleSelection(cPoint2D const&, cPoint2D const&) {}
    virtual void ToogleSelection(cPoint2D const&) {}
    virtual void Select(cPoint2D const&, cPoint2D const&) {}
    virtual void Unselect(cPoint2D const&, cPoint2D const&) {}
    virtual void Select(cPoint2D const&) {}
    virtual void Unselect(cPoint2D const&) {}
    virtual void Select(tCallback const& select) { mSelectCB = select; }
    virtual void Select() {}
    virtual void Unselect() {}
    virtual bool IsSelected() { return mSelected; }
    virtual void Reset(tCallback const& reset) { mResetCB = reset; }
    // Calls the reset callback with the object when one is set.
    virtual void Reset();
    virtual bool HasReset() { return mResetCB.IsSet(); }

    cMetaHudContext* Context() const { return mContext; }
    // Set by the context that lists the object.
    void Context(cMetaHudContext* context) { mContext = context; }

protected:
    // The usual press: calls the select callback; answers the raw (unsnapped) pointer.
    cPoint2D Press(cPointDevice const* device);

    bool mSelected = false;
    bool mPicked = false;
    tCallback mSelectCB;

private:
    tCallback mResetCB;
    bool mGlobalDrag = false;
    cMetaHudContext* mContext = nullptr;
};

} // namespace nFilterStack
