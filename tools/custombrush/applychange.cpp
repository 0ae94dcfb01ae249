#include "tools/custombrush/applychange.h"

#include "blend/pixelmix.h"
#include "blend/toolcontext.h"
#include "core/localstring.h"
#include "core/warn.h"
#include "display/flipblock.h"
#include "raster/blockcopy.h"
#include "raster/byteblock.h"
#include "raster/maskblock.h"
#include "raster/maskborder.h"
#include "raster/rgbablock.h"
#include "raster/stretch.h"
#include "raster/zoombrush.h"
#include "requester/busypointer.h"
#include "requester/workgauge.h"
#include "tools/custombrush/blockrotate.h"
#include "tools/custombrush/brushhandle.h"
#include "tools/custombrush/brushimage.h"
#include "tools/custombrush/brushparams.h"
#include "tools/custombrush/custombrushtool.h"
#include "tools/rangefill.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

struct ApcBlockFree {
    void operator()(RGBABlock* b) const { rgbablock_free(b); }
    void operator()(ByteBlock* b) const { byteblock_free(b); }
    void operator()(MaskBlock* b) const { maskblock_free(b); }
};
using ApcImage = std::unique_ptr<RGBABlock, ApcBlockFree>;
using ApcBytes = std::unique_ptr<ByteBlock, ApcBlockFree>;
using ApcMask = std::unique_ptr<MaskBlock, ApcBlockFree>;

// The inclusive box of the non-zero pixels; (0, 0, 0, 0) for a block without any.
void ApcUsedBox(RGBABlock const* b, int* left, int* top, int* right, int* bottom)
{
    int l = b->width, t = b->height, r = -1, bo = -1;
    for (int y = 0; y < b->height; ++y) {
        Pixel const* row = b->pixels + std::size_t(y) * std::size_t(b->width);
        for (int x = 0; x < b->width; ++x) {
            if (row[x]) {
                l = std::min(l, x);
                r = std::max(r, x);
                t = std::min(t, y);
                bo = std::max(bo, y);
            }
        }
    }
    if (r < 0)
        l = t = r = bo = 0;
    *left = l;
    *top = t;
    *right = r;
    *bottom = bo;
}

// ApcSpan of the turned rectangle along one axis, by the rule of whole pixels.
double ApcSpan(double lo, double hi)
{
    double span = hi - lo;
    if (span - std::trunc(span) > 1e-5)
        span = std::ceil(hi - 0.0001) - std::floor(lo + 0.0001);
    return span;
}

// Rewrites the pixels from the mapped mask: 0 clears, 65535 keeps, else alpha and colours follow it.
void ApcApplyMappingMask(RGBABlock* image, MaskBlock const* mask)
{
    const std::size_t n = std::size_t(image->width) * std::size_t(image->height);
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned m = mask->samples[i];
        Pixel& p = image->pixels[i];
        if (m == 0) {
            p = 0;
        } else if (m < 65535) {
            const unsigned a = nPixel::Alpha(p);
            if (a == 0)
                continue;
            auto colour = [&](unsigned c) {
                return unsigned(std::min(255.0, std::trunc(double(c) * m * 255.0 / (double(a) * 65535.0))));
            };
            p = nPixel::Make(unsigned(std::trunc(m * 255.0 / 65535.0)), colour(nPixel::Red(p)),
                             colour(nPixel::Green(p)), colour(nPixel::Blue(p)));
        }
    }
}

void ApcBehind(Pixel colour, RGBABlock* b)
{
    AeroAlphaMixColor(colour, b->pixels, b->pixels, b->width, b->height, 0, 0);
}

void ApcWarn()
{
    HWarn(GetLocalString(1000));
}

} // namespace

