// A small drawing context for kernel tests: undo image, page, stroke mask and
// optional stencil, paper and spare page, all of one size.
#pragma once

#include <cstring>
#include <memory>

#include "blend/mikernel.h"
#include "blend/toolcontext.h"
#include "raster/byteblock.h"
#include "raster/maskblock.h"
#include "raster/rgbablock.h"

struct Canvas {
    int w, h;
    RGBABlock undo, page;
    MaskBlock mask;
    std::unique_ptr<ByteBlock> stencil, paper;
    std::unique_ptr<RGBABlock> spare;
    ToolContext ctx;
    Pixel pen = 0xffffffffu; // the A pen

    Canvas(int width, int height)
        : w(width), h(height), undo(width, height, true), page(width, height, true), mask(width, height, true)
    {
        ctx.Width = w;
        ctx.Height = h;
        ctx.UndoImage = &undo;
        ctx.Image = &page;
        ctx.ColorA = &pen;
    }

    Pixel& U(int x, int y) { return undo.pixels[y * w + x]; }
    Pixel& P(int x, int y) { return page.pixels[y * w + x]; }
    std::uint16_t& M(int x, int y) { return mask.samples[y * w + x]; }

    void FillUndo(Pixel p)
    {
        undo.Fill(p);
        SyncPage();
    }
    void FillMask(std::uint16_t v)
    {
        for (int i = 0; i < w * h; ++i)
            mask.samples[i] = v;
    }
    // The page as it is at the start of a stroke: equal to the undo image.
    void SyncPage() { std::memcpy(page.pixels, undo.pixels, sizeof(Pixel) * w * h); }

    void AddStencil(unsigned char v)
    {
        stencil = std::make_unique<ByteBlock>(w, h, false);
        std::memset(stencil->samples, v, std::size_t(w) * h);
        ctx.Stencil = stencil.get();
    }
    void AddPaper(unsigned char v)
    {
        paper = std::make_unique<ByteBlock>(w, h, false);
        std::memset(paper->samples, v, std::size_t(w) * h);
        ctx.Paper = paper.get();
    }
    void AddSpare(Pixel v)
    {
        spare = std::make_unique<RGBABlock>(w, h, false);
        spare->Fill(v);
        ctx.Spare = spare.get();
    }
};

// Pixel from (alpha, red, green, blue).
constexpr Pixel Px(unsigned a, unsigned r, unsigned g, unsigned b) { return nPixel::Make(a, r, g, b); }

// One pixel through a kernel: undo pixel, mask sample, stencil sample (-1 for
// none), A pen colour and strength table; the page starts as page (the undo
// pixel when page is -1).
inline Pixel RunOne(BlendMIFunc kernel, Pixel undo, std::uint16_t m, int stencil = -1, Pixel pen = 0xffffffffu,
                    const unsigned char* table = nullptr, long long page = -1)
{
    Canvas cv(1, 1);
    cv.U(0, 0) = undo;
    cv.P(0, 0) = page < 0 ? undo : Pixel(page);
    cv.M(0, 0) = m;
    if (stencil >= 0)
        cv.AddStencil(static_cast<unsigned char>(stencil));
    cv.pen = pen;
    kernel(&cv.mask, 0, 0, 0, 0, 1, 1, &cv.ctx, table);
    return cv.P(0, 0);
}

// A table whose entries are all v (entry 0 included).
struct FlatTable {
    unsigned char t[256];
    explicit FlatTable(int v) { std::memset(t, v, sizeof t); }
};
