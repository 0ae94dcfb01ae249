// The text tool: one text block of 20 characters at size 50 with a glow of
// 10; letters of size 50 drawn into a page's stroke mask; one scan of 500
// installed fonts (links to the DejaVu files in a folder of their own, their
// fontconfig cache made beforehand).
#include "platform/fontlist.h"
#include "blend/toolcontext.h"
#include "raster/maskblock.h"
#include "raster/rgbablock.h"
#include "tools/custombrush/fontlist.h"
#include "tools/custombrush/glyphlayout.h"
#include "tools/custombrush/textblock.h"
#include "tools/custombrush/texttool.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kFonts = 500;

// 500 font files for fontconfig alone, set up before anything asks for fonts.
struct FontFolder {
    std::string root;
    FontFolder()
    {
        char folder[] = "/tmp/velmora-fontbench-XXXXXX";
        if (!mkdtemp(folder))
            return;
        root = folder;
        std::vector<fs::path> sources;
        for (auto const& e : fs::directory_iterator("/usr/share/fonts/truetype/dejavu"))
            sources.push_back(e.path());
        if (sources.empty())
            return;
        fs::create_directory(root + "/fonts");
        for (int i = 0; i < kFonts; ++i) {
            fs::path const& s = sources[i % sources.size()];
            std::error_code ignored;
            fs::create_symlink(s, root + "/fonts/" + std::to_string(i) + "-" + s.filename().string(), ignored);
        }
        std::string const conf = root + "/fonts.conf";
        if (FILE* f = std::fopen(conf.c_str(), "w")) {
            std::fprintf(f,
                         "<?xml version=\"1.0\"?>\n<fontconfig>\n<dir>%s/fonts</dir>\n"
                         "<cachedir>%s/cache</cachedir>\n</fontconfig>\n",
                         root.c_str(), root.c_str());
            std::fclose(f);
        }
        setenv("FONTCONFIG_FILE", conf.c_str(), 1);
        // The cache, as an installed system has it.
        if (std::system("fc-cache >/dev/null 2>&1") != 0)
            std::fprintf(stderr, "fc-cache failed: the scan reads the fonts themselves\n");
    }
    ~FontFolder()
    {
        std::error_code ignored;
        if (!root.empty())
            fs::remove_all(root, ignored);
    }
};

FontFolder const gFolder;

void BM_FontScan500(benchmark::State& state)
{
    for (auto _ : state) {
        // The platform list and the tool's list are made once per run.
        benchmark::DoNotOptimize(ScanFonts());
        SortFontList();
    }
    state.counters["fonts"] = FontListCount();
}
BENCHMARK(BM_FontScan500)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_TextBlockGlow10(benchmark::State& state)
{
    NewTool* tool = GetTextbrush16Tool();
    Textbrush16Tool* t = AsTextTool(tool);
    if (!t || !t->GlyphFont) {
        state.SkipWithError("no font");
        return;
    }
    t->Size = 50;
    t->GlowOn = 1;
    t->Glow = 10;
    TextToolResetFactors(t);
    cgTextMatrix(t);
    cArray<int> glyphs;
    for (char const* p = "Velmora text 20 char"; *p; ++p)
        glyphs.Append(static_cast<int>(*p));
    int width = 0;
    for (auto _ : state) {
        double fx = 0.3, fy = 0.6;
        RGBABlock* block = text_CreateBlock(t, nPixel::Make(255, 255, 255, 255), glyphs, &fx, &fy,
                                            kTextBlockCentred, 1.0);
        width = block ? block->width : 0;
        rgbablock_free(block);
    }
    state.counters["width"] = width;
    tool->DeleteTool(tool, 0);
}
BENCHMARK(BM_TextBlockGlow10)->Unit(benchmark::kMillisecond);

// Letter mode's mask path: one letter of size 50 into the stroke mask of a
// 1920 x 1080 page per iteration, on the calling thread.
void BM_MaskLetters(benchmark::State& state)
{
    NewTool* tool = GetTextbrush16Tool();
    Textbrush16Tool* t = AsTextTool(tool);
    MaskBlock* mask = AllocMaskBlock(1920, 1080);
    if (!t || !t->GlyphFont || !mask) {
        state.SkipWithError("no font or page");
        return;
    }
    t->Size = 50;
    TextToolResetFactors(t);
    cgTextMatrix(t);
    ToolContext ctx;
    ctx.Width = 1920;
    ctx.Height = 1080;
    ctx.StrokeMask = mask;
    ctx.Tool = tool;
    char const* letters = "Velmora";
    int i = 0;
    for (auto _ : state) {
        cgDrawCharTC(&ctx, 40 + (i * 37) % 1800, 60 + (i * 53) % 1000, letters[i % 7]);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
    FreeMaskBlock(mask);
    tool->DeleteTool(tool, 0);
}
BENCHMARK(BM_MaskLetters);

} // namespace
