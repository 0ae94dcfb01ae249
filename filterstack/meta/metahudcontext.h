// The handle context nearly every filter uses: an ordered list of handles
// (owned; later ones drawn over earlier ones, earlier ones found first), drawn
// on the overlay of the display, found under the pointer, and driven by a
// pointer state machine (hover, press, drag one handle or the selection,
// rubber-band selection). As a cHudContext it forwards every drawing and
// conversion to the overlay of the drawing context the panel attaches before
// each call, so that handles draw in project coordinates.
#pragma once

#include "core/array.h"
#include "filterstack/meta/metacontext.h"
#include "project/hudcontext.h"

struct ToolContext;

namespace nFilterStack {

class cMetaHandle;
class cMetaObject;
class cMetaPath;
class cMetaRadius;
class cParameter;

class cMetaHudContext : public cMetaContext, public cHudContext {
public:
    explicit cMetaHudContext(cFilter* filter);
    // Deletes the handles.
    ~cMetaHudContext() override;

    // Takes the object (owned from now on) and lists it last.
    void AddObject(cMetaObject* object);
    // Takes the object out without deleting it; false when it was not listed.
    bool RemoveObject(cMetaObject* object);
    // A point handle on a point parameter (cMetaHandle), added and answered.
    cMetaHandle* AddHandle(cParameter* point, int kind, cWString const& label, int labelPlacement);
    // A radius around a centre (cMetaRadius, scale 1), added and answered.
    cMetaRadius* AddRadius(cParameter* centre, cParameter* radius);
    // A motion path on a point parameter (cMetaPath), added and answered.
    cMetaPath* AddPath(cParameter* point);
    cMetaPath* AddPath(cParameter* point, cWString const& label, int flags);
    int ObjectCount() const { return mObjects.Count(); }
    cMetaObject* Object(int i) const { return mObjects[i]; }

    // The drawing context of the shape mode that forwards the events; the
    // panel attaches it before every call. Not owned.
    ToolContext* DrawingContext() const { return mTool; }
    void DrawingContext(ToolContext* tool) { mTool = tool; }

    // The project's pixel aspect ratio; 1 without a drawing context.
    double AspectRatio() const;
    // Ask the attached project to redraw its overlay; nothing without one.
    void DrawAll();
    void InvalideHud();
    // Resets every selected object, the stack's refresh held.
    void ResetSelected();
    // The selected objects that take part in global drags, the filter's key
    // notices held until the end.
    void GlobalDragStart(cPoint2D const& position);
    void GlobalDrag(cPoint2D const& delta);
    // The object whose nearest point is closest on the display among those
    // within 8 display pixels or with the pointer inside; its point goes to
    // nearest. Null (nearest untouched) when none.
    cMetaObject* LocatePoint(cPointDevice const* device, cPoint2D& nearest);

    // The interaction state shared by every context (one is installed at a
    // time): 0 hover, 1 one handle dragged, 2 the selection dragged, 3 the
    // rubber band, 4 waiting for the release.
    static int State();
    // Back to state 0 with no drag history.
    static void ResetState();

    void MetaMoveEvent(cPointDevice const* device) override;
    void MetaClearPreview() override {}
    void MetaRefreshPreview(int, int, int, int) override { DrawAll(); }
    void MetaShutDown() override {}
    void MetaAbort() override {}
    void MetaTicks() override {}
    void MetaEnter() override {}
    void MetaActivate() override { DrawAll(); }
    void MetaInactivate() override {}
    // The filter's own marks, the handles, then the rubber band; nothing
    // while the handles are hidden.
    void MetaRefreshHud() override;
    void MetaStart() override;
    void MetaStop() override;

    void DrawGrid(cPoint2D const& a, cPoint2D const& b, Pixel colour) override;
    void DrawDrawingDisk(Pixel colour) override;
    void DrawLine(cPoint2D const& a, cPoint2D const& b, Pixel colour) override;
    void DrawSpline(cPoint2D const& a, cPoint2D const& b, cPoint2D const& c, Pixel colour) override;
    void DrawPolyLine(cArray<cPoint2D> const& points, bool closed, Pixel colour) override;
    void DrawHandle(cPoint2D const& at, eHandle kind, Pixel colour, bool filled) override;
    void DrawHandle(cPoint2D const& at, cPoint2D const& direction, eHandle kind, Pixel colour,
                    bool filled) override;
    void DrawText(cPoint2D const& at, cWString const& text, int size, Pixel colour, bool centred) override;
    void DrawEllipse(cPoint2D const& centre, double a, double b, double c, Pixel colour, bool filled) override;
    void DrawDisplaySegment(cPoint2D const& at, cPoint2D const& from, cPoint2D const& to, Pixel colour) override;
    void DrawImage(RGBABlock const* image, cPoint2D const& p1, cPoint2D const& p2, cPoint2D const& p3,
                   cPoint2D const& p4, double opacity) override;
    cPoint2D Pick(cPoint2D const& a, cPoint2D const& b) override;
    cPoint2D ToHud(cPoint2D const& p) override;
    cPoint2D ToProject(cPoint2D const& p) override;
    cPoint2D HudRotation(cPoint2D const& v) override;
    cPoint2D HudInverseRotation(cPoint2D const& v) override;

    bool RectangleShown() const { return mRectShown; }

private:
    // The overlay every drawing goes to; null without a drawing context.
    cHudContext* Hud() const;
    void Press(cPointDevice const* device, bool control);
    void UnselectAll();

    ToolContext* mTool = nullptr;
    cArrayPtr<cMetaObject> mObjects;
    cMetaObject* mPicked = nullptr;
    cPoint2D mRectStart;
    cPoint2D mRectEnd;
    bool mRectShown = false;
    cMetaObject* mDown = nullptr;
};

} // namespace nFilterStack
