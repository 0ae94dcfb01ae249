// A current project with recording displays, for the tests of switching projects.
#pragma once

#include "core/memuse.h"
#include "platform/quitflag.h"
#include "project/himage.h"
#include "project/imagelink.h"
#include "project/layer.h"
#include "project/multidisplay.h"
#include "project/multiproject.h"
#include "project/newlayer.h"
#include "project/packanim.h"
#include "project/packimage.h"
#include "project/preservemode.h"
#include "project/projectchange.h"
#include "project/projectdisplay.h"
#include "project/projecthooks.h"
#include "project/sparechange.h"
#include "raster/maskblock.h"
#include "raster/rgbablock.h"

#include "tests/project/packfixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Shared by the displays of a test, in the order the commands came. The entries are bare pointers
// into mDisplays, so TearDown empties this list before it frees the displays.
std::vector<std::pair<MultiDisplay*, int>> gCommands;

void Record(MultiDisplay* d, void*, int command)
{
    gCommands.emplace_back(d, command);
}

// Goes through the row pointers, so it needs no knowledge of how the rows lie in memory.
void Fill(RGBABlock* b, Pixel p)
{
    for (int y = 0; y < b->height; ++y)
        for (int x = 0; x < b->width; ++x)
            b->rows[y][x] = p;
}

// Whether every pixel of the block is p.
bool All(RGBABlock const* b, Pixel p)
{
    // Stops at the first pixel that differs; a block without pixels passes.
    for (int y = 0; y < b->height; ++y)
        for (int x = 0; x < b->width; ++x)
            if (b->rows[y][x] != p)
                return false;
    return true;
}

// The two colours are opaque and differ in red, green and blue, so one can't be taken for the
// other.
constexpr Pixel kFrame = nPixel::Make(255, 10, 20, 30);
constexpr Pixel kSpare = nPixel::Make(255, 200, 0, 0);

class ProjectSwitch : public PackTest {
protected:
    void SetUp() override
    {
        PackTest::SetUp();
        // Read before the project is made, since making one can change the mode TearDown has to
        // put back.
        mPreserve = GetCurrentPreserveMode();
        // A failed assertion here skips the test body, but TearDown still runs, with mA null.
        ASSERT_EQ(cMultiProject::Current(), nullptr);
        mA = MultiProject_NewEx(8, 6, "A", 25.0, 1.0, 0, 0);
        ASSERT_NE(mA, nullptr);
    }
    void TearDown() override
    {
        // The projects go first, while the displays added to them by pointer still exist;
        // mDisplays is cleared further down.
        MultiProject_Shutdown();
        MultiProject_FreePageBuffers();
        // Project changes pointed the drawing context at projects now deleted.
        HImage.ToolCtx.Project = nullptr;
        HImage.ToolCtx.Hud = nullptr;
        gCommands.clear();
        Final = 0;
        SetCurrentPreserveMode(mPreserve); // a project of fields set its field bit
        mDisplays.clear();
        PackTest::TearDown();
    }
    // A display of the project that records its commands.
    MultiDisplay* Display(cMultiProject* p, unsigned long flags)
    {
        // The vector owns each display through a pointer, so the address returned stays good when
        // the vector grows.
        mDisplays.emplace_back(new MultiDisplay);
        MultiDisplay* d = mDisplays.back().get();
        d->mProject = p;
        d->mFlags = flags;
        d->mCommand = Record;
        // Added last, with project, flags and callback already filled in.
        MultiProject_AddDisplay(d);
        return d;
    }
    // Page, undo page and stroke mask must exist at this size, and the drawing context must point
    // at the very same page and undo blocks, not at equal copies. Each pointer is tested before
    // its size is read.
    static bool PageIs(int w, int h)
    {
        return HImage.page && HImage.page->width == w && HImage.page->height == h && HImage.undo &&
               HImage.undo->width == w && HImage.undo->height == h && HImage.ToolCtx.StrokeMask &&
               HImage.ToolCtx.StrokeMask->width == w && HImage.ToolCtx.StrokeMask->height == h &&
               HImage.width == w && HImage.height == h && HImage.ToolCtx.Image == HImage.page &&
               HImage.ToolCtx.UndoImage == HImage.undo && HImage.ToolCtx.Width == w;
    }

    cMultiProject* mA = nullptr;
    int mPreserve = 0;
    std::vector<std::unique_ptr<MultiDisplay>> mDisplays;
};

} // namespace
