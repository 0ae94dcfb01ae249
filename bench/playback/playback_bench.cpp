// Playback of a 10-layer 1920 x 1080 project of drawn frames, composited on the
// render thread and from a filled proxy, and the proxy store's put and get per
// pixel format. Run by hand, e.g. `taskset -c 0,1 build/bin/bench_playback`.
#include "core/clock.h"
#include "display/displaydata.h"
#include "platform/fastsavedir.h"
#include "platform/ospixelblock.h"
#include "platform/soundsequence.h"
#include "playback/pprox.h"
#include "playback/proxyfile.h"
#include "playback/remotecontrol.h"
#include "playback/remoteui.h"
#include "project/himage.h"
#include "project/imagecache.h"
#include "project/imagecachecontrol.h"
#include "project/layer.h"
#include "project/multidisplay.h"
#include "project/multiproject.h"
#include "project/newlayer.h"
#include "project/packanim.h"
#include "project/playcommand.h"
#include "project/projectchange.h"
#include "project/projectdisplay.h"
#include "raster/rgbablock.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Measures playback of a ten-layer project and the proxy store under it. Scene builds the project,
// its sound and its caches once, and both playback benchmarks share it; Play then swaps in the
// proxy it needs, drives a remote control step by step and reports its findings as counters. Shown
// frames are gathered by two routes, the display callback Count and the remote listener cSeen.
// ProxyPutGet uses a store of its own and needs no scene. At 25 fps the 250 frames last ten
// seconds.
constexpr int kW = 1920, kH = 1080, kLayers = 10, kFrames = 250;

// A frame of a drawn layer: a coloured bar that moves with the frame over clear pixels.
void Draw(RGBABlock* b, int layer, int frame)
{
    b->Clear();
    // The remainder keeps x0 at 1719 or less, so the 200-pixel bar ends inside its row and the
    // fill never runs into the next. Layer 3, frame 7 gives x0 = 49 + 450 = 499 and y0 = 300. The
    // row step is kW, so the block must be kW wide.
    int const x0 = (frame * 7 + layer * 150) % (kW - 200);
    int const y0 = layer * 100;
    Pixel const c = nPixel::Make(255, (layer * 40) & 0xff, (frame * 3) & 0xff, 128);
    for (int y = y0; y < y0 + 80 && y < kH; ++y)
        std::fill(b->pixels + std::int64_t(y) * kW + x0, b->pixels + std::int64_t(y) * kW + x0 + 200, c);
}

