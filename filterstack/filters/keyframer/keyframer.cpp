/*
 * Position turns the keyed parameters at one time into four projected corners, and both Render and
 * MetaDraw build on it, so the outline on the canvas follows the rendered card. Render prepares
 * dst, then for each field locks the source, asks Position for the corners and lets Warp draw the
 * card. With motion blur the card is drawn several times, going back in time, into an accumulation
 * block that is blended onto dst at the end. Jitter comes from one generator shared by all
 * instances, so its draws are made under a lock.
 */
#include "filterstack/filters/keyframer/keyframer.h"

#include "blend/perspectivetile.h"
#include "blend/perspectivewarp.h"
#include "filterstack/imagesource.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/meta/metapath.h"
#include "filterstack/meta/metasimplehandle3d.h"
#include "filterstack/meta/3d/matrixxyz.h"
#include "filterstack/parameterbool.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parametergroup.h"
#include "filterstack/parameterinteger.h"
#include "filterstack/parameterpoint.h"
#include "filterstack/parameterrotation.h"
#include "filterstack/parametersource.h"
#include "project/multiproject.h"
#include "raster/rgbablock.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>

namespace nFilterStack {

VELMORA_FILTER_REGISTER(cFSFKeyFramer, "KeyFramer")

namespace {

constexpr double kDegree = 0.017453292519943295;
constexpr Pixel kOutlineColour = nPixel::Make(255, 255, 255, 255);

// The jitter of every key framer of the process: L'Ecuyer's combined
// generator, its two states taken a pair of draws at a time under the lock.
std::mutex sgJitterLock;
// Both states are read and written by JitterDraw alone, and its caller must hold sgJitterLock.
std::int32_t sgJitter1 = -1144240155;
std::int32_t sgJitter2 = -58793868;

// Keeps the low 32 bits, so the generator's 64-bit steps go back into its 32-bit states.
std::int32_t Wrap(std::int64_t v)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
}

// Steps both states and combines them into a value from 1 to 2147483562. From the starting states
// the first call leaves 871484553 and 2003913229; their difference is -1132428676, so 2147483562
// is added and 1015054886 comes out.
std::int32_t JitterDraw()
{
    std::int32_t k = sgJitter1 / 53668;
    // The state is split into 53668 * k and a remainder, which gives 40014 times the state modulo
    // 2147483563 without a large product. A negative result is brought back into range by adding
    // the modulus once. The second state does the same with its own constants.
    sgJitter1 = Wrap(std::int64_t(40014) * (sgJitter1 - std::int64_t(53668) * k) - std::int64_t(12211) * k);
    if (sgJitter1 < 0)
        sgJitter1 = Wrap(std::int64_t(sgJitter1) + 2147483563);
    k = sgJitter2 / 52774;
    sgJitter2 = Wrap(std::int64_t(40692) * (sgJitter2 - std::int64_t(52774) * k) - std::int64_t(3791) * k);
    if (sgJitter2 < 0)
        sgJitter2 = Wrap(std::int64_t(sgJitter2) + 2147483399);
    std::int32_t z = Wrap(std::int64_t(sgJitter1) - sgJitter2);
    if (z <= 0)
        z = Wrap(std::int64_t(z) + 2147483562);
    return z;
}

// An offset in -m .. m from one draw.
int JitterOffset(std::int32_t q, int m)
{
    // The 2m + 1 remainders map onto the offsets evenly: with m = 2 a draw of 9 leaves 4 and gives
    // 2, and a draw of 10 leaves 0 and gives -2.
    std::int64_t r = std::int64_t(q) % (2 * std::int64_t(m) + 1);
    if (r < 0)
        r += 2 * std::int64_t(m) + 1;
    return int(r) - m;
}

// Turns percent into the blend's scale, on which 256 is full: 50 gives 128, and fractions are cut
// off, so 99.9 gives 255.
int OpacityOf(double percent)
{
    return int(FiniteOr(percent, 100.0) * 256.0 / 100.0);
}

// Depth is not tested, since Warp passes just x and y on.
bool Finite(cPoint3D const* corners)
{
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(corners[i].x) || !std::isfinite(corners[i].y))
            return false;
    return true;
}

