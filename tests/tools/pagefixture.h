// A current project with the page and undo images of its size and the drawing
// context filled from them, as the shell keeps them.
#pragma once

#include "../project/editfixture.h"
#include "toolstate.h"
#include "blend/toolcontext.h"
#include "project/paintundo.h"
#include "project/projecthooks.h"
#include "raster/byteblock.h"
#include "tools/fillcontext.h"

#include <cstring>

class PageTest : public EditTest {
protected:
    void SetUp() override
    {
        mSavedWidth = HImage.width;
        mSavedHeight = HImage.height;
        EditTest::SetUp();
        MultiUndo_Restart();
        Refill();
    }
    void TearDown() override
    {
        SetProjectHooks(cProjectHooks{});
        ForgetToolState();
        FreeByteBlock(HImage.stencil);
        FreeByteBlock(HImage.stencilLayers);
        HImage.stencil = HImage.stencilLayers = nullptr;
        HImage.stencilOn = 0;
        HImage.width = mSavedWidth;
        HImage.height = mSavedHeight;
        EditTest::TearDown();
    }
    void Refill()
    {
        HImage.ToolCtx = ToolContext{};
        FillDefaultToolContext(&HImage.ToolCtx);
    }
    // Loads frame f of the current layer into the page and undo images.
    void Load(int f)
    {
        EXPECT_TRUE(mProject->SetCurrentFrame(f));
        ASSERT_EQ(mProject->mCurrentLayer->Edit(HImage.page, f), 1);
        std::memcpy(HImage.undo->pixels, HImage.page->pixels, sizeof(Pixel) * W * H);
    }

private:
    int mSavedWidth = 0, mSavedHeight = 0;
};
