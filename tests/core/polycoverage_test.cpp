/*
 * Checks the coverage that cPolygon reports for filled outlines against values worked out by hand
 * or from the exact area. Add feeds an outline in, and Grid and RowSum read the result back
 * through ScanLine, one row of cells at a time. A row is sampled at evenly spaced sub-scanlines,
 * and the spans between paired crossings add their share to the cells. Samples on both the top and
 * the bottom edge count, so a shape ending exactly on a row boundary still leaves 1/32 in the next
 * row. Outlines accumulate in a polygon until Clear.
 */
#include "core/polycoverage.h"

#include "tests/support/cpuclock.h"
#include "tests/support/sanitizerslowdown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>
#include <vector>

using nDrawing::cPolygon;

namespace {

using Outline = std::vector<std::pair<float, float>>;

// The outline need not repeat its first point, because End joins the last point back to it.
// Calling this again on the same polygon adds a further outline, which can cut a hole in the
// first.
void Add(cPolygon& p, const Outline& outline)
{
    p.Begin();
    for (auto [x, y] : outline)
        p.Point(x, y);
    p.End();
}

// Coverage of rows 0..rows-1, columns 0..cols-1 (rows without crossings are 0).
std::vector<double> Grid(const cPolygon& p, int rows, int cols)
{
    // The zeros matter: ScanLine leaves the buffer untouched for a row without crossings, so such
    // rows keep this value.
    std::vector<double> grid(static_cast<size_t>(rows) * cols, 0.0);
    for (int y = 0; y < rows; ++y)
        p.ScanLine(y, 0, cols, grid.data() + static_cast<size_t>(y) * cols, true);
    return grid;
}

double RowSum(const cPolygon& p, int y, int cols)
{
    std::vector<double> row(cols, 0.0);
    p.ScanLine(y, 0, cols, row.data(), true);
    double sum = 0;
    for (double v : row)
        sum += v;
    return sum;
}

const Outline kSquare = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};

} // namespace

TEST(Polygon, EmptyPolygonAnswersFalseAndLeavesTheBuffer)
{
    cPolygon p(10, 32);
    double row[4] = {7, 7, 7, 7};
    // A height of 10 makes rows 0 to 10 valid, so the loop also asks one row beyond each end.
    for (int y = -1; y <= 11; ++y)
        EXPECT_FALSE(p.ScanLine(y, 0, 4, row, true));
    for (double v : row)
        EXPECT_EQ(v, 7);
}

TEST(Polygon, SquareCoversBothEndSubScanlines)
{
    // Zero and negative sub-row counts fall back to 32, so the three polygons must give identical
    // grids.
    for (int subRows : {32, 0, -5}) {
        cPolygon p(30, subRows);
        EXPECT_EQ(p.SubRows(), 32);
        Add(p, kSquare);
        const std::vector<double> grid = Grid(p, 30, 30);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x) {
                // Rows 10 to 19 hold all 32 samples. Row 20 holds only the sample at y = 20
                // itself, on the bottom edge, hence 1/32; its other samples lie below the square.
                double expected = 0;
                if (x >= 10 && x < 20 && y >= 10 && y < 20)
                    expected = 1;
                else if (x >= 10 && x < 20 && y == 20)
                    expected = 1.0 / 32;
                ASSERT_EQ(grid[y * 30 + x], expected) << "subRows " << subRows << " at " << x << "," << y;
            }
        double row[30];
        EXPECT_FALSE(p.ScanLine(21, 0, 30, row, true));
        EXPECT_FALSE(p.ScanLine(9, 0, 30, row, true));
    }
}