// Corners that are not finite draw nothing and leave dst as it is. clearOutside has an effect on
// the untiled warp alone; the tiled one doesn't take it.
void Warp(RGBABlock const* card, RGBABlock* dst, cPoint3D const* c, bool smooth, nField::eFieldPosition field,
          eBlendingModesRGBA mode, int opacity, bool tile, bool clearOutside)
{
    if (!Finite(c))
        return;
    cPoint2D const p0(c[0].x, c[0].y), p1(c[1].x, c[1].y), p2(c[2].x, c[2].y), p3(c[3].x, c[3].y);
    if (tile)
        cPerspectiveWrappingPixelTile(card, dst, p0, p1, p2, p3, smooth, field, mode, opacity, kTileBoth);
    else
        cPerspectiveWrappingPixel(card, dst, p0, p1, p2, p3, smooth, field, mode, opacity, clearOutside);
}

// Without a current project this is the origin.
cPathPoint3D ProjectCentre()
{
    cMultiProject* project = cMultiProject::Current();
    return project ? cPathPoint3D{project->mWidth / 2.0, project->mHeight / 2.0, 0.0, 0} : cPathPoint3D{};
}

} // namespace

// The parameters are first made and then hung into a tree: pages holds placement and rendering,
// and sizeMode holds two unnamed groups. Those groups go in by the order of the mode's values,
// width and height for 0, size and aspect for 1, which is how Position reads the mode.
cFSFKeyFramer::cFSFKeyFramer(cStack* stack) : cFilter(stack, RegistryName(), FilterDisplayName("KeyFramer"), true)
{
    using eDisplay = cParameter::eDisplay;
    eDisplay const plain = cParameter::eDisplayDefault;
    cWString const none;
    cWString const percent = FilterText(1050);

    pages = new cParameterGroupEnum(this, FilterText(29395), 0, cParameter::eDisplayTabsGroupEnum,
                                    FilterText(29520));
    placement = new cParameterGroup(this, FilterText(29201), cParameter::eDisplayGroupNoHeader, none);
    position = new cParameterPoint3(this, FilterText(29240), ProjectCentre(), false, 0, plain, FilterText(29400));
    anchor = new cParameterPoint3(this, FilterText(29241), cPathPoint3D{}, false, 0, plain, FilterText(29401));
    heading = new cParameterRotationH(this, FilterText(29255), cRotationAlign{}, false, 0, plain,
                                      FilterText(29410));
    pitch = new cParameterRotationP(this, FilterText(29256), cRotationAlign{}, false, 0, plain, FilterText(29412));
    bank = new cParameterRotationB(this, FilterText(29257), cRotationAlign{}, false, 0, plain, FilterText(29414));
    sizeMode = new cParameterGroupEnum(this, FilterText(29263), 0, cParameter::eDisplayCheckBoxGroupEnum,
                                       FilterText(29419));
    auto* sizeA = new cParameterGroup(this, FilterText(29263), cParameter::eDisplayGroupNoHeader, none);
    width = new cParameterDouble(this, FilterText(29260), 100, false, 0, plain, FilterText(29420), percent, 1.0);
    height = new cParameterDouble(this, FilterText(29261), 100, false, 0, plain, FilterText(29422), percent, 1.0);
    auto* sizeB = new cParameterGroup(this, FilterText(29263), cParameter::eDisplayGroupNoHeader, none);
    size = new cParameterDouble(this, FilterText(29262), 100, false, 0, plain, FilterText(29418), percent, 1.0);
    aspect = new cParameterDouble(this, FilterText(29259), 1.0, true, 0, plain, FilterText(29423), none, 1.0);
    noise = new cParameterBoundedDouble(this, FilterText(29270), 0, 0, 100, false, 0, plain, FilterText(29430),
                                        none, 1.0);
    rendering = new cParameterGroup(this, FilterText(29202), cParameter::eDisplayGroupNoHeader, none);
    image = new cParameterImageSource(this, FilterText(29319), cImageSource(cImageSource::kInput), false, 0, plain,
                                      FilterText(29457));
    blending = new cParameterEnum<eBlendingModesRGBA>(this, FilterText(29313), kBlendingBlend,
                                                      GetBlendingModesRGBAValues(), GetBlendingModesRGBANames(),
                                                      plain, FilterText(29450));
    opacity = new cParameterBoundedDouble(this, FilterText(29273), 100, 0, 100, false, 0, plain, FilterText(29433),
                                          percent, 1.0);
    tile = new cParameterBool(this, FilterText(29372), false, true, 0, plain, FilterText(29454));
    motionBlur = new cParameterGroupBool(this, FilterText(29271), false, plain, FilterText(29447));
    blurLength = new cParameterDouble(this, FilterText(29274), 50, false, 0, plain, FilterText(29431), percent,
                                      1.0);
    steps = new cParameterBoundedInteger(this, FilterText(29268), 8, 2, 64, true, 0, plain, FilterText(29432),
                                         none);
    smooth = new cParameterBool(this, FilterText(29279), true, true, 0, plain, FilterText(29435));
    distance = new cParameterBoundedDouble(this, FilterText(29396), 1000, 10, 100000, false, 0, plain,
                                           FilterText(29525), none, 1.0);

    AddParameter(pages);
    pages->AddParameter(placement);
    placement->AddParameter(position);
    placement->AddParameter(anchor);
    placement->AddParameter(heading);
    placement->AddParameter(pitch);
    placement->AddParameter(bank);
    placement->AddParameter(sizeMode);
    sizeMode->AddParameter(sizeA);
    sizeA->AddParameter(width);
    sizeA->AddParameter(height);
    sizeMode->AddParameter(sizeB);
    sizeB->AddParameter(size);
    sizeB->AddParameter(aspect);
    placement->AddParameter(noise);
    pages->AddParameter(rendering);
    rendering->AddParameter(image);
    rendering->AddParameter(blending);
    rendering->AddParameter(opacity);
    rendering->AddParameter(tile);
    rendering->AddParameter(motionBlur);
    motionBlur->AddParameter(blurLength);
    motionBlur->AddParameter(steps);
    rendering->AddParameter(smooth);
    rendering->AddParameter(distance);
}

