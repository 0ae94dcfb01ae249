/*
 * Checks that PrefaultMemory brings in the whole pages inside a span without changing their
 * contents, and leaves partly covered pages and small, empty or null spans alone. The page states
 * come from mincore through Present.
 */
#include "core/prefault.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace nPrefaultTest {

// Whether each page of the mapping is present.
std::vector<bool> Present(unsigned char* map, std::size_t bytes)
{
    std::size_t const page = std::size_t(::sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> state((bytes + page - 1) / page);
    std::vector<bool> present(state.size());
    // The low bit of a state byte tells whether the page is resident. If mincore fails, the pages
    // are all reported as absent.
    if (::mincore(map, bytes, state.data()) == 0)
        for (std::size_t i = 0; i < state.size(); ++i)
            present[i] = state[i] & 1;
    return present;
}

} // namespace nPrefaultTest

TEST(Prefault, WholePagesOfTheSpanBecomePresentWithTheirContents)
{
    std::size_t const page = std::size_t(::sysconf(_SC_PAGESIZE));
    ASSERT_EQ(page, 4096u);
    std::size_t const bytes = 6u << 20;
    auto* map = static_cast<unsigned char*>(
        ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(map, MAP_FAILED);
    // Two pages written before; the span starts and ends inside a page.
    map[3 * page + 5] = 7;
    map[40 * page] = 9;
    std::size_t const first = 3 * page + 100, length = (5u << 20) + 10;
    nOS::PrefaultMemory(map + first, length);

    // Taken before the contents are read below, since reading an untouched page would itself make
    // it present.
    std::vector<bool> const present = nPrefaultTest::Present(map, bytes);
    std::size_t const pages = bytes / page;
    // The start rounds up and the end rounds down: pages 4 to 1282 are whole. Page 3 is present
    // only because it was written, and page 1283, covered in part, must stay absent.
    std::size_t const whole0 = (first + page - 1) / page, whole1 = (first + length) / page;
    for (std::size_t i = 0; i < pages; ++i) {
        bool const inside = i >= whole0 && i < whole1;
        bool const written = i == 3 || i == 40;
        EXPECT_EQ(present[i], inside || written) << "page " << i;
    }
    EXPECT_EQ(map[3 * page + 5], 7);
    EXPECT_EQ(map[40 * page], 9);
    EXPECT_EQ(map[whole0 * page + 123], 0);

    // Small spans, empty ones and null are left alone.
    std::size_t const later = 11u << 19;
    // This is page 1408, beyond the first span. The 64 KiB cover 16 whole pages, so page 1409,
    // checked below, lies inside the request.
    nOS::PrefaultMemory(map + later, 64 * 1024);
    nOS::PrefaultMemory(map + later, 0);
    nOS::PrefaultMemory(nullptr, bytes);
    EXPECT_FALSE(nPrefaultTest::Present(map, bytes)[later / page + 1]);
    ::munmap(map, bytes);
}
