// Items worked on threads of their own and taken in order: the first parts in
// turn, the second at once, at most a window of items under way, a stop that
// begins nothing more, and one processor that works on the taking thread.
#include "core/cpuinfo.h"
#include "core/orderedrun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

class OrderedRun : public ::testing::Test {
protected:
    void TearDown() override { nOS::nCPUInfo::SetFakeProcessorCount(0); }
};

// What the parts of each item did.
struct cLog {
    std::mutex lock;
    std::condition_variable change;
    std::vector<int> firsts;            // items in the order their first parts ran
    std::vector<int> slotItem;          // the item each slot holds, written by its second part
    std::vector<std::thread::id> where; // the thread of each item's second part
    int underWay = 0, mostUnderWay = 0; // begun and not yet released
    int secondsBegun = 0;
    bool holdFirstSecond = false;       // item 0's second part waits for another's to begin
    bool waitedInVain = false;
    int holdItem = -1;                  // this item's second part waits until let go
    bool letGo = false;
};

void First(void* data, int item, int)
{
    auto& log = *static_cast<cLog*>(data);
    std::lock_guard<std::mutex> guard(log.lock);
    log.firsts.push_back(item);
    log.mostUnderWay = std::max(log.mostUnderWay, ++log.underWay);
}

void Second(void* data, int item, int slot)
{
    auto& log = *static_cast<cLog*>(data);
    std::unique_lock<std::mutex> lock(log.lock);
    ++log.secondsBegun;
    log.change.notify_all();
    if (item == 0 && log.holdFirstSecond)
        log.waitedInVain = !log.change.wait_for(lock, 10s, [&] { return log.secondsBegun > 1; });
    if (item == log.holdItem)
        log.change.wait_for(lock, 10s, [&] { return log.letGo; });
    log.slotItem[std::size_t(slot)] = item;
    log.where[std::size_t(item)] = std::this_thread::get_id();
}

cOrderedRun::cWork WorkOf(cLog& log)
{
    cOrderedRun::cWork work;
    work.first = First;
    work.second = Second;
    work.data = &log;
    return work;
}

} // namespace

// Items come in order, each in its slot, with their first parts in the items'
// order; never more than the window is under way; the second parts of several
// items run at once, on threads other than the taking one.
TEST_F(OrderedRun, ItemsComeInOrderTheirFirstPartsInTurnTheSecondAtOnce)
{
    nOS::nCPUInfo::SetFakeProcessorCount(4);
    int const count = 40, window = 5;
    cLog log;
    log.slotItem.assign(window, -1);
    log.where.resize(count);
    log.holdFirstSecond = true;
    cOrderedRun run(count, window, WorkOf(log));
    EXPECT_EQ(run.Window(), window);
    EXPECT_EQ(run.Threads(), 4);
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(run.Take(i, nullptr, nullptr)) << i;
        {
            std::lock_guard<std::mutex> guard(log.lock);
            EXPECT_EQ(log.slotItem[std::size_t(i % window)], i);
            --log.underWay;
        }
        run.Release(i);
    }
    run.Stop();
    std::vector<int> inOrder(count);
    for (int i = 0; i < count; ++i)
        inOrder[std::size_t(i)] = i;
    EXPECT_EQ(log.firsts, inOrder);
    EXPECT_LE(log.mostUnderWay, window);
    EXPECT_FALSE(log.waitedInVain) << "item 0's second part ran alone";
    EXPECT_TRUE(std::none_of(log.where.begin(), log.where.end(),
                             [](std::thread::id id) { return id == std::this_thread::get_id(); }));
}

// A wait that answers false stops the run: Take fails, and no item begins past
// the window of the items taken.
TEST_F(OrderedRun, AStopBeginsNoMoreItems)
{
    nOS::nCPUInfo::SetFakeProcessorCount(4);
    int const count = 200, window = 3;
    cLog log;
    log.slotItem.assign(window, -1);
    log.where.resize(count);
    log.holdItem = 1;
    cOrderedRun run(count, window, WorkOf(log));
    ASSERT_TRUE(run.Take(0, nullptr, nullptr));
    run.Release(0);
    int waits = 0;
    auto stop = [](void* data) {
        ++*static_cast<int*>(data);
        return false;
    };
    EXPECT_FALSE(run.Take(1, stop, &waits));
    EXPECT_EQ(waits, 1);
    {
        std::lock_guard<std::mutex> guard(log.lock);
        log.letGo = true;
    }
    log.change.notify_all();
    run.Stop();
    std::lock_guard<std::mutex> guard(log.lock);
    EXPECT_LE(int(log.firsts.size()), 1 + window);
    EXPECT_FALSE(run.Take(1, nullptr, nullptr));
}

// With one processor there are no threads: each item is worked on the taking
// thread when it is taken, in order.
TEST_F(OrderedRun, OneProcessorWorksOnTheTakingThread)
{
    for (int const processors : {1, 4}) {
        nOS::nCPUInfo::SetFakeProcessorCount(processors);
        int const count = 6;
        // With four processors a window of one is the same.
        int const window = processors == 1 ? 4 : 1;
        cLog log;
        log.slotItem.assign(std::size_t(window), -1);
        log.where.resize(count);
        cOrderedRun run(count, window, WorkOf(log));
        EXPECT_EQ(run.Threads(), 0) << processors;
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(int(log.firsts.size()), i) << "nothing is worked before it is taken";
            ASSERT_TRUE(run.Take(i, nullptr, nullptr));
            EXPECT_EQ(log.where[std::size_t(i)], std::this_thread::get_id());
            run.Release(i);
        }
        // Taken out of order, or past the end: nothing.
        EXPECT_FALSE(run.Take(count, nullptr, nullptr));
        EXPECT_FALSE(run.Take(2, nullptr, nullptr));
    }
}