void ApplyChange(ToolContext* ctx)
{
    Custombrush16Tool* t = ctx ? AsCustombrush(ctx->Tool) : nullptr;
    if (!t)
        return;
    cBusyPointer busy;
    t->Width = std::max(t->Width, 1);
    t->Height = std::max(t->Height, 1);
    if (!t->Brush)
        return;
    const int current = t->CurrentImage;
    const int n = cb_GetSizeAnim(t->Brush);
    struct Gauge {
        bool on;
        explicit Gauge(bool o) : on(o)
        {
            if (on)
                WorkOn(GetLocalString(23630));
        }
        ~Gauge()
        {
            if (on)
                WorkOff();
        }
    } gauge(n > 1);

    RGBABlock* work = cb_GetImage(t->Brush, -1);
    if (!work || !work->pixels)
        return;
    const int sw = work->width, sh = work->height;
    const int W = t->Width, H = t->Height, b = std::max(t->Border, 0);
    const int W2 = W + 2 * b, H2 = H + 2 * b;
    const double A = ctx->Aspect > 0 ? ctx->Aspect : 1.0;
    const bool scale = W != sw || H != sh;
    const bool mirror = !scale && (t->FlipX || t->FlipY);
    ApcImage scaled(scale ? AllocBlock(W, H) : nullptr);
    ApcImage mirrored(mirror ? AllocBlock(sw, sh) : nullptr);
    ApcBytes borderMask(b > 0 ? AllocByteBlock(W2, H2) : nullptr);
    ApcImage borderImage(b > 0 ? AllocBlock(W2, H2) : nullptr);
    ApcImage mapped(t->OpacityMap_On ? AllocBlock(W2, H2) : nullptr);
    ApcMask mappingMask(t->OpacityMap_On ? AllocMaskBlock(W2, H2) : nullptr);
    if ((scale && !scaled) || (mirror && !mirrored) || (b > 0 && (!borderMask || !borderImage)) ||
        (t->OpacityMap_On && (!mapped || !mappingMask || !mappingMask->samples))) {
        ApcWarn();
        return;
    }

    // The result's size: the bordered rectangle turned, in whole pixels, with the parity of the brush.
    const double theta = t->Rotation * M_PI / 180.0;
    const double c = std::cos(theta), s = std::sin(theta);
    double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
    for (int i = 0; i < 4; ++i) {
        const double x = (i == 0 || i == 3 ? -W2 : W2) / 2.0, y = (i < 2 ? -H2 : H2) * A / 2.0;
        const double tx = x * c + y * s, ty = (-x * s + y * c) / A;
        x0 = std::min(x0, tx);
        x1 = std::max(x1, tx);
        y0 = std::min(y0, ty);
        y1 = std::max(y1, ty);
    }
    int rw = int(ApcSpan(x0, x1) + 0.95), rh = int(ApcSpan(y0, y1) + 0.95);
    const int k = int(std::fabs(std::fmod(t->Rotation, 360.0)) / 45.0);
    const bool quarter = k == 1 || k == 2 || k == 5 || k == 6;
    if ((rw & 1) != ((quarter ? H : W) & 1))
        ++rw;
    if ((rh & 1) != ((quarter ? W : H) & 1))
        ++rh;

    if (t->ChangedBrush)
        cb_FreeAnim(t->ChangedBrush);
    t->ChangedBrush = cb_NewAnim(rw, rh, A, n > 1);
    cb_ImageAnim* made = t->ChangedBrush;
    if (!made) {
        ApcWarn();
        return;
    }
    const Pixel penB = ctx->ColorB ? *ctx->ColorB : Pixel(0xff);
    int left = rw, top = rh, right = 0, bottom = 0, images = 0;
    for (int i = 0; i < n; ++i) {
        RGBABlock* src = cb_GetImage(t->Brush, i);
        RGBABlock* target = cb_GetImage(made, -1);
        if (!src || !src->pixels || !target || !target->pixels)
            continue;
        RGBABlock* cur = src;
        if (scaled || mirrored) {
            RGBABlock* into = scaled ? scaled.get() : mirrored.get();
            if (scaled && t->AntiAlias)
                Zoombrush(src, into);
            else if (scaled)
                StretchBlock(src, 0, 0, src->width, src->height, into, 0, 0, W, H);
            else
                HCopyBlock(src, 0, 0, into, 0, 0, sw, sh);
            if (t->FlipX)
                HFlipBlockX(into);
            if (t->FlipY)
                HFlipBlockY(into);
            cur = into;
        }
        if (b > 0) {
            rgbablock_clear(borderImage.get(), 0);
            HCopyBlock(cur, 0, 0, borderImage.get(), b, b, cur->width, cur->height);
            const std::size_t count = std::size_t(W2) * std::size_t(H2);
            for (std::size_t j = 0; j < count; ++j)
                borderMask->samples[j] = std::uint8_t(nPixel::Alpha(borderImage->pixels[j]));
            DilateByte2BlockBehind(borderMask.get(), borderImage.get(), t->BorderColor, A, b, b);
            cur = borderImage.get();
        }
        if (mapped) {
            HCopyBlock(cur, 0, 0, mapped.get(), 0, 0, cur->width, cur->height);
            const std::size_t count = std::size_t(W2) * std::size_t(H2);
            for (std::size_t j = 0; j < count; ++j)
                mappingMask->samples[j] = std::uint16_t(nPixel::Alpha(mapped->pixels[j]) * 257);
            FillRangeOpacityMask(ctx, mappingMask.get(), 0, 0, W2, H2, 0.0, 0.0, W2, H2, nullptr, 0, W2 / 2,
                                 H2 / 2, 0.0, 0.0);
            ApcApplyMappingMask(mapped.get(), mappingMask.get());
            cur = mapped.get();
        }
        if (std::fabs(t->Rotation) > 0.01) {
            if (t->AntiAlias)
                BlockRotate(cur, target, t->Rotation, A, A);
            else
                BlockRotateNoAntiAliasing(cur, target, t->Rotation, A, A);
        } else {
            if (cur->width < target->width || cur->height < target->height)
                rgbablock_clear(target, 0);
            HCopyBlock(cur, 0, 0, target, 0, 0, std::min(cur->width, target->width),
                       std::min(cur->height, target->height));
        }
        if (t->Optimize) {
            int l, tp, r, bo;
            ApcUsedBox(target, &l, &tp, &r, &bo);
            left = std::min(left, l);
            top = std::min(top, tp);
            right = std::max(right, r);
            bottom = std::max(bottom, bo);
        } else if (t->Opaque) {
            ApcBehind(penB, target);
        }
        cb_PutImage(made);
        ++images;
        if (n > 1 && TraceWork(i, n + n * t->Optimize))
            break;
    }

    // Crop to the used pixels (the opaque backing comes with the copy).
    const int cw = right - left + 1, ch = bottom - top + 1;
    if (t->Optimize && images > 0 && cw > 0 && ch > 0 && (cw != rw || ch != rh || t->Opaque)) {
        cb_ImageAnim* cropped = cb_NewAnim(cw, ch, A, n > 1);
        if (!cropped) {
            ApcWarn();
        } else {
            const int count = cb_GetSizeAnim(made);
            for (int i = 0; i < count; ++i) {
                RGBABlock* from = cb_GetImage(made, i);
                RGBABlock* into = cb_GetImage(cropped, -1);
                if (!from || !into || !into->pixels)
                    continue;
                HCopyBlock(from, left, top, into, 0, 0, cw, ch);
                if (t->Opaque)
                    ApcBehind(penB, into);
                cb_PutImage(cropped);
                if (n > 1 && TraceWork(n + i, 2 * n))
                    break;
            }
            cb_FreeAnim(made);
            t->ChangedBrush = made = cropped;
        }
    }

    CustombrushUpdateStep(t);
    if (t->Handle != kCBHandleCustom)
        HandlePosition(t->Handle, made->Width, made->Height, &t->CenterX, &t->CenterY);
    cb_FlushImage(t->Brush);
    rgbablock_free(t->IconImage);
    t->IconImage = nullptr;
    rgbablock_free(t->StampImage);
    t->StampImage = nullptr;
    t->StampImageIndex = -1;
    t->CurrentImage = current;
    CustomBrushClampCurrentImage(t);
}

void ApplyChangeCBrush(ToolContext* ctx, int width, int height, double rotation, int border, Pixel borderColor,
                       int opaque, int flipX, int flipY, int optimize, int opacityMapOn, int antiAlias)
{
    Custombrush16Tool* t = ctx ? AsCustombrush(ctx->Tool) : nullptr;
    if (!t)
        return;
    t->Width = width;
    t->Height = height;
    t->Rotation = rotation;
    t->Border = border;
    t->BorderColor = borderColor;
    t->Opaque = opaque;
    t->FlipX = flipX;
    t->FlipY = flipY;
    t->Optimize = optimize;
    t->OpacityMap_On = opacityMapOn;
    t->AntiAlias = antiAlias;
    ApplyChange(ctx);
}
