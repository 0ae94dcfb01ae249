// Reading 100 records of 1920 x 1080 pixels (8 MB each) through an image cache whose
// memory part is smaller than their total, so that most reads come from the disk file.
#include "project/imagecache.h"
#include "project/imagecachecontrol.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

int const kRecordBytes = 1920 * 1080 * 4;
int const kRecords = 100;

std::vector<CacheFile*>& Records()
{
    static std::vector<CacheFile*> records = [] {
        std::vector<CacheFile*> made;
        SetCacheMemSize(int64_t(64) << 20);
        if (!InitCaches())
            return made;
        ResizeCache();
        std::vector<char> data(static_cast<size_t>(kRecordBytes));
        for (int i = 0; i < kRecords; ++i) {
            for (size_t k = 0; k < data.size(); k += 64)
                data[k] = char(i + k / 64);
            made.push_back(NewCacheFileData(data.data(), kRecordBytes, 0));
        }
        return made;
    }();
    return records;
}

void BM_ReadCachedRecords(benchmark::State& state)
{
    std::vector<CacheFile*>& records = Records();
    if (records.size() != size_t(kRecords)) {
        state.SkipWithError("no cache file");
        return;
    }
    SetCacheMemSize(state.range(0) << 20);
    ResizeCache();
    std::vector<char> out(static_cast<size_t>(kRecordBytes));
    // One pass first, so that the memory part has reached its size.
    for (CacheFile* r : records)
        GetCacheFileData(r, out.data(), kRecordBytes);
    for (auto _ : state) {
        for (CacheFile* r : records)
            benchmark::DoNotOptimize(GetCacheFileData(r, out.data(), kRecordBytes));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kRecords * kRecordBytes);
    state.counters["disk_reads"] = double(GetCacheStats().mFileReads);
}
// Memory part in MiB; the records hold 791 MiB.
BENCHMARK(BM_ReadCachedRecords)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);

} // namespace
