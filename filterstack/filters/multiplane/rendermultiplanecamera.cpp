/*
 * Draws image planes in perspective onto a destination block, from the smallest z to the largest.
 * The free function at the end builds a renderer and applies it; the renderer sets up the camera
 * once, sorts its planes, then gets each plane's image, projects its four corners and warps the
 * image between them. Without depth blur the warp draws straight into the destination. With it,
 * the planes take turns in one scratch block, which is cleared, warped into, blurred and then
 * blended over the destination. The planes run one after another, since each blends over what the
 * earlier ones left.
 */
#include "filterstack/filters/multiplane/rendermultiplanecamera.h"

#include "blend/perspectivetile.h"
#include "blend/perspectivewarp.h"
#include "filterstack/filters/effects/parallelrows.h"
#include "filterstack/meta/3d/multiplaneview.h"
#include "filterstack/meta/3d/transformpipeline3d.h"
#include "filterstack/rendercontext.h"
#include "raster/blocklimits.h"
#include "raster/cubicblur.h"
#include "raster/gaussblur.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

// Frees the scratch block on every way out of the renderer, including the early return in the
// plane loop.
struct cScratchFree {
    void operator()(RGBABlock* block) const { rgbablock_free(block); }
};
using tScratch = std::unique_ptr<RGBABlock, cScratchFree>;

// A plane whose corners are not all finite (one at the eye's depth projects
// to infinity) is not drawn.
bool CornersFinite(cPoint2D const* q)
{
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(q[i].x) || !std::isfinite(q[i].y))
            return false;
    return true;
}

// The untiled warp takes field and the tiled one tileField, so a caller can ask for different rows
// depending on the tiling.
void WarpPlane(RGBABlock const* image, RGBABlock* target, cPoint2D const* q,
               cRenderMultiPlaneCamera::eTileMode tile,
          bool smooth, nField::eFieldPosition field, nField::eFieldPosition tileField, eBlendingModesRGBA mode,
          int opacity)
{
    if (tile == cRenderMultiPlaneCamera::kTileNone) {
        cPerspectiveWrappingPixel(image, target, q[0], q[1], q[2], q[3], smooth, field, mode, opacity, false);
        return;
    }
    // A mode outside the enum is passed on as 0 instead of an unknown number; kTileBoth goes
    // through as 3.
    bool const known = tile >= cRenderMultiPlaneCamera::kTileHorizontal && tile <= cRenderMultiPlaneCamera::kTileBoth;
    unsigned const tiling = known ? unsigned(tile) : 0u;
    cPerspectiveWrappingPixelTile(image, target, q[0], q[1], q[2], q[3], smooth, tileField, mode, opacity, tiling);
}

// Rows count from 0, so the odd field is rows 1, 3, 5 and so on.
bool RowInField(int y, nField::eFieldPosition field)
{
    return field == nField::kFrame || (field == nField::kOddField && (y & 1)) ||
           (field == nField::kEvenField && !(y & 1));
}

// The input itself stands for a plane showing it unchanged: the locked copy
// would hold the same pixels.
bool ReadsInputAsIs(cImageSource const& image, RGBABlock const* input)
{
    return image.Type() == cImageSource::kInput && !image.FlipX() && !image.FlipY() && input && input->pixels &&
           image.RawWidth() == input->width && image.RawHeight() == input->height;
}

} // namespace

cRenderMultiPlaneCamera::cPlane::cPlane(cImageSource image_, eTileMode tile_, cPoint2D const& pivot_,
                                        cPoint3D const& position_, double angle_, double scale_, double opacity_,
                                        double blur_, eBlendingModesRGBA mode_)
    : image(image_), tile(tile_), pivot(pivot_), position(position_), angle(angle_), scale(scale_),
      opacity(opacity_), blur(blur_), mode(mode_)
{
}

// The planes are copied, so Apply works on its own image sources. The blocks and the context are
// kept as pointers and must outlive the renderer.
cRenderMultiPlaneCamera::cRenderMultiPlaneCamera(RGBABlock const* source, RGBABlock* destination, cPoint3D const& eye,
                                                 cPoint3D const& target, double roll, double fieldOfView,
                                                 double depthBlur, double focus, cArray<cPlane> const& planes,
                                                 nFilterStack::cRenderContext const& context,
                                                 nField::eFieldPosition field)
    : mSource(source), mDestination(destination), mEye(eye), mTarget(target), mRoll(roll),
      mFieldOfView(fieldOfView), mDepthBlur(depthBlur), mFocus(focus), mContext(&context), mField(field)
{
    mPlanes.reserve(std::size_t(planes.Count()));
    for (int i = 0; i < planes.Count(); ++i)
        mPlanes.push_back(planes[i]);
}

cRenderMultiPlaneCamera::~cRenderMultiPlaneCamera() = default;

