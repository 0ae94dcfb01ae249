// A sequence export beside FFmpeg doing the same work on the same processors,
// in turns in one run: 96 frames of 1920 x 1080 (FFmpeg's testsrc2 as numbered
// PNG files, loaded as a layer as vl_loadsequence loads them) exported as the
// project's frames (vl_savesequence) to numbered 32-bit PNG files, numbered
// TGA files, a GIF movie and an H.264 movie; FFmpeg transcodes the same PNG
// files to RGBA PNG, TGA, GIF and libx264 in a MOV. FFmpeg is started from the
// benchmark and so runs with its processor affinity: run the program under
// `taskset -c` to give both the same cores. Argument: the 512-bit forms on (1)
// or off (0). Counters: ours_ms, ref_ms (FFmpeg) and the median of the
// per-pair ratios (ours over FFmpeg's).
#include "bench/benchinput.h"
#include "bench/pairedbench.h"

#include "colour/quantize.h"
#include "core/cpuinfo.h"
#include "core/widevectors.h"
#include "formats/filemode.h"
#include "formats/formatshooks.h"
#include "platform/fastsavedir.h"
#include "playback/colourcube.h"
#include "playback/moviecompression.h"
#include "playback/moviesequence.h"
#include "project/imagecache.h"
#include "project/imagecachecontrol.h"
#include "project/moviesequence.h"
#include "project/multiproject.h"
#include "project/projecthooks.h"
#include "projectfile/filesaver.h"
#include "projectfile/saverlist.h"
#include "projectfile/saverqt.h"
#include "projectfile/sequenceload.h"

#include <benchmark/benchmark.h>

extern "C" {
#include <libavutil/log.h>
}

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kW = 1920, kH = 1080, kFrames = 96;

