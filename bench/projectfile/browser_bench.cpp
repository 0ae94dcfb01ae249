// The file browser on a folder of 10,000 files: sorting by name and by date,
// and drawing the list view while it scrolls.
#include "platform/eventloop.h"
#include "platform/screen.h"
#include "project/himage.h"
#include "projectfile/filebrowser.h"
#include "raster/rgbablock.h"

#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A temporary folder of 10,000 small files with distinct dates, made once.
std::string const& Folder()
{
    // The initializer runs on the first call only, so the folder is made once and the sort and
    // draw benchmarks share it.
    static std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX").string();
        std::string path = ::mkdtemp(pattern.data());
        for (int i = 0; i < 10000; ++i) {
            char name[64];
            // 7919 shares no factor with 10000, so the products modulo 10000 give each number
            // once, in scattered order: i = 1 gives shot07919.png, i = 2 gives shot05838.png. Name
            // order therefore differs from date order.
            std::snprintf(name, sizeof name, "/shot%05d.%s", (i * 7919) % 10000, i % 3 ? "png" : "txt");
            std::string const file = path + name;
            if (FILE* f = std::fopen(file.c_str(), "wb"))
                std::fclose(f);
            // Dates rise with i in steps of 60 seconds, so no two files tie when sorted by date.
            struct timeval times[2] = {{1000000 + i * 60L, 0}, {1000000 + i * 60L, 0}};
            ::utimes(file.c_str(), times);
        }
        std::atexit([] { std::filesystem::remove_all(Folder()); });
        return path;
    }();
    return folder;
}

cWString Path()
{
    return cWString(Folder().c_str(), cWString::eUTF8);
}

void Sort(benchmark::State& state, int mode)
{
    cFileBrowser b;
    b.EnterPath(Path());
    cDirectoryTree* list = b.mCurrent->Directory(false);
    int flip = 0;
    for (auto _ : state) {
        // flip goes 1, 0, 1, so mode 3 sorts as 4, 3, 4. Repeating one mode would re-sort a list
        // already in that order.
        b.mSortMode = mode + (flip ^= 1);
        b.Sort(list);
        benchmark::DoNotOptimize(list->entries[0]);
    }
    state.SetItemsProcessed(state.iterations() * list->entries.Count());
}

void BM_BrowserSortName10k(benchmark::State& state)
{
    Sort(state, 3);
}
BENCHMARK(BM_BrowserSortName10k)->Unit(benchmark::kMillisecond);

void BM_BrowserSortDate10k(benchmark::State& state)
{
    Sort(state, 9);
}
BENCHMARK(BM_BrowserSortDate10k)->Unit(benchmark::kMillisecond);

// The list view scrolled through the folder, one screen further at each pass.
void BM_BrowserDrawList10k(benchmark::State& state)
{
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // SDL reads its driver names from the environment, so both are set before this call.
    if (!PlatformInit()) {
        state.SkipWithError("no headless screen");
        return;
    }
    HImage.screen = HOpenScreen(nullptr);
    HResizeScreen(HImage.screen, 1280, 800);
    HImage.page = new RGBABlock();
    cFileBrowser::UseSystemBrowser(false);
    {
        // The inner block destroys the browser before the page and screen below are released.
        cFileBrowser b;
        b.Path(Path() + cWString(L"/"));
        b.OpenWindow(true);
        int position = 0;
        for (auto _ : state) {
            b.mViewScroll = position;
            b.DrawView();
            // Wraps at the full height: with 700 visible of 10000, 9800 is followed by 500. The
            // max keeps an empty view from dividing by zero.
            position = (position + b.mViewVisible) % std::max(1, b.mViewHeightAll);
        }
        b.CloseWindow();
    }
    delete HImage.page;
    HImage.page = nullptr;
    HCloseScreen(HImage.screen);
    HImage.screen = nullptr;
}
BENCHMARK(BM_BrowserDrawList10k)->Unit(benchmark::kMillisecond);

} // namespace