void cFSFKeyFramer::ResetParameter(cParameter* parameter)
{
    // The centre is worked out again at each reset, because it depends on the project that is
    // current then and not on the one at construction.
    if (parameter == position)
        position->Value(ProjectCentre());
    else if (parameter == anchor)
        anchor->Value(cPathPoint3D{});
    else
        cFilter::ResetParameter(parameter);
}

void cFSFKeyFramer::ResetAllValues()
{
    cFilter::ResetAllValues();
    position->Value(ProjectCentre());
    anchor->Value(cPathPoint3D{});
    image->Value(cImageSource(cImageSource::kInput));
    blending->Value(kBlendingBlend);
    heading->Value(cRotationAlign{});
    pitch->Value(cRotationAlign{});
    bank->Value(cRotationAlign{});
    width->Value(100);
    height->Value(100);
    size->Value(100);
    aspect->Value(1.0);
    noise->Value(0);
    opacity->Value(100);
    tile->Value(false);
    motionBlur->Value(false);
    blurLength->Value(50);
    steps->Value(8);
    smooth->Value(true);
}

// Works in units of equal width and height with the origin at the frame's centre: vertical frame
// distances are multiplied by the pixel aspect a on the way in and divided by it at the end. The
// card is scaled, shifted so that its anchor is the origin, rotated, moved to the position and
// projected. corners must have room for four points.
void cFSFKeyFramer::Position(double time, cImageSource const& source, double w, double h, cPoint3D* corners,
                             double a, bool jitter)
{
    double const t = WrapTime(time);
    double const iw = source.Width();
    double const sourceAspect = source.RenderAspect();
    double const ih = source.Height() * sourceAspect;

    double sx = 1.0, sy = 1.0;
    if (sizeMode->Value() == 0) {
        sx = width->ValueTime(t) / 100.0;
        sy = height->ValueTime(t) / 100.0;
    } else {
        double r = aspect->ValueTime(t);
        // Keeps the division below finite while preserving the sign. Size 100 with aspect 2 gives
        // factors 1 and 0.5; an aspect of 0 counts as 0.01 and makes the height factor 100.
        if (std::fabs(r) < 0.01)
            r = r < 0 ? -0.01 : 0.01;
        sx = size->ValueTime(t) / 100.0;
        sy = sx / r;
    }

    cPathPoint3D const an = anchor->ValueTime(t);
    cPoint2D const handle = source.Handle();
    // The anchor is counted from the source's handle and scaled with the card, so it stays on the
    // same spot of the image at any size.
    double const cx = sx * (an.x + handle.x);
    double const cy = sy * (a * an.y + sourceAspect * handle.y);

    cRotationAlign const hr = heading->ValueTime(t), pr = pitch->ValueTime(t), br = bank->ValueTime(t);
    double hAngle = hr.angle * kDegree, pAngle = pr.angle * kDegree, bAngle = br.angle * kDegree;

    // Index 1 is the position now; 0 and 2 are a tenth of a frame before and after it and serve
    // only to find the direction of travel.
    double xs[3], ys[3], zs[3];
    for (int k = 0; k < 3; ++k) {
        cPathPoint3D const p = position->ValueTime(t + (k - 1) * 0.1);
        xs[k] = p.x - w / 2;
        ys[k] = a * (p.y - h / 2);
        zs[k] = p.z;
    }

    // The fraction is cut off, so a noise below 1 doesn't move the card.
    int const n = jitter ? int(noise->ValueTime(t)) : 0;
    if (n != 0) {
        int const m = std::abs(n);
        std::int32_t q1, q2;
        {
            // Both draws are taken under one lock, so another render can't slip in between them.
            std::lock_guard<std::mutex> hold(sgJitterLock);
            q1 = JitterDraw();
            q2 = JitterDraw();
        }
        // Only the middle sample is shifted; the direction of travel comes from the outer two, so
        // jitter doesn't shake an aligned card's angles.
        xs[1] += JitterOffset(q1, m);
        ys[1] += JitterOffset(q2, m);
    }

    // Alignment adds the direction of travel to the keyed angle instead of replacing it. Moving
    // right at constant depth adds 90 degrees to the heading and nothing to the bank. A card at
    // rest has no direction and keeps its keyed angles.
    double const ddx = xs[2] - xs[0], ddy = ys[2] - ys[0], ddz = zs[2] - zs[0];
    if (hr.align && !(ddx == 0 && ddz == 0))
        hAngle += std::atan2(ddx, -ddz);
    // Without vertical movement the pitch is left alone; atan2 would otherwise give half a turn
    // whenever depth increases.
    if (pr.align && ddy != 0)
        pAngle += std::atan2(ddy, -ddz);
    if (br.align && !(ddy == 0 && ddx == 0))
        bAngle += std::atan2(-ddy, ddx);

    // The anchor is the origin here, so the rotation below turns about it. The anchor's depth sets
    // the whole card off from that point, and it then swings around it. A card 200 wide at scale 1
    // with cx = 100 reaches from -100 to 100.
    corners[0] = cPoint3D(-cx, -cy, an.z);
    corners[1] = cPoint3D(sx * iw - cx, -cy, an.z);
    corners[2] = cPoint3D(sx * iw - cx, sy * ih - cy, an.z);
    corners[3] = cPoint3D(-cx, sy * ih - cy, an.z);
    cMatrixXYZ(hAngle, pAngle, bAngle, 1, 1, 1).Apply(corners, corners, 4);

    // Points at depth 0 keep their size and greater depths shrink towards the frame's centre. With
    // distance 1000 and Z 1000 the factor is 0.5, so X = 200 in a frame 720 wide lands at 460. A
    // zero divisor is replaced by a tiny one.
    double const f = distance->ValueTime(t);
    for (int i = 0; i < 4; ++i) {
        double const X = xs[1] + corners[i].x, Y = ys[1] + corners[i].y, Z = zs[1] + corners[i].z;
        double d = f + Z;
        if (d == 0.0)
            d = 0.00001;
        double const s = f / d;
        corners[i] = cPoint3D(s * X + w / 2, (s * Y + a * h / 2) / a, Z);
    }
}

