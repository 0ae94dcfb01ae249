// Loading and saving a configuration file of 10,000 keys (10 sections of 1,000),
// and writing one section of 25,000 and of 100,000 keys against writing its bytes
// at once: the time per key stays about the same (the writer is linear).
#include "bench/pairedbench.h"
#include "core/error.h"
#include "core/intern/filebasic.h"
#include "core/fileconfig.h"
#include "core/filememory.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A file of 10,000 keys in a fresh temporary folder, removed at the end.
class cBigFile {
public:
    cBigFile()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/velmora-bench-XXXXXX";
        if (::mkdtemp(pattern.data()))
            mFolder = pattern;
        mFile = mFolder + "/big.ini";
        cFileConfig config(Path());
        for (int s = 0; s < 10; ++s) {
            cWString section = cWString(L"Section") + std::to_string(s).c_str();
            for (int k = 0; k < 1000; ++k) {
                cWString key = cWString(L"Key") + std::to_string(k * 7919 % 1000).c_str();
                config.Set(section, key, k * 0.25);
            }
        }
        cError::Delete(config.SaveFile());
    }
    ~cBigFile()
    {
        std::remove(mFile.c_str());
        ::rmdir(mFolder.c_str());
    }

    cFileSystemPath Path() const { return cFileSystemPath(cWString(mFile.c_str(), cWString::eUTF8)); }
    std::string const& Folder() const { return mFolder; }

private:
    std::string mFolder;
    std::string mFile;
};

void BM_ConfigLoad(benchmark::State& state)
{
    cBigFile file;
    const cFileSystemPath path = file.Path();
    for (auto _ : state) {
        cFileConfig config(path);
        benchmark::DoNotOptimize(config.GetReference(L"Section9", L"key999"));
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}

// Writing beside the old file, syncing it and renaming it over.
void BM_ConfigSave(benchmark::State& state)
{
    cBigFile file;
    cFileConfig config(file.Path());
    for (auto _ : state)
        cError::Delete(config.SaveFile());
    state.SetItemsProcessed(state.iterations() * 10000);
}

// The text alone, written to a memory stream.
void BM_ConfigSaveToMemory(benchmark::State& state)
{
    cBigFile file;
    cFileConfig config(file.Path());
    for (auto _ : state) {
        cFileMemory stream;
        cError::Delete(config.SaveFile(&stream));
        benchmark::DoNotOptimize(stream.Size());
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}

// A section of as many keys as the argument set one by one into a new
// configuration and written to a file, paired with one fwrite of the same bytes
// to another file. Both files are written once before the timed loop, so that
// both runs write over blocks the file already has. "ours_ns_per_key" is the
// median time of ours over the keys.
void BM_ConfigWriteSection(benchmark::State& state)
{
    int const kKeys = int(state.range(0));
    cBigFile folder;
    std::string const base = folder.Folder();
    std::string const ours = base + "/section.ini", reference = base + "/reference.ini";
    std::vector<cWString> keys, values;
    for (int i = 0; i < kKeys; ++i) {
        keys.push_back(cWString(L"Point") + std::to_string(i * 7919 % kKeys).c_str() + L" Pos");
        values.push_back(cWString(std::to_string(i * 0.25).c_str(), cWString::eDefault));
    }
    auto fill = [&](cFileConfig& config) {
        for (int i = 0; i < kKeys; ++i)
            config.Set(L"Gradient", keys[std::size_t(i)], values[std::size_t(i)]);
    };
    auto write = [&] {
        cFileConfig config;
        fill(config);
        cFileBasic out;
        cError* error = out.OpenReadWrite(cFileSystemPath(cWString(ours.c_str(), cWString::eUTF8)));
        if (!error)
            error = config.SaveFile(&out);
        cError::Delete(error);
    };
    write();
    cFileMemory bytes;
    {
        cFileConfig config;
        fill(config);
        cError::Delete(config.SaveFile(&bytes));
    }
    bytes.Close();
    auto const* data = bytes.Data();
    std::size_t const size = std::size_t(bytes.Size());
    auto fwriteAll = [&](char const* mode) {
        if (std::FILE* f = std::fopen(reference.c_str(), mode)) {
            benchmark::DoNotOptimize(std::fwrite(data, 1, size, f));
            std::fclose(f);
        }
    };
    fwriteAll("wb");
    nBench::Paired(state, write, [&] { fwriteAll("r+b"); });
    state.SetBytesProcessed(state.iterations() * std::int64_t(size));
    state.counters["ours_ns_per_key"] = 1e6 * state.counters["ours_ms"] / kKeys;
    std::remove(ours.c_str());
    std::remove(reference.c_str());
}

} // namespace

BENCHMARK(BM_ConfigLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConfigSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConfigSaveToMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConfigWriteSection)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
