#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "raster/pixellines.h"

// Strips of every width against the groups of 16 the transposes take, rows against their
// blocks of 16, and strips starting at each distance into a cache line; written back
// through the caches and streamed past them.
TEST(PixelLines, TurnColumnsIntoLinesAndBack)
{
    constexpr int kWidth = 64; // 256 bytes a row: every row as far into a cache line
    constexpr int kRows = 37;
    constexpr int kLine = 41; // line stride
    for (bool stream : {false, true}) {
        for (int into : {0, 3, 12})
            for (int columns : {1, 4, 15, 16, 17, 31, 33, 40})
                for (int rows : {1, 15, 16, 17, kRows}) {
                    alignas(64) static Pixel image[(kRows + 1) * kWidth];
                    for (int i = 0; i < (kRows + 1) * kWidth; ++i)
                        image[i] = Pixel(i * 2654435761u);
                    const Pixel* strip = image + into;
                    std::vector<Pixel> lines(std::size_t(columns) * kLine, 0xdeadbeef);
                    nPixelLines::ToLines(lines.data(), kLine, strip, kWidth, rows, columns);
                    for (int c = 0; c < columns; ++c)
                        for (int i = 0; i < kLine; ++i)
                            ASSERT_EQ(lines[c * kLine + i], i < rows ? strip[i * kWidth + c] : 0xdeadbeef)
                                << "into " << into << " columns " << columns << " rows " << rows << " line " << c
                                << " sample " << i;

                    // Back, inverted: the strip's pixels change and nothing else.
                    for (Pixel& p : lines)
                        p = ~p;
                    std::vector<Pixel> before(image, image + (kRows + 1) * kWidth);
                    nPixelLines::FromLines(image + into, kWidth, lines.data(), kLine, rows, columns, stream);
                    for (int y = 0; y < kRows + 1; ++y)
                        for (int x = 0; x < kWidth; ++x) {
                            const int c = x - into;
                            const bool inside = y < rows && c >= 0 && c < columns;
                            ASSERT_EQ(image[y * kWidth + x], inside ? ~before[y * kWidth + x] : before[y * kWidth + x])
                                << "into " << into << " columns " << columns << " rows " << rows << " at " << x << ","
                                << y << " streamed " << stream;
                        }
                }
    }
}
