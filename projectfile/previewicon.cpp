/*
 * Blends a small icon in place with full-size blocks sampled at matching points, so that it looks
 * as it would on the display. MergePreviewIconEx collects the display's current state and hands it
 * to MergePreviewIcon, which works pixel by pixel in a fixed order: selection against the page,
 * then the back layer beneath, then the front layer above. The whole icon is afterwards laid over
 * a colour or checkerboard, or made opaque. Sampling takes one source pixel without averaging.
 */
#include "projectfile/previewicon.h"

#include "blend/pixelmix.h"
#include "blend/selectionmask.h"
#include "project/checkerboard.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "raster/byteblock.h"
#include "raster/rectfill.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <vector>

namespace {

constexpr unsigned kFrontFlags = 0x80 | 0x400;
constexpr unsigned kBackFlags = 0x100 | 0x400;

// The sampling index is built from the surround's width and height alone, so a block of another
// size would be read at wrong places or past its end.
bool PageSized(RGBABlock const* b, cPreviewSurround const& s)
{
    return b && b->pixels && b->width == s.width && b->height == s.height;
}

unsigned Byte(Pixel p, int k)
{
    return (p >> (8 * k)) & 0xffu;
}

// The clamp keeps a sum above 255 from spilling into the next channel's bits.
Pixel FromBytes(unsigned const* v)
{
    return Pixel(std::min(v[0], 255u)) | (Pixel(std::min(v[1], 255u)) << 8) | (Pixel(std::min(v[2], 255u)) << 16) |
           (Pixel(std::min(v[3], 255u)) << 24);
}

} // namespace

void MergePreviewIcon(RGBABlock* icon, int fillAlpha, cPreviewSurround const& s)
{
    if (!icon || !icon->pixels || icon->width < 1 || icon->height < 1)
        return;
    int const w = icon->width;
    int const h = icon->height;
    bool const sized = s.width > 0 && s.height > 0;
    bool const page = sized && PageSized(s.page, s);
    // The selection needs the page as well, since the page supplies the pixels where the mask is
    // below 255.
    bool const selection = page && s.selection && s.selection->samples && s.selection->width == s.width &&
                           s.selection->height == s.height;
    bool const back = sized && (s.flags & kBackFlags) && PageSized(s.back, s);
    bool const front = sized && (s.flags & kFrontFlags) && PageSized(s.front, s);
    if (selection || back || front) {
        // Source columns: a running sum of W / w.
        std::vector<int> columns(static_cast<std::size_t>(w));
        double sum = 0.0;
        for (int x = 0; x < w; ++x, sum += double(s.width) / double(w))
            columns[std::size_t(x)] = std::min(int(sum), s.width - 1);
        for (int y = 0; y < h; ++y) {
            // The 64-bit product does not overflow for tall pages; row 37 of 100 on a page 1000
            // high reads row 370.
            int const sy = std::min(int(std::int64_t(y) * s.height / h), s.height - 1);
            std::size_t const row = std::size_t(sy) * std::size_t(s.width);
            Pixel* out = icon->pixels + std::size_t(y) * std::size_t(w);
            for (int x = 0; x < w; ++x) {
                std::size_t const at = row + std::size_t(columns[std::size_t(x)]);
                Pixel v = out[x];
                if (selection) {
                    unsigned const m = s.selection->samples[at];
                    Pixel const p = s.page->pixels[at];
                    // Mask 0 shows the page alone and 255 keeps the icon. Between them, page byte
                    // 100, icon byte 200 and mask 128 give 100 + int(50.2) = 150.
                    if (m == 0) {
                        v = p;
                    } else if (m < 255 && v != p) {
                        unsigned bytes[4];
                        for (int k = 0; k < 4; ++k)
                            bytes[k] = unsigned(int(Byte(p, k)) +
                                                int(float(int(Byte(v, k)) - int(Byte(p, k))) * float(m) * 0.003921569f));
                        v = FromBytes(bytes);
                    }
                }
                if (back) {
                    unsigned const a = nPixel::Alpha(v);
                    Pixel const b = s.back->pixels[at];
                    if (a == 0) {
                        v = b;
                    } else if (a < 255) {
                        // Premultiplied over: only the backdrop is scaled, alpha included.
                        unsigned bytes[4];
                        for (int k = 0; k < 4; ++k)
                            bytes[k] = Byte(v, k) + div255(Byte(b, k) * (255 - a));
                        v = FromBytes(bytes);
                    }
                }
                if (front) {
                    Pixel const f = s.front->pixels[at];
                    unsigned const a = nPixel::Alpha(f);
                    if (a >= 255) {
                        v = f;
                    } else if (a > 0) {
                        unsigned bytes[4];
                        for (int k = 0; k < 4; ++k)
                            bytes[k] = div255(Byte(v, k) * (255 - a)) + Byte(f, k);
                        v = FromBytes(bytes);
                    }
                }
                out[x] = v;
            }
        }
    }
    // The colour wins over the checkerboard, and fillAlpha counts only when neither flag is set.
    // This also runs when no layer was merged.
    if (s.flags & 0x4)
        AeroAlphaMixColor(s.background, icon->pixels, icon->pixels, w, h, 0, 0);
    else if (s.flags & 0x2000)
        Alpha2Damier(icon->pixels, icon->pixels, w, h, 0, 0, 0, 0);
    else if (fillAlpha)
        HFillBlockAlpha(icon, 255);
}

void MergePreviewIconEx(RGBABlock* icon, int fillAlpha)
{
    cPreviewSurround s;
    s.page = HImage.page;
    s.width = HImage.width;
    s.height = HImage.height;
    s.flags = HImage.displayFlags;
    s.back = HImage.backBuffer;
    s.front = HImage.frontBuffer;
    if (cMultiProject const* project = cMultiProject::Current()) {
        s.background = project->mBackground1;
        // An empty selection must be passed as none: a mask of zeros would replace the whole icon
        // with the page.
        SelectionMask const* selection = project->mSelection;
        if (selection && selection->mask && !selection->empty)
            s.selection = selection->mask;
    }
    MergePreviewIcon(icon, fillAlpha, s);
}
