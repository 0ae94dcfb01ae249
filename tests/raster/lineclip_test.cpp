/*
 * Checks line clipping by recording the pieces it reports. The callbacks turn each piece into text
 * and append it to the shared gPieces, so a test must clear that list before a call and can then
 * compare both the coordinates and the order of the pieces. The last test draws clipped lines into
 * a small block and looks at the pixels instead.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "raster/lineclip.h"
#include "raster/rgbablock.h"

namespace {

// Pieces as "in x1,y1 x2,y2" or "out ..." in call order.
std::vector<std::string> gPieces;

void In(int x1, int y1, int x2, int y2, void*)
{
    gPieces.push_back("in " + std::to_string(x1) + "," + std::to_string(y1) + " " + std::to_string(x2) + "," +
                      std::to_string(y2));
}
void Out(int x1, int y1, int x2, int y2, void*)
{
    gPieces.push_back("out " + std::to_string(x1) + "," + std::to_string(y1) + " " + std::to_string(x2) + "," +
                      std::to_string(y2));
}

std::string F(double v)
{
    char buf[32];
    // The %g format drops trailing zeros, so 10.0 prints as 10 and whole coordinates look the same
    // as those from the integer callbacks.
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}
void InF(double x1, double y1, double x2, double y2, void*)
{
    gPieces.push_back("in " + F(x1) + "," + F(y1) + " " + F(x2) + "," + F(y2));
}
void OutF(double x1, double y1, double x2, double y2, void*)
{
    gPieces.push_back("out " + F(x1) + "," + F(y1) + " " + F(x2) + "," + F(y2));
}

using Pieces = std::vector<std::string>;

TEST(LineClip, PiecesInOrder)
{
    // In the second case the line falls 10 over 25 columns. It meets y = 0 at x = 17.5, reported
    // as 17 in integers, and x = 10 at y = 3. Outside pieces run from the outer end inwards, and a
    // piece of zero length can close the list.
    struct Case {
        int x1, y1, x2, y2;
        Pieces expect;
    } cases[] = {
        {0, 5, 20, 5, {"in 0,5 10,5", "out 20,5 10,5", "in 10,5 10,5"}},
        {5, 5, 30, -5, {"out 30,-5 17,0", "in 5,5 10,3", "out 17,0 10,3", "in 10,3 10,3"}},
        {-5, -8, 20, -1, {"out -5,-8 20,-1"}},
        {2, 3, 8, 9, {"in 2,3 8,9"}},
    };
    for (const Case& c : cases) {
        gPieces.clear();
        clipping_line(c.x1, c.y1, c.x2, c.y2, 0, 0, 10, 10, In, Out, nullptr);
        EXPECT_EQ(gPieces, c.expect);
    }
    gPieces.clear();
    clipping_linef(5, 5, 30, -5, 0, 0, 10, 10, InF, OutF, nullptr);
    EXPECT_EQ(gPieces, (Pieces{"out 30,-5 17.5,0", "in 5,5 10,3", "out 17.5,0 10,3", "in 10,3 10,3"}));

    // Null callbacks drop their pieces.
    gPieces.clear();
    clipping_line(0, 5, 20, 5, 0, 0, 10, 10, nullptr, Out, nullptr);
    EXPECT_EQ(gPieces, (Pieces{"out 20,5 10,5"}));
}

TEST(LineClip, CrossesFromCornerToCorner)
{
    // Both ends outside on different sides: every piece inside the rectangle is really inside.
    gPieces.clear();
    // This line is x + y = 20, which touches the rectangle at the corner 10,10 and nowhere else.
    clipping_line(-10, 30, 30, -10, 0, 0, 10, 10, In, Out, nullptr);
    int inside = 0;
    for (const std::string& p : gPieces) {
        if (p.rfind("in ", 0) == 0) {
            ++inside;
            int x1, y1, x2, y2;
            ASSERT_EQ(std::sscanf(p.c_str(), "in %d,%d %d,%d", &x1, &y1, &x2, &y2), 4);
            for (int v : {x1, y1, x2, y2}) {
                EXPECT_GE(v, 0);
                EXPECT_LE(v, 10);
            }
        }
    }
    EXPECT_GE(inside, 1);

    // Large coordinates do not overflow the intersection.
    gPieces.clear();
    // The ends are 4000000000 apart, more than a 32-bit int can hold.
    clipping_line(-2000000000, 5, 2000000000, 5, 0, 0, 10, 10, In, nullptr, nullptr);
    EXPECT_EQ(gPieces, (Pieces{"in 0,5 10,5"}));
}

TEST(LineClip, DrawLineClip)
{
    RGBABlock b(4, 4, true);
    const Pixel red = 0x0000ffffu;
    HDrawLineClip(&b, -5, -5, 5, 5, red);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(b.pixels[y * 4 + x], x == y ? red : 0u) << x << "," << y;

    RGBABlock c(4, 4, true);
    // Row 9 lies wholly below the block, so this call must leave no pixel behind.
    HDrawLineClip(&c, -3, 9, 9, 9, red);
    HDrawLineClip(&c, 1, -1, 1, 7, red);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(c.pixels[y * 4 + x], x == 1 ? red : 0u) << x << "," << y;
}

} // namespace
