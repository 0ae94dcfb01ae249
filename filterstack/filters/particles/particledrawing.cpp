// Drawing the live particles: each one its type's current image, scaled and
// turned about its hot spot, tinted, faded and laid on the image by a quad
// warp; or its outline on the canvas overlay.
#include "filterstack/filters/particles/renderparticle.h"

#include "blend/perspectivewarp.h"
#include "filterstack/parameterbool.h"
#include "filterstack/parameterenum.h"
#include "project/hudcontext.h"
#include "raster/colourspace.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace nFilterStack {

namespace nParticleDrawing {

// One full turn; angles pass through TurnOf before they are divided by this, which gives a
// fraction of a turn.
constexpr double kTwoPi = 6.283185307179586;

// An angle in radians brought into [0, 2pi); not a number gives 0.
double TurnOf(double a)
{
    // Infinity would come out of fmod as not a number, so it is caught here as well.
    if (!std::isfinite(a))
        return 0.0;
    // fmod keeps the sign of its argument, hence the added turn below: -pi/2 becomes 3pi/2.
    a = std::fmod(a, kTwoPi);
    return a < 0.0 ? a + kTwoPi : a;
}

// Image rows grow downwards, so y is negated to make an upward movement a positive angle: (0, -1)
// gives pi/2. A zero vector is answered before atan2, which gives -pi for some signed zeros.
double DirectionOf(double x, double y)
{
    return x == 0.0 && y == 0.0 ? 0.0 : std::atan2(-y, x);
}

// A non-negative whole number below count from a real one.
int WrapIndex(double v, int count)
{
    if (!std::isfinite(v))
        return 0;
    // Truncated first, then wrapped, with negatives counted from the end: for count 4, 7.9 gives 3
    // and -1.5 gives 3.
    double const m = std::fmod(std::trunc(v), double(count));
    int const i = int(m < 0.0 ? m + count : m);
    return std::clamp(i, 0, count - 1);
}

// Holds at the ends where WrapIndex goes round: for count 4, 2.9 gives 2, 9 gives 3 and -1 gives
// 0. Not a number fails the first test and gives 0. The upper bound is compared as a real number,
// so a huge value is never converted to int.
int ClampIndex(double v, int count)
{
    if (!(v > 0.0))
        return 0;
    return v >= double(count - 1) ? count - 1 : int(v);
}

Pixel Straight(Pixel c)
{
    Pixel out = 0;
    UnmultiplyRGBA(&c, &out, 1);
    return out;
}

Pixel Premultiplied(Pixel c)
{
    Pixel out = 0;
    PremultiplyRGBA(&c, &out, 1);
    return out;
}

// The 256 pixels of the colour's silhouette, one per alpha.
void Silhouette(Pixel c, Pixel* table)
{
    // Entries are premultiplied and use only the colour's red, green and blue; its own alpha is
    // ignored. Red 255 at alpha 128 gives red 128.
    for (unsigned a = 0; a < 256; ++a)
        table[a] = nPixel::Make(a, div255(nPixel::Red(c) * a), div255(nPixel::Green(c) * a),
                                div255(nPixel::Blue(c) * a));
}

} // namespace nParticleDrawing
using namespace nParticleDrawing;

// Without frameCopies the source's own block is handed out. With them, the first request for an
// index duplicates that block into its slot, and later requests return the duplicate without
// asking the source.
RGBABlock* cRenderParticle::cParticleImage::ImageBlock(int index)
{
    if (frameCopies.empty())
        return source.GetImage(index);
    index = std::clamp(index, 0, int(frameCopies.size()) - 1);
    if (!frameCopies[std::size_t(index)]) {
        RGBABlock* image = source.GetImage(index);
        if (!image)
            return nullptr;
        frameCopies[std::size_t(index)] = image->Duplicate();
        // With no memory for a copy the source's block serves this once; the slot stays null, so
        // the next request tries again.
        if (!frameCopies[std::size_t(index)])
            return image;
    }
    return frameCopies[std::size_t(index)];
}

