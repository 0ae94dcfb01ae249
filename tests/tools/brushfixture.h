// A page, its untouched copy and a stroke mask in the shared drawing context,
// with a mask brush as its tool; change and preview rectangles are recorded.
#pragma once

#include "blend/toolcontext.h"
#include "project/himage.h"
#include "raster/maskblock.h"
#include "raster/pointdevice.h"
#include "raster/rgbablock.h"
#include "tools/brushes/airbrush.h"
#include "tools/fillcontext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using Factory = NewTool* (*)();

struct BrushRect {
    int x, y, w, h;
};

// Filled by the callbacks set in Use(), which are lambdas without captures and so need globals.
// Use() clears both lists.
inline std::vector<BrushRect> gBrushChanges, gBrushPreviews;

class BrushTest : public ::testing::Test {
protected:
    static constexpr int W = 100, H = 80;
    // The fixture owns these blocks; HImage and the context merely point at them.
    RGBABlock page{W, H, true};
    RGBABlock undo{W, H, true};
    MaskBlock mask{W, H, true};
    // A reference to the shared context, so whatever a test changes here is seen by the code under
    // test.
    ToolContext& ctx = HImage.ToolCtx;
    Airbrush16Tool* tool = nullptr;

    // Can be called again within a test: the previous tool is deleted first, and the context is
    // rebuilt from empty so none of its settings remain.
    void Use(NewTool* t)
    {
        if (tool)
            tool->Header.DeleteTool(&tool->Header, 0);
        tool = AsAirbrush(t);
        ASSERT_NE(tool, nullptr);
        HImage.page = &page;
        HImage.undo = &undo;
        HImage.spare = nullptr;
        ctx = ToolContext{};
        ctx.Tool = &tool->Header;
        ctx.StrokeMask = &mask;
        // Fills in the default callbacks, so the two recording ones below must be set after it.
        FillDefaultToolContext(&ctx);
        ctx.DryCB(&ctx);
        // Changes are blended at once, as the refresh does.
        ctx.ChangeCB = [](ToolContext* c, int x, int y, int w, int h) {
            // Records the rectangle, blends it with the current tool, then passes it on to the
            // standard handler.
            gBrushChanges.push_back({x, y, w, h});
            c->Tool->Blend(c, x, y, w, h);
            ContextChangeCB(c, x, y, w, h);
        };
        ctx.PreviewChangeCB = [](ToolContext*, int x, int y, int w, int h) { gBrushPreviews.push_back({x, y, w, h}); };
        gBrushChanges.clear();
        gBrushPreviews.clear();
    }
    void TearDown() override
    {
        if (tool)
            tool->Header.DeleteTool(&tool->Header, 0);
        // The page and undo blocks die with the fixture, so the globals must not keep pointing at
        // them.
        HImage.page = HImage.undo = nullptr;
        ctx = ToolContext{};
    }
    static cPointDevice Sample(double x, double y, unsigned buttons = 1)
    {
        cPointDevice s;
        s.X = x;
        s.Y = y;
        s.Buttons = buttons;
        return s;
    }
    static cPointDevice Pressed(double x, double y, double pressure)
    {
        cPointDevice s = Sample(x, y);
        // The pair marks the pressure channel as present and gives its value.
        s.Channels[cPointDevice::Pressure] = {1, pressure};
        return s;
    }
    // A stroke from (x0, y) to (x1, y), one sample per pixel.
    void Stroke(int x0, int x1, int y, unsigned buttons = 1)
    {
        cPointDevice s = Sample(x0, y, buttons);
        tool->Header.Down(&ctx, &s, 0);
        // The first dot is sent at the point of the press with its last argument 1, the later ones
        // with 0. Stroke(40, 60, 40) thus sends 21 dots.
        tool->Header.Dot(&ctx, &s, 1);
        for (int x = x0 + 1; x <= x1; ++x) {
            s = Sample(x, y, buttons);
            tool->Header.Dot(&ctx, &s, 0);
        }
        tool->Header.Up(&ctx, &s, 0);
    }
    // Rows are indexed before columns, and the point must lie within the 100 × 80 page.
    unsigned Alpha(int x, int y) const { return nPixel::Alpha(page.rows[y][x]); }
};
