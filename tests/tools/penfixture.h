// A page, its untouched copy and a stroke mask in the shared drawing context,
// driven by a pen or a proportional brush; changes are blended at once.
#pragma once

#include "blend/toolcontext.h"
#include "project/himage.h"
#include "raster/byteblock.h"
#include "raster/maskblock.h"
#include "raster/pointdevice.h"
#include "raster/rgbablock.h"
#include "tools/fillcontext.h"
#include "tools/newtool.h"

#include <gtest/gtest.h>

#include <string>

// Base for brush tests. Call Use with a tool first, then draw with Stroke and look at the mask or
// the page.
class PenTest : public ::testing::Test {
protected:
    static constexpr int W = 100, H = 80;
    RGBABlock page{W, H, true};
    RGBABlock undo{W, H, true};
    MaskBlock mask{W, H, true};
    ToolContext& ctx = HImage.ToolCtx;
    NewTool* tool = nullptr;

    // Takes over the tool and deletes the one before through its own DeleteTool, so a test may
    // switch tools. The context is rebuilt from scratch, and tool and mask are in place before the
    // defaults are filled in.
    void Use(NewTool* t)
    {
        if (tool)
            tool->DeleteTool(tool, 0);
        tool = t;
        ASSERT_NE(tool, nullptr);
        HImage.page = &page;
        HImage.undo = &undo;
        HImage.spare = nullptr;
        ctx = ToolContext{};
        ctx.Tool = tool;
        ctx.StrokeMask = &mask;
        FillDefaultToolContext(&ctx);
        ctx.DryCB(&ctx);
        // Set after the defaults, so that this callback is the one that stays. The tool blends the
        // rectangle into the page before the change is passed on.
        ctx.ChangeCB = [](ToolContext* c, int x, int y, int w, int h) {
            c->Tool->Blend(c, x, y, w, h);
            ContextChangeCB(c, x, y, w, h);
        };
    }
    void TearDown() override
    {
        if (tool)
            tool->DeleteTool(tool, 0);
        tool = nullptr;
        // The blocks are members of the fixture and HImage outlives it, so the pointers must not
        // stay behind.
        HImage.page = HImage.undo = nullptr;
        ctx = ToolContext{};
    }
    static cPointDevice Sample(double x, double y, double pressure = -1, unsigned buttons = 1)
    {
        cPointDevice s;
        s.X = x;
        s.Y = y;
        s.Buttons = buttons;
        // A negative pressure leaves the channel missing, which differs from a real pressure of 0.
        if (pressure >= 0)
            s.Channels[cPointDevice::Pressure] = {1, pressure};
        return s;
    }
    // Press, a piece to each further point, release.
    void Stroke(std::initializer_list<cPointDevice> points)
    {
        // At least one point is needed. A single one gives press, dot and release without a line.
        auto it = points.begin();
        cPointDevice a = *it;
        tool->Down(&ctx, &a, 0);
        tool->Dot(&ctx, &a, 1);
        for (++it; it != points.end(); ++it) {
            cPointDevice b = *it;
            tool->Line(&ctx, &a, &b, 0);
            a = b;
        }
        tool->Up(&ctx, &a, 0);
    }
    unsigned M(int x, int y) const { return mask.rows[y][x]; }
    long MaskSum() const
    {
        long s = 0;
        // The sum is at most 100 * 80 * 255 = 2040000.
        for (int i = 0; i < W * H; ++i)
            s += mask.samples[i];
        return s;
    }
    std::string Cmd(char const* text, int size = 4096)
    {
        // The filler is not zero, so the returned text ends where the tool wrote its terminator.
        std::string reply(std::size_t(size), '\x7f');
        tool->ToolCMD(tool, text, reply.data(), size);
        return reply.c_str();
    }
};