// The result is either the image itself or tintBuffer, which the next tinted call overwrites or
// replaces, so it must be used before then and not deleted. Null means no image or no memory.
RGBABlock* cRenderParticle::cParticleImage::DoTint(Pixel colour, double amount, int index)
{
    if (colour == 0)
        return ImageBlock(index);
    RGBABlock* src = ImageBlock(index);
    if (!src || !src->pixels)
        return src;
    // The buffer is kept from call to call and made anew only when the image size changes.
    if (!tintBuffer || tintBuffer->width != src->width || tintBuffer->height != src->height) {
        delete tintBuffer;
        tintBuffer = new (std::nothrow) RGBABlock(src->width, src->height, false);
        if (tintBuffer && !tintBuffer->pixels) {
            delete tintBuffer;
            tintBuffer = nullptr;
        }
        if (!tintBuffer)
            return nullptr;
    }
    Pixel table[256];
    std::size_t const n = std::size_t(src->width) * std::size_t(src->height);
    Pixel const* in = src->pixels;
    Pixel* out = tintBuffer->pixels;
    // At full strength nothing of the image's own colours remains, so a table lookup by alpha
    // replaces the mixing.
    if (nPixel::Alpha(colour) == 255 && amount == 1.0) {
        Silhouette(colour, table);
        for (std::size_t i = 0; i < n; ++i)
            out[i] = table[nPixel::Alpha(in[i])];
        return tintBuffer;
    }
    // The factor is 256/255, so a full alpha with amount 1 reaches 256, which the shift by 8 below
    // turns into exactly the tint. Alpha 128 with amount 0.5 gives 64, a quarter of the way.
    double const strength = double(nPixel::Alpha(colour)) * amount * 1.003921568627451;
    int const k = std::isfinite(strength) ? int(std::clamp(strength, 0.0, 256.0)) : 0;
    // The colour's alpha already counts in k; the straight colour keeps it from being applied
    // twice.
    Silhouette(Straight(colour), table);
    for (std::size_t i = 0; i < n; ++i) {
        Pixel const p = in[i];
        if (p == 0) {
            out[i] = 0;
            continue;
        }
        Pixel const t = table[nPixel::Alpha(p)];
        Pixel r = 0;
        // Each channel moves k/256 of the way to the silhouette: 200 towards 100 with k 64 gives
        // 175. The silhouette entry has the pixel's own alpha, so alpha does not change.
        for (int shift = 0; shift < 32; shift += 8) {
            int const pb = int((p >> shift) & 0xffu);
            int const tb = int((t >> shift) & 0xffu);
            r |= Pixel(pb + (((tb - pb) * k) >> 8)) << shift;
        }
        out[i] = r;
    }
    return tintBuffer;
}

