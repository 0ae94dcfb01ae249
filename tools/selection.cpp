/*
 * Keeps one selection per project, a byte for each page pixel, and changes it by strokes, fills,
 * inversion, moves and undo. A stroke, fill or inversion packs the old samples for the undo list,
 * writes the mask, grows the wet rectangle and merges the area into HImage.stencil with the
 * stencil layers. The source block is a second copy that lags behind the mask: sm_dry brings it up
 * to date over the wet rectangle, and sm_move shifts from it. Undo swaps packed samples with the
 * mask, so the same function also redoes.
 */
#include "tools/selection.h"

#include "blend/selectionmask.h"
#include "formats/bytepack.h"
#include "project/displaypreview.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "project/puredraw.h"
#include "project/undolist.h"
#include "core/runparallel.h"
#include "raster/blockbuffer.h"
#include "raster/byteblock.h"
#include "raster/rgbablock.h"
#include "raster/maskblock.h"
#include "raster/motionengines.h"
#include "tools/maskrows.h"
#include "tools/stencil.h"
#include "tools/tooldry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace {

// One undo step: a rectangle of the mask and its packed samples. UndoSelectionU exchanges the
// samples with those in the mask, so after an undo the record holds what a redo must put back.
struct SelectionUndo {
    int x, y, w, h;
    int size;
    // Allocated with malloc and owned by the record; null when the packing failed, in which case
    // no samples are put back.
    unsigned char* data;
};

bool SameSize(const ByteBlock* a, const ByteBlock* b)
{
    return a && b && a->width == b->width && a->height == b->height;
}

// Clips (x, y, w, h) to the mask; false when nothing remains.
bool Clip(const SelectionMask* s, int& x, int& y, int& w, int& h)
{
    const ByteBlock* m = s->mask;
    if (!m)
        return false;
    // A negative start shortens the extent before it is set to 0: x = -5 with w = 20 becomes x =
    // 0, w = 15. The size test has to follow, since w or h may have dropped below 1.
    if (x < 0)
        w += x, x = 0;
    if (y < 0)
        h += y, y = 0;
    if (w < 1 || h < 1 || x >= m->width || y >= m->height)
        return false;
    w = std::min(w, m->width - x);
    h = std::min(h, m->height - y);
    return true;
}

// Grows the wet rectangle to the box around itself and the new area; a width or height below 1
// means nothing is wet yet. Wet (10, 10, 20, 20) joined with (25, 5, 10, 10) gives (10, 5, 25,
// 25).
void MergeWet(SelectionMask* s, int x, int y, int w, int h)
{
    if (s->wetW < 1 || s->wetH < 1) {
        s->wetX = x, s->wetY = y, s->wetW = w, s->wetH = h;
        return;
    }
    // The new origin waits in locals because the right and bottom edges below are still computed
    // from the old one.
    const int x1 = std::min(s->wetX, x), y1 = std::min(s->wetY, y);
    s->wetW = std::max(s->wetX + s->wetW, x + w) - x1;
    s->wetH = std::max(s->wetY + s->wetH, y + h) - y1;
    s->wetX = x1, s->wetY = y1;
}

void SwitchStencil(int on)
{
    ChangeStencilFlag(on);
}

// Rows of the stencil made from the selection, the stencil layers, or their product.
struct MergeRows {
    unsigned char* stencil;
    const unsigned char* selection; // null: the layers alone
    const unsigned char* layers;    // null: the selection alone
    int stride, x, w;
};

// Handles rows first to last inclusive. A row writes only its own bytes of the stencil, so ranges
// can run side by side without locking.
int MergeRowRange(void*, int first, int last, void* data)
{
    const auto* r = static_cast<const MergeRows*>(data);
    for (int j = first; j <= last; ++j) {
        const long at = long(j) * r->stride + r->x;
        unsigned char* out = r->stencil + at;
        if (!r->layers) {
            std::memcpy(out, r->selection + at, std::size_t(r->w));
        } else if (!r->selection) {
            std::memcpy(out, r->layers + at, std::size_t(r->w));
        } else {
            const unsigned char* sel = r->selection + at;
            const unsigned char* lay = r->layers + at;
            // The factor is 1/255, so 255 acts as one and the result stays within a byte; the cast
            // truncates, so 128 with 128 gives 64.
            for (int i = 0; i < r->w; ++i)
                out[i] = static_cast<unsigned char>(double(sel[i]) * lay[i] * 0.00392156862745098);
        }
    }
    return 0;
}

