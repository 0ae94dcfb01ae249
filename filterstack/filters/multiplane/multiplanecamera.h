// The multiplane camera: any number of image planes placed in depth (each
// with its image, pivot, position, rotation, scale, opacity, blending, tiling
// and depth-blur weight), rendered as a perspective camera sees them, frame by
// frame and field by field. On the canvas: the camera handle on the camera
// tab, one handle per plane on the planes tab.
#pragma once

#include "core/array.h"
#include "filterstack/filterclass.h"

struct HReq;

namespace nFilterStack {

class cMetaContext;
class cMetaObject;
class cParameterAction;
class cParameterAngle;
class cParameterBoundedDouble;
class cParameterGroup;
class cParameterGroupArray;
class cParameterGroupEnum;
class cParameterPoint3;

class cFSFMultiPlaneCamera3DView;

class cFSFMultiPlaneCamera : public cFilter {
    VELMORA_FILTER_CLASS(cFSFMultiPlaneCamera)
public:
    // The children of a plane group, by index.
    enum ePlaneChild : int {
        kPlaneImage = 0,
        kPlaneTile = 1,
        kPlanePivot = 2,
        kPlanePosition = 3,
        kPlaneRotation = 4,
        kPlaneScale = 5,
        kPlaneOpacity = 6,
        kPlaneBlur = 7,
        kPlaneBlending = 8,
        kPlaneColour = 9,
        kPlaneChildren = 10
    };
    enum eTab : int { kCameraTab = 0, kPlanesTab = 1 };

    explicit cFSFMultiPlaneCamera(cStack* stack);
    ~cFSFMultiPlaneCamera() override;

    [[nodiscard]] bool Load(cFileConfig* config, cFileSystemPath const& folder, cWString const& section) override;
    void ResetParameter(cParameter* parameter) override;
    void ResetAllValues() override;
    bool IsInPlace() const override { return false; }
    void Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context) override;
    using cFilter::Render;
    cMetaContext* InstallMeta() override;
    void MetaDraw(cMetaContext* context) override;
    void ParameterChangedCB(cParameter* parameter) override;
    void RedrawPreview() override;

    // The field of view that shows the plane z = 0 seen from 1000 away at the
    // current project's height.
    static double DefaultFieldOfView();

    // Canvas handles of the current tab (once until DeleteMeta); of one plane.
    void BuildAllMeta(cMetaContext* context);
    void BuildMeta(cMetaContext* context, cParameterGroup* plane);
    void DeleteMeta(cMetaContext* context);
    cArrayPtr<cMetaObject> const& Handles() const { return mHandles; }

    // Value-changed callbacks of the action row and the tabs; the handles' selection.
    void Open3DViewCB();
    void TabsCB();
    void SelectCB(cMetaObject const* handle);

    // What the 3D view asks of the filter: the camera group it shows, the
    // panel brought to the camera or to one plane, and its own closing.
    cParameterGroup* ViewGroup() const { return cameraGroup; }
    void SelectViewCB();
    void SelectPlaneCB(int index);
    void Close3DView();
    cFSFMultiPlaneCamera3DView* View3D() const { return mView3D; }

    // The set-up wizard: planes from the open projects or from the current
    // project's layers, one per ticked source, in two modal requesters.
    void OpenWizard();
    int WizardMessage0(HReq* requester, int message, void* data);
    int WizardMessage1(HReq* requester, int message, void* data);
    void DoWizardOKProjects(HReq* requester);
    void DoWizardOKLayers(HReq* requester);

    cParameterAction* action = nullptr;
    cParameterGroupEnum* tabs = nullptr;
    cParameterGroup* cameraGroup = nullptr;
    cParameterPoint3* position = nullptr;
    cParameterPoint3* target = nullptr;
    cParameterAngle* roll = nullptr;
    cParameterBoundedDouble* fieldOfView = nullptr;
    cParameterBoundedDouble* depthBlur = nullptr;
    cParameterBoundedDouble* focus = nullptr;
    cParameterGroup* planesGroup = nullptr;
    cParameterGroupArray* planes = nullptr;

private:
    // The target kept 1000 in front of the camera, along -z.
    void TargetFromPosition();

    // The index in the plane array of a handle's plane; -1 for the camera handle.
    int PlaneOfHandle(int handle) const;

    cArrayPtr<cMetaObject> mHandles;
    // Beside each handle, the plane group it edits (null for the camera handle).
    cArrayPtr<cParameterGroup> mHandlePlanes;
    bool mHandlesBuilt = false;
    int mBuiltTab = -1;
    cFSFMultiPlaneCamera3DView* mView3D = nullptr;
};

} // namespace nFilterStack
