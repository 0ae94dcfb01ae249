// Exporting 100 frames of 1920 x 1080 as numbered PNG files and as one DEEP
// movie, and importing 100 numbered stills as a layer with and without
// reading every frame at once (argument 1 and 0).
#include "bench/benchinput.h"
#include "core/wstring.h"
#include "formats/filemode.h"
#include "formats/pngfile.h"
#include "platform/eventloop.h"
#include "platform/fastsavedir.h"
#include "platform/screen.h"
#include "playback/moviesequence.h"
#include "project/himage.h"
#include "project/imagecache.h"
#include "project/imagecachecontrol.h"
#include "project/layer.h"
#include "project/layerfind.h"
#include "project/multiproject.h"
#include "project/projecthooks.h"
#include "projectfile/exportfootage.h"
#include "projectfile/importfootage.h"
#include "raster/rgbablock.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int kW = 1920, kH = 1080, kFrames = 100;

// Cells of 97 x 61 pixels, every fifth along a row a gradient and the others flat paper. Each seed
// moves the pattern 13 pixels left, so successive frames differ: pixel (0, 0) is gradient for
// seeds 0 to 7 and paper at seed 8, where 104 / 97 is 1.
void Draw(RGBABlock* b, int seed)
{
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            b->pixels[y * kW + x] = ((x + seed * 13) / 97 + y / 61) % 5 == 0
                                        ? nPixel::Make(255, unsigned(x & 0xff), unsigned(y & 0xff), 80)
                                        : nPixel::Make(255, 240, 236, 220);
}

// Builds the screen, caches, a current project with 100 stored frames and an output folder, and
// takes them down again. It changes global state, so only one may live at a time.
struct Setup {
    Setup()
    {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        PlatformInit();
        HImage.screen = HOpenScreen(nullptr);
        // The present hooks are fetched, one is replaced and the set is put back, which keeps the
        // others as they were.
        cProjectHooks hooks = GetProjectHooks();
        hooks.openMovieSource = OpenMovieSource;
        SetProjectHooks(hooks);
        SetFastSaveDir(nullptr);
        // 100 raw frames take about 791 MiB, so they would fit in this 1 GiB even unpacked.
        SetCacheMemSize(std::int64_t(1) << 30);
        InitCaches();
        ResizeCache();
        project = new cMultiProject(kW, kH, "bench", 25.0, 1.0, 0, 0);
        MultiProject_SetCurrentDirect(project);
        page = AllocBlock(kW, kH);
        undo = AllocBlock(kW, kH);
        // HImage only borrows the two blocks; Setup keeps its own pointers and frees them in the
        // destructor.
        HImage.page = page;
        HImage.undo = undo;
        cLayer* l = PUGetFirstLayer(project);
        l->ConvertToAnim();
        RGBABlock* frame = AllocBlock(kW, kH);
        for (int i = 0; i < kFrames; ++i) {
            Draw(frame, i);
            // Index 0 is stored without adding an image; every later index gets one at the layer's
            // end before its pixels are compressed into it.
            if (i)
                l->AddImage(l->Stop());
            l->Compress(frame, i, nullptr);
        }
        rgbablock_free(frame);
        folder = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/velmora-footage-bench";
        std::filesystem::create_directories(folder);
    }
    ~Setup()
    {
        // The project stops being the current one before it is deleted, so the global never points
        // at freed memory.
        MultiProject_SetCurrentDirect(nullptr);
        delete project;
        // The globals are cleared before their blocks are freed, for the same reason.
        HImage.page = HImage.undo = nullptr;
        rgbablock_free(page);
        rgbablock_free(undo);
        std::filesystem::remove_all(folder);
        FreeCacheFile();
        if (HImage.screen)
            HCloseScreen(HImage.screen);
        HImage.screen = nullptr;
    }
    cMultiProject* project;
    RGBABlock *page, *undo;
    std::string folder;
};

// Setup runs before the timed loop, so only Save is measured. The tab, rate and sequence settings
// are static members and stay set for later panels, hence each run assigns them all.
void Export(benchmark::State& state, int mode, cExportFootage::eSequenceMode sequence, char const* name)
{
    Setup s;
    SetFileMode(mode);
    cExportFootage::smCurrentTab = 0;
    cExportFootage::smStretchToProjectRate = false;
    cExportFootage::smSequenceMode = sequence;
    cExportFootage panel(s.project, nullptr);
    panel.OpenMovie(false);
    panel.mFirst = 0;
    // The range includes its last frame: 0 to 99 is 100 frames.
    panel.mLast = kFrames - 1;
    panel.SetFileName(cWString((s.folder + "/" + name).c_str(), cWString::eDefault));
    for (auto _ : state)
        if (!panel.Save())
            state.SkipWithError("export failed");
    state.SetItemsProcessed(state.iterations() * kFrames);
}

void BM_ExportPngNumbered100x1080p(benchmark::State& state)
{
    Export(state, 11, cExportFootage::NumberedFiles, "shot0000.png");
}

void BM_ExportDeepMovie100x1080p(benchmark::State& state)
{
    Export(state, 1001, cExportFootage::MovieFile, "take.dip");
}

void BM_Import100FramesPreload(benchmark::State& state)
{
    Setup s;
    RGBABlock* frame = AllocBlock(kW, kH);
    for (int i = 0; i < kFrames; ++i) {
        Draw(frame, i);
        char name[64];
        std::snprintf(name, sizeof name, "/still%04d.png", i);
        // A still that could not be saved is reported here, before the import is timed.
        nBench::Written(SavePNG24((s.folder + name).c_str(), frame) == 1, s.folder + name);
    }
    rgbablock_free(frame);
    // Only the first still is named; the others follow its numbering, up to still0099.png.
    cWString const path((s.folder + "/still0000.png").c_str(), cWString::eDefault);
    cImportFootage::smPreload = state.range(0) != 0;
    cImportFootage::smStretchToProjectRate = false;
    cImportFootage::smSingleFrame = false;
    for (auto _ : state) {
        cImportFootage import(s.project);
        // LoadLayer runs only if the movie opened. A new importer is made on each pass, inside the
        // timing.
        if (!import.OpenMovie(path) || !import.LoadLayer())
            state.SkipWithError("import failed");
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}

} // namespace

// A fixed count of one stops the library from calling the function again with growing counts,
// which would rebuild the 100-frame project each time.
BENCHMARK(BM_ExportPngNumbered100x1080p)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ExportDeepMovie100x1080p)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Import100FramesPreload)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
