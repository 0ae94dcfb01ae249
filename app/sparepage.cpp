/*
 * Keeps one spare image in HImage.spare, with the same pointer in HImage.ToolCtx.Spare, and copies
 * the page to it, exchanges the two or frees it. Copy and swap both go through MakeSpare first, so
 * the spare comes into being on first use. MultiProject_SpareChange announces a copy, a swap or a
 * discard.
 */
#include "app/sparepage.h"

#include "app/faitsizeundo.h"
#include "core/localstring.h"
#include "core/warn.h"
#include "project/copyundo.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "project/sparechange.h"
#include "raster/blocklimits.h"
#include "raster/rgbablock.h"
#include "tools/tooldry.h"

#include <algorithm>

namespace {

// The spare of the page's size: made when missing (when it cannot be, the
// refusal says the size asked and what is free).
bool MakeSpare()
{
    if (HImage.spare)
        return true;
    if (!HImage.page)
        return false;
    int const w = HImage.page->width, h = HImage.page->height;
    HImage.spare = AllocBlock(w, h);
    HImage.ToolCtx.Spare = HImage.spare;
    if (!HImage.spare) {
        WarnMemoryRefused(BlockBytes(w, h), w, h);
        return false;
    }
    return true;
}

bool Ask(int text)
{
    return HDemande(GetLocalString(text), GetLocalString(1001), GetLocalString(1002));
}

} // namespace

void GereCopyToSwapEx(int ask)
{
    // Read before MakeSpare, after which a spare always exists; one made just now is filled
    // without asking.
    const bool existed = HImage.spare != nullptr;
    if (!MakeSpare())
        return;
    if (existed && ask && !Ask(1421))
        return;
    MultiProject_SpareChange();
    CopyUndo(HImage.page, HImage.spare);
}

void GereCopyToSwap()
{
    GereCopyToSwapEx(1);
}

int GereSwap()
{
    if (!MakeSpare())
        return -1;
    MultiProject_SpareChange();
    RGBABlock* page = HImage.page;
    RGBABlock* spare = HImage.spare;
    // A spare made before the page changed size is exchanged where both have pixels.
    const int w = std::min(page->width, spare->width);
    // The smaller of each side counts: a 640 x 480 page and an 800 x 400 spare exchange 640 x 400
    // pixels.
    const int h = std::min(page->height, spare->height);
    for (int y = 0; y < h; ++y)
        std::swap_ranges(page->rows[y], page->rows[y] + w, spare->rows[y]);
    FaitSizeUndo(0, 0, page->width, page->height);
    ToolDry(0);
    if (cMultiProject* project = cMultiProject::Current())
        project->RefreshDisplay();
    return 0;
}

int GereSKILL()
{
    ToolDry(65536 + 5);
    if (HImage.spare && Ask(7300)) {
        rgbablock_free(HImage.spare);
        HImage.spare = nullptr;
        // Cleared with HImage.spare, or it would point at freed memory.
        HImage.ToolCtx.Spare = nullptr;
        MultiProject_SpareChange();
    }
    return ToolDry(5);
}