void MergeToStencil(const MergeRows& rows, int y, int h)
{
    cRunParallel run(MergeRowRange, y, y + h - 1, const_cast<MergeRows*>(&rows));
    run.Apply();
}

// Brings the stencil up to date over a rectangle that must already lie inside the mask, as nothing
// is clipped here. The empty flag and the layers decide the case, so callers have to set s->empty
// before they call.
void sm_mergetostencil(SelectionMask* s, int x, int y, int w, int h)
{
    if (!s->mask)
        return;
    if (!SameSize(HImage.stencil, s->mask)) {
        // The stencil is made at the page size; a mask of another size is not merged.
        if (!HImage.page || HImage.page->width != s->mask->width || HImage.page->height != s->mask->height)
            return;
        if (!StencilAllocAndClear())
            return;
    }
    ByteBlock* st = HImage.stencil;
    // Layers of another size count as absent, because all three blocks are indexed with the same
    // stride.
    const ByteBlock* layers = SameSize(HImage.stencilLayers, s->mask) ? HImage.stencilLayers : nullptr;
    const int stride = s->mask->width;
    if (layers) {
        // An empty selection restricts nothing. Multiplied in, its zeros would blank the stencil,
        // so the layers are copied alone.
        if (s->empty) {
            if (HImage.stencilOn)
                MergeToStencil({st->samples, nullptr, layers->samples, stride, x, w}, y, h);
            return;
        }
        // With the stencil off, only the flag is changed and the call returns without merging the
        // rectangle itself.
        if (!HImage.stencilOn) {
            SwitchStencil(1);
            return;
        }
        MergeToStencil({st->samples, s->mask->samples, layers->samples, stride, x, w}, y, h);
        return;
    }
    // With neither a selection nor layers there is nothing left to mask by, so the stencil is
    // turned off.
    if (s->empty) {
        if (HImage.stencilOn)
            SwitchStencil(0);
        return;
    }
    if (!HImage.stencilOn) {
        SwitchStencil(1);
        return;
    }
    MergeToStencil({st->samples, s->mask->samples, nullptr, stride, x, w}, y, h);
}

// A stroke to lay on the mask. Both blocks must have the same size, since BlendRow uses the mask's
// width as the stride for the stroke too; sm_blendmask checks this. Mode 0 adds the stroke and any
// other value subtracts it.
struct BlendRows {
    const MaskBlock* stroke;
    ByteBlock* mask;
    int x, w, y, mode;
};

// The stroke laid on mask row j.
void BlendRow(const BlendRows* r, int j)
{
    const int stride = r->mask->width;
    const std::uint16_t* m = r->stroke->samples + long(j) * stride + r->x;
    unsigned char* sel = r->mask->samples + long(j) * stride + r->x;
    if (r->mode == 0)
        nMaskRows::AddStrokeRow(sel, m, r->w);
    else
        nMaskRows::SubtractStrokeRow(sel, m, r->w);
}

int BlendRowRange(void*, int first, int last, void* data)
{
    for (int j = first; j <= last; ++j)
        BlendRow(static_cast<BlendRows*>(data), j);
    return 0;
}

unsigned char* PackSelectionRows(SelectionMask* s, int x, int y, int w, int h, int* size, const BlendRows* then);
void AddSelectionUndo(int x, int y, int w, int h, unsigned char* data, int size);

// For changes that touch the whole mask: makes all of it wet and merges all of it. s->mask must
// exist and s->empty must be settled beforehand.
void WholeWet(SelectionMask* s)
{
    MergeWet(s, 0, 0, s->mask->width, s->mask->height);
    sm_mergetostencil(s, 0, 0, s->mask->width, s->mask->height);
}

} // namespace

