/*
 * Mirrors pages and shakes the current one. The three FrameFlip calls put their flags in a
 * cMirrorFlipArg and give it to ExecSequenceFilter, whose callback ExecApply mirrors HImage.page
 * through MirrorPage and records the undo. The shake is apart from that path: it redraws the page
 * from a copy at shrinking random offsets, then restores it and records no undo.
 */
#include "app/frameflip.h"

#include "app/faitsizeundo.h"
#include "app/pageflip.h"
#include "core/clock.h"
#include "core/localstring.h"
#include "display/flipblock.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "project/puredraw.h"
#include "raster/blockcopy.h"
#include "raster/blocklimits.h"
#include "raster/field.h"
#include "raster/rgbablock.h"
#include "requester/waitmove.h"
#include "tools/applyfilter.h"

#include <cstdlib>
#include <memory>

namespace {

int RunFlip(std::int32_t flags)
{
    cMirrorFlipArg arg;
    arg.flags = flags;
    return ExecSequenceFilter(GetLocalString(26800), GetLocalString(26801), cMirrorFlipArg::ExecApply,
                              &arg);
}

} // namespace

bool MirrorPage(RGBABlock* page, int fieldOrder, int flags)
{
    if (!page)
        return false;
    // The turn top to bottom can fail, so it runs first: with flags 3 a refusal comes before the
    // left to right mirror has touched the page.
    if ((flags & 2) && !FlipPageY(page, fieldOrder, 0))
        return false;
    if (flags & 1)
        HFlipBlockX(page);
    return true;
}

int cMirrorFlipArg::ExecApply(int, int, void* data)
{
    const auto* arg = static_cast<cMirrorFlipArg const*>(data);
    cMultiProject* project = cMultiProject::Current();
    const int fieldOrder = project ? project->mFieldOrder : nField::kNoFieldOrder;
    RGBABlock* const page = HImage.page;
    if (!arg || !page)
        return 1;
    if (!MirrorPage(page, fieldOrder, arg->flags)) {
        // The two blocks of an interlaced page's turn, refused: said once, the
        // run stops at this frame, which keeps its pixels.
        WarnMemoryRefused(2 * BlockBytes(page->width, page->height), page->width, page->height);
        return 0;
    }
    FaitSizeUndo(0, 0, page->width, page->height);
    return 1;
}

int FrameFlipX()
{
    return RunFlip(1);
}

int FrameFlipY()
{
    return RunFlip(2);
}

int FrameFlipXY()
{
    return RunFlip(3);
}

// With amplitude 20, a draw of 0 gives -20, 1073741823 gives 19 - 20 = -1 and 2147483647 gives 40
// - 20 = 20.
int ShakeOffset(std::int64_t r, int amplitude)
{
    // 64 bits: RAND_MAX times 40 does not fit an int.
    return int(r * amplitude * 2 / 2147483647) - amplitude;
}

bool ShakePage(double seconds)
{
    RGBABlock* page = HImage.page;
    if (!page)
        return false;
    std::unique_ptr<RGBABlock, void (*)(RGBABlock*)> copy(page->Duplicate(), rgbablock_free);
    if (!copy)
        return false;
    const int w = copy->width;
    const int h = copy->height;
    const double t0 = nOS::CurrentTime();
    for (;;) {
        const double e = nOS::CurrentTime() - t0;
        if (e >= seconds)
            break;
        // The shake dies down: the amplitude is 20 at the start, 10 after 0.25 s and 0 at 0.5 s.
        const int amplitude = 20 - int(2 * e * 20);
        const int dx = ShakeOffset(std::rand(), amplitude);
        const int dy = ShakeOffset(std::rand(), amplitude);
        // Nine copies are laid one page size apart, so the strips uncovered by the offset show the
        // opposite edge: with w 100 and dx 5, the copy at -95 fills columns 0 to 4.
        for (int y : {dy - h, dy, dy + h})
            for (int x : {dx - w, dx, dx + w})
                HClipBlockBlock(copy.get(), 0, 0, page, x, y, w, h);
        if (cMultiProject* project = cMultiProject::Current())
            project->RefreshArea(0, 0, HImage.width, HImage.height, 0);
        WaitMove(10);
    }
    HClipBlockBlock(copy.get(), 0, 0, page, 0, 0, w, h);
    return true;
}

void ShakeBabyShake()
{
    if (ShakePage(0.5))
        PUGenerateDisplay(1);
}
