/*
 * Shows the custom brush on the page for a moment and then puts the page back. The pointer preview
 * saves the page area in the tool's PreviewImage, lays one stamp, reports the change and copies
 * the saved area back. The change preview stores the panel's settings, passes the first brush
 * image through opacity mapping and border, warps it into the page, reports it and restores the
 * area from UndoImage. PreviewTime links the two: the change preview sets it last, and the pointer
 * preview returns early until the delay has passed.
 */
#include "tools/custombrush/brushpreview.h"

#include "blend/imageblend.h"
#include "blend/toolcontext.h"
#include "platform/services.h"
#include "display/navigator.h"
#include "raster/blockcopy.h"
#include "raster/byteblock.h"
#include "raster/pointdevice.h"
#include "raster/maskblock.h"
#include "raster/rectfill.h"
#include "raster/rgbablock.h"
#include "requester/busypointer.h"
#include "tools/brushes/opacitymapping.h"
#include "tools/custombrush/brushmapping.h"
#include "tools/perspectivewrap.h"
#include "tools/custombrush/brushimage.h"
#include "tools/custombrush/custombrushtool.h"
#include "tools/custombrush/rowjob.h"
#include "tools/custombrush/wrappedbrush.h"
#include "tools/penconnection.h"
#include "tools/toolhooks.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// One deleter for both block kinds, so that the early returns of FaitPreviewCBrush release
// whatever working blocks exist by then.
struct PrvBlockFree {
    void operator()(RGBABlock* b) const { rgbablock_free(b); }
    void operator()(MaskBlock* b) const { maskblock_free(b); }
};

// Seconds after a change preview during which the pointer preview stays away.
constexpr double kPrvChangePreviewTime = 1.5;

// The image an animated brush shows for the sample, as the stroke would choose it; -1 the current one.
int PrvChosenImage(Custombrush16Tool* t, cPointDevice const* device, int n)
{
    // Modes 5 to 10 choose by themselves: 5 at random, 6 to 10 from a device channel. With fewer
    // than two images there is nothing to choose.
    if (!device || n < 2 || t->Anim < 5 || t->Anim > 10)
        return -1;
    if (t->Anim == 5)
        return std::rand() % n;
    // The order is the meaning of Anim: 6 reads Pressure, 7 Speed, and so on to 10, which reads
    // Rotation.
    static constexpr int kChannels[] = {cPointDevice::Pressure, cPointDevice::Speed, cPointDevice::Direction,
                                        cPointDevice::TiltDirection, cPointDevice::Rotation};
    const auto& channel = device->Channels[kChannels[t->Anim - 6]];
    if (!channel.Present)
        return -1;
    // Negative values and NaN fail the comparison and become 0. With 5 images, 0.6 gives trunc(4 ×
    // 0.6) = 2; the last image needs the full value 1.
    const double v = channel.Value >= 0.0 ? std::min(channel.Value, 1.0) : 0.0;
    return std::clamp(int(std::trunc((n - 1) * v)), 0, n - 1);
}

// a × b / 255, rounded as the border reader rounds it.
unsigned PrvScale(unsigned a, unsigned b)
{
    // Divides by 255 without a division: 200 × 100 gives t = 20128, then (20128 + 78) >> 8 = 78,
    // where the exact quotient is 78.4.
    const unsigned t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

} // namespace