// Returns the current project's selection, made on first use and remade when the page size
// differs. The project keeps the pointer, so callers don't free it; they must expect null when
// there is no project or page, or no memory.
SelectionMask* GetSelectionMask()
{
    cMultiProject* p = cMultiProject::Current();
    if (!p || !HImage.page)
        return nullptr;
    const int w = HImage.page->width, h = HImage.page->height;
    if (SelectionMask* s = p->mSelection) {
        if (s->mask && s->mask->width == w && s->mask->height == h)
            return s;
        // Made for another page size (the project was cropped or resized): made anew.
        p->mSelection = nullptr;
        sm_free(s);
    }
    // The zeroed memory matters: it starts the selection with no source, no wet area, mode 0 and a
    // change count of 0.
    auto* s = static_cast<SelectionMask*>(std::calloc(1, sizeof(SelectionMask)));
    if (!s)
        return nullptr;
    s->mask = AllocByteBlock(w, h);
    if (!s->mask) {
        std::free(s);
        return nullptr;
    }
    s->empty = 1;
    s->sm_dry = sm_dry;
    s->sm_initsource = sm_initsource;
    s->sm_wet = sm_wet;
    s->sm_free = sm_free;
    s->sm_clear = sm_clear;
    s->sm_invert = sm_invert;
    s->sm_setmode = sm_setmode;
    s->sm_setsmooth = sm_setsmooth;
    s->sm_shape = sm_shape;
    s->sm_blendmask = sm_blendmask;
    s->sm_testempty = sm_testempty;
    s->sm_move = sm_move;
    s->sm_position = sm_position;
    s->sm_wrap = sm_wrap;
    s->sm_getzone = sm_getzone;
    p->mSelection = s;
    return s;
}

// Frees both blocks and the selection itself, but doesn't clear the project's pointer; whoever
// calls this must do that first.
void sm_free(SelectionMask* s)
{
    if (!s)
        return;
    FreeByteBlock(s->mask);
    FreeByteBlock(s->source);
    std::free(s);
}

void sm_setmode(SelectionMask* s, int mode)
{
    s->mode = mode;
}

void sm_setsmooth(SelectionMask* s, int smooth)
{
    s->smooth = smooth;
}

void sm_shape(SelectionMask*, FShape*) {}
void sm_position(SelectionMask*, int, int, int) {}
void sm_wrap(SelectionMask*, int, int, int) {}

// Copies the wet rectangle from the mask to the source and then marks nothing as wet. Without a
// source it returns early and the wet area stays, still growing with later changes.
void sm_dry(SelectionMask* s)
{
    if (!s->source || s->wetW < 1 || s->wetH < 1)
        return;
    int x = s->wetX, y = s->wetY, w = s->wetW, h = s->wetH;
    if (SameSize(s->source, s->mask) && Clip(s, x, y, w, h))
        for (int j = y; j < y + h; ++j)
            std::memcpy(s->source->samples + long(j) * s->mask->width + x,
                        s->mask->samples + long(j) * s->mask->width + x, std::size_t(w));
    s->wetW = s->wetH = 0;
}

// Prepares for an operation that starts from the selection as it is now: source is made if needed,
// brought level with the mask, and the whole mask is recorded for undo. The block returned still
// belongs to the selection.
ByteBlock* sm_initsource(SelectionMask* s)
{
    if (!s->mask)
        return nullptr;
    if (s->source && !SameSize(s->source, s->mask)) {
        FreeByteBlock(s->source);
        s->source = nullptr;
    }
    if (!s->source) {
        s->source = AllocByteBlock(s->mask->width, s->mask->height);
        if (!s->source)
            return nullptr;
        std::memcpy(s->source->samples, s->mask->samples, std::size_t(s->mask->width) * s->mask->height);
    }
    s->sm_dry(s);
    MakeUndoSelection(s, 0, 0, s->mask->width, s->mask->height);
    return s->source;
}

// For callers that have written to the mask themselves: clips the area, makes it wet and merges
// it. It records no undo and leaves the empty flag alone.
void sm_wet(SelectionMask* s, int x, int y, int w, int h)
{
    if (!Clip(s, x, y, w, h))
        return;
    MergeWet(s, x, y, w, h);
    sm_mergetostencil(s, x, y, w, h);
}

void sm_clear(SelectionMask* s, int fill)
{
    if (!s->mask)
        return;
    // The undo record packs the samples as they stand, so it has to be made before the memset
    // overwrites them.
    MakeUndoSelection(s, 0, 0, s->mask->width, s->mask->height);
    std::memset(s->mask->samples, fill ? 255 : 0, std::size_t(s->mask->width) * s->mask->height);
    s->empty = fill ? 0 : 1;
    ++s->changeCount;
    WholeWet(s);
}

void sm_invert(SelectionMask* s)
{
    if (!s->mask)
        return;
    MakeUndoSelection(s, 0, 0, s->mask->width, s->mask->height);
    const long n = long(s->mask->width) * s->mask->height;
    for (long i = 0; i < n; ++i)
        s->mask->samples[i] = static_cast<unsigned char>(255 - s->mask->samples[i]);
    ++s->changeCount;
    WholeWet(s);
}