void cRenderMultiPlaneCamera::Apply()
{
    RGBABlock* const dst = mDestination;
    if (!dst || !dst->pixels || dst->width < 1 || dst->height < 1 || mPlanes.empty())
        return;
    int const w = dst->width, h = dst->height;

    n3D::cTransformPipeline3D pipeline;
    n3D::MultiPlaneCamera(pipeline, w, h, mFieldOfView, mEye, mTarget, mRoll);

    // Far first; the exchange order settles equal depths.
    std::vector<cPlane*> order;
    // The pointers lead into mPlanes, which must not grow or shrink while they are in use.
    order.reserve(mPlanes.size());
    for (cPlane& plane : mPlanes)
        order.push_back(&plane);
    // This sort is not stable, and that decides which of two equally deep planes ends on top. A at
    // 5, B at 5 and C at 0 come out as C, B, A, where a stable sort would give C, A, B.
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        for (std::size_t j = i + 1; j < order.size(); ++j)
            if (order[i]->position.z > order[j]->position.z)
                std::swap(order[i], order[j]);

    bool const blurred = mDepthBlur > 0.0;
    tScratch scratch;
    if (blurred) {
        // Allocated before anything is drawn, so a failure here leaves the destination untouched.
        scratch.reset(mContext->NewBlock(w, h));
        if (!scratch)
            return;
    }
    bool const smooth = !mContext->preview;
    // Depth is compared along z alone: an eye at z 1000 with focus 1000 keeps planes at z 0 sharp.
    double const sharpDepth = mEye.z - mFocus;
    // A blur wider than the frame changes nothing more; larger radii only overflow.
    double const maxRadius = double(std::max(w, h));
    // Used as a divisor for the second blur radius, hence the fallback to 1.
    double const aspect =
        std::isfinite(mContext->pixelAspect) && mContext->pixelAspect > 0.0 ? mContext->pixelAspect : 1.0;

    for (cPlane* plane : order) {
        // A NaN would pass through the clamp below, and converting it to int is undefined.
        if (plane->opacity == 0.0 || !std::isfinite(plane->opacity))
            continue;
        plane->image.Set(*mContext);
        bool const direct = ReadsInputAsIs(plane->image, mSource);
        RGBABlock const* image = direct ? mSource : plane->image.LockImageSourceBlock(mSource, true, true);
        // A refusal ends the whole render, with the planes drawn so far left in place; a missing
        // image without one skips just this plane.
        if (!image && plane->image.Refused()) {
            mContext->Refuse(plane->image.Refused());
            return;
        }
        if (!image)
            continue;

        // Popped again once the corners are projected, so the next plane starts from the camera
        // alone.
        n3D::PushMultiPlane(pipeline, plane->position, plane->scale, plane->angle, plane->pivot);
        cPoint3D corners[4];
        n3D::MultiPlaneCorners(plane->image.RawWidth(), plane->image.RawHeight(), corners);
        cPoint2D q[4];
        for (int i = 0; i < 4; ++i) {
            pipeline.ApplyTo(&corners[i]);
            q[i] = cPoint2D(corners[i].x, corners[i].y);
        }
        pipeline.PopMatrix();

        // Truncates: 0.5 gives 127, and only a full 1.0 gives 255.
        int const opacity = int(std::clamp(plane->opacity, 0.0, 1.0) * 255.0);
        // A test around the drawing, not a continue, so that the image is still unlocked below.
        if (CornersFinite(q)) {
            if (!blurred) {
                WarpPlane(image, dst, q, plane->tile, smooth, mField, mField, plane->mode, opacity);
            } else {
                // With the sharp depth at 0, a plane at z -500 and a depth blur of 20 give 500 *
                // 20 / 1000 = 10; a plane weight of 0.5 makes it 5.
                double radius = std::fabs(plane->position.z - sharpDepth) * mDepthBlur / 1000.0;
                radius *= plane->blur;
                // Written as a negation so that NaN, as well as a negative radius, becomes 0.
                if (!(radius >= 0.0))
                    radius = 0.0;
                radius = std::min(radius, maxRadius);
                // Removes the previous plane's pixels. The last row is inclusive, hence the + 1.
                nFilterStack::ForParallelRows(h, [&](int first, int last) {
                    std::memset(scratch->pixels + std::ptrdiff_t(first) * w, 0,
                                std::size_t(last - first + 1) * std::size_t(w) * sizeof(Pixel));
                });
                // A tiled plane fills the whole frame here; the field is picked out when the rows
                // are blended.
                WarpPlane(image, scratch.get(), q, plane->tile, smooth, mField, nField::kFrame, plane->mode,
                          opacity);
                if (mContext->preview) {
                    // The preview blurs by whole pixels and skips radii under 2: 1.9 becomes 1 and
                    // stays sharp.
                    int const n = int(radius);
                    if (n > 1 && !RenderCubicBlurOnRGB(scratch.get(), n))
                        mContext->Refuse(BlockBytes(w, h), w, h);
                } else {
                    cFastGauss2(scratch.get(), radius, radius / aspect, cFastGauss2::kBorderZero);
                }
                eBlendingModesRGBA const mode = plane->mode;
                nField::eFieldPosition const field = mField;
                RGBABlock const* blurred = scratch.get();
                // Rows outside the field keep what the destination held.
                nFilterStack::ForParallelRows(h, [&](int first, int last) {
                    for (int y = first; y <= last; ++y)
                        if (RowInField(y, field))
                            Blend(blurred->pixels + std::ptrdiff_t(y) * w, dst->pixels + std::ptrdiff_t(y) * w, w,
                                  opacity, mode);
                });
            }
        }
        // A direct image is the source block itself and was never locked.
        if (!direct)
            cImageSource::UnlockImageSourceBlock(image);
    }
}

void RenderMultiPlaneCamera(RGBABlock const* source, RGBABlock* destination, cPoint3D const& eye,
                            cPoint3D const& target, double roll, double fieldOfView, double depthBlur, double focus,
                            cArray<cRenderMultiPlaneCamera::cPlane>& planes,
                            nFilterStack::cRenderContext const& context, nField::eFieldPosition field)
{
    cRenderMultiPlaneCamera renderer(source, destination, eye, target, roll, fieldOfView, depthBlur, focus, planes,
                                     context, field);
    renderer.Apply();
}
