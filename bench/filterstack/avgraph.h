// A libavfilter graph run on a 1920 x 1080 frame of our pixels (their bytes
// read as ARGB) back to ARGB, at a thread count of its own: the reference the
// preview's filters are measured against. Only where FFmpeg's filter library
// is present (VELMORA_BENCH_AVFILTER).
#pragma once

#if defined(VELMORA_BENCH_AVFILTER)

#include "raster/rgbablock.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/frame.h>
#include <libavutil/mem.h>
}

namespace nAvGraph {

// The graphs of the preview's work, each from ARGB through its format
// conversions to ARGB: the colour work (eq + hue), the blur, the glow (a
// yellow silhouette blurred and laid under the frame), the grain, the light
// (a vignette) and the whole stack.
#define AVGRAPH_IN "format=yuva444p,"
#define AVGRAPH_OUT ",format=argb"
#define AVGRAPH_COLOUR "eq=brightness=0.03:contrast=1.15:saturation=1.25:gamma=1.2,hue=h=15"
#define AVGRAPH_BLUR "gblur=sigma=8"
#define AVGRAPH_GLOW "split[m][g];[g]lutyuv=y=210:u=16:v=146,gblur=sigma=12[gl];[gl][m]overlay=format=yuv444"
#define AVGRAPH_GRAIN "noise=alls=30:allf=t"
#define AVGRAPH_LIGHT "vignette"
inline char const* const kGraphs[] = {
    AVGRAPH_IN AVGRAPH_COLOUR AVGRAPH_OUT,
    AVGRAPH_IN AVGRAPH_BLUR AVGRAPH_OUT,
    AVGRAPH_IN AVGRAPH_GLOW AVGRAPH_OUT,
    AVGRAPH_IN AVGRAPH_GRAIN AVGRAPH_OUT,
    AVGRAPH_IN AVGRAPH_LIGHT AVGRAPH_OUT,
};
inline char const* const kStackGraph =
    AVGRAPH_IN AVGRAPH_COLOUR "," AVGRAPH_BLUR "," AVGRAPH_GLOW "," AVGRAPH_GRAIN "," AVGRAPH_LIGHT AVGRAPH_OUT;

class cAvGraph {
public:
    cAvGraph(char const* description, RGBABlock const& frame, int threads)
    {
        int const w = frame.width, h = frame.height;
        mGraph = avfilter_graph_alloc();
        mFrame = av_frame_alloc();
        mOut = av_frame_alloc();
        if (!mGraph || !mFrame || !mOut)
            return;
        mGraph->nb_threads = threads;
        char args[160];
        std::snprintf(args, sizeof args, "video_size=%dx%d:pix_fmt=%d:time_base=1/25:pixel_aspect=1/1", w, h,
                      int(AV_PIX_FMT_ARGB));
        if (avfilter_graph_create_filter(&mSource, avfilter_get_by_name("buffer"), "in", args, nullptr, mGraph) < 0 ||
            avfilter_graph_create_filter(&mSink, avfilter_get_by_name("buffersink"), "out", nullptr, nullptr,
                                         mGraph) < 0)
            return;
        AVFilterInOut* outputs = avfilter_inout_alloc();
        AVFilterInOut* inputs = avfilter_inout_alloc();
        if (!outputs || !inputs) {
            avfilter_inout_free(&outputs);
            avfilter_inout_free(&inputs);
            return;
        }
        outputs->name = av_strdup("in");
        outputs->filter_ctx = mSource;
        inputs->name = av_strdup("out");
        inputs->filter_ctx = mSink;
        bool const parsed = avfilter_graph_parse_ptr(mGraph, description, &inputs, &outputs, nullptr) >= 0;
        avfilter_inout_free(&outputs);
        avfilter_inout_free(&inputs);
        if (!parsed || avfilter_graph_config(mGraph, nullptr) < 0)
            return;
        mFrame->format = AV_PIX_FMT_ARGB;
        mFrame->width = w;
        mFrame->height = h;
        if (av_frame_get_buffer(mFrame, 64) < 0)
            return;
        for (int y = 0; y < h; ++y)
            std::memcpy(mFrame->data[0] + std::size_t(y) * std::size_t(mFrame->linesize[0]),
                        frame.pixels + std::size_t(y) * std::size_t(w), std::size_t(w) * sizeof(Pixel));
        mReady = true;
    }
    ~cAvGraph()
    {
        av_frame_free(&mOut);
        av_frame_free(&mFrame);
        avfilter_graph_free(&mGraph);
    }
    cAvGraph(cAvGraph const&) = delete;
    cAvGraph& operator=(cAvGraph const&) = delete;

    bool Ready() const { return mReady; }
    void Run()
    {
        mFrame->pts = mPts++;
        if (av_buffersrc_add_frame_flags(mSource, mFrame, AV_BUFFERSRC_FLAG_KEEP_REF) < 0)
            return;
        if (av_buffersink_get_frame(mSink, mOut) >= 0) {
            benchmark::DoNotOptimize(mOut->data[0]);
            av_frame_unref(mOut);
        }
    }

private:
    AVFilterGraph* mGraph = nullptr;
    AVFilterContext* mSource = nullptr;
    AVFilterContext* mSink = nullptr;
    AVFrame* mFrame = nullptr;
    AVFrame* mOut = nullptr;
    std::int64_t mPts = 0;
    bool mReady = false;
};

} // namespace nAvGraph

#endif
