// The allocator of outside sizes: the memory limit is the smaller of the machine's
// and its container's, what the program holds for long counts against it, and a
// refusal knows why.
#include "core/limits.h"
#include "core/loadrefusal.h"
#include "raster/blocklimits.h"
#include "raster/containermemory.h"
#include "raster/heldmemory.h"
#include "raster/rgbablock.h"

#include "tests/core/scopedtable.h"
#include "tests/core/tempfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

constexpr std::uint64_t kMiB = std::uint64_t(1) << 20;

// A limit set for a test, the machine's again after it.
class SetLimit {
public:
    explicit SetLimit(std::uint64_t bytes) { SetOutsideMemoryLimit(bytes); }
    ~SetLimit() { SetOutsideMemoryLimit(0); }
    SetLimit(SetLimit const&) = delete;
    SetLimit& operator=(SetLimit const&) = delete;
};

// A group file of the fake tree, its folders made.
void Write(TempFolder const& root, std::string const& path, std::string const& text)
{
    std::filesystem::create_directories(std::filesystem::path(root / path).parent_path());
    root.WriteFile(path, text);
}

std::string Read(char const* path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

TEST(ContainerMemory, TheSmallestLimitFromTheGroupUpToItsHierarchysTopIsRead)
{
    std::string const v2Mount = "30 23 0:26 / /sys/fs/cgroup rw,nosuid - cgroup2 cgroup2 rw\n";
    std::string const v1Mount = "35 31 0:32 / /sys/fs/cgroup/memory rw,relatime - cgroup cgroup rw,memory\n"
                                "36 31 0:33 / /sys/fs/cgroup/cpu rw,relatime - cgroup cgroup rw,cpu\n";
    struct Case {
        char const* what;
        std::string cgroups, mountinfo;
        std::vector<std::pair<std::string, std::string>> files;
        std::uint64_t limit;
    } const cases[] = {
        {"v2, the group's own", "0::/app/job\n", v2Mount,
         {{"sys/fs/cgroup/app/job/memory.max", "4294967296\n"}, {"sys/fs/cgroup/app/memory.max", "max\n"}},
         4294967296},
        {"v2, a parent's smaller", "0::/app/job\n", v2Mount,
         {{"sys/fs/cgroup/app/job/memory.max", "max\n"}, {"sys/fs/cgroup/app/memory.max", "1073741824\n"}},
         1073741824},
        {"v2, none set", "0::/app\n", v2Mount, {{"sys/fs/cgroup/app/memory.max", "max\n"}}, 0},
        {"v2 in a group namespace: the group is the mount's top", "0::/\n",
         "30 23 0:26 /outer/job /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n",
         {{"sys/fs/cgroup/memory.max", "536870912\n"}}, 536870912},
        {"v1 memory beside other controllers", "4:memory:/box\n3:cpu,cpuacct:/\n0::/\n", v1Mount,
         {{"sys/fs/cgroup/memory/box/memory.limit_in_bytes", "2147483648\n"},
          {"sys/fs/cgroup/memory/memory.limit_in_bytes", "9223372036854771712\n"}},
         2147483648},
        {"v1 unlimited", "4:memory:/box\n", v1Mount,
         {{"sys/fs/cgroup/memory/box/memory.limit_in_bytes", "9223372036854771712\n"}}, 0},
        {"v1 and v2 both: the smaller", "4:memory:/box\n0::/app\n", v1Mount + v2Mount,
         {{"sys/fs/cgroup/memory/box/memory.limit_in_bytes", "3221225472\n"},
          {"sys/fs/cgroup/app/memory.max", "2147483648\n"}},
         2147483648},
        {"a value that is not a number", "0::/app\n", v2Mount, {{"sys/fs/cgroup/app/memory.max", "-5\n"}}, 0},
        {"no group file", "0::/gone\n", v2Mount, {}, 0},
        {"no memory hierarchy mounted", "4:memory:/box\n", "", {}, 0},
        {"a mount point with a blank", "0::/app\n", "30 23 0:26 / /sys/fs/c\\040g rw - cgroup2 cgroup2 rw\n",
         {{"sys/fs/c g/app/memory.max", "8388608\n"}}, 8388608},
    };
    for (Case const& c : cases) {
        TempFolder root;
        for (auto const& [path, text] : c.files)
            Write(root, path, text);
        EXPECT_EQ(ContainerMemoryLimitBytes(c.cgroups, c.mountinfo, root.Path()), c.limit) << c.what;
    }
}

// The process in a container of its own: a fake tree of its process and group
// files, the real one read again afterwards.
class FakeContainer {
public:
    explicit FakeContainer(std::string const& memoryMax)
    {
        Write(mRoot, "proc/self/cgroup", "0::/box\n");
        Write(mRoot, "proc/self/mountinfo", "30 23 0:26 / /sys/fs/cgroup rw,nosuid - cgroup2 cgroup2 rw\n");
        Write(mRoot, "sys/fs/cgroup/box/memory.max", memoryMax + "\n");
        ReadContainerMemoryLimit(mRoot.Path());
    }
    ~FakeContainer() { ReadContainerMemoryLimit(""); }
    FakeContainer(FakeContainer const&) = delete;
    FakeContainer& operator=(FakeContainer const&) = delete;

private:
    TempFolder mRoot;
};

// A container below the machine's memory sets the limit, and blocks beyond it are
// refused; one above it, or none, leaves the machine's; a limit set by the process
// comes before both.
TEST(BlockLimits, TheLimitIsTheSmallerOfTheMachineAndItsContainer)
{
    std::uint64_t const machine = PhysicalMemoryBytes();
    ASSERT_GT(machine, 1024 * kMiB);
    struct Case {
        char const* what;
        std::uint64_t container; // its memory.max, 0 for "max"
        std::uint64_t limit;
    } const cases[] = {
        {"a container smaller than the machine", 512 * kMiB, 512 * kMiB},
        {"a container larger than the machine", 2 * machine, machine},
        {"a container without a limit", 0, machine},
    };
    for (Case const& c : cases) {
        FakeContainer const container(c.container ? std::to_string(c.container) : "max");
        EXPECT_EQ(ContainerMemoryLimitBytes(), c.container) << c.what;
        EXPECT_EQ(OutsideMemoryLimit(), c.limit) << c.what;
        EXPECT_EQ(HeldMemoryShare(), c.limit / 2) << c.what;
        // 8192 x 8192 is 256 MiB and fits beside what the process holds; 12000 x 12000 (549 MiB) fits the
        // machine only.
        EXPECT_TRUE(BlockSizeAllowed(8192, 8192)) << c.what;
        EXPECT_EQ(BlockSizeRefusal(12000, 12000), c.limit < machine ? eSizeRefusal::kMemory : eSizeRefusal::kNone)
            << c.what;
        SetLimit set(64 * kMiB);
        EXPECT_EQ(OutsideMemoryLimit(), 64 * kMiB) << c.what;
    }
    EXPECT_EQ(ContainerMemoryLimitBytes(), ContainerMemoryLimitBytes(Read("/proc/self/cgroup"),
                                                                        Read("/proc/self/mountinfo"), ""))
        << "the real tree read again";
}

// What is held counts against the limit: a block that fits beside nothing does not
// fit beside a holder, and fits again when the holder lets go.
TEST(BlockLimits, WhatIsHeldCountsAgainstTheLimit)
{
    SetLimit limit(1024 * kMiB);
    std::uint64_t const before = HeldMemoryBytes();
    EXPECT_EQ(OutsideMemoryRoom(), 1024 * kMiB - before);
    EXPECT_TRUE(BlockSizeAllowed(8192, 8192)); // 256 MiB
    {
        cHeldMemory held;
        held.Set(900 * kMiB);
        EXPECT_EQ(HeldMemoryBytes(), before + 900 * kMiB);
        EXPECT_EQ(BlockSizeRefusal(8192, 8192), eSizeRefusal::kMemory);
        EXPECT_EQ(AllocOutsideBlock(8192, 8192), nullptr);
        RGBABlock* small = AllocOutsideBlock(1024, 1024); // 4 MiB
        EXPECT_NE(small, nullptr);
        rgbablock_free(small);
        held.Set(2048 * kMiB); // more than the limit: no room at all
        EXPECT_EQ(OutsideMemoryRoom(), 0u);
        EXPECT_EQ(BlockSizeRefusal(1, 1), eSizeRefusal::kMemory);
        held.Set(100 * kMiB);
        EXPECT_EQ(HeldMemoryBytes(), before + 100 * kMiB);
        EXPECT_TRUE(BlockSizeAllowed(8192, 8192));
        held.Set(900 * kMiB);
    }
    EXPECT_EQ(HeldMemoryBytes(), before);
    EXPECT_TRUE(BlockSizeAllowed(8192, 8192));
}

TEST(BlockLimits, ARefusalKnowsWhyAndSaysIt)
{
    SetLimit limit(64 * kMiB);
    struct Case {
        int w, h;
        eSizeRefusal why;
    } const cases[] = {
        {0, 5, eSizeRefusal::kSideBelowOne},
        {5, -1, eSizeRefusal::kSideBelowOne},
        {nLimits::kPageSide + 1, 10, eSizeRefusal::kSideBeyondLargest},
        {10, nLimits::kPageSide + 1, eSizeRefusal::kSideBeyondLargest},
        {nLimits::kPageSide, 1, eSizeRefusal::kNone},
        {4096, 4096, eSizeRefusal::kMemory},
        {1000, 1000, eSizeRefusal::kNone},
    };
    for (Case const& c : cases)
        EXPECT_EQ(BlockSizeRefusal(c.w, c.h), c.why) << c.w << " x " << c.h;
    // A side beyond the largest is not a want of memory: 10 x 32768 is 1.3 MB.
    ScopedTable texts("$70410 \"No memory for %d x %d: %s asked, %s free.\"\n$2350 \"Damaged.\"\n"
                      "$70200 \"%d x %d: a side beyond the largest.\"\n");
    EXPECT_EQ(LoadRefusalText(OutsideSizeRefusal(BlockSizeRefusal(10, 32768), 10, 32768)),
              "10 x 32768: a side beyond the largest.");
    // A want of memory gives the bytes asked (the pixels, two spare rows, the row table) and those free.
    std::string const memory = LoadRefusalText(OutsideSizeRefusal(BlockSizeRefusal(4096, 4096), 4096, 4096));
    EXPECT_EQ(memory.rfind("No memory for 4096 x 4096: 65 MB asked, ", 0), 0u) << memory;
    EXPECT_EQ(LoadRefusalText(OutsideSizeRefusal(BlockSizeRefusal(0, 1), 0, 1)), "Damaged.");
}
