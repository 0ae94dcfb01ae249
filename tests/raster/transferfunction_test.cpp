#include "raster/transferfunction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "raster/rgbablock.h"

namespace {

using TF = cTransferFunction;

TEST(TransferFunction, BiasAndGain)
{
    TF bias(TF::eBias, 0.5);
    TF gain(TF::eGain, 0.5);
    for (double x : {0.0, 0.1, 0.3, 0.5, 0.77, 1.0}) {
        EXPECT_DOUBLE_EQ(bias(x), x) << x;
        EXPECT_DOUBLE_EQ(gain(x), x) << x;
    }
    // Bias 0.25 has the exponent 2.
    TF bias2(TF::eBias, 0.25);
    EXPECT_NEAR(bias2(std::sqrt(0.5)), 0.5, 1e-15);
    EXPECT_NEAR(bias2(3.0), 9.0, 1e-12); // not clamped above 1
    for (double g : {0.1, 0.3, 0.8})
        EXPECT_DOUBLE_EQ(TF(TF::eGain, g)(0.5), 0.5) << g;
    TF gain2(TF::eGain, 0.75); // exponent 2
    EXPECT_DOUBLE_EQ(gain2(0.25), 0.125);
    EXPECT_DOUBLE_EQ(gain2(0.75), 0.875);
    for (double x : {-0.001, -1.0, -50.0}) {
        EXPECT_EQ(bias2(x), 0.0);
        EXPECT_EQ(gain2(x), 0.0);
    }
    EXPECT_EQ(gain2(1.0001), 1.0);
    EXPECT_EQ(gain2(7.0), 1.0);
}

TEST(TransferFunction, ConstantAndContrast)
{
    EXPECT_EQ(TF(TF::eConstant, 0.3)(-4.0), 0.3);
    EXPECT_EQ(TF(TF::eConstant, 0.3)(9.0), 0.3);
    TF contrast(TF::eContrast, 2.0);
    EXPECT_EQ(contrast(0.75), 1.0);
    EXPECT_EQ(contrast(1.0), 1.5); // not clamped
    EXPECT_EQ(contrast(0.0), -0.5);
}

TEST(TransferFunction, PolyLineThroughOnePoint)
{
    const double xs[] = {0.5};
    const double ys[] = {0.8};
    for (TF::Type type : {TF::ePolyLine, TF::eSpline}) {
        TF f(type, 1, xs, ys);
        EXPECT_DOUBLE_EQ(f(0.25), 0.4);
        EXPECT_DOUBLE_EQ(f(0.5), 0.8);
        EXPECT_DOUBLE_EQ(f(0.75), 0.9);
        EXPECT_EQ(f(1.0), 1.0);
        EXPECT_EQ(f(2.0), 1.0);
        EXPECT_EQ(f(-1.0), 0.0);
        EXPECT_EQ(f(0.0), 0.0);
    }
}

TEST(TransferFunction, PolyLineEndsAndInnerPieces)
{
    const double xs[] = {0.0, 1.0};
    const double ys[] = {0.2, 0.8};
    const double xs3[] = {0.2, 0.4, 0.6};
    const double ys3[] = {0.1, 0.9, 0.3};
    for (TF::Type type : {TF::ePolyLine, TF::eSpline}) {
        TF f(type, 2, xs, ys);
        EXPECT_EQ(f(0.0), 0.2);
        EXPECT_EQ(f(1.0), 0.8);
        EXPECT_EQ(f(std::nextafter(1.0, 2.0)), 1.0);
        EXPECT_DOUBLE_EQ(f(0.5), 0.5);

        TF g(type, 3, xs3, ys3);
        EXPECT_DOUBLE_EQ(g(0.1), 0.05);  // from (0, 0)
        EXPECT_DOUBLE_EQ(g(0.3), 0.5);   // between points 0 and 1
        EXPECT_DOUBLE_EQ(g(0.4), 0.9);   // on point 1
        EXPECT_DOUBLE_EQ(g(0.5), 0.6);   // between points 1 and 2
        EXPECT_DOUBLE_EQ(g(0.8), 0.65);  // towards (1, 1)
    }
}

TEST(TransferFunction, Ranges)
{
    TF shadow(TF::eShadowRange, 0.2, 0.6);
    TF highlight(TF::eHighlightRange, 0.2, 0.6);
    for (int i = -2; i <= 12; ++i) {
        const double x = i / 10.0;
        EXPECT_DOUBLE_EQ(shadow(x) + highlight(x), 1.0) << x;
    }
    EXPECT_EQ(shadow(0.1), 1.0);
    EXPECT_EQ(shadow(0.7), 0.0);
    EXPECT_DOUBLE_EQ(highlight(0.4), 0.5);

    TF mid(TF::eMidToneRange, 0.2, 0.4, 0.6, 0.8);
    const struct {
        double x, y;
    } cases[] = {{0.1, 0.0}, {0.3, 0.5}, {0.5, 1.0}, {0.7, 0.5}, {0.9, 0.0}, {0.4, 1.0}, {0.6, 1.0}};
    for (auto c : cases)
        EXPECT_NEAR(mid(c.x), c.y, 1e-12) << c.x;
}

TEST(TransferFunction, OperatorsAndComposition)
{
    TF contrast(TF::eContrast, 2.0);
    TF constant(TF::eConstant, 0.75);
    TF fg = O(contrast, constant);
    TF gf = O(constant, contrast);
    for (double x : {-1.0, 0.0, 0.3, 0.9, 4.0}) {
        EXPECT_EQ(fg(x), 1.0) << x;
        EXPECT_EQ(gf(x), 0.75) << x;
        EXPECT_EQ((contrast - constant)(x), contrast(x) - 0.75) << x;
        EXPECT_EQ((constant - contrast)(x), 0.75 - contrast(x)) << x;
        EXPECT_EQ((contrast + constant)(x), contrast(x) + 0.75) << x;
        EXPECT_EQ((contrast * constant)(x), contrast(x) * 0.75) << x;
    }
    // Nodes hold clones: changing the operands afterwards changes nothing.
    TF sum = contrast + constant;
    TF nested = O(sum, sum) * sum; // and nodes clone nodes
    const double before = nested(0.3);
    contrast.Assign(5.0);
    constant.Assign(0.0);
    EXPECT_EQ(sum(0.3), 2.0 * (0.3 - 0.5) + 0.5 + 0.75);
    EXPECT_EQ(nested(0.3), before);
    TF copy(nested);
    nested = TF(TF::eConstant, 0.0);
    EXPECT_EQ(copy(0.3), before);
}

TEST(TransferFunction, AssignmentAndParameters)
{
    TF a(TF::eConstant, 0.25);
    auto const& sameA = a;
    a = sameA; // self-assignment changes nothing
    EXPECT_EQ(a(0.0), 0.25);

    TF b(TF::eBias, 0.25);
    a = b;
    b.Assign(0.5);
    EXPECT_DOUBLE_EQ(a(0.5), 0.25); // a kept its own copy (exponent 2)
    EXPECT_DOUBLE_EQ(b(0.3), 0.3);

    TF contrast(TF::eContrast, 2.0);
    contrast.Assign(0.3, 0.6); // a form the contrast does not use
    contrast.Assign(0.1, 0.2, 0.3, 0.4);
    EXPECT_EQ(contrast(1.0), 1.5);

    TF gain(TF::eGain, 0.5);
    gain.Assign(0.75);
    EXPECT_DOUBLE_EQ(gain(0.25), 0.125);

    TF range(TF::eShadowRange, 0.0, 1.0);
    range.Assign(0.4, 0.5);
    EXPECT_EQ(range(0.35), 1.0);
    EXPECT_EQ(range(0.6), 0.0);

    const double xs[] = {0.5};
    const double ys[] = {0.8};
    const double xs2[] = {0.5};
    const double ys2[] = {0.2};
    TF line(TF::ePolyLine, 1, xs, ys);
    TF lineCopy = line;
    line.Assign(1, xs2, ys2);
    EXPECT_DOUBLE_EQ(line(0.5), 0.2);
    EXPECT_DOUBLE_EQ(lineCopy(0.5), 0.8);
}

TEST(TransferFunction, MismatchedTypesGiveEmptyHandles)
{
    const double xs[] = {0.5};
    EXPECT_TRUE(TF().IsEmpty());
    EXPECT_TRUE(TF(TF::Type(0), 1.0).IsEmpty());
    EXPECT_TRUE(TF(TF::Type(2), 1.0).IsEmpty());
    EXPECT_TRUE(TF(TF::ePolyLine, 1.0).IsEmpty());
    EXPECT_TRUE(TF(TF::eConstant, 0.1, 0.2).IsEmpty());
    EXPECT_TRUE(TF(TF::eMidToneRange, 0.1, 0.2).IsEmpty());
    EXPECT_TRUE(TF(TF::eShadowRange, 0.1, 0.2, 0.3, 0.4).IsEmpty());
    EXPECT_TRUE(TF(TF::eBias, 1, xs, xs).IsEmpty());
    EXPECT_FALSE(TF(TF::eHighlightRange, 0.1, 0.2).IsEmpty());
}

// --- Drawing ---------------------------------------------------------------

constexpr Pixel kInk = 0xff0000ffu;

struct Canvas {
    Canvas(int w, int h) : buffer(std::size_t(w) * h, 0), block(w, h, buffer.data()) {}
    bool At(int x, int y) const { return buffer[std::size_t(y) * block.width + x] == kInk; }
    int CountInk() const
    {
        int n = 0;
        for (Pixel p : buffer)
            n += p == kInk;
        return n;
    }
    // Rows set in a column, as a string of row numbers.
    std::string Column(int x) const
    {
        std::string rows;
        for (int y = 0; y < block.height; ++y) {
            if (At(x, y))
                rows += std::to_string(y) + " ";
        }
        return rows;
    }
    std::vector<Pixel> buffer;
    RGBABlock block;
};

TEST(TransferFunctionDraw, ConstantsLandOnTopAndBottomRows)
{
    Canvas c(20, 16);
    TF(TF::eConstant, 1.0).DrawTF(&c.block, kInk, 10, 8, 3, 1, 0.0, 1.0);
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(c.At(3 + i, 3)) << i; // row y + 2
    EXPECT_EQ(c.CountInk(), 10);

    Canvas d(20, 16);
    TF(TF::eConstant, 0.0).DrawTF(&d.block, kInk, 10, 8, 3, 1, 0.0, 1.0);
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(d.At(3 + i, 10)) << i; // row y + height + 1
    EXPECT_EQ(d.CountInk(), 10);

    // Values beyond the graph are clamped to its rows.
    Canvas e(20, 16);
    TF(TF::eConstant, 7.0).DrawTF(&e.block, kInk, 4, 8, 0, 0, 0.0, 1.0);
    TF(TF::eConstant, -7.0).DrawTF(&e.block, kInk, 4, 8, 0, 0, 0.0, 1.0);
    EXPECT_EQ(e.Column(2), "2 9 ");

    Canvas f(4, 4);
    TF(TF::eConstant, 1.0).DrawTF(&f.block, kInk, 0, 2, 0, 0, 0.0, 1.0);
    EXPECT_EQ(f.CountInk(), 0);
}

TEST(TransferFunctionDraw, FromAndToChooseColumns)
{
    Canvas c(1010, 12);
    TF(TF::eContrast, 1.0).DrawTF(&c.block, kInk, 1000, 8, 5, 0, 0.5, 1.0);
    // Sample i stands at i / 999: 0.5 is passed between samples 499 and 500.
    for (int i = 0; i < 1000; ++i)
        EXPECT_EQ(!c.Column(5 + i).empty(), i >= 500) << i;
    // The part drawn keeps the full scale: x = 1 lands on the top row.
    EXPECT_TRUE(c.At(5 + 999, 2));
}

TEST(TransferFunctionDraw, StepsAreSharedBetweenColumns)
{
    // Samples at 0, 1/3, 2/3, 1: a step up between samples 1 and 2, then level.
    const double xs[] = {0.4, 0.5};
    const double ys[] = {0.0, 1.0};
    Canvas c(8, 16);
    TF(TF::ePolyLine, 2, xs, ys).DrawTF(&c.block, kInk, 4, 10, 1, 0, 0.0, 1.0);
    // Rows 2 (value 1) .. 11 (value 0): previous row 9 + 2, new row 0 + 2.
    // d = 9, h = 4: the previous column takes rows p down to r + h + 1, the
    // current one rows r + h down to r.
    EXPECT_EQ(c.Column(1), "11 ");
    EXPECT_EQ(c.Column(2), "7 8 9 10 11 ");
    EXPECT_EQ(c.Column(3), "2 3 4 5 6 ");
    EXPECT_EQ(c.Column(4), "2 ");

    // Falling: the previous column takes p .. p + h - 1, the current p + h .. r.
    TF fall(TF::eShadowRange, 0.4, 0.5);
    Canvas d(8, 16);
    fall.DrawTF(&d.block, kInk, 4, 10, 1, 0, 0.0, 1.0);
    EXPECT_EQ(d.Column(1), "2 ");
    EXPECT_EQ(d.Column(2), "2 3 4 5 ");
    EXPECT_EQ(d.Column(3), "6 7 8 9 10 11 ");
    EXPECT_EQ(d.Column(4), "11 ");

    // A step of one row: the previous column keeps its own pixel only.
    const double xs1[] = {0.5};
    const double ys1[] = {0.5};
    Canvas e(4, 8);
    TF(TF::ePolyLine, 1, xs1, ys1).DrawTF(&e.block, kInk, 2, 2, 0, 0, 0.0, 1.0);
    EXPECT_EQ(e.Column(0), "3 ");
    EXPECT_EQ(e.Column(1), "2 ");
}

TEST(TransferFunctionDraw, StaysInsideTheBlock)
{
    // Columns and rows beyond the block are skipped, not written.
    std::vector<Pixel> buffer(4 * 4 + 8, 0);
    RGBABlock block(4, 4, buffer.data());
    TF(TF::eContrast, 1.0).DrawTF(&block, kInk, 10, 10, -3, -1, 0.0, 1.0);
    for (std::size_t i = 16; i < buffer.size(); ++i)
        EXPECT_EQ(buffer[i], 0u) << i;
    // A single sample stands at 0.
    Canvas c(3, 6);
    TF(TF::eContrast, 1.0).DrawTF(&c.block, kInk, 1, 4, 1, 0, 0.0, 1.0);
    EXPECT_EQ(c.Column(1), "5 ");
    EXPECT_EQ(c.CountInk(), 1);
}

} // namespace
