#include "core/zeropages.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace nZeroPagesTest {

constexpr std::size_t kPage = 4096;

// A fresh private mapping between two inaccessible pages, so that it stays a mapping of
// its own.
struct cFreshMap {
    explicit cFreshMap(std::size_t pages) : bytes(pages * kPage)
    {
        void* m = ::mmap(nullptr, bytes + 2 * kPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (m == MAP_FAILED)
            return;
        base = static_cast<unsigned char*>(m);
        ::mprotect(base, kPage, PROT_NONE);
        ::mprotect(base + kPage + bytes, kPage, PROT_NONE);
        at = base + kPage;
    }
    ~cFreshMap()
    {
        if (base)
            ::munmap(base, bytes + 2 * kPage);
    }
    std::size_t bytes;
    unsigned char* base = nullptr;
    unsigned char* at = nullptr;
};

// Per page, whether it was ever given memory (present or swapped out).
std::vector<bool> Backed(unsigned char const* at, std::size_t pages)
{
    std::vector<std::uint64_t> entries(pages);
    std::vector<bool> backed(pages, true);
    int const fd = ::open("/proc/self/pagemap", O_RDONLY);
    if (fd < 0)
        return backed;
    off_t const offset = off_t(reinterpret_cast<std::uintptr_t>(at) / kPage * sizeof(std::uint64_t));
    if (::pread(fd, entries.data(), pages * sizeof(std::uint64_t), offset) == ssize_t(pages * sizeof(std::uint64_t)))
        for (std::size_t i = 0; i < pages; ++i)
            backed[i] = (entries[i] >> 62) != 0;
    ::close(fd);
    return backed;
}

} // namespace nZeroPagesTest

// Same bytes as memset / memcpy, whatever the size, the alignment and where the zeros lie.
TEST(ZeroPages, ClearAndCopyGiveWhatMemsetAndMemcpyGive)
{
    struct Case {
        std::size_t offset, bytes;
        int pattern; // 0 zero source, 1 random, 2 zero pages between random ones, 3 one byte set per page
    };
    Case const cases[] = {
        {0, 0, 1},       {3, 1, 1},           {0, 4096, 1},        {5, 100000, 1},      {0, 256 * 1024, 0},
        {0, 256 * 1024, 1}, {1, 256 * 1024 + 7, 2}, {4095, 300000, 3}, {17, 1 << 20, 2}, {64, (1 << 20) + 3, 0},
    };
    std::mt19937 random(7);
    for (Case const& c : cases) {
        std::size_t const room = c.offset + c.bytes + 64;
        std::vector<unsigned char> source(room), target(room), clearWant(room), copyWant(room);
        for (std::size_t i = 0; i < room; ++i) {
            source[i] = static_cast<unsigned char>(random());
            target[i] = static_cast<unsigned char>(random());
        }
        for (std::size_t i = c.offset; i < c.offset + c.bytes; ++i) {
            std::size_t const k = i - c.offset;
            if (c.pattern == 0 || (c.pattern == 2 && (k / 5000) % 2 == 0))
                source[i] = 0;
            if (c.pattern == 3)
                source[i] = k % 4096 == 1234 ? 9 : 0;
            if (c.pattern == 2 && (k / 7000) % 3 == 0)
                target[i] = 0;
        }
        clearWant = target;
        std::memset(clearWant.data() + c.offset, 0, c.bytes);
        copyWant = target;
        std::memcpy(copyWant.data() + c.offset, source.data() + c.offset, c.bytes);

        std::vector<unsigned char> cleared = target, copied = target;
        nOS::ClearMemory(cleared.data() + c.offset, c.bytes);
        nOS::CopyMemory(copied.data() + c.offset, source.data() + c.offset, c.bytes);
        EXPECT_EQ(cleared, clearWant) << "offset " << c.offset << " bytes " << c.bytes;
        EXPECT_EQ(copied, copyWant) << "offset " << c.offset << " bytes " << c.bytes << " pattern " << c.pattern;
    }
}

// Pages never written stay without memory where they are to hold zeros; the others are
// written, and never-written source pages are not read into memory either.
TEST(ZeroPages, NeverWrittenPagesStayUnbackedWhereTheyStayZero)
{
    std::size_t const pages = 128;
    nZeroPagesTest::cFreshMap target(pages), source(pages), cleared(pages);
    ASSERT_TRUE(target.at && source.at && cleared.at);
    if (nZeroPagesTest::Backed(target.at, pages)[0])
        GTEST_SKIP() << "the system does not tell which pages were written";
    // Source: some pages hold data, one holds written zeros, the rest were never written.
    for (std::size_t p : {3u, 10u, 11u, 100u})
        source.at[p * nZeroPagesTest::kPage + 17] = static_cast<unsigned char>(p);
    std::memset(source.at + 50 * nZeroPagesTest::kPage, 0, nZeroPagesTest::kPage);
    // Target: one page written with data the copy must replace by zeros.
    target.at[20 * nZeroPagesTest::kPage + 5] = 1;
    cleared.at[7 * nZeroPagesTest::kPage] = 1;

    nOS::CopyMemory(target.at, source.at, target.bytes);
    nOS::ClearMemory(cleared.at, cleared.bytes);

    std::vector<bool> const t = nZeroPagesTest::Backed(target.at, pages);
    std::vector<bool> const s = nZeroPagesTest::Backed(source.at, pages);
    std::vector<bool> const c = nZeroPagesTest::Backed(cleared.at, pages);
    for (std::size_t p = 0; p < pages; ++p) {
        bool const data = p == 3 || p == 10 || p == 11 || p == 100;
        EXPECT_EQ(t[p], data || p == 20) << "target page " << p;
        EXPECT_EQ(s[p], data || p == 50) << "source page " << p;
        EXPECT_EQ(c[p], p == 7) << "cleared page " << p;
        EXPECT_EQ(target.at[p * nZeroPagesTest::kPage + 17], data ? p : 0u);
        EXPECT_EQ(target.at[p * nZeroPagesTest::kPage + 5], 0u);
        EXPECT_EQ(cleared.at[p * nZeroPagesTest::kPage], 0u);
    }
}