// The largest alpha in a square of 2b + 1 pixels is found in two passes, along rows and then down
// columns, so a pixel costs two short scans instead of a whole square.
RGBABlock* MakeBorderPreviewImage(RGBABlock const* brush, int border, Pixel colour)
{
    const int w = brush->width, h = brush->height, b = std::max(border, 0);
    if (w < 1 || h < 1 || !brush->pixels || std::int64_t(w) + 2 * b > INT_MAX / 2 ||
        std::int64_t(h) + 2 * b > INT_MAX / 2)
        return nullptr;
    const int bw = w + 2 * b, bh = h + 2 * b;
    std::unique_ptr<RGBABlock, PrvBlockFree> out(AllocBlockFast(bw, bh));
    // Largest alpha over the square: first along the rows of the brush, then down the columns.
    std::unique_ptr<ByteBlock, void (*)(ByteBlock*)> across(AllocByteBlock(bw, h), FreeByteBlock);
    if (!out || !across)
        return nullptr;
    std::uint8_t* rowMax = across->samples;
    // A row writes just its own bw bytes of rowMax, so separate row ranges do not touch each
    // other's results. The second pass needs the finished table.
    RunRows(0, h - 1, [=](int first, int last) {
        for (int y = first; y <= last; ++y) {
            Pixel const* p = brush->rows[y];
            std::uint8_t* m = rowMax + std::size_t(y) * std::size_t(bw);
            for (int x = 0; x < bw; ++x) {
                // Output column x lies over brush column x - b, so its square covers brush columns
                // x - 2b to x. With w = 10 and b = 2, x = 5 reads columns 1 to 5 and x = 13 reads
                // column 9 alone.
                const int i0 = std::max(x - 2 * b, 0), i1 = std::min(x, w - 1);
                unsigned a = 0;
                for (int i = i0; i <= i1 && a < 255; ++i)
                    a = std::max(a, nPixel::Alpha(p[i]));
                m[x] = std::uint8_t(a);
            }
        }
    });
    RGBABlock* o = out.get();
    RunRows(0, bh - 1, [=](int first, int last) {
        for (int y = first; y <= last; ++y) {
            const int j0 = std::max(y - 2 * b, 0), j1 = std::min(y, h - 1), by = y - b;
            Pixel* d = o->rows[y];
            for (int x = 0; x < bw; ++x) {
                const int bx = x - b;
                const Pixel p = bx >= 0 && bx < w && by >= 0 && by < h ? brush->rows[by][bx] : 0;
                const unsigned alpha = nPixel::Alpha(p);
                // An opaque pixel hides the colour behind it, so the column scan is skipped.
                if (alpha == 255) {
                    d[x] = p;
                    continue;
                }
                unsigned m = 0;
                for (int j = j0; j <= j1 && m < 255; ++j)
                    m = std::max(m, unsigned(rowMax[std::size_t(j) * std::size_t(bw) + std::size_t(x)]));
                // The colour fills what the brush leaves uncovered: with m = 255 and alpha = 100,
                // q is 155, and an opaque colour brings the result's alpha to 100 + 155 = 255.
                const unsigned q = PrvScale(m, 255 - alpha);
                Pixel result = 0;
                for (int shift = 0; shift < 32; shift += 8) {
                    const unsigned v = ((p >> shift) & 0xffu) + PrvScale((colour >> shift) & 0xffu, q);
                    result |= Pixel(std::min(v, 255u)) << shift;
                }
                d[x] = result;
            }
        }
    });
    return out.release();
}

