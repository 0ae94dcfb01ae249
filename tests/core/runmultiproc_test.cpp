#include "core/cpuinfo.h"
#include "core/runmultiproc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace {

struct Bands {
    std::mutex mutex;
    std::vector<std::pair<int, int>> ranges;
    std::vector<void*> runners;
    std::vector<std::thread::id> threads;
};

int Record(void* runner, int first, int last, void* data)
{
    Bands* b = static_cast<Bands*>(data);
    std::lock_guard<std::mutex> g(b->mutex);
    b->ranges.emplace_back(first, last);
    b->runners.push_back(runner);
    b->threads.push_back(std::this_thread::get_id());
    return 1;
}

class RunMultiProcTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        SetRunMultiProcProcessorCount(0);
        nOS::nCPUInfo::SetFakeProcessorCount(0);
    }
};

} // namespace

TEST_F(RunMultiProcTest, AppliesTheProcessorSettingAndCoversTheRange)
{
    EXPECT_EQ(RunMultiProcProcessorCount(), 0) << "all processors by default";

    SetRunMultiProcProcessorCount(3);
    EXPECT_EQ(RunMultiProcProcessorCount(), 3);
    // At once, for the parallel jobs that do not go through RunMultiProc too.
    EXPECT_EQ(nOS::nCPUInfo::ProcessorCount(), 3);
    Bands b;
    EXPECT_EQ(RunMultiProc(Record, 0, 99, &b), 0);
    EXPECT_EQ(nOS::nCPUInfo::ProcessorCount(), 3);

    ASSERT_EQ(b.ranges.size(), 3u);
    std::vector<std::pair<int, int>> sorted = b.ranges;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::pair<int, int>>{{0, 32}, {33, 65}, {66, 99}}));
    // One runner object for all bands, and it is not the caller's data.
    for (void* r : b.runners) {
        EXPECT_EQ(r, b.runners[0]);
        EXPECT_NE(r, static_cast<void*>(&b));
    }
    // Setting 0 returns to every processor the system has.
    SetRunMultiProcProcessorCount(0);
    Bands all;
    RunMultiProc(Record, 0, 99, &all);
    nOS::nCPUInfo::SetFakeProcessorCount(0);
    EXPECT_EQ(all.ranges.size(), static_cast<size_t>(std::min(nOS::nCPUInfo::ProcessorCount(), 100)));
}

TEST_F(RunMultiProcTest, EdgeRanges)
{
    const struct {
        int setting;
        int first;
        int last;
        std::vector<std::pair<int, int>> bands;
    } cases[] = {
        {4, 7, 7, {{7, 7}}},     // one row: one call with from = to
        {4, 10, 9, {}},          // first > last: nothing
        {1, 10, 9, {{10, 9}}},   // single processor: once with the range as given
        {1, 0, 499, {{0, 499}}}, // single processor: the whole range at once
    };
    for (const auto& c : cases) {
        SetRunMultiProcProcessorCount(c.setting);
        Bands b;
        EXPECT_EQ(RunMultiProc(Record, c.first, c.last, &b), 0);
        EXPECT_EQ(b.ranges, c.bands) << c.setting << " processors, " << c.first << ".." << c.last;
        for (std::thread::id t : b.threads)
            EXPECT_EQ(t, std::this_thread::get_id());
    }
}

namespace {

std::atomic<int> sgOuterStarted{0};

// Waits (10 s at most) until the four outer bands have started, so that each is on a
// thread of its own (a thread that has ended its band may otherwise take one still
// waiting), then runs its inner run.
int NestedOuter(void*, int first, int last, void* data)
{
    Bands* inner = static_cast<Bands*>(data);
    sgOuterStarted.fetch_add(1);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (sgOuterStarted.load() < 4 && std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
    RunMultiProc(Record, first * 10, last * 10 + 9, inner);
    return 1;
}

} // namespace

TEST_F(RunMultiProcTest, NestedRunIsOneCallOnTheWorkersThread)
{
    SetRunMultiProcProcessorCount(4);
    Bands inner;
    sgOuterStarted.store(0);
    RunMultiProc(NestedOuter, 0, 3, &inner);
    std::vector<std::pair<int, int>> sorted = inner.ranges;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::pair<int, int>>{{0, 9}, {10, 19}, {20, 29}, {30, 39}}));
    std::vector<std::thread::id> threads = inner.threads;
    std::sort(threads.begin(), threads.end());
    EXPECT_EQ(std::unique(threads.begin(), threads.end()) - threads.begin(), 4)
        << "each outer band ran its inner run itself";
}