// Adds the stroke to the selection or subtracts it, by s->mode. A stroke block of another size
// than the mask is refused before anything is recorded or changed.
void sm_blendmask(SelectionMask* s, const MaskBlock* stroke, int x, int y, int w, int h)
{
    if (!stroke || !stroke->samples || !s->mask || stroke->width != s->mask->width ||
        stroke->height != s->mask->height || !Clip(s, x, y, w, h))
        return;
    // Each row is packed for the undo record and then gets the stroke, in one pass.
    const BlendRows rows{stroke, s->mask, x, w, y, s->mode};
    int size = 0;
    unsigned char* undo = PackSelectionRows(s, x, y, w, h, &size, &rows);
    AddSelectionUndo(x, y, w, h, undo, size);
    ++s->changeCount;
    // Subtracting may leave nothing selected, so the mask is scanned again. Otherwise the flag is
    // cleared without a scan, even if the stroke held only zeros; sm_getzone therefore checks the
    // samples as well.
    if (s->mode == 1)
        s->sm_testempty(s);
    else
        s->empty = 0;
    MergeWet(s, x, y, w, h);
    sm_mergetostencil(s, x, y, w, h);
}

namespace {

// Whether n bytes hold anything but zeros: 256 bytes at a time, or-ed in a form
// the compiler vectorises.
bool AnyNonZero(const unsigned char* p, std::size_t n)
{
    std::size_t i = 0;
    for (; i + 256 <= n; i += 256) {
        std::uint64_t w[32];
        // Copying into 64-bit words avoids reading p through a wider type at an address that may
        // not be aligned. For n = 600 two blocks are tested this way and the last 88 bytes one by
        // one.
        std::memcpy(w, p + i, 256);
        std::uint64_t any = 0;
        for (int k = 0; k < 32; ++k)
            any |= w[k];
        if (any)
            return true;
    }
    for (; i < n; ++i)
        if (p[i])
            return true;
    return false;
}

} // namespace

int sm_testempty(SelectionMask* s)
{
    if (!s->mask)
        return s->empty = 1;
    s->empty = AnyNonZero(s->mask->samples, std::size_t(s->mask->width) * s->mask->height) ? 0 : 1;
    return s->empty;
}

// Finds the smallest rectangle holding all non-zero samples; returns 0 with a zero rectangle when
// there are none. In a mask 100 wide with samples set at (30, 2) and (10, 5), first is 230 and
// last 511, so rows 2 to 5 are searched and the result is x 10, y 2, w 21, h 4.
int sm_getzone(SelectionMask* s, int* x, int* y, int* w, int* h)
{
    *x = *y = *w = *h = 0;
    if (s->empty || !s->mask)
        return 0;
    const int mw = s->mask->width, mh = s->mask->height;
    const unsigned char* p = s->mask->samples;
    const std::size_t n = std::size_t(mw) * mh;
    std::size_t first = 0;
    // Whole 256-byte blocks first, then the block that holds the first sample.
    while (first + 256 <= n && !AnyNonZero(p + first, 256))
        first += 256;
    while (first < n && !p[first])
        ++first;
    if (first == n)
        return 0;
    // last is one past the final non-zero sample. The bound first + 256 keeps each tested block
    // from reaching back before first.
    std::size_t last = n;
    while (last >= first + 256 && !AnyNonZero(p + last - 256, 256))
        last -= 256;
    while (last > first + 1 && !p[last - 1])
        --last;
    const int top = int(first / std::size_t(mw));
    const int bottom = int((last - 1) / std::size_t(mw));
    int left = mw, right = -1;
    for (int j = top; j <= bottom; ++j) {
        const unsigned char* row = p + long(j) * mw;
        int a = 0;
        // The search stops at the best left edge so far, so a row can only widen the box and an
        // all-zero row leaves it as it is. The right edge works the same way.
        while (a < left && !row[a])
            ++a;
        left = std::min(left, a);
        int b = mw - 1;
        while (b > right && !row[b])
            --b;
        right = std::max(right, b);
    }
    *x = left, *y = top, *w = right - left + 1, *h = bottom - top + 1;
    return 1;
}