// Without a device the stamp goes to the view centre at plain size and angle, though still with
// the tool's opacity.
void CustombrushPreview(ToolContext* ctx, cPointDevice* device, int flag)
{
    Custombrush16Tool* t = ContextCustombrush(ctx);
    if (!t || ctx->GhostBrush())
        return;
    t->ButtonDown = 0;
    // Zero means no change preview is being shown. With PreviewTime 10.0, a call at 11.2 returns,
    // and one at 11.5 clears the time and goes on.
    if (t->PreviewTime != 0) {
        if (fCurrentTime() - t->PreviewTime < kPrvChangePreviewTime)
            return;
        t->PreviewTime = 0;
    }
    if (device && !nToolHooks::PointerOverDisplay()) {
        if (ctx->ClearPreviewCB)
            ctx->ClearPreviewCB(ctx);
        t->ChangeImage(-1);
        return;
    }
    cb_ImageAnim* brush = t->ChangedBrush ? t->ChangedBrush : t->Brush;
    if (!brush || !ctx->Image)
        return;
    RGBABlock* image = t->ChangeImage(PrvChosenImage(t, device, cb_GetSizeAnim(brush)));
    if (!image)
        return;
    double x, y, scale = 1, opacity, angle = 0;
    if (device) {
        x = device->X - 0.5;
        y = device->Y - 0.5;
        if (flag == 1234) {
            opacity = 1;
        } else {
            // Connection values multiply the percentages: Size 50 with a value of 0.5 gives scale
            // 0.25. For the angle the value counts turns, so 0.25 with Angle 10 is 100 degrees,
            // passed on in radians.
            scale = 0.01 * t->Size * GetTConnectionValue(device, t->C_SIZE);
            opacity = 0.01 * t->Opacity * GetTConnectionValue(device, t->C_OPACITY);
            angle = (GetTConnectionValue(device, t->C_ANGLE) * 360 + t->Angle) * M_PI / 180;
        }
    } else {
        int cx = 0, cy = 0;
        GetNavCenter(&cx, &cy);
        x = cx;
        y = cy;
        opacity = 0.01 * t->Opacity;
    }
    const int pw = ctx->Width, ph = ctx->Height;
    // The save buffer has the page's size and stays with the tool between calls; it is replaced
    // when the page size differs. CustombrushDry with code 9 and CustombrushDelete free it.
    if (!t->PreviewImage || t->PreviewImage->width != pw || t->PreviewImage->height != ph) {
        rgbablock_free(t->PreviewImage);
        t->PreviewImage = AllocBlock(pw, ph);
        if (!t->PreviewImage)
            return;
    }
    int ax, ay, aw, ah;
    cWrappingCustomBrushImage::BoundArea(image->width, image->height, ctx->Aspect, t->CenterX, t->CenterY, x, y,
                                         scale, angle, ax, ay, aw, ah);
    // Leaves before LockCB, so no unlock is owed, and the copies below get a rectangle that meets
    // the page.
    if (ax >= pw || ay >= ph || ax + aw <= 0 || ay + ah <= 0)
        return;
    if (ctx->LockCB)
        ctx->LockCB(ctx);
    // The page under the drawing, one pixel more on each side, clipped to the page.
    const int sx = std::max(ax - 1, 0), sy = std::max(ay - 1, 0);
    const int ex = std::min(ax + aw + 1, pw), ey = std::min(ay + ah + 1, ph);
    // The save must come before the stamp, whose constructor draws into the page.
    HCopyBlock(ctx->Image, sx, sy, t->PreviewImage, sx, sy, ex - sx, ey - sy);
    {
        cWrappingCustomBrushImage stamp(image, t->CenterX, t->CenterY, ctx, x, y, scale, opacity,
                                        GetFoncBlendII(t->Stamp == 1 ? 34 : 0), t->SubPixel, angle);
        if (ctx->PreviewChangeCB)
            ctx->PreviewChangeCB(ctx, stamp.ChangeX, stamp.ChangeY, stamp.ChangeW, stamp.ChangeH);
    }
    // PreviewChangeCB has run by now with the stamp still in the page; the restore follows before
    // the page is unlocked.
    HCopyBlock(t->PreviewImage, sx, sy, ctx->Image, sx, sy, ex - sx, ey - sy);
    if (ctx->UnlockCB)
        ctx->UnlockCB(ctx);
}

