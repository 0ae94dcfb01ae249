// The display composite of a page whose pixels were in part never written: those rows
// are composed from zeros without reading them, with the pixels of the page read whole.
#include "../project/editfixture.h"

#include "display/displaydata.h"
#include "display/generatedisplay.h"

#include "project/himage.h"
#include "raster/rgbablock.h"

#include "stretches.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace nUnwrittenPageTest {

constexpr std::size_t kPage = 4096;

// Whether the page holding p was ever given memory; true when the system cannot tell.
bool Backed(void const* p)
{
    std::uint64_t entry = ~std::uint64_t(0);
    int const fd = ::open("/proc/self/pagemap", O_RDONLY);
    if (fd < 0)
        return true;
    off_t const at = off_t(reinterpret_cast<std::uintptr_t>(p) / kPage * sizeof entry);
    if (::pread(fd, &entry, sizeof entry, at) != ssize_t(sizeof entry))
        entry = ~std::uint64_t(0);
    ::close(fd);
    return (entry >> 62) != 0;
}

} // namespace nUnwrittenPageTest

TEST_F(EditTest, CompositeOfAPartlyUnwrittenPageEqualsTheOneOfTheSamePixelsWritten)
{
    constexpr int kW = 1024, kH = 300;
    std::size_t const bytes = std::size_t(kW) * kH * sizeof(Pixel);
    // The page's pixels in a fresh mapping of their own; a band of rows drawn on.
    void* map = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(map, MAP_FAILED);
    RGBABlock fresh(kW, kH, static_cast<Pixel*>(map));
    // As a block of its own: memory from the system, where pages never written read as zero.
    fresh.owner = 1;
    RGBABlock drawn(kW, 40, true), written(kW, kH, true), front(kW, kH, true), back(kW, kH, true);
    Stretches(&drawn, 11);
    Stretches(&front, 12);
    Stretches(&back, 13);
    std::memcpy(fresh.pixels + std::size_t(120) * kW, drawn.pixels, sizeof(Pixel) * kW * 40);
    std::memcpy(written.pixels + std::size_t(120) * kW, drawn.pixels, sizeof(Pixel) * kW * 40);

    RGBABlock* saved[] = {HImage.page, HImage.frontBuffer, HImage.backBuffer};
    HImage.frontBuffer = &front;
    HImage.backBuffer = &back;
    mProject->mBackground1 = nPixel::Make(255, 40, 200, 90);
    mProject->mBackground2 = nPixel::Make(255, 200, 10, 30);
    unsigned const always = kDisplayAlways;
    unsigned const modes[] = {
        always | kDisplayBackground,
        always | kDisplayChecker,
        always | kDisplayPaper,
        always | kDisplayFront | kDisplayFrontOnly | kDisplayBackground,
        always | kDisplayBack | kDisplayBackOnly | kDisplayChecker,
        always | kDisplayFront | kDisplayBack | kDisplayBoth | kDisplayBackground,
        always | kDisplayFront | kDisplayBack | kDisplayBoth,
    };
    std::vector<Pixel> got(std::size_t(kW + 5) * kH), want(got.size());
    for (unsigned mode : modes)
        for (int d : {255, 90}) {
            HImage.displayFlags = mode;
            HImage.density = d;
            HImage.page = &fresh;
            HGetDisplayData(3, 0, got.data(), kW - 8, kH, 13);
            HImage.page = &written;
            HGetDisplayData(3, 0, want.data(), kW - 8, kH, 13);
            EXPECT_EQ(got, want) << "mode " << mode << " density " << d;
        }
    // The rows never drawn on were not read into memory.
    EXPECT_FALSE(nUnwrittenPageTest::Backed(fresh.pixels + std::size_t(10) * kW));
    EXPECT_FALSE(nUnwrittenPageTest::Backed(fresh.pixels + std::size_t(250) * kW));
    EXPECT_TRUE(nUnwrittenPageTest::Backed(fresh.pixels + std::size_t(130) * kW));

    HImage.page = saved[0];
    HImage.frontBuffer = saved[1];
    HImage.backBuffer = saved[2];
    HImage.displayFlags = 0;
    HImage.density = 255;
    fresh.owner = 0;
    ::munmap(map, bytes);
}