// Shifts the selection by dx, dy measured from the source, not from where the last call left the
// mask, so repeated calls during a drag don't add up or blur it step by step. Offsets that are
// infinite or not a number are refused.
void sm_move(SelectionMask* s, double dx, double dy, int flags)
{
    if (!s->mask || !std::isfinite(dx) || !std::isfinite(dy))
        return;
    const std::size_t n = std::size_t(s->mask->width) * s->mask->height;
    if (s->source && !SameSize(s->source, s->mask)) {
        FreeByteBlock(s->source);
        s->source = nullptr;
    }
    if (!s->source) {
        s->source = AllocByteBlock(s->mask->width, s->mask->height);
        if (!s->source)
            return;
        std::memcpy(s->source->samples, s->mask->samples, n);
    }
    // The mask is put back to the unmoved source before it is recorded, so undoing returns to the
    // selection as it was before the move, not to some position in between.
    if (flags & 65536) {
        std::memcpy(s->mask->samples, s->source->samples, n);
        MakeUndoSelection(s, 0, 0, s->mask->width, s->mask->height);
    }
    if (!s->empty && (dx != 0 || dy != 0)) {
        // Bit 0 shifts with empty space coming in (else the mask wraps round);
        // bit 2 keeps the fractional offset.
        const cRenderPanning moved(s->source, s->mask, dx, dy, (flags & 1) ? 0 : 1, (flags & 4) ? 1 : 0);
        ++s->changeCount;
        // All of the mask becomes wet, so the next sm_dry makes the moved selection the new
        // source.
        WholeWet(s);
    }
}

namespace {

// Rows packed side by side: row j into its own slot of the scratch, then the slots
// gathered in order.
struct PackRows {
    const unsigned char* mask;
    int stride, x, y, w;
    unsigned char* scratch;
    std::size_t slot;
    int* length;  // packed length of each row
    std::size_t* at; // where each row goes in the result
    unsigned char* result;
    const BlendRows* then; // laid on each row once it is packed, or null
};

int PackRowRange(void*, int first, int last, void* data)
{
    auto* r = static_cast<PackRows*>(data);
    for (int j = first; j <= last; ++j) {
        // Packing must come before the stroke is laid, or the undo record would hold the new
        // samples. j counts from 0 for the slots, while the mask and BlendRow need the absolute
        // row y + j.
        r->length[j] = BytePack(r->mask + long(r->y + j) * r->stride + r->x, r->scratch + std::size_t(j) * r->slot, r->w);
        if (r->then)
            BlendRow(r->then, r->y + j);
    }
    return 0;
}

int GatherRowRange(void*, int first, int last, void* data)
{
    auto* r = static_cast<PackRows*>(data);
    for (int j = first; j <= last; ++j)
        std::memcpy(r->result + r->at[j], r->scratch + std::size_t(j) * r->slot, std::size_t(r->length[j]));
    return 0;
}

// CompressSelection, laying `then` (when not null) on each row right after packing it, so
// that a stroke and its undo record take one pass over the mask; without memory for the
// packing the stroke is still laid.
unsigned char* PackSelectionRows(SelectionMask* s, int x, int y, int w, int h, int* size, const BlendRows* then)
{
    *size = 0;
    if (!s->mask || w < 1 || h < 1)
        return nullptr;
    auto blendAlone = [&] {
        if (then) {
            cRunParallel run(BlendRowRange, y, y + h - 1, const_cast<BlendRows*>(then));
            run.Apply();
        }
        return nullptr;
    };
    // A packed row is at most one control byte per 126 bytes longer than the row; the
    // work buffers are kept from one call to the next.
    // The packed rows of the mask's size, kept through the block budget.
    static cBlockBuffer scratch;
    static std::vector<int> length;
    static std::vector<std::size_t> at;
    // Room for a row in the worst case: w = 1000 needs 8 control bytes, a slot of 1008. Fixed
    // slots let rows be packed in parallel before their packed lengths are known.
    const std::size_t slot = std::size_t(w) + std::size_t(w + 125) / 126;
    if (scratch.Size() < slot * std::size_t(h)) {
        // The old block is let go first, so that the old and the new one aren't held together.
        scratch = cBlockBuffer();
        scratch = cBlockBuffer(slot * std::size_t(h));
        if (scratch.Empty())
            return blendAlone();
    }
    try {
        if (length.size() < std::size_t(h)) {
            length.resize(std::size_t(h));
            at.resize(std::size_t(h));
        }
    } catch (std::bad_alloc const&) {
        return blendAlone();
    }
    PackRows rows{s->mask->samples, s->mask->width, x, y, w, scratch.Data(), slot, length.data(), at.data(), nullptr,
                  then};
    {
        cRunParallel run(PackRowRange, 0, h - 1, &rows);
        run.Apply();
    }
    std::size_t n = 0;
    // Running sums of the lengths give each row its place: lengths 5, 3 and 7 start at 0, 5 and 8,
    // with n = 15. All rows must be packed by now.
    for (int j = 0; j < h; ++j) {
        at[std::size_t(j)] = n;
        n += std::size_t(length[std::size_t(j)]);
    }
    rows.result = static_cast<unsigned char*>(std::malloc(n ? n : 1));
    // The stroke was already laid during packing, so unlike the failures above this one must not
    // lay it again.
    if (!rows.result)
        return nullptr;
    cRunParallel run(GatherRowRange, 0, h - 1, &rows);
    run.Apply();
    *size = int(n);
    return rows.result;
}

// Records packed rows as one undo step "Selection"; frees them when it cannot.
void AddSelectionUndo(int x, int y, int w, int h, unsigned char* data, int size)
{
    if (!data)
        return;
    auto* record = static_cast<SelectionUndo*>(std::malloc(sizeof(SelectionUndo)));
    if (!record) {
        std::free(data);
        return;
    }
    *record = {x, y, w, h, size, data};
    // From here the undo list has the record, together with the functions that swap, measure and
    // free it.
    ULOpenStack();
    ULAddUndo("Selection", record, UndoSelectionU, RedoSelectionU, SizeSelectionU, FreeSelectionU);
    ULCloseStack("Selection");
}

} // namespace