namespace nParticleDrawing {

// The generator is the copy made by Render, so drawing from it leaves the simulation's sequence
// alone.
struct cDrawChoice {
    RNG::MLCG* local;
    int count;
};

// Picks the image from age, life fraction r, a random number or an angle. The angle modes leave
// the switch with alpha set and share the last line; the others return directly.
int ImageIndex(cRenderParticle::cParticle const& p, double r, cRenderParticle::cParticleImage const& image,
               cDrawChoice const& choice)
{
    using cImage = cRenderParticle::cParticleImage;
    int const count = choice.count;
    if (count == 1)
        return 0;
    // Images elapsed since birth, fractions included.
    double const f = image.imageRate * p.age;
    cRenderParticle::cEmitter const& e = *p.type->emitter;
    double alpha = 0.0;
    switch (image.animationType) {
    case cImage::kAnimFirst:
        return 0;
    case cImage::kAnimOnce:
        return ClampIndex(std::trunc(f), count);
    case cImage::kAnimLoop:
        return WrapIndex(f, count);
    case cImage::kAnimLoopRandomStart:
        // randomFraction belongs to the particle, so its starting offset stays the same from draw
        // to draw.
        return WrapIndex(f + count * p.randomFraction, count);
    case cImage::kAnimPingPong: {
        if (!std::isfinite(f))
            return 0;
        // q numbers the pass and rest is the position within it; odd passes run backwards. For
        // count 4, f 5.5 gives pass 1, rest 1.5 and image 1.
        double const q = std::trunc(f / count);
        double const rest = f - count * q;
        bool const even = std::fmod(q, 2.0) == 0.0;
        return ClampIndex(std::trunc(even ? rest : (count - 1) - rest), count);
    }
    case cImage::kAnimRandomEachDraw:
        return ClampIndex(std::trunc(count * choice.local->AsDouble()), count);
    case cImage::kAnimRandom:
        return ClampIndex(std::trunc(count * p.randomFraction), count);
    case cImage::kAnimLife:
        // Scaled by count - 1, so the last image appears only when r reaches 1: for count 5, r
        // 0.99 still gives image 3.
        return ClampIndex(std::trunc((count - 1) * std::clamp(r, 0.0, 1.0)), count);
    case cImage::kAnimDirection:
        alpha = DirectionOf(p.velocity.x, p.velocity.y);
        break;
    case cImage::kAnimEmitterMotion:
        alpha = DirectionOf(e.displacement.x, e.displacement.y);
        break;
    case cImage::kAnimEmitterAngle:
        alpha = e.endAngle * 3.141592653589793 / 180.0;
        break;
    default:
        return 0;
    }
    // A full turn spans count - 1 steps, rounded to the nearest: for count 9, a quarter turn gives
    // image 2.
    return WrapIndex(TurnOf(alpha) / kTwoPi * (count - 1) + 0.5, count);
}

// Gives an entry of the 256-colour gradient, 0 to 255; an unknown mode gives 0.
int GradientIndex(cRenderParticle::cParticle const& p, double r, int mode, RNG::MLCG& local)
{
    cRenderParticle::cEmitter const& e = *p.type->emitter;
    double fraction = 0.0;
    switch (mode) {
    case cRenderParticle::kGradientLife:
        return int(std::clamp(r, 0.0, 1.0) * 255.0);
    case cRenderParticle::kGradientRandom:
        return std::clamp(p.randomIndex, 0, 255);
    case cRenderParticle::kGradientRandomEachDraw:
        // The factor just under 256 keeps the index at 255 at most, even for a draw of 1.
        return int(local.AsDouble() * 255.9999);
    case cRenderParticle::kGradientDirection: {
        double a = DirectionOf(p.velocity.x, p.velocity.y);
        if (a < 0.0)
            a += 6.2831854820251465;
        fraction = a / 6.2831854820251465;
        break;
    }
    case cRenderParticle::kGradientEmitterMotion:
        fraction = TurnOf(DirectionOf(e.displacement.x, e.displacement.y)) / kTwoPi;
        break;
    case cRenderParticle::kGradientEmitterAngle:
        fraction = TurnOf(e.endAngle * 0.01745329238474369) / kTwoPi;
        break;
    default:
        return 0;
    }
    // Rounded to the nearest entry: a quarter turn is 63.75 and gives 64.
    return WrapIndex(fraction * 255.0 + 0.5, 256);
}

bool Finite(cPoint2D const* q)
{
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(q[i].x) || !std::isfinite(q[i].y))
            return false;
    return true;
}

} // namespace nParticleDrawing
using namespace nParticleDrawing;

