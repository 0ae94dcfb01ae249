// Saving and loading a project of 1920 x 1080 drawings against writing and
// reading as many bytes raw; the frame count is the argument.
#include "bench/pairedbench.h"
#include "core/filesystempath.h"
#include "core/wstring.h"
#include "platform/fastsavedir.h"
#include "project/himage.h"
#include "project/imagecache.h"
#include "project/imagecachecontrol.h"
#include "project/layer.h"
#include "project/layerfind.h"
#include "project/multiproject.h"
#include "project/packanim.h"
#include "projectfile/loadproject.h"
#include "projectfile/projectsave.h"
#include "raster/rgbablock.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kW = 1920, kH = 1080;

// A drawing: flat paper with soft strokes that move from frame to frame.
void Draw(RGBABlock* b, int seed)
{
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            b->pixels[y * kW + x] = ((x + seed * 13) / 97 + y / 61) % 5 == 0
                                        ? nPixel::Make(255, unsigned(x & 0xff), unsigned(y & 0xff), 80)
                                        : nPixel::Make(255, 240, 236, 220);
}

struct Setup {
    explicit Setup(int frames)
    {
        SetFastSaveDir(nullptr);
        SetCacheMemSize(std::int64_t(1) << 30);
        InitCaches();
        ResizeCache();
        project = new cMultiProject(kW, kH, "bench", 25.0, 1.0, 0, 0);
        MultiProject_SetCurrentDirect(project);
        page = AllocBlock(kW, kH);
        undo = AllocBlock(kW, kH);
        HImage.page = page;
        HImage.undo = undo;
        cLayer* l = PUGetFirstLayer(project);
        l->ConvertToAnim();
        RGBABlock* frame = AllocBlock(kW, kH);
        for (int i = 0; i < frames; ++i) {
            Draw(frame, i);
            if (i)
                l->AddImage(l->Stop());
            l->Compress(frame, i, nullptr);
        }
        rgbablock_free(frame);
        path = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/velmora-bench.vlm";
    }
    ~Setup()
    {
        MultiProject_SetCurrentDirect(nullptr);
        delete project;
        HImage.page = HImage.undo = nullptr;
        rgbablock_free(page);
        rgbablock_free(undo);
        std::remove(path.c_str());
        FreeCacheFile();
    }
    cMultiProject* project;
    RGBABlock *page, *undo;
    std::string path;
};

long long FileSize(std::string const& path)
{
    int fd = ::open(path.c_str(), O_RDONLY);
    long long const n = fd < 0 ? 0 : ::lseek(fd, 0, SEEK_END);
    if (fd >= 0)
        ::close(fd);
    return n;
}

// One read of the file in 1 MiB pieces, as BM_RawRead times it.
void RawRead(std::string const& path, std::vector<char>& piece)
{
    int fd = ::open(path.c_str(), O_RDONLY);
    while (::read(fd, piece.data(), piece.size()) > 0)
        benchmark::ClobberMemory();
    ::close(fd);
}

// The median time of a raw read of the file, in seconds: the reference a load is
// compared with in the same run.
double RawReadSeconds(std::string const& path)
{
    std::vector<char> piece(1 << 20);
    RawRead(path, piece);
    std::vector<double> times;
    for (int i = 0; i < 15; ++i) {
        auto const t0 = std::chrono::steady_clock::now();
        RawRead(path, piece);
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    std::nth_element(times.begin(), times.begin() + 7, times.end());
    return times[7];
}

// The project saved to its file; a failed save stops the benchmark with an error
// rather than timing a missing file.
bool Saved(benchmark::State& state, Setup const& s)
{
    if (SaveProject(cFileSystemPath(cWString(s.path.c_str(), cWString::eUTF8))) == 1)
        return true;
    state.SkipWithError("the project could not be saved");
    return false;
}

void BM_ProjectSave1080p(benchmark::State& state)
{
    Setup s(int(state.range(0)));
    cFileSystemPath const path(cWString(s.path.c_str(), cWString::eUTF8));
    for (auto _ : state)
        if (SaveProject(path) != 1) {
            state.SkipWithError("the project could not be saved");
            break;
        }
    state.SetBytesProcessed(state.iterations() * FileSize(s.path));
}

// Beside one read() of the whole file into a buffer touched before, in the same run.
void BM_ProjectLoad1080p(benchmark::State& state)
{
    Setup s(int(state.range(0)));
    if (!Saved(state, s))
        return;
    std::vector<char> whole(std::size_t(FileSize(s.path)), 1);
    bool failed = false;
    nBench::Paired(
        state,
        [&] {
            cMultiProject* p = LoadProjectEx(s.path.c_str());
            failed |= !p;
            if (p)
                MultiProject_Delete(p);
        },
        [&] {
            int fd = ::open(s.path.c_str(), O_RDONLY);
            benchmark::DoNotOptimize(::read(fd, whole.data(), whole.size()));
            ::close(fd);
            benchmark::ClobberMemory();
        });
    if (failed)
        state.SkipWithError("the project could not be loaded");
    state.SetBytesProcessed(state.iterations() * FileSize(s.path));
    state.counters["cache_pages"] = double(GetCacheStats().mPages);
    // A load against a raw read of its bytes in 1 MiB pieces.
    state.counters["x_raw_read"] = state.counters["ours_ms"] / 1e3 / RawReadSeconds(s.path);
}

// The same bytes written beside and renamed, and read back, in 1 MiB pieces.
void BM_RawWrite(benchmark::State& state)
{
    Setup s(int(state.range(0)));
    if (!Saved(state, s))
        return;
    long long const n = FileSize(s.path);
    std::vector<char> piece(1 << 20, 7);
    std::string const temp = s.path + ".raw";
    for (auto _ : state) {
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        for (long long done = 0; done < n; done += static_cast<long long>(piece.size()))
            benchmark::DoNotOptimize(::write(fd, piece.data(), std::size_t(std::min<long long>(n - done, static_cast<long long>(piece.size())))));
        ::fsync(fd);
        ::close(fd);
        std::rename(temp.c_str(), (s.path + ".raw2").c_str());
    }
    std::remove((s.path + ".raw2").c_str());
    state.SetBytesProcessed(state.iterations() * n);
}

void BM_RawRead(benchmark::State& state)
{
    Setup s(int(state.range(0)));
    if (!Saved(state, s))
        return;
    long long const n = FileSize(s.path);
    std::vector<char> piece(1 << 20);
    for (auto _ : state)
        RawRead(s.path, piece);
    state.SetBytesProcessed(state.iterations() * n);
}

} // namespace

BENCHMARK(BM_ProjectSave1080p)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawWrite)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectLoad1080p)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_RawRead)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
