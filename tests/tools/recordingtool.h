// A tool that records what reaches it: the defaults of FillDefaultTool with its
// own Dot, Line (which records, then traces), Blend and Dry.
#pragma once

#include "blend/toolcontext.h"
#include "raster/pointdevice.h"
#include "tools/newtool.h"
#include "tools/trace.h"

#include <cstdlib>
#include <string>
#include <vector>

struct Recorded {
    struct Dab {
        double x, y;
        int first;
        double fade; // -1 without a fade channel
    };
    struct Rect {
        int x, y, w, h;
        bool operator==(Rect const&) const = default;
    };
    std::vector<Dab> dabs;
    std::vector<Dab> lineStarts; // the from sample of each Line
    std::vector<Rect> blends;
    std::vector<int> dries;

    void Clear() { *this = Recorded{}; }
};

inline Recorded gRecorded;

struct RecordingTool {
    NewTool tool{};

    RecordingTool()
    {
        FillDefaultTool(&tool);
        tool.Dot = [](ToolContext*, cPointDevice* d, int first) {
            const auto& f = d->Channels[cPointDevice::Fade];
            gRecorded.dabs.push_back({d->X, d->Y, first, f.Present ? f.Value : -1});
        };
        tool.Line = [](ToolContext* ctx, cPointDevice* a, cPointDevice* b, int first) {
            const auto& f = a->Channels[cPointDevice::Fade];
            gRecorded.lineStarts.push_back({a->X, a->Y, first, f.Present ? f.Value : -1});
            TraceLine16(ctx, a, b, first);
        };
        tool.Blend = [](ToolContext*, int x, int y, int w, int h) { gRecorded.blends.push_back({x, y, w, h}); };
        tool.Dry = [](ToolContext* ctx, int code) {
            gRecorded.dries.push_back(code);
            DryTool(ctx, code);
        };
        gRecorded.Clear();
    }
};

inline cPointDevice At(double x, double y)
{
    cPointDevice d;
    d.X = d.RawX = x;
    d.Y = d.RawY = y;
    return d;
}
