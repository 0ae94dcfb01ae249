/*
 * Mirrors the current page in place, then reports the whole page as changed and refreshes the
 * display. The upside-down turn depends on the project's field order, because an interlaced page
 * must be turned one field at a time. The tool is dried both before the page changes and after the
 * change is reported.
 */
#include "app/pageflip.h"

#include "app/faitsizeundo.h"
#include "display/flipblock.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "raster/field.h"
#include "raster/blocklimits.h"
#include "raster/rgbablock.h"
#include "tools/tooldry.h"

#include <memory>

namespace {

void ReportPage()
{
    if (HImage.page)
        FaitSizeUndo(0, 0, HImage.page->width, HImage.page->height);
}

void RefreshDisplay()
{
    if (cMultiProject* project = cMultiProject::Current())
        project->RefreshDisplay();
}

int CurrentFieldOrder()
{
    cMultiProject* project = cMultiProject::Current();
    // Without a project the page counts as not interlaced and is turned whole.
    return project ? project->mFieldOrder : nField::kNoFieldOrder;
}

} // namespace

bool FlipPageY(RGBABlock* page, int fieldOrder, int fieldPosition)
{
    if (!page)
        return false;
    if (fieldOrder == nField::kNoFieldOrder) {
        HFlipBlockY(page);
        return true;
    }
    // The page as it is, read field by field while the page is written.
    std::unique_ptr<RGBABlock, void (*)(RGBABlock*)> source(page->Duplicate(), rgbablock_free);
    // Both blocks are obtained before the page is written, so a refusal leaves it intact; the
    // deleters free whichever one was made.
    std::unique_ptr<RGBABlock, void (*)(RGBABlock*)> frame(AllocBlock(page->width, page->height), rgbablock_free);
    if (!source || !frame)
        return false;
    for (int field = 1; field <= 2; ++field) {
        // Position 0 turns both fields. Otherwise one is turned: with lower first, position 1
        // picks field 1; with upper first, position 1 picks field 2, since 3 - 2 = 1.
        bool affected = fieldPosition == 0;
        if (fieldOrder == nField::kLowerFirst)
            affected = affected || fieldPosition == field;
        else
            affected = affected || fieldPosition == 3 - field;
        if (!affected)
            continue;
        const nField::eFieldPosition pos = nField::eFieldPosition(field);
        // The field passes through a whole frame, is turned there and returns to its own lines, so
        // the other field's lines stay untouched.
        nField::Copy(source.get(), pos, frame.get(), nField::kFrame);
        HFlipBlockY(frame.get());
        nField::Copy(frame.get(), nField::kFrame, page, pos);
    }
    return true;
}

void GereFlipScreenX()
{
    ToolDry(0);
    HFlipBlockX(HImage.page);
    ReportPage();
    ToolDry(0);
    RefreshDisplay();
}

void GereFlipScreenY()
{
    ToolDry(0);
    // A null page also gives false, and then no warning is shown. Either way nothing is reported
    // as changed.
    if (!FlipPageY(HImage.page, CurrentFieldOrder(), HImage.ToolCtx.LineProtectOther)) {
        // The two blocks of an interlaced page's turn, refused.
        if (RGBABlock const* page = HImage.page)
            WarnMemoryRefused(2 * BlockBytes(page->width, page->height), page->width, page->height);
        return;
    }
    ReportPage();
    ToolDry(0);
    RefreshDisplay();
}

void ResetUndo()
{
    ReportPage();
    ToolDry(0);
}
