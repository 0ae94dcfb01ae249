/*
 * Finds one box around the visible pixels of all images, then copies that box out of each image
 * into a new brush record. The tool keeps its old record until the copy is complete, so a stop or
 * a lack of memory leaves Brush untouched, though ChangedBrush is already gone by then. Size,
 * handle, current image and panel are brought in line afterwards.
 */
#include "tools/custombrush/brushoptimise.h"

#include "core/localstring.h"
#include "core/warn.h"
#include "project/himage.h"
#include "raster/blockcopy.h"
#include "raster/rgbablock.h"
#include "requester/busypointer.h"
#include "requester/workgauge.h"
#include "tools/custombrush/brushcut.h"
#include "tools/custombrush/brushedit.h"
#include "tools/custombrush/brushhandle.h"
#include "tools/custombrush/brushimage.h"
#include "tools/custombrush/custombrushtool.h"

#include <algorithm>
#include <climits>

namespace {

// Closes the gauge when it was opened.
struct Gauge {
    bool on;
    explicit Gauge(bool open) : on(open)
    {
        if (on)
            WorkOn(GetLocalString(23630));
    }
    // As a destructor this closes the gauge on every early return of OptimizeSource.
    ~Gauge()
    {
        if (on)
            WorkOff();
    }
    bool Stopped(int position, int size) const { return on && TraceWork(position, size); }
};

} // namespace

void OptimizeSource(Custombrush16Tool* tool, bool always)
{
    cBusyPointer busy;
    if (!tool || !tool->Brush)
        return;
    const int current = tool->CurrentImage;
    cb_FreeAnim(tool->ChangedBrush);
    tool->ChangedBrush = nullptr;
    cb_ImageAnim* brush = tool->Brush;
    const int n = cb_GetSizeAnim(brush);
    Gauge gauge(n > 1);
    RGBABlock* work = cb_GetImage(brush, -1);
    if (!work)
        return;
    // The box starts inside out, so the first image with content sets all four edges and a box
    // still inverted after the loop means that none had any.
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (int i = 0; i < n; ++i) {
        if (RGBABlock const* image = cb_GetImage(brush, i)) {
            int x0, y0, x1, y1;
            ScanOptimizeCustomBrush(image, &x0, &y0, &x1, &y1);
            // An empty image holds nothing to keep: it does not widen the box.
            const bool empty = x1 == 0 && y1 == 0 && image->width > 0 && image->height > 0 && image->rows[0][0] == 0;
            // A box ending at 0, 0 can also be a single visible corner pixel, which is why the
            // test above looks at the pixel itself.
            if (!empty) {
                left = std::min(left, x0), top = std::min(top, y0);
                right = std::max(right, x1), bottom = std::max(bottom, y1);
            }
        }
        // Scanning fills the first half of the gauge and copying the second, hence 2 * n.
        if (gauge.Stopped(i, 2 * n))
            return;
    }
    if (left > right || top > bottom)
        left = top = right = bottom = 0; // nothing but empty images: 1 x 1
    // Both edges are inclusive: left 10 and right 19 make a width of 10.
    const int w = right - left + 1, h = bottom - top + 1;
    // The block is fetched again because the scan went through the same one-image cache and may
    // have replaced it.
    work = cb_GetImage(brush, -1);
    const bool same = work && w == work->width && h == work->height;
    if (always || !same) {
        cb_ImageAnim* cropped = cb_NewAnim(w, h, brush->Aspect, n > 1 ? 1 : 0);
        if (cropped && !cropped->Image)
            cropped->Image = AllocBlock(w, h);
        if (!cropped || !cropped->Image) {
            cb_FreeAnim(cropped);
            HWarn(GetLocalString(1000));
            return;
        }
        // One block serves every image: it is filled, then cb_PutImage appends it to the sequence.
        // For a still brush the block itself is the result, so nothing is appended.
        RGBABlock* dest = cropped->Image;
        for (int i = 0; i < n; ++i) {
            RGBABlock const* image = cb_GetImage(brush, i);
            if (image)
                HCopyBlock(image, left, top, dest, 0, 0, w, h);
            else
                dest->Clear();
            if ((n > 1 && !cb_PutImage(cropped)) || gauge.Stopped(n + i, 2 * n)) {
                cb_FreeAnim(cropped);
                return;
            }
        }
        // The old record is released only now, since the loop above was still reading from it.
        cb_FreeAnim(brush);
        tool->Brush = cropped;
        brush = cropped;
    }
    tool->Width = brush->Width;
    tool->Height = brush->Height;
    rgbablock_free(tool->IconImage);
    tool->IconImage = nullptr;
    // A custom handle moves with the crop to stay on the same picture point: CenterX 50 with left
    // 10 becomes 40. Other handles are worked out again from the new size.
    if (tool->Handle == kCBHandleCustom) {
        tool->CenterX -= left;
        tool->CenterY -= top;
    } else {
        CalcHandle(tool);
    }
    tool->CurrentImage = std::clamp(current, 0, std::max(n - 1, 0));
    CustombrushUpdateStep(tool);
    CustombrushRedrawInterface(tool);
    RestartCustomBrushEdit();
}

void CB_OptimizeSourceBrush()
{
    Custombrush16Tool* tool = ContextCustombrush(&HImage.ToolCtx);
    if (!tool || (!tool->Brush && !tool->ChangedBrush))
        return;
    OptimizeSource(tool, true);
    // The stamp image was made before the source changed, so it is dropped and its index set to
    // -1.
    rgbablock_free(tool->StampImage);
    tool->StampImage = nullptr;
    tool->StampImageIndex = -1;
}