// A mono 16-bit WAV of the given seconds.
std::string MakeWav(double seconds)
{
    std::string const path = std::string(FastSaveDir()) + "bench-sound.wav";
    int const rate = 22050;
    int const n = int(seconds * rate);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return {};
    auto put32 = [&](std::uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto put16 = [&](std::uint16_t v) { std::fwrite(&v, 2, 1, f); };
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size counts everything after itself: 36 further header bytes plus two bytes a
    // sample. Eleven seconds give n = 242550 and a size of 485136.
    put32(36 + n * 2);
    std::fwrite("WAVEfmt ", 1, 8, f);
    put32(16);
    put16(1);
    put16(1);
    put32(rate);
    put32(rate * 2);
    put16(2);
    put16(16);
    std::fwrite("data", 1, 4, f);
    put32(n * 2);
    std::vector<std::int16_t> samples(static_cast<size_t>(n));
    // A sawtooth from -15000 to 14700, which stays within 16 bits and repeats every 100 samples.
    for (int i = 0; i < n; ++i)
        samples[size_t(i)] = std::int16_t((i % 100) * 300 - 15000);
    std::fwrite(samples.data(), 2, samples.size(), f);
    std::fclose(f);
    return path;
}

struct cScene {
    cMultiProject* project = nullptr;
    RGBABlock* page = nullptr;
    RGBABlock* undo = nullptr;
    cAISoundSequence* sound = nullptr;
};

cScene& Scene()
{
    static cScene s;
    // The project pointer doubles as the mark that the scene is built, so later calls return it at
    // once and changes made by one benchmark are seen by the next.
    if (s.project)
        return s;
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The limit, 4 GiB, is set before the caches are created and sized, to make room for 2500
    // drawn frames.
    SetCacheMemSize(std::int64_t(4) << 30);
    InitCaches();
    ResizeCache();
    s.project = new cMultiProject(kW, kH, "bench", 25.0, 1.0, 0, 0);
    MultiProject_SetCurrentDirect(s.project);
    s.page = AllocBlock(kW, kH);
    s.undo = AllocBlock(kW, kH);
    HImage.page = s.page;
    HImage.undo = s.undo;
    RGBABlock* frame = AllocBlock(kW, kH);
    for (int l = 0; l < kLayers; ++l) {
        // The loop below adds 249 images, since a new layer is taken to hold one already; PutImage
        // then fills indices 0 to 249. One scratch block serves every frame and is freed
        // afterwards, so PutImage must not hold on to it.
        cLayer* layer = PUNewLayerEx(s.project, nullptr, kLayerAnimation);
        for (int i = 1; i < kFrames; ++i)
            layer->AddImage(layer->Stop());
        for (int i = 0; i < kFrames; ++i) {
            Draw(frame, l, i);
            (void)layer->mAnim->PutImage(frame, i, 0); // a bench's small images: memory holds them
        }
        (void)layer->SetRange(0, kFrames - 1); // within the limits
        s.project->mCurrentLayer = layer;
    }
    rgbablock_free(frame);
    s.project->mDisplayMode = 1;
    // One second longer than the pictures, so the sound does not run out before the last frame.
    std::string const wav = MakeWav(kFrames / 25.0 + 1);
    s.sound = OpenSoundSequence(wav.c_str(), 0.0);
    unlink(wav.c_str());
    s.project->mSound = s.sound;
    return s;
}

// Counts show commands since the start of the current pass; Play resets it before each start.
int sShown = 0;

void Count(MultiDisplay*, void* data, int command)
{
    // The command is tested first because it decides what data points to; the cast holds for play
    // commands.
    if (command == kDisplayCmdPlay && static_cast<cPlayDisplayCmd*>(data)->sub == kPlayShow)
        ++sShown;
}

// The frames playback showed.
class cSeen : public cRemoteUI {
public:
    explicit cSeen(cRemoteControl* remote) : cRemoteUI(remote) {}
    void ScrubbMove(int position) override { frames.push_back(position); }
    std::vector<int> frames;
};

// Plays the whole range once at 25 fps through the display steps; counts the
// frames shown and the longest step.
void Play(benchmark::State& state, int previewType)
{
    cScene& s = Scene();
    MultiDisplay display;
    display.mProject = s.project;
    display.mFlags = kDisplayCmdPlay;
    display.mCommand = Count;
    MultiProject_AddDisplay(&display);
    // The project outlives each benchmark, so the proxy left by the previous one is replaced to
    // give this run its own preview type.
    ProxyDelete(s.project->mProxy);
    s.project->mProxy = AllocProxy(s.project, previewType);
    if (previewType == 2)
        s.project->mProxy->Render(0, kFrames - 1); // filled before playing
    auto* remote = new cRemoteControl(s.project);
    cSeen seen(remote);
    // Without looping, playback ends by itself after the range, which is what ends the while loop
    // below.
    remote->Loop(false);
    remote->PlayAudio(true);
    for (auto _ : state) {
        sShown = 0;
        seen.frames.clear();
        double longest = 0.0, total = 0.0, stop = 0.0;
        int ticks = 0;
        remote->Start();
        while (remote->Playing()) {
            // Only the Ticks call is timed; the sleep between steps is left out of both the
            // longest and the mean.
            double const t0 = nOS::CurrentTime();
            remote->Ticks();
            double const dt = nOS::CurrentTime() - t0;
            if (!remote->Playing()) {
                stop = dt; // the last step also ends playback (joins the thread)
                break;
            }
            longest = std::max(longest, dt);
            total += dt;
            ++ticks;
            nOS::SleepMilliSeconds(1);
        }
        // Finds the lowest frame number that was never reported, or -1 if all were. Positions 0,
        // 1, 3 give 2.
        int first = -1;
        for (int f = 0; f < kFrames && first < 0; ++f)
            if (std::find(seen.frames.begin(), seen.frames.end(), f) == seen.frames.end())
                first = f;
        state.counters["skipped"] = kFrames - sShown;
        state.counters["first_skipped"] = first;
        state.counters["ticks_max_ms"] = longest * 1e3;
        // The divisor is at least 1, for a run whose very first step already ends playback and
        // counts no tick.
        state.counters["ticks_mean_ms"] = total / std::max(1, ticks) * 1e3;
        state.counters["stop_ms"] = stop * 1e3;
    }
    // The cost of one composite of the project (the render thread's work per frame).
    RGBABlock* block = AllocBlock(kW, kH);
    double const t0 = nOS::CurrentTime();
    // Samples 25 frames spread over the range, 0, 10 and so on up to 240, and reports the mean in
    // milliseconds.
    for (int f = 0; f < 25; ++f)
        DUMakeDisplayImageToBlock(block, s.project, f * 10, 1);
    state.counters["composite_ms"] = (nOS::CurrentTime() - t0) / 25 * 1e3;
    rgbablock_free(block);
    if (previewType == 2) {
        // The render thread's work per frame from the proxy: the frame copied out of the store.
        VideoBlock* v = s.project->mProxy->GetImage(0);
        cOSPixelBlock* into = v ? cOSPixelBlock::New(int(v->width), int(v->height),
                                                     v->pixelFormat == 1 ? cOSPixelBlock::kScreenBuffer
                                                                         : cOSPixelBlock::kRGBA)
                                : nullptr;
        if (into) {
            double const t1 = nOS::CurrentTime();
            for (int f = 0; f < 25; ++f)
                s.project->mProxy->CopyImage(f * 10, into);
            state.counters["proxy_copy_ms"] = (nOS::CurrentTime() - t1) / 25 * 1e3;
            delete into;
        }
    }
    remote->AutoDelete();
    // The display lives on this function's stack, so it has to leave the project's list before the
    // return.
    MultiProject_RemoveDisplay(&display, 0x2);
}

void BM_PlayComposited(benchmark::State& state)
{
    Play(state, 0);
}
// A pass takes about ten seconds of playing time, hence the single iteration. Wall time is used
// because the thread mostly sleeps between steps and other threads do part of the work.
BENCHMARK(BM_PlayComposited)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_PlayFromProxy(benchmark::State& state)
{
    Play(state, 2);
}
BENCHMARK(BM_PlayFromProxy)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// Put and get of 1080p frames through the store, per pixel format.
void ProxyPutGet(benchmark::State& state, IO_ProxyField::eMode mode)
{
    // The mode is a setting of the class, not of one store, so it is chosen before the store is
    // constructed and put to kYUV at the end, lest the last mode carry over to later benchmarks.
    IO_ProxyField::Mode(mode);
    IO_ProxyField store(kW, kH, nField::kNoFieldOrder, 25.0, 1.0);
    RGBABlock* frame = AllocBlock(kW, kH);
    Draw(frame, 3, 7);
    int f = 0;
    for (auto _ : state) {
        // Fifty slots are used in turn: the first 50 iterations fill new ones and later ones
        // overwrite, which bounds the store's size. Each get reads the frame just put.
        benchmark::DoNotOptimize(store.PutFrame(f % 50, frame));
        benchmark::DoNotOptimize(store.GetFrame(f % 50));
        ++f;
    }
    state.SetItemsProcessed(state.iterations());
    rgbablock_free(frame);
    IO_ProxyField::Mode(IO_ProxyField::kYUV);
}

void BM_ProxyPutGet1080pMode0(benchmark::State& state)
{
    ProxyPutGet(state, IO_ProxyField::kRGBA);
}
void BM_ProxyPutGet1080pMode1(benchmark::State& state)
{
    ProxyPutGet(state, IO_ProxyField::kYUV);
}
void BM_ProxyPutGet1080pMode2(benchmark::State& state)
{
    ProxyPutGet(state, IO_ProxyField::kYUVAlpha);
}
BENCHMARK(BM_ProxyPutGet1080pMode0)->UseRealTime();
BENCHMARK(BM_ProxyPutGet1080pMode1)->UseRealTime();
BENCHMARK(BM_ProxyPutGet1080pMode2)->UseRealTime();

} // namespace
