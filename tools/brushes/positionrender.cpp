#include "tools/brushes/positionrender.h"

#include <algorithm>
#include <cmath>

#include "blend/selectionmask.h"
#include "blend/toolcontext.h"
#include "core/runmultiproc.h"
#include "project/multiproject.h"
#include "raster/byteblock.h"
#include "raster/field.h"
#include "raster/mipmap.h"
#include "raster/rgbablock.h"
#include "raster/sampling.h"
#include "tools/brushes/mipmaplease.h"
#include "tools/selection.h"

namespace nPositionRender {

Pixel ReadPlain(RGBABlock const* b, double x, double y, double dx, double dy)
{
    return ReadPixels(b, x, y, dx, dy);
}

Pixel ReadMip(RGBABlock const* b, double x, double y, double dx, double dy)
{
    return ReadMipPixel(b, x, y, dx, dy);
}

unsigned ReadBytePlain(ByteBlock const* b, double x, double y, double dx, double dy)
{
    return ReadBytePixels(b, x, y, dx, dy);
}

unsigned ReadByteMip(ByteBlock const* b, double x, double y, double dx, double dy)
{
    return ReadMipBytePixel(b, x, y, dx, dy);
}

// The sampling loop, with the reader known at compile time in the row worker.
template <class Block, class Out, class Read>
inline void Scan(Block const* src, Out* out, double x0, double y0, double x1, double y1, int n, Read read)
{
    if (n <= 1)
        return;
    double const sx = (x1 - x0) / (n - 1), sy = (y1 - y0) / (n - 1);
    double const f = std::sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0)) / n;
    double x = x0, y = y0;
    for (int i = 0; i < n; ++i, x += sx, y += sy)
        out[i] = Out(read(src, x, y, f, f));
}

bool PositionFits(RGBABlock const* b, int w, int h)
{
    return b && b->pixels && b->width == w && b->height == h;
}

bool PositionFits(ByteBlock const* b, int w, int h)
{
    return b && b->samples && b->width == w && b->height == h;
}

void RunRows(PositionJob& job)
{
    RunMultiProc(Render_PositionThread, 0, job.height - 1, &job);
}

// The image passes: the undo image straight onto the page, or field by field
// through a frame (also when the undo image is the page itself). False when
// the frame could not be made.
bool ImagePasses(ToolContext* tc, PositionJob& job, int filtered)
{
    int const fieldOrder = tc->Project ? tc->Project->mFieldOrder : 0;
    int const position = tc->LineProtect ? tc->LineProtectOther : 0;
    int fields[2] = {0, 0};
    int passes = 1;
    if (fieldOrder != 0) {
        if (position == 0)
            fields[0] = nField::kEvenField, fields[1] = nField::kOddField, passes = 2;
        else
            fields[0] = position;
    }
    RGBABlock* frame = nullptr;
    if (fieldOrder != 0 || tc->UndoImage == tc->Image) {
        frame = AllocBlockFast(job.width, job.height);
        if (!frame)
            return false;
    }
    job.destination = tc->Image;
    for (int p = 0; p < passes; ++p) {
        auto const field = nField::eFieldPosition(fields[p]);
        RGBABlock const* source = tc->UndoImage;
        if (frame) {
            nField::Copy(tc->UndoImage, field, frame, nField::kFrame);
            source = frame;
        }
        job.source = source;
        job.field = field;
        cMipLease lease(filtered ? source : nullptr);
        job.filtered = lease.Held();
        RunRows(job);
    }
    job.source = nullptr;
    if (frame)
        frame->free(frame);
    return true;
}

} // namespace nPositionRender

using namespace nPositionRender;

void scanlineRGBABlock(RGBABlock const* src, Pixel* out, double x0, double y0, double x1, double y1, int n,
                       tRowRead read)
{
    Scan(src, out, x0, y0, x1, y1, n, read);
}

void scanlineByteBlock(ByteBlock const* src, unsigned char* out, double x0, double y0, double x1, double y1, int n,
                       tByteRowRead read)
{
    Scan(src, out, x0, y0, x1, y1, n, [read](ByteBlock const* b, double x, double y, double dx, double dy) {
        return read(b, x, y, dx, dy) & 0xffu;
    });
}

void CalcRotPos(double angle, double* x, double* y, double cx, double cy, double scale)
{
    double const c = std::cos(angle), s = std::sin(angle);
    double const dx = *x - cx, dy = *y - cy;
    *x = (c * dx + s * dy) * scale + cx;
    *y = (c * dy - s * dx) * scale + cy;
}