// Runs a program with its arguments (no shell), its output thrown away; whether it ended with 0.
bool Spawn(std::vector<std::string> const& args)
{
    std::vector<char*> argv;
    for (std::string const& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int const spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return false;
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<std::string> FFmpeg(std::vector<std::string> rest)
{
    std::vector<std::string> args{"ffmpeg", "-nostdin", "-v", "error", "-y"};
    args.insert(args.end(), rest.begin(), rest.end());
    return args;
}

// The frames, a project showing them as its one layer, and the folders written.
struct cSetup {
    cSetup()
    {
        char name[] = "/tmp/velmora-sequence-export-XXXXXX";
        folder = ::mkdtemp(name) ? name : "";
        nBench::Written(!folder.empty(), "a temporary folder");
        std::filesystem::create_directories(folder + "/source");
        nBench::Written(Spawn(FFmpeg({"-f", "lavfi", "-i", "testsrc2=size=1920x1080:rate=24", "-frames:v",
                                      std::to_string(kFrames), folder + "/source/f%04d.png"})),
                        folder + "/source (ffmpeg)");
        cProjectHooks hooks = GetProjectHooks();
        hooks.openMovieSource = OpenMovieSource;
        SetProjectHooks(hooks);
        cFormatsHooks formats;
        formats.getQuantize = GetQuantize;
        formats.getQuantizePalette = GetQuantizePalette;
        formats.fastFloyd = FastFloyd;
        formats.faitFastNumColor = FaitFastNumColor;
        formats.faitFastDitherNumColor = FaitFastDitherNumColor;
        formats.faitFastNumColorPalette = FaitFastNumColorPalette;
        SetFormatsHooks(formats);
        av_log_set_level(AV_LOG_QUIET);
        cMovieCompression h264;
        h264.codec = eMovieCodec::kH264;
        SetMovieCompression(h264);
        SetFastSaveDir(nullptr);
        SetCacheMemSize(std::int64_t(1) << 30);
        InitCaches();
        ResizeCache();
        project = new cMultiProject(kW, kH, "bench", 24.0, 1.0, 0, 0);
        MultiProject_SetCurrentDirect(project);
        layer = RexxLoadSequence((folder + "/source/f0001.png").c_str(), nField::eFieldOrder(0), 0, 0, 0, 0, 0, 0);
        nBench::Written(layer != 0, "the layer of the source frames");
    }
    ~cSetup()
    {
        MultiProject_SetCurrentDirect(nullptr);
        delete project;
        FreeCacheFile();
        std::filesystem::remove_all(folder);
    }
    // A folder of its own, empty.
    std::string Empty(char const* name) const
    {
        std::string const path = folder + "/" + name;
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        return path;
    }
    std::string folder;
    cMultiProject* project = nullptr;
    int layer = 0;
};

cSetup& Setup()
{
    static cSetup setup;
    return setup;
}

// The project's frames saved in the mode (colour mode of its saver when given) under name.
bool Export(int fileMode, int colourMode, std::string const& name)
{
    std::unique_ptr<cFileFormatSaver> saver(NewFileSaver(fileMode));
    cSaverMode const kept = saver->Mode();
    if (colourMode)
        saver->Mode().Mode(cSaverMode::eSaverMode(colourMode));
    // The first start's GIF settings: one palette of 256 colours for the movie, dithered.
    if (fileMode == 1003) {
        saver->Mode().ModePalette(cSaverMode::SequencePalette);
        saver->Mode().PaletteCount(256);
        saver->Mode().Dither(true);
    }
    MovieSequence* frames = MovieProject(Setup().project, 1, 0);
    saver->FileName(cWString(name.c_str(), cWString::eUTF8));
    bool const ok = frames && saver->Open() && saver->Save(frames) && saver->Close();
    if (frames && frames->mClose)
        frames->mClose(frames);
    saver->Mode() = kept;
    return ok;
}

void Compare(benchmark::State& state, int fileMode, int colourMode, char const* ours,
             std::vector<std::string> const& theirs, char const* theirName)
{
    cSetup& s = Setup();
    bool const wide = nWideVectors::Enabled();
    nWideVectors::SetEnabled(state.range(0) != 0);
    bool ok = true;
    nBench::Paired(
        state,
        [&] {
            s.Empty("ours");
            s.Empty("theirs");
        },
        [&] { ok = Export(fileMode, colourMode, s.folder + "/ours/" + ours) && ok; },
        [&] {
            std::vector<std::string> args{"-i", s.folder + "/source/f%04d.png"};
            args.insert(args.end(), theirs.begin(), theirs.end());
            args.push_back(s.folder + "/theirs/" + theirName);
            ok = Spawn(FFmpeg(args)) && ok;
        });
    nWideVectors::SetEnabled(wide);
    if (!ok)
        state.SkipWithError("an export failed");
    state.counters["processors"] = nOS::nCPUInfo::ProcessorCount();
    state.SetItemsProcessed(state.iterations() * kFrames);
}

void BM_SequencePng32(benchmark::State& state)
{
    Compare(state, 11, cSaverMode::RGBA, "f0001.png", {"-pix_fmt", "rgba"}, "f%04d.png");
}

void BM_SequenceTga(benchmark::State& state)
{
    Compare(state, 3, cSaverMode::RGB, "f0001.tga", {"-pix_fmt", "bgr24"}, "f%04d.tga");
}

void BM_SequenceGif(benchmark::State& state)
{
    Compare(state, 1003, 0, "take.gif", {}, "take.gif");
}

void BM_SequenceH264(benchmark::State& state)
{
    if (!MovieCodecAvailable(eMovieCodec::kH264)) {
        state.SkipWithError("no H.264 encoder");
        return;
    }
    // The movie writer's settings: quality 50 (crf 25.5), a key frame every 10, no B frames, 4:2:0.
    Compare(state, 1009, 0, "take.mov",
            {"-c:v", "libx264", "-crf", "25.5", "-g", "10", "-bf", "0", "-pix_fmt", "yuv420p"}, "take.mov");
}

} // namespace

BENCHMARK(BM_SequencePng32)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SequenceTga)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SequenceGif)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SequenceH264)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