void FaitPreviewCBrush(ToolContext* ctx, int width, int height, double rotation, int border, Pixel borderColor,
                       int opaque, int flipX, int flipY, int optimize, int opacityMapOn, int antiAlias)
{
    Custombrush16Tool* t = ContextCustombrush(ctx);
    if (!t)
        return;
    // The settings are stored before the checks for an image, so they stay in the tool even when
    // nothing can be drawn.
    t->Width = width;
    t->Height = height;
    t->Rotation = rotation;
    t->Opaque = opaque;
    t->Border = border;
    t->BorderColor = borderColor;
    t->FlipX = flipX;
    t->FlipY = flipY;
    t->Optimize = optimize;
    t->OpacityMap_On = opacityMapOn;
    t->AntiAlias = antiAlias;

    cBusyPointer busy;
    BorderPreviewColor = nPixel::Make(255, 255, 0, 0);
    if (t->Header.Dry)
        t->Header.Dry(ctx, 0);
    RGBABlock* image = t->Brush ? cb_GetImage(t->Brush, 0) : nullptr;
    if (!image || !image->pixels || !ctx->Image || !ctx->UndoImage)
        return;
    BorderPreviewSize = std::max(t->Border, 0);
    BorderPreviewColor = t->BorderColor;

    // The bordered target rectangle about the view centre, mirrored and turned.
    const double A = ctx->Aspect > 0 ? ctx->Aspect : 1.0;
    const double b = BorderPreviewSize;
    // A flip is a negative half side, which swaps the corners: Width 100 with border 5 gives 55,
    // or -55 when flipped, and the image's left edge lands on the right.
    const double hx = (t->FlipX ? -1 : 1) * (t->Width / 2.0 + b), hy = (t->FlipY ? -1 : 1) * (t->Height / 2.0 + b);
    const double theta = t->Rotation * M_PI / 180.0, c = std::cos(theta), s = std::sin(theta);
    int cx = 0, cy = 0;
    GetNavCenter(&cx, &cy);
    static constexpr double kSign[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    double qx[4], qy[4];
    for (int i = 0; i < 4; ++i) {
        // Heights are multiplied by the aspect before the turn and divided after it, so the turn
        // happens in square units. With aspect 2, the corner (10, 10) turned by 90 degrees lands
        // at (20, -5) from the centre.
        const double x = kSign[i][0] * hx, y = kSign[i][1] * hy * A;
        qx[i] = x * c + y * s + cx;
        qy[i] = (-x * s + y * c) / A + cy;
    }
    const double minX = *std::min_element(qx, qx + 4), maxX = *std::max_element(qx, qx + 4);
    const double minY = *std::min_element(qy, qy + 4), maxY = *std::max_element(qy, qy + 4);
    // An infinite or NaN rotation ends here, before the conversions to int below, which need
    // finite values in range.
    if (!std::isfinite(minX + maxX + minY + maxY) || maxX - minX > 1e9 || maxY - minY > 1e9)
        return;
    // int() cuts toward zero, so the margins make up for it: minX -3.5 and maxX 8.2 give left = -5
    // and aw = 16, covering columns -5 to 10.
    const int left = int(minX) - 2, top = int(minY) - 2;
    const int aw = int(maxX) - int(minX) + 5, ah = int(maxY) - int(minY) + 5;

    std::unique_ptr<RGBABlock, PrvBlockFree> mapped, bordered;
    std::unique_ptr<MaskBlock, PrvBlockFree> mask;
    if (t->OpacityMap_On) {
        mapped.reset(AllocBlock(image->width, image->height));
        mask.reset(AllocMaskBlock(image->width, image->height));
        if (!mapped || !mask || !mask->samples)
            return;
        // Mapping changes the pixels it is given, so it works on a copy and the brush's own image
        // stays as it was.
        HCopyBlock(image, 0, 0, mapped.get(), 0, 0, image->width, image->height);
        // The opacity list is global; the tool's curves are installed just for the mapping and the
        // former list is put back.
        OpacityLIST* previous = sgCurrentOpacity;
        if (t->OpacityCurves)
            InstallOpacityLIST(t->OpacityCurves);
        MapBrushOpacity(ctx, mapped.get(), mask.get(), image->width - 1, image->height - 1);
        InstallOpacityLIST(previous);
        image = mapped.get();
    }
    // The border is laid around the image once, then read nearest.
    if (BorderPreviewSize) {
        // Made after the opacity mapping, because the border's strength follows the alpha of the
        // image it surrounds.
        bordered.reset(MakeBorderPreviewImage(image, BorderPreviewSize, BorderPreviewColor));
        if (!bordered)
            return;
        image = bordered.get();
    }

    if (ctx->LockCB)
        ctx->LockCB(ctx);
    if (t->Opaque)
        HRectBlock(ctx->Image, left, top, left + aw - 1, top + ah - 1, ctx->ColorB ? *ctx->ColorB : Pixel(0xff));
    PersWrap(image, ctx->Image, qx[0], qy[0], qx[1], qy[1], qx[2], qy[2], qx[3], qy[3], nullptr, nullptr, 0);
    if (ctx->PreviewChangeCB)
        ctx->PreviewChangeCB(ctx, left, top, aw, ah);
    // The area comes back from UndoImage, so no copy of the page is made beforehand.
    HCopyClipBlock(ctx->UndoImage, left, top, ctx->Image, left, top, aw, ah);
    if (ctx->UnlockCB)
        ctx->UnlockCB(ctx);
    // Taken at the end, so the pointer preview's delay counts from the finished picture.
    t->PreviewTime = fCurrentTime();
}