// Packs the rectangle row by row without changing the mask. The rectangle must lie inside the
// mask. The result comes from malloc and is the caller's to free; on failure it is null and *size
// is 0.
unsigned char* CompressSelection(SelectionMask* s, int x, int y, int w, int h, int* size)
{
    return PackSelectionRows(s, x, y, w, h, size, nullptr);
}

// Call this before changing the mask. When there is no memory for the record, the change goes
// ahead without an undo step.
void MakeUndoSelection(SelectionMask* s, int x, int y, int w, int h)
{
    int size = 0;
    unsigned char* data = CompressSelection(s, x, y, w, h, &size);
    AddSelectionUndo(x, y, w, h, data, size);
}

int UndoSelectionU(void* data)
{
    auto* r = static_cast<SelectionUndo*>(data);
    SelectionMask* s = GetSelectionMask();
    if (!s || !s->mask)
        return 0;
    // A record for another mask size (the page changed since) restores nothing.
    if (r->x < 0 || r->y < 0 || r->w < 1 || r->h < 1 || r->x > s->mask->width - r->w ||
        r->y > s->mask->height - r->h)
        return 0;
    int size = 0;
    // The present samples are packed before the old ones are written over them; they become the
    // record's data for the opposite direction.
    unsigned char* current = CompressSelection(s, r->x, r->y, r->w, r->h, &size);
    if (r->data) {
        const auto* in = reinterpret_cast<const signed char*>(r->data);
        const auto* end = in + r->size;
        // Packed rows follow one another without an index, so each call has to hand back where the
        // next row starts; a null stops the loop.
        for (int j = r->y; j < r->y + r->h && in; ++j)
            in = zdecrunch(in, end, s->mask->samples + long(j) * s->mask->width + r->x, r->w);
        std::free(r->data);
    }
    r->data = current;
    r->size = size;
    // The empty flag is refreshed before the merge, which picks its case by it.
    s->sm_testempty(s);
    int x = r->x, y = r->y, w = r->w, h = r->h;
    if (Clip(s, x, y, w, h)) {
        MergeWet(s, x, y, w, h);
        sm_mergetostencil(s, x, y, w, h);
    }
    // Brings an existing source level with the restored mask, so that a later sm_move starts from
    // the restored selection.
    s->sm_dry(s);
    MultiProject_SelectionChange();
    return 1;
}

int RedoSelectionU(void* record)
{
    return UndoSelectionU(record);
}

// The memory the step takes up: the packed bytes plus the record itself.
int SizeSelectionU(void* record)
{
    return static_cast<SelectionUndo*>(record)->size + int(sizeof(SelectionUndo));
}

void FreeSelectionU(void* record)
{
    auto* r = static_cast<SelectionUndo*>(record);
    std::free(r->data);
    std::free(r);
}