void cFSFKeyFramer::Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context)
{
    if (!src || !dst)
        return;
    nField::eFieldPosition field = nField::kFrame;
    int passes = 1;
    // The field shown first is drawn first, at the frame's own time; the other follows half a
    // frame later.
    if (context.fieldOrder == nField::kLowerFirst) {
        field = nField::kOddField;
        passes = 2;
    } else if (context.fieldOrder == nField::kUpperFirst) {
        field = nField::kEvenField;
        passes = 2;
    } else if (context.fieldOrder != nField::kNoFieldOrder) {
        passes = 2;
    }

    cImageSource const chosen = image->Value();
    std::size_t const bytes = std::size_t(dst->width) * std::size_t(dst->height) * sizeof(Pixel);
    // When the input itself is the card, it flies over an empty frame; with another source the
    // input stays as the background.
    if (chosen.Type() == cImageSource::kInput)
        std::memset(dst->pixels, 0, bytes);
    else if (src->width == dst->width && src->height == dst->height)
        std::memcpy(dst->pixels, src->pixels, bytes);

    int const count = steps->Value();
    RGBABlock* accumulation = nullptr;
    // The final Blend walks both blocks pixel by pixel, so the block must have exactly the frame's
    // size. Without a suitable one the card is drawn once, unblurred.
    if (motionBlur->Value() && count > 1) {
        accumulation = context.RenderBlock();
        if (accumulation && (accumulation->width != dst->width || accumulation->height != dst->height))
            accumulation = nullptr;
        if (accumulation)
            std::memset(accumulation->pixels, 0, bytes);
    }
    // Previews go without smoothing and jitter.
    bool const smoothly = smooth->Value() && !context.preview;
    bool const tiled = tile->Value();
    bool const jitter = !context.preview;
    double time = context.current;
    cPoint3D corners[4];

    // Each pass locks the source afresh and unlocks it before the next. If no card can be had, the
    // render ends at once, and a refusal is handed on to the context.
    for (int pass = 0; pass < passes; ++pass) {
        cImageSource source = chosen;
        source.Set(context);
        RGBABlock* card = source.LockImageSourceBlock(src, false, false);
        if (!card) {
            if (source.Refused())
                context.Refuse(source.Refused());
            return;
        }
        if (!accumulation) {
            Position(time, source, dst->width, dst->height, corners, context.pixelAspect, jitter);
            Warp(card, dst, corners, smoothly, field, blending->Value(), OpacityOf(opacity->Value()), tiled, false);
        } else {
            // The smear trails behind the card: a length of 50 with 8 steps gives -0.0625 frames a
            // step, so the last copy lies 0.4375 frames back. A field lasts half a frame, so its
            // steps are halved.
            double dt = -blurLength->Value() / count / 100.0;
            if (passes == 2)
                dt *= 0.5;
            for (int i = 0; i < count; ++i) {
                // Weights of 256, 128, 85, 64 and so on keep a running mean in which each copy
                // counts about equally. Blending mode and opacity wait for the final Blend, so the
                // smear is laid on dst as one image.
                Position(time + i * dt, source, dst->width, dst->height, corners, context.pixelAspect, jitter);
                Warp(card, accumulation, corners, smoothly, field, kBlendingMix, i == 0 ? 256 : 256 / (i + 1),
                     tiled, true);
            }
        }
        if (passes == 2) {
            // The filter's own time moves on too, because parameters read by Value rather than
            // ValueTime take their values from it.
            time += 0.5;
            RenderTime(time);
            field = context.fieldOrder == nField::kLowerFirst   ? nField::kEvenField
                    : context.fieldOrder == nField::kUpperFirst ? nField::kOddField
                                                                : nField::kFrame;
        }
        cImageSource::UnlockImageSourceBlock(card);
    }
    if (accumulation)
        Blend(accumulation->pixels, dst->pixels, dst->width * dst->height, OpacityOf(opacity->Value()),
              blending->Value());
}

