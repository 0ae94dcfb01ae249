// A page, its untouched copy and a stroke mask in the shared drawing context,
// with a special brush as its tool; changed and preview rectangles are kept.
#pragma once

#include "blend/toolcontext.h"
#include "project/himage.h"
#include "raster/maskblock.h"
#include "raster/pointdevice.h"
#include "raster/rgbablock.h"
#include "tools/brushes/special.h"
#include "tools/fillcontext.h"

#include <gtest/gtest.h>

#include <vector>

struct SpecialRect {
    int x, y, w, h;
};

inline std::vector<SpecialRect> gSpecialChanges, gSpecialPreviews;

class SpecialTest : public ::testing::Test {
protected:
    static constexpr int W = 100, H = 80;
    RGBABlock page{W, H, true};
    RGBABlock undo{W, H, true};
    MaskBlock mask{W, H, true};
    ToolContext& ctx = HImage.ToolCtx;
    Specialbrush16Tool* tool = nullptr;
    Pixel penA = nPixel::Make(255, 255, 0, 0);

    void SetUp() override { Use(GetSpecialbrush16Tool()); }
    void Use(NewTool* t)
    {
        if (tool)
            tool->Header.DeleteTool(&tool->Header, 0);
        tool = AsSpecialbrush(t);
        ASSERT_NE(tool, nullptr);
        HImage.page = &page;
        HImage.undo = &undo;
        HImage.spare = nullptr;
        ctx = ToolContext{};
        ctx.Tool = &tool->Header;
        HImage.CurrentTool = &tool->Header; // the mode words set the current tool's mode
        ctx.StrokeMask = &mask;
        FillDefaultToolContext(&ctx);
        ctx.ColorA = &penA;
        ctx.ChangeCB = [](ToolContext* c, int x, int y, int w, int h) {
            gSpecialChanges.push_back({x, y, w, h});
            c->Tool->Blend(c, x, y, w, h);
        };
        ctx.PreviewChangeCB = [](ToolContext*, int x, int y, int w, int h) {
            gSpecialPreviews.push_back({x, y, w, h});
        };
        gSpecialChanges.clear();
        gSpecialPreviews.clear();
    }
    void TearDown() override
    {
        if (tool)
            tool->Header.DeleteTool(&tool->Header, 0);
        tool = nullptr;
        HImage.CurrentTool = nullptr;
        HImage.page = HImage.undo = nullptr;
        ctx = ToolContext{};
    }
    // A square dab of full coverage in place of the profile's, kept until
    // the next rebuild (a dry or a parameter change).
    void FlatDab(int side)
    {
        FreeMaskBlock(tool->Dab);
        tool->Dab = AllocMaskBlock(side, side);
        ASSERT_NE(tool->Dab, nullptr);
        for (int i = 0; i < side * side; ++i)
            tool->Dab->samples[i] = 65535;
        tool->HandleX = tool->HandleY = side / 2;
        tool->SizeFactor = tool->AspectFactor = tool->AngleFactor = 1.0;
    }
    static cPointDevice Sample(double x, double y, unsigned buttons = 1)
    {
        cPointDevice s;
        s.X = x;
        s.Y = y;
        s.Buttons = buttons;
        return s;
    }
    // Left half of both images one colour, right half another.
    void Halves(Pixel left, Pixel right)
    {
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                page.rows[y][x] = undo.rows[y][x] = x < W / 2 ? left : right;
    }
    void Press(double x, double y, unsigned buttons = 1)
    {
        cPointDevice s = Sample(x, y, buttons);
        tool->Header.Down(&ctx, &s, 0);
        tool->Header.Dot(&ctx, &s, 1);
    }
    void Drag(double x, double y, unsigned buttons = 1, int flags = 0)
    {
        cPointDevice s = Sample(x, y, buttons);
        tool->Header.Dot(&ctx, &s, flags);
    }
};
