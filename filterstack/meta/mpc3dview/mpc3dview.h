// The multiplane camera's 3D view: a floating resizable window split into four
// views of the scene (camera, perspective overview, or one of six orthographic
// sides), each with its own row of buttons. The orthographic views pick and
// drag planes, the camera and the focusing distance, and pan and zoom a framing
// that is shared between them unless a view keeps its own. The window keeps its
// place and size in the preferences section "MPC3Dview".
#pragma once

#include "core/pixel.h"
#include "core/point2d.h"
#include "core/point3d.h"
#include "filterstack/meta/3d/transformpipeline3d.h"

struct HReq;
struct RGBABlock;

namespace nFilterStack {

class cFSFMultiPlaneCamera;
class cParameter;

class cFSFMultiPlaneCamera3DView {
public:
    // The sides a view looks from.
    enum eViewKind : int {
        kCamera = 0,
        kPerspective = 1,
        kTop = 2,
        kBottom = 3,
        kLeft = 4,
        kRight = 5,
        kFront = 6,
        kBack = 7,
        kViewKinds = 8
    };
    // Gadget ids of a view, added to its id base.
    enum eGadget : int {
        kDrawArea = 3,
        kKindPopup = 4,
        kShowCamera = 5,
        kShowFocus = 6,
        kResetFraming = 7,
        kOwnFraming = 8,
        kPan = 9,
        kZoom = 10
    };
    // What a press picked.
    enum ePicked : int { kNothing = -1, kPickedCamera = -2, kPickedFocus = -3 };
    // How a drag in the drawing area acts.
    enum eDragMode : int { kDragMove = 0, kDragNavigate = 1, kDragAxisPending = 2, kDragAlongX = 3, kDragAlongY = 4 };

    static constexpr double kMinZoom = 1e-3;
    static constexpr double kMaxZoom = 1e9;
    static constexpr int kMinWidth = 600;
    static constexpr int kMinHeight = 400;

    class cViewGUI {
    public:
        cViewGUI(cFSFMultiPlaneCamera3DView* owner, int idBase, int kind);

        void CreateButtons(HReq* requester, int x, int y, int width, int height);
        void DeleteButtons();
        void DrawViewPopup();
        void DoViewPopup();
        void Reset();
        int AIMsg(HReq* requester, int message, void* data);

        // Projection and drawing.
        void BuildPipe();
        void Redraw();
        void DrawCenters();
        void DrawCamera();
        void DrawPlanes();
        void DrawLine(cPoint2D const& from, cPoint2D const& to, Pixel colour, bool absolute);
        void DrawDottedLineVertical(int column, Pixel colourA, int lengthA, Pixel colourB, int lengthB);
        void DrawDottedLineHorizontal(int row, Pixel colourA, int lengthA, Pixel colourB, int lengthB);

        // Picking and moving.
        void PickPlanes();
        void PickCamera();
        void MovePickedCamera(double dx, double dy);
        void MovePickedPlane(double dx, double dy);
        void MovePickedFocusingDistance(double dx, double dy);

        // The framing in use: the view's own or the window's shared one.
        cPoint3D& Centre();
        double& Zoom();
        bool IsOrthographic() const { return kind >= kTop && kind <= kBack; }

        cFSFMultiPlaneCamera3DView* owner;
        int idBase;
        int kind;
        bool showCamera = true;
        bool showFocus = true;
        HReq* requester = nullptr;
        int x = 0, y = 0, width = 1, height = 1;
        int imageWidth = 1, imageHeight = 1;
        int side = 1;
        int offsetX = 0, offsetY = 0;
        RGBABlock* image = nullptr;
        n3D::cTransformPipeline3D pipeline;
        bool ownFraming = false;
        cPoint3D ownCentre{0.0, 0.0, 0.0};
        double ownZoom = 1000.0;
        cPoint2D last{0.0, 0.0};
        int dragMode = kDragMove;
        int picked = kNothing;

    private:
        int PointerMessage(int message, void const* data);
        // A world step (dx, dy) applied to a point through the view's axes.
        void Step(cPoint3D& p, double dx, double dy) const;
        void Redisplay();
    };

    cFSFMultiPlaneCamera3DView(cFSFMultiPlaneCamera* filter, cParameter* planes);
    virtual ~cFSFMultiPlaneCamera3DView();
    cFSFMultiPlaneCamera3DView(cFSFMultiPlaneCamera3DView const&) = delete;
    cFSFMultiPlaneCamera3DView& operator=(cFSFMultiPlaneCamera3DView const&) = delete;

    void Open();
    void CreateButtons();
    void NeedRedraw() { mRedrawNeeded = true; }
    void RefreshCB();
    void ForceRedraw();
    int AIMsg(HReq* requester, int message, void* data);

    cFSFMultiPlaneCamera* Filter() const { return mFilter; }
    cParameter* Planes() const { return mPlanes; }
    HReq* Requester() const { return mRequester; }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    bool RedrawNeeded() const { return mRedrawNeeded; }
    cViewGUI& View(int i) { return *mViews[i]; }
    cPoint3D& SharedCentre() { return mSharedCentre; }
    double& SharedZoom() { return mSharedZoom; }

private:
    void SavePlace();

    cFSFMultiPlaneCamera* mFilter;
    cParameter* mPlanes;
    HReq* mRequester = nullptr;
    int mWidth = 800, mHeight = 600;
    int mX = 200, mY = 200;
    bool mRedrawNeeded = false;
    cViewGUI* mViews[4];
    cPoint3D mSharedCentre{0.0, 0.0, 0.0};
    double mSharedZoom = 1000.0;
};

// The window's requester message function.
int AIMessage(HReq* requester, int message, void* data);

} // namespace nFilterStack