TEST(Polygon, PartialCells)
{
    struct Case {
        float x0, x1;
        int subRows;
        std::vector<double> expected; // cells 9..13
    } cases[] = {
        {10.25f, 12.5f, 32, {0, 0.75, 1, 0.5, 0}},
        {10.25f, 10.5f, 32, {0, 0.25, 0, 0, 0}},  // within one cell: (b - a) per sub-scanline
        {10.25f, 12.5f, 1, {0, 1, 1, 1, 0}},       // one sub-row: no partial cells
        {10.0f, 12.0f, 8, {0, 1, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        // From 10.25 to 12.5, cell 10 is covered for 0.75, cell 11 fully and cell 12 for 0.5. With
        // a single sub-row, a cell that is merely touched counts as whole. These fractions are
        // exact in binary, so equality is a fair test.
        cPolygon p(4, c.subRows);
        Add(p, {{c.x0, 0}, {c.x1, 0}, {c.x1, 1}, {c.x0, 1}});
        double row[5];
        ASSERT_TRUE(p.ScanLine(0, 9, 5, row, true));
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(row[i], c.expected[i]) << c.x0 << ".." << c.x1 << "/" << c.subRows << " cell " << 9 + i;
    }
}

TEST(Polygon, VerticesCountOnceWhereTheOutlineGoesOnAndTwiceWhereItTurns)
{
    cPolygon p(21, 32);
    Add(p, {{10, 0}, {20, 10}, {10, 20}, {0, 10}});
    // Row 10 samples y = 10 + j/32; the span is 2 (10 - j/32) wide, the full 20
    // at the side vertices' sub-scanline.
    // (1/32) sum 2 (10 - j/32) = (640 - 31) / 32; counted twice it would lose 20/32.
    EXPECT_EQ(RowSum(p, 10, 21), 609.0 / 32);
    // The top and bottom sub-scanlines hold zero-width pairs: (1/32) sum 2 j/32.
    EXPECT_EQ(RowSum(p, 0, 21), 31.0 / 32);
    // Here the width is 2 (1 - j/32), so the sum is (64 - 31) / 32.
    EXPECT_EQ(RowSum(p, 19, 21), 33.0 / 32);
    double row[21];
    // The bottom vertex leaves a zero-width pair in row 20: the row has crossings, so the answer
    // is true, yet it adds no coverage.
    EXPECT_TRUE(p.ScanLine(20, 0, 21, row, true));
    EXPECT_EQ(RowSum(p, 20, 21), 0.0);
}

TEST(Polygon, RepeatedClosingPointFillsTheSame)
{
    const Outline shapes[] = {
        kSquare,
        {{10, 15}, {10, 10}, {20, 10}, {20, 20}, {10, 20}}, // starts halfway up a side
        {{3.5f, 1.25f}, {17.75f, 6.5f}, {8.25f, 18.0f}},
    };
    for (const Outline& shape : shapes) {
        cPolygon open(25, 32), closed(25, 32);
        // The second shape begins at a vertex where the outline goes straight on, so the closing
        // step must count that vertex once, with or without the repeated point.
        Add(open, shape);
        Outline repeated = shape;
        repeated.push_back(shape.front());
        Add(closed, repeated);
        EXPECT_EQ(Grid(open, 25, 25), Grid(closed, 25, 25)) << "first vertex " << shape[0].first;
    }
}

TEST(Polygon, NestedOutlineMakesAHole)
{
    cPolygon p(25, 32);
    Add(p, {{0, 0}, {20, 0}, {20, 20}, {0, 20}});
    // Both outlines run in the same direction, so the hole comes from pairing crossings in turn,
    // not from opposite windings.
    Add(p, {{5, 5}, {15, 5}, {15, 15}, {5, 15}});
    double row[20];
    ASSERT_TRUE(p.ScanLine(10, 0, 20, row, true));
    for (int x = 0; x < 20; ++x)
        EXPECT_EQ(row[x], x >= 5 && x < 15 ? 0.0 : 1.0) << x;
}

TEST(Polygon, RowsAndColumnsOutsideTheAreaAreClipped)
{
    cPolygon p(10, 32);
    Add(p, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    double row[12];
    EXPECT_TRUE(p.ScanLine(10, 0, 10, row, true)) << "row height is valid";
    EXPECT_EQ(row[0], 1.0 / 32);
    EXPECT_FALSE(p.ScanLine(11, 0, 10, row, true));
    EXPECT_FALSE(p.ScanLine(-1, 0, 10, row, true));

    // A span far wider than the area, from far above to far below.
    cPolygon tall(10, 32);
    Add(tall, {{-1e30f, -1e30f}, {1e30f, -1e30f}, {1e30f, 1e30f}, {-1e30f, 1e30f}});
    // Cells left of x0 and right of x0 + n - 1 are never written.
    row[0] = row[11] = 42;
    // Passing row + 1 leaves a guard element on each side of the ten cells that may be written.
    ASSERT_TRUE(tall.ScanLine(0, 5, 10, row + 1, true));
    EXPECT_EQ(row[0], 42);
    EXPECT_EQ(row[11], 42);
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(row[i], 1.0);
    EXPECT_TRUE(tall.ScanLine(10, 5, 10, row + 1, true));
    EXPECT_EQ(row[1], 1.0);

    // A span ending half-way into the columns on the left and right.
    cPolygon part(2, 32);
    Add(part, {{2.5f, 0}, {8.5f, 0}, {8.5f, 1}, {2.5f, 1}});
    row[0] = row[5] = 42;
    ASSERT_TRUE(part.ScanLine(0, 4, 4, row + 1, true));
    EXPECT_EQ(std::vector<double>(row, row + 6), (std::vector<double>{42, 1, 1, 1, 1, 42}));
    // Columns 0 to 3 against a span from 2.5 to 8.5: two empty cells, half of cell 2, then all of
    // cell 3.
    ASSERT_TRUE(part.ScanLine(0, 0, 4, row + 1, true));
    EXPECT_EQ(std::vector<double>(row, row + 6), (std::vector<double>{42, 0, 0, 0.5, 1, 42}));
}

TEST(Polygon, AddsWithoutClearAndReusesNodesAfterClear)
{
    cPolygon p(120, 32);
    const Outline big = {{1, 1}, {90, 1}, {90, 110}, {1, 110}}; // thousands of crossings
    Add(p, big);
    const std::vector<double> first = Grid(p, 120, 100);

    double row[3] = {0.5, 0.5, 0.5};
    // With false as the last argument, coverage is added to what the buffer holds. Column 0 lies
    // left of the shape and keeps 0.5, while column 1 becomes 0.5 + 1.
    ASSERT_TRUE(p.ScanLine(50, 0, 3, row, false));
    EXPECT_EQ(row[0], 0.5);
    EXPECT_EQ(row[1], 1.5);

    p.Clear();
    EXPECT_FALSE(p.ScanLine(50, 0, 3, row, true));
    Add(p, big);
    EXPECT_EQ(Grid(p, 120, 100), first);
}

TEST(Polygon, FarAwayVerticesCostNoTime)
{
    cPolygon p(100, 32);
    // Two of the edges span 1.8e9 rows, about 5.8e10 sub-scanlines, so stepping through the part
    // outside the area would far exceed the limit. CPU time is measured so that other load on the
    // machine does not count.
    auto const spentFrom = cCpuClock::now();
    Add(p, {{0, -9e8f}, {50, 9e8f}, {60, 9e8f}});
    EXPECT_LT(CpuSecondsSince(spentFrom), 1.0 * kSanitizerSlowdown);
    EXPECT_TRUE(p.ScanLine(50, 0, 100, std::vector<double>(100).data(), true));
}

TEST(Polygon, CoverageOfRandomOutlinesAddsUpToTheirArea)
{
    // Star-shaped outlines whose crossings reach each sub-scanline in every
    // order: the sorted insertion must pair them right, so the coverage of the
    // whole area matches the area within the vertical sampling error.
    unsigned seed = 12345;
    auto next = [&seed] {
        // Unsigned arithmetic wraps by definition and the seed is fixed, so the same outlines come
        // up on every run.
        seed = seed * 1103515245u + 12345u;
        return static_cast<double>((seed >> 8) & 0xffff) / 65536.0;
    };
    for (int shape = 0; shape < 20; ++shape) {
        Outline outline;
        const int n = 3 + shape * 3;
        for (int i = 0; i < n; ++i) {
            // The random part stays below 0.8 of a step, so the angles keep increasing and the
            // outline does not cross itself.
            const double a = (i + 0.8 * next()) * 2 * M_PI / n;
            // Radii from 5 to 49 around (50, 50) keep the vertices inside the 100 by 100 area, so
            // clipping takes nothing from the total.
            const double r = 5 + 44 * next();
            outline.push_back({static_cast<float>(50 + r * std::cos(a)), static_cast<float>(50 + r * std::sin(a))});
        }
        // Reversing every other outline flips the sign of the area sum, but must not change the
        // coverage.
        if (shape & 1)
            std::reverse(outline.begin(), outline.end());
        double area = 0, perimeter = 0;
        for (size_t i = 0; i < outline.size(); ++i) {
            auto [x0, y0] = outline[i];
            auto [x1, y1] = outline[(i + 1) % outline.size()];
            area += static_cast<double>(x0) * y1 - static_cast<double>(x1) * y0;
            perimeter += std::hypot(x1 - x0, y1 - y0);
        }
        area = std::abs(area) / 2;

        cPolygon p(100, 32);
        Add(p, outline);
        double total = 0;
        // 101 rows, because the row at the height itself can hold coverage too.
        for (double v : Grid(p, 101, 100)) {
            ASSERT_GE(v, 0.0);
            ASSERT_LE(v, 1.0 + 1e-12);
            total += v;
        }
        EXPECT_NEAR(total, area, perimeter / 32 + 1) << "outline " << shape << " of " << n << " vertices";
    }
}
