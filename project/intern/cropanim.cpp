/*
 * Walks a source sequence image by image, unpacks each into a work block, lets a build step fill
 * the output block from it and appends the result to the destination. Cropping and resizing share
 * this loop and differ only in the build step. An image equal to its predecessor skips unpacking
 * and building and repeats the last result instead. Both blocks belong to the caller and are
 * reused for each image.
 */
#include "project/intern/cropanim.h"

#include "blend/selectionmask.h"
#include "core/runparallel.h"
#include "project/packanim.h"
#include "project/workgauge.h"
#include "raster/blockcopy.h"
#include "raster/byteblock.h"
#include "raster/rgbablock.h"
#include "raster/zoombrush.h"

#include <algorithm>

namespace {

struct MaskJob {
    RGBABlock* out;
    ByteBlock const* mask;
    // Place in the mask of the output's top left pixel; it may be negative or beyond the mask.
    int x, y;
};

// All four bytes are scaled alike, the top one included. With m = 128, 0x80402010 becomes
// 0x40201008.
Pixel Scale(Pixel p, unsigned m)
{
    const double f = m * (1.0 / 255.0);
    Pixel r = 0;
    for (int shift = 0; shift < 32; shift += 8)
        r |= Pixel(unsigned(((p >> shift) & 0xffu) * f)) << shift;
    return r;
}

// Handles rows first to last, both included, and writes to no others, so separate row ranges do
// not disturb each other.
int MaskRows(void*, int first, int last, void* data)
{
    auto const& job = *static_cast<MaskJob const*>(data);
    const int w = job.out->width;
    for (int row = first; row <= last; ++row) {
        Pixel* px = job.out->pixels + std::size_t(row) * w;
        const int my = job.y + row;
        std::uint8_t const* bytes =
            (my >= 0 && my < job.mask->height) ? job.mask->samples + std::size_t(my) * job.mask->width : nullptr;
        for (int col = 0; col < w; ++col) {
            const int mx = job.x + col;
            // Outside the selection's block nothing is selected.
            const unsigned m = (bytes && mx >= 0 && mx < job.mask->width) ? bytes[mx] : 0;
            // A full mask byte or a zero pixel would change nothing, so the scaling is skipped.
            if (m == 255 || px[col] == 0)
                continue;
            px[col] = m == 0 ? 0 : Scale(px[col], m);
        }
    }
    return 1;
}

void CropInto(RGBABlock const* work, RGBABlock* out, int x, int y, SelectionMask* mask, nField::eFieldOrder order)
{
    if (order == nField::kNoFieldOrder) {
        HCopyClipBlock(work, x, y, out, 0, 0, out->width, out->height);
    } else {
        const auto first = order == nField::kLowerFirst ? nField::kOddField : nField::kEvenField;
        const auto second = first == nField::kOddField ? nField::kEvenField : nField::kOddField;
        nField::Copy(work, first, x, y, out, first, 0, 0, out->width, out->height);
        nField::Copy(work, second, x, y, out, second, 0, 0, out->width, out->height);
    }
    // Works in place on the cropped pixels, so it must follow the copy.
    if (mask && mask->mask)
        MaskCroppedBlock(out, mask->mask, x, y);
}

template <class Build>
int CopyLoop(cPackAnim* src, cPackAnim* dst, RGBABlock* work, RGBABlock* out, int done, int total, Build build)
{
    // One clearing is enough: the parts of the output that the build step does not cover are the
    // same for each image and stay clear.
    out->Clear();
    const int count = src->Count();
    for (int i = 0; i < count; ++i) {
        if (i > 0 && src->CmpImage(i - 1, i)) {
            // The same image again: shared, not stored twice.
            if (!dst->DuplicateImage(dst->Count() - 1))
                return 0;
        } else {
            src->GetImage(work, i);
            build(work, out);
            if (!dst->PutNewImage(out, dst->Count(), 0))
                return 0;
        }
        // Stopping, like a failed append, leaves the images added so far in the destination.
        if (nWorkGauge::Trace(done + i, total))
            return 0;
    }
    return 1;
}

} // namespace

void MaskCroppedBlock(RGBABlock* out, ByteBlock const* mask, int x, int y)
{
    // The last row passed below is height - 1, so an empty block has to be turned away here.
    if (!out || !mask || !mask->samples || out->height < 1)
        return;
    MaskJob job{out, mask, x, y};
    cRunParallel run(MaskRows, 0, out->height - 1, &job);
    run.Apply();
}

int PUCropAnim(cPackAnim* src, cPackAnim* dst, RGBABlock* work, RGBABlock* out, int done, int total, int x, int y,
               SelectionMask* mask, nField::eFieldOrder order)
{
    if (!src || !dst || !work || !out)
        return 0;
    return CopyLoop(src, dst, work, out, done, total,
                    [&](RGBABlock const* from, RGBABlock* to) { CropInto(from, to, x, y, mask, order); });
}

int PUResizeAnim(cPackAnim* src, cPackAnim* dst, int mode, RGBABlock* work, RGBABlock* out, int done, int total)
{
    if (!src || !dst || !work || !out)
        return 0;
    return CopyLoop(src, dst, work, out, done, total, [&](RGBABlock const* from, RGBABlock* to) {
        // Copying a 640x480 image into a 320x600 block takes 320x480 pixels, and the lower 120
        // rows stay clear.
        if (mode == 2)
            Zoombrush(from, to);
        else
            HCopyBlock(from, 0, 0, to, 0, 0, std::min(from->width, to->width), std::min(from->height, to->height));
    });
}
