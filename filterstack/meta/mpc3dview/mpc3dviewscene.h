// What the 3D view reads of the multiplane camera at each redraw or pick: the
// camera from the filter's camera group, the planes from its plane array.
#pragma once

#include "core/pixel.h"
#include "core/point2d.h"
#include "core/point3d.h"

namespace nFilterStack {

class cFSFMultiPlaneCamera;
class cParameter;
class cParameterGroup;

namespace nMPCView {

// Children of the camera group, by index.
enum eCameraChild : int { kPosition = 0, kRoll = 2, kFieldOfView = 4, kBlur = 5, kFocus = 6 };

struct cCamera {
    cPoint3D position;
    double roll = 0.0;        // radians
    double fieldOfView = 0.0; // radians
    double blur = 0.0;
    double focus = 1000.0;
    double t = 0.0;           // tan(fieldOfView / 2)
    double tx = 0.0;          // t times the project's aspect
};

struct cPlane {
    double w = 0.0, h = 0.0;
    cPoint3D position;
    double scale = 1.0;
    double angle = 0.0; // radians
    cPoint2D anchor;
    int tile = 0;
    Pixel colour = 0;
};

// The camera group's child i; null without one.
cParameter* CameraChild(cFSFMultiPlaneCamera const* filter, int i);
[[nodiscard]] cCamera ReadCamera(cFSFMultiPlaneCamera const* filter);

int PlaneCount(cParameter const* planes);
// Element i of the plane array; null when there is none.
cParameterGroup* PlaneGroup(cParameter const* planes, int i);
[[nodiscard]] cPlane ReadPlane(cParameterGroup const* plane);

} // namespace nMPCView

} // namespace nFilterStack
