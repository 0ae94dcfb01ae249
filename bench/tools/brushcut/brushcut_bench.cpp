// Cutting a 256 x 256 brush over 100 frames of an animation layer: the time of
// the whole cut (every frame read, masked and packed into the brush's
// sequence), and the memory the packed brush takes against the raw images.
#include "blend/toolcontext.h"
#include "core/warn.h"
#include "platform/fastsavedir.h"
#include "project/himage.h"
#include "project/imagecachecontrol.h"
#include "project/layer.h"
#include "project/multiproject.h"
#include "project/newlayer.h"
#include "project/packanim.h"
#include "project/projecthooks.h"
#include "raster/maskblock.h"
#include "raster/rgbablock.h"
#include "raster/shape.h"
#include "tools/custombrush/brushcut.h"
#include "tools/custombrush/brushimage.h"
#include "tools/fillcontext.h"
#include "tools/tooltype.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int kW = 256, kH = 256, kFrames = 100;

// A soft disc moving over a gradient: tiles differ from frame to frame.
void Drawing(RGBABlock* b, int frame)
{
    // The centre moves two pixels a frame, from x = 40 to 238 at frame 99, where the disc is
    // partly cut off by the right edge.
    const int cx = 40 + frame * 2, cy = 128;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            // 900 is the square of the disc's radius of 30. The last channel holds the frame
            // number, so pixels outside the disc differ between frames too.
            const unsigned v = d2 < 900 ? 255u : unsigned(x);
            b->pixels[y * kW + x] = nPixel::Make(255, v, unsigned(y), unsigned(frame));
        }
}

} // namespace

int main()
{
    SetFastSaveDir(nullptr);
    // 256 shifted by 20 is 268,435,456 bytes, or 256 MB. The directory and the size are set before
    // the caches are started.
    SetCacheMemSize(std::int64_t(256) << 20);
    if (InitCaches() != 1 || ResizeCache() != 1) {
        std::fprintf(stderr, "no image cache\n");
        return 1;
    }
    cMultiProject* p = new cMultiProject(kW, kH, "bench", 25.0, 1.0, 0, 0);
    MultiProject_SetCurrentDirect(p);
    RGBABlock page(kW, kH, true), undo(kW, kH, true), img(kW, kH, true);
    MaskBlock mask(kW, kH, true);
    HImage.page = &page;
    HImage.undo = &undo;
    cLayer* layer = PUNewLayerEx(p, nullptr, kLayerAnimation);
    // Starts at 1 because the new layer already has its first image; 99 more make the 100 that
    // PutImage fills below.
    for (int i = 1; i < kFrames; ++i)
        layer->AddImage(layer->Stop());
    for (int i = 0; i < kFrames; ++i) {
        Drawing(&img, i);
        if (layer->mAnim->PutImage(&img, i, 0) != 1) {
            std::fprintf(stderr, "a layer image was not stored\n");
            return 1;
        }
    }
    (void)layer->SetRange(0, kFrames - 1); // within the limits
    p->mCurrentLayer = layer;
    (void)p->SetCurrentFrame(0); // a frame a project holds
    // Puts frame 0 on the page; the copy that follows makes undo equal to it, so the cut starts
    // from an unchanged page.
    layer->Edit(&page, 0);
    std::copy(page.pixels, page.pixels + kW * kH, undo.pixels);
    cProjectHooks hooks;
    // Reports frames 0 to 99, both included, as the selection, so the cut takes in the whole
    // animation.
    hooks.lpGetImageSelection = [](int, int* first, int* last) {
        *first = 0, *last = kFrames - 1;
        return 1;
    };
    SetProjectHooks(hooks);
    FillDefaultToolContext(&HImage.ToolCtx);
    HImage.ToolCtx.StrokeMask = &mask;

    std::vector<double> times;
    std::size_t packed = 0;
    int images = 0;
    for (int run = 0; run < 5; ++run) {
        ChangeToolType(1004, 0);
        // The corners lie on the outermost pixels, 0 and 255, so the shape spans the whole image.
        // A new shape is made for each run and deleted after it.
        FShape* shape = NewFShape(L"bench");
        FShapeAddSimplePoint(shape, 0, 0);
        FShapeAddSimplePoint(shape, kW - 1, 0);
        FShapeAddSimplePoint(shape, kW - 1, kH - 1);
        FShapeAddSimplePoint(shape, 0, kH - 1);
        // Only the cut lies between the two clock readings; choosing the tool, building the shape
        // and asking for sizes stay outside.
        const auto a = std::chrono::steady_clock::now();
        const int made = Custombrush16CopyShape(&HImage.ToolCtx, shape, 1);
        const auto b = std::chrono::steady_clock::now();
        DeleteFShape(shape);
        if (!made) {
            std::fprintf(stderr, "no brush was cut\n");
            return 1;
        }
        times.push_back(std::chrono::duration<double, std::milli>(b - a).count());
        cb_ImageAnim* brush = GetToolCustombrush16Anim(&HImage.ToolCtx);
        images = cb_GetSizeAnim(brush);
        cPackAnim* seq = cb_ActivatePackAnim(brush);
        // A brush without a sequence counts as 0 bytes. Like images, the value printed is the one
        // from the last run.
        packed = seq ? std::size_t(seq->StatImage(-1)) : 0;
    }
    // Sorted for the median: with five runs, times[2] is the middle one.
    std::sort(times.begin(), times.end());
    // Starting from a double keeps the product out of int range limits; with four-byte pixels it
    // is 26,214,400 bytes, printed as 25.0 MB.
    const double raw = double(kFrames) * kW * kH * sizeof(Pixel);
    std::printf("cut of %d frames of %d x %d: median %.1f ms (limit 1000 ms), %d brush images\n", kFrames, kW, kH,
                times[times.size() / 2], images);
    std::printf("brush sequence: %.1f MB packed against %.1f MB raw\n", double(packed) / 1048576.0, raw / 1048576.0);
    // Default hooks replace the lambda, and the global pointers are cleared while the local blocks
    // they point to still exist.
    SetProjectHooks(cProjectHooks{});
    MultiProject_SetCurrentDirect(nullptr);
    HImage.page = HImage.undo = nullptr;
    return 0;
}
