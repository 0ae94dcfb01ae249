// The colour factory over small images: the variables it sets, the values it
// reads back, and the requests it must refuse.
#include "filterstack/colorfactory.h"

#include "core/wstring.h"
#include "raster/rgbablock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nColorFactoryTest {

using nFilterStack::RenderColorFactory;
using nPixel::Make;

std::vector<Pixel> Factory(RGBABlock const& src, wchar_t const* image, wchar_t const* row, wchar_t const* pixel)
{
    RGBABlock dst(src.width, src.height, true);
    testing::internal::CaptureStdout();
    RenderColorFactory(&src, &dst, cWString(image), cWString(row), cWString(pixel));
    testing::internal::GetCapturedStdout();
    return std::vector<Pixel>(dst.pixels, dst.pixels + src.width * src.height);
}

TEST(ColorFactory, VariablesOfTheImage)
{
    RGBABlock src(5, 2, true);
    src.Fill(Make(255, 10, 20, 30));
    std::vector<Pixel> out = Factory(src, L"", L"", L"G = X / W");
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(out[std::size_t(y * 5 + x)], Make(255, 10, unsigned(51 * x), 30)) << x << "," << y;
    out = Factory(src, L"", L"k = k + 1", L"B = k / 4");
    for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(nPixel::Blue(out[std::size_t(x)]), 63u);
        EXPECT_EQ(nPixel::Blue(out[std::size_t(5 + x)]), 127u);
    }
    // Operators of one level group to the right: Y / (H * s).
    out = Factory(src, L"s = 2", L"", L"R = Y / H * s + 0.01;");
    EXPECT_EQ(nPixel::Red(out[0]), 2u);
    EXPECT_EQ(nPixel::Red(out[5]), 66u);
}

TEST(ColorFactory, ChannelsReadBack)
{
    RGBABlock src(4, 1, true);
    src.pixels[0] = Make(255, 200, 100, 0);
    src.pixels[1] = Make(128, 64, 128, 0);
    src.pixels[2] = 0;
    src.pixels[3] = Make(0, 9, 9, 9);
    struct Case {
        wchar_t const* pixel;
        std::vector<Pixel> want;
    } const cases[] = {
        {L"", {Make(255, 200, 100, 0), Make(128, 64, 128, 0), 0, 0}},
        {L"R = 1 - R", {Make(255, 55, 100, 0), Make(128, 64, 128, 0), Make(0, 0, 0, 0), 0}},
        {L"A = 0", {0, 0, 0, 0}},
        {L"A = A * 0.5", {Make(127, 100, 50, 0), Make(64, 32, 64, 0), 0, 0}},
        {L"R = 2; G = -1; B = 0.999", {Make(255, 255, 0, 254), Make(128, 128, 0, 127), 0, 0}},
    };
    for (Case const& c : cases)
        EXPECT_EQ(Factory(src, L"", L"", c.pixel), c.want) << cWString(c.pixel).Length();
    // Infinite and undefined values: clamped, a NaN gives 0.
    std::wstring const huge = L"R = " + std::wstring(400, L'9') + L"; G = 0 - R; B = R - R";
    EXPECT_EQ(Factory(src, L"", L"", huge.c_str()),
              (std::vector<Pixel>{Make(255, 255, 0, 0), Make(128, 128, 0, 0), 0, 0}));
}

TEST(ColorFactory, BlocksOfDifferentSizesAreLeft)
{
    RGBABlock src(3, 2, true), dst(2, 3, true);
    src.Fill(Make(255, 1, 2, 3));
    dst.Fill(0x01020304u);
    testing::internal::CaptureStdout();
    RenderColorFactory(&src, &dst, cWString(L""), cWString(L""), cWString(L"R = 1"));
    RenderColorFactory(nullptr, &dst, cWString(L""), cWString(L""), cWString(L"R = 1"));
    testing::internal::GetCapturedStdout();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(dst.pixels[i], 0x01020304u);
}

} // namespace nColorFactoryTest
