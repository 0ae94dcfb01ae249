// Loading and saving a configuration file of 10,000 keys (10 sections of 1,000).
#include "core/error.h"
#include "core/fileconfig.h"
#include "core/filememory.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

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

} // namespace

BENCHMARK(BM_ConfigLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConfigSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConfigSaveToMemory)->Unit(benchmark::kMillisecond);
