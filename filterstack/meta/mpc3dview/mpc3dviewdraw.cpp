// What one view of the 3D window shows: its projection, the world origin, the
// focus and depth of field, the camera and the planes' outlines.
#include "filterstack/meta/3d/multiplaneview.h"
#include "filterstack/meta/mpc3dview/cameraicons.h"
#include "filterstack/meta/mpc3dview/mpc3dview.h"
#include "filterstack/meta/mpc3dview/mpc3dviewscene.h"
#include "filterstack/meta/mpcparameters.h"

#include "blend/aadraw.h"
#include "raster/blockcopy.h"
#include "raster/lineclip.h"
#include "raster/rgbablock.h"
#include "requester/aibuttoncalls.h"

#include <cmath>
#include <cstring>

namespace nFilterStack {

namespace {

using cView = cFSFMultiPlaneCamera3DView;
using namespace nMPCView;

constexpr Pixel kBlack = nPixel::Make(255, 0, 0, 0);
// Painting this leaves a pixel as it was, so the gaps of a dotted line show what lies beneath.
constexpr Pixel kGap = 0;
constexpr Pixel kRed = nPixel::Make(255, 255, 0, 0);
constexpr Pixel kGrey = nPixel::Make(255, 128, 128, 128);

// A third of each byte.
Pixel Dim(Pixel c)
{
    // Alpha is divided along with the colours, which keeps the pixel premultiplied: opaque red
    // (255, 255, 0, 0) becomes (85, 85, 0, 0), a red of one third opacity.
    Pixel out;
    auto const* in = reinterpret_cast<unsigned char const*>(&c);
    auto* o = reinterpret_cast<unsigned char*>(&out);
    for (int i = 0; i < 4; ++i)
        o[i] = static_cast<unsigned char>(in[i] / 3);
    return out;
}

// The colour laid over the pixel, premultiplied.
void Paint(Pixel& pixel, Pixel colour)
{
    // Nothing shows through an opaque colour, and an empty pixel has nothing to show, so both
    // cases are a plain store.
    if (pixel == 0 || nPixel::Alpha(colour) == 255) {
        pixel = colour;
        return;
    }
    unsigned const keep = 255 - nPixel::Alpha(colour);
    auto* p = reinterpret_cast<unsigned char*>(&pixel);
    auto const* c = reinterpret_cast<unsigned char const*>(&colour);
    for (int i = 0; i < 4; ++i) {
        // Division by 255 with rounding, done in shifts. For a byte of 200 and keep 127 the exact
        // value is 99.6; u is 25528 and the result 100. With premultiplied input the sum with c[i]
        // stays within 255.
        unsigned const u = p[i] * keep + 128;
        p[i] = static_cast<unsigned char>(c[i] + ((u + (u >> 8)) >> 8));
    }
}

struct cLineTarget {
    RGBABlock* block;
    Pixel colour;
};

void DrawPiece(double x1, double y1, double x2, double y2, void* data)
{
    // Receives the part of a line that clipping_linef left inside the picture, so the casts to int
    // see small values.
    auto const* target = static_cast<cLineTarget const*>(data);
    AADrawLine(target->block, int(x1), int(y1), int(x2), int(y2), target->colour);
}

// A projected coordinate small enough to turn into an int.
bool Placeable(double v)
{
    // The limit is under half of INT_MAX, which leaves room to add a view offset after the cast.
    // It is needed where a coordinate becomes an int before clipping, as for dotted lines and the
    // camera icon.
    return std::isfinite(v) && std::fabs(v) < 1e9;
}

// The points of a plane's outline: its corners A, B, C, D, then A - U, A - V,
// B + U, B - V, C + U, C + V, D - U, D + V with U and V ten plane sizes along
// its x and y; and the lines each tile mode draws, in order (dim: the
// extensions of a tiled plane). A line from -1 ends a list.
enum ePlanePoint : int { kA, kB, kC, kD, kAmU, kAmV, kBpU, kBmV, kCpU, kCpV, kDmU, kDpV, kPlanePoints };

// The ends are ePlanePoint indices into the arrays of projected points in DrawPlanes.
struct cSegment {
    int from, to;
    bool dim;
};

// Indexed by tile mode: 0 is the bare outline, 1 extends it along x, 2 along y and 3 along both.
// The last list fills all twelve places and so has no end mark; the shorter ones need it, since
// their unused entries are zero and would read as lines from A to A.
constexpr cSegment kOutline[4][12] = {
    {{kA, kB, false}, {kB, kC, false}, {kC, kD, false}, {kD, kA, false}, {-1, -1, false}},
    {{kAmU, kA, true}, {kA, kB, false}, {kB, kBpU, true}, {kB, kC, false}, {kCpU, kC, true}, {kC, kD, false},
     {kD, kDmU, true}, {kD, kA, false}, {-1, -1, false}},
    {{kA, kB, false}, {kBmV, kB, true}, {kB, kC, false}, {kC, kCpV, true}, {kC, kD, false}, {kDpV, kD, true},
     {kD, kA, false}, {kA, kAmV, true}, {-1, -1, false}},
    {{kAmU, kA, true}, {kA, kB, false}, {kB, kBpU, true}, {kBmV, kB, true}, {kB, kC, false}, {kC, kCpV, true},
     {kCpU, kC, true}, {kC, kD, false}, {kD, kDmU, true}, {kDpV, kD, true}, {kD, kA, false}, {kA, kAmV, true}},
};

} // namespace

// Sets up the projection for the current kind, together with the offset that DrawLine adds to
// projected points. The drawing methods all project through this pipeline, so it has to be rebuilt
// after a change of kind, framing, camera or picture size; Redraw does so each time.
void cView::cViewGUI::BuildPipe()
{
    if (kind < 0 || kind >= kViewKinds)
        return;
    cFSFMultiPlaneCamera const* filter = owner ? owner->Filter() : nullptr;
    if (kind == kCamera) {
        offsetX = offsetY = 0;
        nMPC::Camera(pipeline, imageWidth, imageHeight, CameraChild(filter, kFieldOfView),
                     CameraChild(filter, kPosition), CameraChild(filter, kRoll));
        return;
    }
    pipeline.Reset();
    if (kind == kPerspective) {
        offsetX = offsetY = 0;
        pipeline.Viewport(0, 0, imageWidth, imageHeight);
        pipeline.MatrixMode(n3D::cTransformPipeline3D::kProjection);
        pipeline.LoadIdentity();
        pipeline.Perspective(M_PI / 4.0, double(imageWidth) / double(imageHeight), 1.0, 1000.0);
        pipeline.MatrixMode(n3D::cTransformPipeline3D::kModelView);
        pipeline.LoadIdentity();
        pipeline.LookAt(cPoint3D(1000.0, -1000.0, 2000.0), cPoint3D(0.0, 0.0, 0.0), cPoint3D(0.0, 1.0, 0.0));
        // The scene is turned against the camera's roll. DrawCamera turns back by the same angle,
        // so here the camera stands upright and the planes appear tilted.
        pipeline.RotateZ(-ReadCamera(filter).roll);
        return;
    }
    // A centred square keeps the equal ranges of Ortho from being stretched. A picture of 400 by
    // 300 gives side 300, offsetX 50 and offsetY 0.
    side = imageWidth < imageHeight ? imageWidth : imageHeight;
    offsetX = (imageWidth - side) / 2;
    offsetY = (imageHeight - side) / 2;
    double const z = Zoom();
    pipeline.Viewport(0, 0, side, side);
    pipeline.MatrixMode(n3D::cTransformPipeline3D::kProjection);
    pipeline.LoadIdentity();
    // The zoom is half the world length across the square, so a larger value shows more: at 1000,
    // 300 pixels cover 2000 units.
    pipeline.Ortho(-z, z, -z, z, -z, z);
    pipeline.MatrixMode(n3D::cTransformPipeline3D::kModelView);
    pipeline.LoadIdentity();
    pipeline.LookAt(cPoint3D(0.0, 0.0, 1.0), cPoint3D(0.0, 0.0, 0.0), cPoint3D(0.0, 1.0, 0.0));
    // Each turn brings another side to face the viewer; kFront is the unturned view and falls to
    // the default.
    switch (kind) {
    case kTop: pipeline.RotateX(-M_PI / 2.0); break;
    case kBottom: pipeline.RotateX(M_PI / 2.0); break;
    case kLeft: pipeline.RotateY(M_PI / 2.0); break;
    case kRight: pipeline.RotateY(-M_PI / 2.0); break;
    case kBack: pipeline.RotateY(M_PI); break;
    default: break;
    }
    // The centre is an offset added to the world, not the point looked at: in the front view,
    // centre (100, 0, 0) puts world point (-100, 0, 0) in the middle.
    cPoint3D const& c = Centre();
    pipeline.Translate(c.x, c.y, c.z);
}

// Rebuilds the whole picture. The projection comes first because the other steps use it, and the
// planes are drawn last, over the centre lines and the camera. Without a picture, as after
// DeleteButtons, nothing happens.
void cView::cViewGUI::Redraw()
{
    if (!image || !image->pixels)
        return;
    BuildPipe();
    image->Clear();
    DrawCenters();
    DrawCamera();
    DrawPlanes();
    AIRefreshButton(requester, idBase + kDrawArea);
}

void cView::cViewGUI::DrawLine(cPoint2D const& from, cPoint2D const& to, Pixel colour, bool absolute)
{
    if (!image || !image->pixels)
        return;
    double x1 = from.x, y1 = from.y, x2 = to.x, y2 = to.y;
    // Projected points of the orthographic views are relative to the centred square and need its
    // offset; absolute ones are picture coordinates already.
    if (!absolute) {
        x1 += offsetX;
        y1 += offsetY;
        x2 += offsetX;
        y2 += offsetY;
    }
    // Clipped in doubles: far ends (rays a hundred framings long) stay exact
    // and never overflow an int.
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return;
    cLineTarget target{image, colour};
    // The bounds are the last column and row, not the width and height. The target lives on this
    // stack frame and reaches DrawPiece as its data pointer.
    clipping_linef(x1, y1, x2, y2, 0.0, 0.0, image->width - 1.0, image->height - 1.0, DrawPiece, nullptr, &target);
}

void cView::cViewGUI::DrawDottedLineVertical(int column, Pixel colourA, int lengthA, Pixel colourB, int lengthB)
{
    // Lengths below 1 are refused, which also keeps the modulo below from dividing by zero.
    if (!image || !image->pixels || lengthA < 1 || lengthB < 1)
        return;
    // Added in 64 bits, so a large column plus the offset can't overflow before the range test.
    long long const x = (long long)column + offsetX;
    if (x < 0 || x >= image->width)
        return;
    for (int row = 0; row < image->height; ++row)
        Paint(image->pixels[(std::size_t)row * image->width + x], row % (lengthA + lengthB) < lengthA ? colourA : colourB);
}

void cView::cViewGUI::DrawDottedLineHorizontal(int row, Pixel colourA, int lengthA, Pixel colourB, int lengthB)
{
    if (!image || !image->pixels || lengthA < 1 || lengthB < 1)
        return;
    long long const y = (long long)row + offsetY;
    if (y < 0 || y >= image->height)
        return;
    // The offset applies to the row alone: the line crosses the full picture width and its pattern
    // starts at the left edge. Lengths 3 and 3 give columns 0 to 2 colour A, 3 to 5 colour B, then
    // A again.
    Pixel* line = image->pixels + (std::size_t)y * image->width;
    for (int col = 0; col < image->width; ++col)
        Paint(line[col], col % (lengthA + lengthB) < lengthA ? colourA : colourB);
}

// Marks the world origin and, in the four side views, the focus. Views along z, the camera and the
// perspective get a small cross. In the side views z lies in the picture, so the plane z = 0
// appears as a dotted line across it, horizontal from top or bottom and vertical from left or
// right, with a short tick at the origin.
void cView::cViewGUI::DrawCenters()
{
    cFSFMultiPlaneCamera const* filter = owner ? owner->Filter() : nullptr;
    cPoint2D const o = pipeline.Apply3Dto2D(cPoint3D(0.0, 0.0, 0.0));
    auto line = [this](double x1, double y1, double x2, double y2, Pixel colour) {
        DrawLine(cPoint2D(x1, y1), cPoint2D(x2, y2), colour, kind == kCamera);
    };
    if (kind == kCamera || kind == kPerspective || kind == kFront || kind == kBack) {
        line(o.x - 10, o.y, o.x + 10, o.y, kBlack);
        line(o.x, o.y - 10, o.x, o.y + 10, kBlack);
        return;
    }
    if (kind < kTop || kind > kRight || !Placeable(o.x) || !Placeable(o.y))
        return;
    bool const rows = kind == kTop || kind == kBottom;
    if (rows) {
        DrawDottedLineHorizontal(int(o.y), kBlack, 3, kGap, 3);
        line(o.x, o.y - 10, o.x, o.y + 10, kBlack);
    } else {
        DrawDottedLineVertical(int(o.x), kBlack, 3, kGap, 3);
        line(o.x - 10, o.y, o.x + 10, o.y, kBlack);
    }
    if (!showFocus)
        return;
    cCamera const cam = ReadCamera(filter);
    cPoint3D const& p = cam.position;
    double const fd = cam.focus, b = cam.blur;
    // The camera looks towards negative z: at z 1000 with a focus of 400, the focus lies at z 600.
    cPoint2D const f = pipeline.Apply3Dto2D(cPoint3D(p.x, p.y, p.z - fd));
    if (!Placeable(f.x) || !Placeable(f.y))
        return;
    // Gap and colour are swapped against the origin's line, so the red dashes fall into the gaps
    // of the black ones when both lines coincide.
    if (rows)
        DrawDottedLineHorizontal(int(f.y), kGap, 3, kRed, 3);
    else
        DrawDottedLineVertical(int(f.x), kGap, 3, kRed, 3);
    // Written as a negation so that a NaN blur is skipped too.
    if (!(b > 0.0))
        return;
    // The depth of field as a double cone in the plane of the view.
    cPoint3D ends[4];
    // Each pair of opposite ends lies on one straight line through the focus. The half width is
    // 10b at the camera, 0 at distance fd and 1000b at 101 fd, which is 100 fd past the focus, so
    // the slope is the same on both sides.
    if (rows) {
        ends[0] = cPoint3D(p.x + 10 * b, p.y, p.z);
        ends[1] = cPoint3D(p.x - 1000 * b, p.y, p.z - 101 * fd);
        ends[2] = cPoint3D(p.x - 10 * b, p.y, p.z);
        ends[3] = cPoint3D(p.x + 1000 * b, p.y, p.z - 101 * fd);
    } else {
        ends[0] = cPoint3D(p.x, p.y + 10 * b, p.z);
        ends[1] = cPoint3D(p.x, p.y - 1000 * b, p.z - 101 * fd);
        ends[2] = cPoint3D(p.x, p.y - 10 * b, p.z);
        ends[3] = cPoint3D(p.x, p.y + 1000 * b, p.z - 101 * fd);
    }
    for (cPoint3D const& e : ends)
        DrawLine(f, pipeline.Apply3Dto2D(e), kRed, false);
}

void cView::cViewGUI::DrawCamera()
{
    // The view through the camera can't show the camera itself.
    if (!showCamera || kind == kCamera || kind < 0 || kind >= kViewKinds)
        return;
    cCamera const cam = ReadCamera(owner ? owner->Filter() : nullptr);
    cPoint3D const& p = cam.position;
    // t and tx are the half height and half width of the field of view per unit of depth. Rays a
    // hundred zooms deep run far beyond the framing, and DrawLine clips them.
    double const t = cam.t, tx = cam.tx, fd = cam.focus, d = 100.0 * Zoom();
    cPoint2D const c = pipeline.Apply3Dto2D(p);
    auto ray = [&](cPoint3D const& to) { DrawLine(c, pipeline.Apply3Dto2D(to), kGrey, false); };
    auto focusRectangle = [&] {
        double const z = p.z - fd;
        // The corners go round the rectangle, so joining each to the next closes it. With tx 0.75,
        // t 0.5 and a focus of 400 it reaches 300 to each side and 200 up and down.
        cPoint2D const q[4] = {pipeline.Apply3Dto2D(cPoint3D(p.x + tx * fd, p.y + t * fd, z)),
                               pipeline.Apply3Dto2D(cPoint3D(p.x + tx * fd, p.y - t * fd, z)),
                               pipeline.Apply3Dto2D(cPoint3D(p.x - tx * fd, p.y - t * fd, z)),
                               pipeline.Apply3Dto2D(cPoint3D(p.x - tx * fd, p.y + t * fd, z))};
        for (int i = 0; i < 4; ++i)
            DrawLine(q[i], q[(i + 1) % 4], kGrey, false);
    };
    cCameraIcon const* icon = nullptr;
    switch (kind) {
    case kPerspective: {
        // Undoes the roll that BuildPipe put into the scene, for the camera alone. The eye is
        // projected again because c was computed before this turn, and PopMatrix restores the
        // tilted scene for DrawPlanes.
        pipeline.PushMatrix();
        pipeline.RotateZ(cam.roll);
        cPoint2D const eye = pipeline.Apply3Dto2D(p);
        for (cPoint3D const& to : {cPoint3D(p.x + tx * d, p.y + t * d, p.z - d),
                                   cPoint3D(p.x + tx * d, p.y - t * d, p.z - d),
                                   cPoint3D(p.x - tx * d, p.y - t * d, p.z - d),
                                   cPoint3D(p.x - tx * d, p.y + t * d, p.z - d)})
            DrawLine(eye, pipeline.Apply3Dto2D(to), kGrey, false);
        focusRectangle();
        pipeline.PopMatrix();
        return;
    }
    case kTop:
    case kBottom:
        // From above or below the width of the field is visible, hence tx; the left and right
        // views show its height and use t.
        ray(cPoint3D(p.x + tx * d, p.y, p.z - d));
        ray(cPoint3D(p.x - tx * d, p.y, p.z - d));
        icon = kind == kTop ? GetCameraTopIcon() : GetCameraBottomIcon();
        break;
    case kLeft:
    case kRight:
        ray(cPoint3D(p.x, p.y + t * d, p.z - d));
        ray(cPoint3D(p.x, p.y - t * d, p.z - d));
        icon = kind == kLeft ? GetCameraLeftIcon() : GetCameraRightIcon();
        break;
    default:
        // Front and back look along the camera's axis, where the field is seen end on, so the
        // rectangle at the focusing distance stands for it.
        focusRectangle();
        return;
    }
    // The rays are drawn by now; a missing icon leaves out just the picture.
    if (!icon || !icon->image || !image || !Placeable(c.x) || !Placeable(c.y))
        return;
    // Subtracting the hot spot puts the lens on the projected position. The offsets are added by
    // hand, as this call takes picture coordinates and doesn't go through DrawLine.
    HClipBlendBlock(icon->image, 0, 0, image, int(c.x - icon->hotX) + offsetX, int(c.y - icon->hotY) + offsetY,
                    icon->image->width, icon->image->height);
}

void cView::cViewGUI::DrawPlanes()
{
    if (kind < 0 || kind >= kViewKinds || !owner)
        return;
    bool const absolute = kind == kCamera;
    int const count = PlaneCount(owner->Planes());
    for (int i = 0; i < count; ++i) {
        cPlane const plane = ReadPlane(PlaneGroup(owner->Planes(), i));
        // Stays in force until the PopMatrix at the end of the loop body, so a new early exit from
        // the body would have to pop first.
        n3D::PushMultiPlane(pipeline, plane.position, plane.scale, plane.angle, plane.anchor);
        cPoint3D corner[4];
        n3D::MultiPlaneCorners(plane.w, plane.h, corner);
        cPoint3D const U(10 * plane.w, 0, 0), V(0, 10 * plane.h, 0);
        auto plus = [](cPoint3D const& p, cPoint3D const& v, double k) {
            return cPoint3D(p.x + k * v.x, p.y + k * v.y, p.z + k * v.z);
        };
        cPoint3D const world[kPlanePoints] = {corner[0], corner[1], corner[2], corner[3],
                                              plus(corner[0], U, -1), plus(corner[0], V, -1),
                                              plus(corner[1], U, 1), plus(corner[1], V, -1),
                                              plus(corner[2], U, 1), plus(corner[2], V, 1),
                                              plus(corner[3], U, -1), plus(corner[3], V, 1)};
        cPoint2D screen[kPlanePoints];
        for (int k = 0; k < kPlanePoints; ++k)
            screen[k] = pipeline.Apply3Dto2D(world[k]);
        Pixel const full = plane.colour, dim = Dim(plane.colour);
        // The perspective overview shows bare outlines whatever the tile mode. In the other views
        // a mode outside 0 to 3 draws nothing for that plane.
        int const tile = kind == kPerspective ? 0 : plane.tile;
        if (tile >= 0 && tile < 4)
            for (cSegment const& e : kOutline[tile]) {
                if (e.from < 0)
                    break;
                DrawLine(screen[e.from], screen[e.to], e.dim ? dim : full, absolute);
            }
        pipeline.PopMatrix();
    }
}

} // namespace nFilterStack