void PositionQuad(int width, int height, double aspect, double xOffset, double yOffset, double angle, double scale,
                  cPoint2D quad[4])
{
    double const k = aspect > 0 ? aspect : 1.0;
    double const hw = width / 2.0, hh = height / 2.0 * k;
    double const theta = angle * M_PI / 180.0, s = scale / 100.0;
    cPoint2D const centred[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    for (int i = 0; i < 4; ++i) {
        double x = centred[i].x, y = centred[i].y;
        CalcRotPos(theta, &x, &y, 0.0, 0.0, s);
        quad[i] = {x + hw + xOffset, (y + hh) / k + yOffset};
    }
}

int Render_PositionThread(void*, int first, int last, void* data)
{
    PositionJob const& job = *static_cast<PositionJob const*>(data);
    int const W = job.width, H = job.height;
    double const c = std::cos(job.angle), s = std::sin(job.angle), k = job.inverseScale;
    double const a = job.ratio > 0 ? job.ratio : 1.0;
    double const tx = k * (c * job.x + s * job.y), ty = k * (c * job.y - s * job.x);
    double const hw = W / 2.0, hh = H / 2.0;
    double const xl = -hw + 0.5, xr = hw - 0.5;
    ByteBlock const* maskSource = job.mask ? job.mask->source : nullptr;
    ByteBlock* maskTarget = job.mask ? job.mask->mask : nullptr;
    last = std::min(last, H - 1);
    for (int r = std::max(first, 0); r <= last; ++r) {
        if ((job.field == nField::kOddField && !(r & 1)) || (job.field == nField::kEvenField && (r & 1)))
            continue;
        double const yr = (r - hh + 0.5) * a;
        double const x0 = k * (c * xl + s * yr) + hw - tx, y0 = k * (c * yr - s * xl) / a + hh - ty;
        double const x1 = k * (c * xr + s * yr) + hw - tx, y1 = k * (c * yr - s * xr) / a + hh - ty;
        if (job.source) {
            Pixel* out = job.destination->pixels + std::size_t(r) * std::size_t(W);
            if (job.filtered)
                Scan(job.source, out, x0, y0, x1, y1, W, ReadMip);
            else
                Scan(job.source, out, x0, y0, x1, y1, W, ReadPlain);
        }
        if (maskSource && maskTarget) {
            unsigned char* out = maskTarget->samples + std::size_t(r) * std::size_t(W);
            if (job.filtered)
                Scan(maskSource, out, x0, y0, x1, y1, W, ReadByteMip);
            else
                Scan(maskSource, out, x0, y0, x1, y1, W, ReadBytePlain);
        }
    }
    return 1;
}

void RenderPosition(ToolContext* tc, double x, double y, double angle, double scale, int image, int mask,
                    int filtered)
{
    // A scale of 0 or not a number maps every pixel nowhere: the page stays.
    if (!tc || tc->Width < 1 || tc->Height < 1 || !std::isfinite(scale) || scale == 0 || !std::isfinite(angle) ||
        !std::isfinite(x) || !std::isfinite(y))
        return;
    int const W = tc->Width, H = tc->Height;
    PositionJob job;
    job.width = W;
    job.height = H;
    job.angle = -angle;
    job.inverseScale = 1.0 / scale;
    job.x = x;
    job.y = y;
    job.ratio = tc->Aspect > 0 ? tc->Aspect : 1.0;
    job.filtered = filtered != 0;

    SelectionMask* selection = nullptr;
    if (mask) {
        selection = GetSelectionMask();
        if (selection && !selection->empty && PositionFits(selection->mask, W, H)) {
            ByteBlock* committed = selection->sm_initsource ? selection->sm_initsource(selection) : nullptr;
            if (PositionFits(committed, W, H)) {
                cByteMipLease lease(filtered ? committed : nullptr);
                job.filtered = lease.Held();
                job.mask = selection;
                RunRows(job);
                job.mask = nullptr;
            } else {
                selection = nullptr;
            }
        } else {
            selection = nullptr;
        }
    }

    if (image && PositionFits(tc->UndoImage, W, H) && PositionFits(tc->Image, W, H)) {
        if (!ImagePasses(tc, job, filtered))
            return;
        if (tc->ChangeCB)
            tc->ChangeCB(tc, 0, 0, W, H);
    }

    if (selection) {
        if (selection->sm_wet)
            selection->sm_wet(selection, 0, 0, W, H);
        if (tc->Project)
            tc->Project->RefreshArea(0, 0, W, H, 0);
    }
}