// The path and the tripod get the very distance parameter that Position projects with, so a change
// of it reaches them as well.
cMetaContext* cFSFKeyFramer::InstallMeta()
{
    auto* context = new cMetaHudContext(this);
    cMetaPath* path = context->AddPath(position);
    path->GlobalDrag(true);
    path->Perspective(distance);
    auto* tripod = new cMetaSimpleHandle3D(position, heading, pitch, bank, nullptr);
    tripod->Perspective(distance);
    context->AddObject(tripod);
    return context;
}

void cFSFKeyFramer::MetaDraw(cMetaContext* context)
{
    auto* hud = dynamic_cast<cMetaHudContext*>(context);
    cMultiProject* project = cMultiProject::Current();
    if (!hud || !project)
        return;
    cImageSource source = image->Value();
    // The source is set with a context made from the project, as there is no render here to supply
    // one.
    cRenderContext aspectOnly(project->mWidth, project->mHeight, project->mFrameRate, project->mPixelRatio,
                              nField::eFieldOrder(project->mFieldOrder), 0, 0, project->CurrentFrame(), 1.0, true);
    source.Set(aspectOnly);
    // The second field is half a frame later, as in the second pass of Render. Jitter is off, so
    // the outline stands still between redraws.
    double const time = project->CurrentFrame() + (project->mCurrentField == 2 ? 0.5 : 0.0);
    cPoint3D c[4];
    Position(time, source, project->mWidth, project->mHeight, c, hud->AspectRatio(), false);
    // The modulo closes the outline: corner 3 is joined to corner 0.
    for (int i = 0; i < 4; ++i)
        hud->DrawLine(cPoint2D(c[i].x, c[i].y), cPoint2D(c[(i + 1) % 4].x, c[(i + 1) % 4].y), kOutlineColour);
}

} // namespace nFilterStack