// With a hud only outlines are drawn and dst may be null; otherwise dst must have pixels.
// Positions are scaled to the output here, so the particles themselves are not changed.
void cRenderParticle::Render(RGBABlock* dst, bool preview, nField::eFieldPosition field, cHudContext* hud)
{
    // Held until the return, because drawing fills the image copies and the tint buffer.
    nOS::cLockGuard const hold(sgRenderLock);
    if (!hud && (!dst || !dst->pixels))
        return;
    // Random choices come from a copy: the simulation's sequence stays as it is.
    RNG::MLCG local = generator;
    double const yScale = outputVerticalScale / verticalAspect;
    for (cEmitter* e : emitters) {
        for (cParticle const& particle : e->particles) {
            // A render stopped by the user is thrown away: no need to finish it.
            if (Stopped())
                return;
            cParticle const* p = &particle;
            cParticleType& T = *p->type;
            cParticleImage* image = T.Image();
            cDrawChoice const choice{&local, image->Count()};
            double const r = p->LifeFraction();
            // Chosen before any particle is skipped, like the gradient index below, so a faded or
            // outlying particle uses up its random numbers too and the choices of those after it
            // do not shift.
            int const index = ImageIndex(*p, r, *image, choice);
            // The particle's own opacity and size are percentages of the table's value at this
            // point of its life: 0.5 with 80 gives 0.4.
            double o = T.tables[cParticleType::kOpacity].Read(r) * p->opacity * 0.01;
            double const s = T.tables[cParticleType::kSize].Read(r) * p->size * 0.01;
            double theta = T.tables[cParticleType::kSpin].Read(r) * p->spin * 0.017453292519943295;
            if (T.align && T.align->Value())
                theta += DirectionOf(p->velocity.x, p->velocity.y);
            // The hot spot in scaled pixels. Corner offsets are measured from it, so the image
            // turns about it and it lands on the particle's position.
            double const A = s * image->hotspot.x, B = s * image->hotspot.y;
            double const w = image->source.Width(), h = image->source.Height();
            double const u[4] = {-A, s * w - A, s * w - A, -A};
            double const v[4] = {-B, -B, s * h - B, s * h - B};
            double const c = std::cos(theta), sn = std::sin(theta);
            cPoint2D q[4];
            // With y downwards, a positive theta turns counter-clockwise on screen, as DirectionOf
            // measures: an offset of (10, 0) turned by pi/2 goes 10 up.
            for (int i = 0; i < 4; ++i) {
                q[i].x = (p->position.x + u[i] * c + v[i] * sn) * outputHorizontalScale;
                q[i].y = (p->position.y + v[i] * c - u[i] * sn) * yScale;
            }
            int const g = T.tintMode == 2 ? GradientIndex(*p, r, T.gradientMode, local) : 0;
            // Opacity must exceed 1/255. Written as a negated test, it also drops an opacity that
            // is not a number.
            if (!(o > 0.00392156862745098) || !Finite(q))
                continue;
            o = std::min(o, 1.0);
            bool const filtered = !preview && T.smooth;
            Pixel colour = T.tintColour;
            double amount = 1.0;
            if (T.tintMode == 2) {
                colour = T.gradient[g];
                amount = T.gradientDensity;
            }
            if (hud) {
                Pixel const straight = Straight(colour);
                // The low byte, the alpha, is replaced by the opacity. That has to be done on the
                // straight colour, which is then premultiplied again.
                Pixel const outline = Premultiplied((straight & ~Pixel(0xff)) | Pixel(unsigned(o * 255.0) & 0xffu));
                for (int i = 0; i < 4; ++i)
                    hud->DrawLine(q[i], q[(i + 1) % 4], outline);
                continue;
            }
            double const W = dst->width, H = dst->height;
            auto all = [&q](auto test) { return test(q[0]) && test(q[1]) && test(q[2]) && test(q[3]); };
            // Skipped only when all four corners lie beyond the same edge; a large quad with every
            // corner outside may still cover the image.
            if (all([](cPoint2D const& a) { return a.y < 0; }) || all([](cPoint2D const& a) { return a.x < 0; }) ||
                all([W](cPoint2D const& a) { return a.x > W; }) || all([H](cPoint2D const& a) { return a.y > H; }))
                continue;
            RGBABlock* source = T.tintMode == 0 ? image->ImageBlock(index) : image->DoTint(colour, amount, index);
            if (!source)
                continue;
            eBlendingModesRGBA const mode = T.blend ? T.blend->Value() : kBlendingBlend;
            // Opacity is passed as 0 to 256, where 256 is full.
            cPerspectiveWrappingPixel(source, dst, q[0], q[1], q[2], q[3], filtered, field, mode, int(o * 256.0),
                                      false);
        }
    }
}

} // namespace nFilterStack
