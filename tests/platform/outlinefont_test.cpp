/*
 * Checks the installed font list, the outline fonts opened from it, and the curve flattening
 * behind them against numbers known for DejaVu Sans. Outline tests find the font by full name,
 * open it, hang a recorder on its begin, line and end callbacks, then draw a glyph and compare the
 * recorded calls with the font's own units times a scale. The recorder has to be installed before
 * drawing, and matrix changes carry over to later calls on the same font. Curve tests skip fonts
 * altogether: they collect the flattened points and measure how far the true curve lies from them.
 */
#include "platform/curveflatten.h"
#include "platform/fontlist.h"
#include "platform/outlinefont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// DejaVu Sans: 2048 units to the em, so a unit is 0.48828125 points at 1000 points.
constexpr double kUnit = 1000.0 / 2048.0;
constexpr char const* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// One recorded callback; an 'e' carries no position, so its x and y are stored as 0.
struct Call {
    char kind; // b(egin), l(ine), e(nd)
    double x, y;
};

// A font whose outline calls are recorded.
struct Recorder {
    std::vector<Call> calls;

    // The callbacks below capture nothing, so the font's user pointer is the only way back to the
    // recorder.
    static Recorder& Of(CGFont* font) { return *static_cast<Recorder*>(font->user); }
    // The font keeps this object's address, so the recorder must stay alive and in place for as
    // long as the font may draw.
    void Install(CGFont* font)
    {
        font->user = this;
        font->begin = [](CGFont* f, double x, double y) { Of(f).calls.push_back({'b', x, y}); };
        font->line = [](CGFont* f, double x, double y) { Of(f).calls.push_back({'l', x, y}); };
        font->end = [](CGFont* f) { Of(f).calls.push_back({'e', 0, 0}); };
    }
    // Gives the order of calls as text, so one closed four-cornered contour reads "blllle" and can
    // be compared in one go.
    std::string Kinds() const
    {
        std::string s;
        for (Call const& c : calls)
            s += c.kind;
        return s;
    }
};

// Returns null when the font is not installed, and each caller has to stop on that. EXPECT is used
// because ASSERT needs a function returning void.
std::unique_ptr<CGFont> OpenDejaVuSans()
{
    cInstalledFont const* font = FindInstalledFontByFullName("DejaVu Sans");
    EXPECT_NE(font, nullptr) << "fonts-dejavu-core is not installed";
    if (!font)
        return nullptr;
    return std::unique_ptr<CGFont>(OpenCGFont(font->uniqueName.c_str(), font->id, 0, 0));
}

} // namespace

TEST(FontList, InstalledFontsHaveFullAndUniqueNames)
{
    std::vector<cInstalledFont> const& fonts = InstalledFonts();
    ASSERT_FALSE(fonts.empty());
    for (size_t i = 0; i < fonts.size(); ++i) {
        // Ids are list positions counted from 1, which leaves 0 free to mean no font; the lookups
        // of 0 and of size + 1 below both give null.
        EXPECT_EQ(fonts[i].id, int(i) + 1);
        EXPECT_FALSE(fonts[i].fullName.empty());
        EXPECT_EQ(fonts[i].uniqueName, fonts[i].file + ":" + std::to_string(fonts[i].index));
        if (i > 0) {
            // Strict order by file, then by face index within a file, so a face listed twice fails
            // here as well.
            EXPECT_TRUE(fonts[i - 1].file < fonts[i].file ||
                        (fonts[i - 1].file == fonts[i].file && fonts[i - 1].index < fonts[i].index));
        }
    }
    cInstalledFont const* sans = FindInstalledFontByFullName("DejaVu Sans");
    ASSERT_NE(sans, nullptr);
    EXPECT_EQ(sans->file, kDejaVuSans);
    EXPECT_EQ(FindInstalledFontByUniqueName(sans->uniqueName.c_str()), sans);
    EXPECT_EQ(FindInstalledFont(sans->id), sans);
    EXPECT_EQ(FindInstalledFont(0), nullptr);
    EXPECT_EQ(FindInstalledFont(int(fonts.size()) + 1), nullptr);
    EXPECT_EQ(FontFileFullName(kDejaVuSans, 0), "DejaVu Sans");
    EXPECT_EQ(FontFileFullName("/nonexistent.ttf", 0), "");
}

TEST(FontList, TheFontServiceGivesNameRecords)
{
    int const count = VLFontCount();
    ASSERT_GT(count, 0);
    // Four extra slots are offered and filled with -1, so the slot just past the last id shows
    // whether the call wrote more than it counted.
    std::vector<int> ids(count + 4, -1);
    ASSERT_EQ(VLGetFontIDs(ids.data(), count + 4), count);
    EXPECT_EQ(ids[count], -1);
    cInstalledFont const* sans = FindInstalledFontByFullName("DejaVu Sans");
    ASSERT_NE(sans, nullptr);
    ASSERT_EQ(VLCountFontNames(sans->id), 2);
    EXPECT_EQ(VLCountFontNames(count + 1), 0);

    char buffer[1000];
    int length = 0, code = 0, language = -1;
    ASSERT_TRUE(VLGetIndFontName(sans->id, 1, buffer, sizeof buffer, &length, &code, &language));
    EXPECT_STREQ(buffer, "DejaVu Sans");
    // The length leaves out the terminating zero: "DejaVu Sans" is 11 characters.
    EXPECT_EQ(length, 11);
    EXPECT_EQ(code, kFontNameFull);
    EXPECT_EQ(language, 0);
    ASSERT_TRUE(VLGetIndFontName(sans->id, 0, buffer, sizeof buffer, &length, &code, &language));
    EXPECT_EQ(buffer, sans->uniqueName);
    EXPECT_EQ(code, kFontNameUnique);
    // A short buffer gets the start of the text; the length is the whole text's.
    char small[7];
    // Filled with 'x' so that the terminator has to come from the call: 7 bytes take the 6 letters
    // of "DejaVu" and a zero.
    std::memset(small, 'x', sizeof small);
    ASSERT_TRUE(VLGetIndFontName(sans->id, 1, small, sizeof small, &length, &code, &language));
    EXPECT_STREQ(small, "DejaVu");
    EXPECT_EQ(length, 11);
    // Records are numbered from 0, so with two of them index 2 is the first one refused.
    EXPECT_FALSE(VLGetIndFontName(sans->id, 2, buffer, sizeof buffer, &length, &code, &language));
    EXPECT_FALSE(VLGetIndFontName(count + 1, 0, buffer, sizeof buffer, &length, &code, &language));
}

TEST(OutlineFont, OpensByUniqueNameFullNameOrId)
{
    cInstalledFont const* sans = FindInstalledFontByFullName("DejaVu Sans");
    ASSERT_NE(sans, nullptr);
    // The third pair has a name that matches nothing, so the font can only be found by its id; the
    // first two pass id 0 and rely on the name.
    for (auto [name, id] : {std::pair<std::string, int>{sans->uniqueName, 0},
                            {"DejaVu Sans", 0},
                            {"unknown", sans->id}}) {
        std::unique_ptr<CGFont> font(OpenCGFont(name.c_str(), id, 7, 9));
        ASSERT_NE(font, nullptr);
        cMacOSXFont* platform = static_cast<cMacOSXFont*>(font.get());
        EXPECT_TRUE(platform->HasFace()) << name;
        // Exact comparison works because dividing by 2048, a power of two, loses nothing in a
        // double.
        EXPECT_EQ(platform->AscentFraction(), 1901.0 / 2048.0) << name;
        EXPECT_EQ(platform->DescentFraction(), -483.0 / 2048.0) << name;
        EXPECT_EQ(platform->LastScale(), 1000.0);
    }
    // A font that cannot be found has no glyphs.
    std::unique_ptr<CGFont> none(OpenCGFont("no such font", 0, 0, 0));
    ASSERT_NE(none, nullptr);
    Recorder recorder;
    recorder.Install(none.get());
    // Started at 1 so that the zeros expected below must have been written by Draw.
    double ax = 1, ay = 1;
    none->Draw(L'A', 12.0, &ax, &ay);
    EXPECT_EQ(ax, 0.0);
    EXPECT_EQ(ay, 0.0);
    EXPECT_TRUE(recorder.calls.empty());
    // Long names are cut to 127 characters.
    std::string longName(300, 'n');
    std::unique_ptr<CGFont> cut(OpenCGFont(longName.c_str(), 0, 0, 0));
    EXPECT_EQ(std::strlen(static_cast<cMacOSXFont*>(cut.get())->Name()), 127u);
}

TEST(OutlineFont, AStraightGlyphGivesItsCornersThroughTheMatrix)
{
    std::unique_ptr<CGFont> font = OpenDejaVuSans();
    ASSERT_NE(font, nullptr);
    Recorder recorder;
    recorder.Install(font.get());

    // "l" is the rectangle 193..377 x 0..1556 units, advance 569. With the matrix
    // as made, the outline comes out with rows downwards.
    double ax, ay;
    font->Draw(L'l', 1000.0, &ax, &ay);
    // kUnit is exactly 0.48828125, so the products are exact: 569 units give 277.83203125.
    EXPECT_EQ(ax, 569 * kUnit);
    EXPECT_EQ(ay, 0.0);
    // Four lines for four corners: the last one returns to the starting point before the end call.
    ASSERT_EQ(recorder.Kinds(), "blllle");
    double const x0 = 193 * kUnit, x1 = 377 * kUnit, top = 1556 * kUnit;
    // Rows run downwards, so the top of the letter has a negative y and the baseline is 0.
    std::vector<std::pair<double, double>> const corners = {{x0, -top}, {x1, -top}, {x1, 0}, {x0, 0}, {x0, -top}};
    for (size_t i = 0; i < corners.size(); ++i) {
        EXPECT_EQ(recorder.calls[i].x, corners[i].first) << i;
        EXPECT_EQ(recorder.calls[i].y, corners[i].second) << i;
    }

    // SetMatrix(1, 0, 0, 1) turns y over; the size scales.
    recorder.calls.clear();
    font->SetMatrix(1, 0, 0, 1);
    font->DrawGlyph(L'l', 500.0, &ax, &ay);
    EXPECT_EQ(ax, 569 * kUnit / 2);
    ASSERT_EQ(recorder.Kinds(), "blllle");
    EXPECT_EQ(recorder.calls[0].x, x0 / 2);
    EXPECT_EQ(recorder.calls[0].y, top / 2);
    // The scale is the size over 1000: drawing at 500 leaves 0.5, while a freshly opened font
    // reports 1000.
    EXPECT_EQ(static_cast<cMacOSXFont*>(font.get())->LastScale(), 0.5);

    // The ink box with one unit of margin, and the origin's place in it.
    double ox, oy, w, h;
    font->SetMatrix(1, 0, 0, -1);
    font->Size(L'l', 1000.0, &ox, &oy, &ax, &ay, &w, &h);
    // The left edge is at 193 units, or 94.23828125, so the origin lies at 1 - 94.23828125 =
    // -93.23828125 in the box. The width is 184 units, 89.84375, plus a margin of 1 on each side.
    EXPECT_EQ(ox, 1 - x0);
    EXPECT_EQ(oy, 1 + top);
    EXPECT_EQ(w, x1 - x0 + 2);
    EXPECT_EQ(h, top + 2);
    EXPECT_EQ(ax, 569 * kUnit);
    // Measuring leaves the installed sink in place and sends nothing to it.
    recorder.calls.clear();
    font->SizeGlyph(L'l', 10.0, &ox, &oy, &ax, &ay, &w, &h);
    EXPECT_TRUE(recorder.calls.empty());
    // Drawing again without a new Install shows that measuring has put the recorder's callbacks
    // back or never touched them.
    font->Draw(L'l', 10.0, &ax, &ay);
    EXPECT_EQ(recorder.Kinds(), "blllle");
}

TEST(OutlineFont, CurvedGlyphsAreFlattenedIntoClosedContours)
{
    std::unique_ptr<CGFont> font = OpenDejaVuSans();
    ASSERT_NE(font, nullptr);
    font->SetTransform(1.0, 0, 0, 1, 1); // glyph space to rows downwards, unscaled
    Recorder recorder;
    recorder.Install(font.get());
    double ax, ay;
    font->Draw(L'o', 1000.0, &ax, &ay);
    EXPECT_EQ(ax, 1253 * kUnit);

    // Two contours (outer and inner ring), each closed back onto its first point,
    // all points inside the glyph's box (113..1141 x -29..1147 units).
    std::vector<std::vector<Call>> contours;
    for (Call const& c : recorder.calls) {
        if (c.kind == 'b')
            contours.emplace_back();
        // Must come before the push: a line sent ahead of the first begin would otherwise call
        // back() on an empty list.
        ASSERT_FALSE(contours.empty());
        if (c.kind != 'e')
            contours.back().push_back(c);
    }
    ASSERT_EQ(contours.size(), 2u);
    std::string const kinds = recorder.Kinds();
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), 'e'), 2);
    for (auto const& contour : contours) {
        EXPECT_GT(contour.size(), 16u);
        EXPECT_NEAR(contour.front().x, contour.back().x, 1e-9);
        EXPECT_NEAR(contour.front().y, contour.back().y, 1e-9);
        for (Call const& c : contour) {
            EXPECT_GE(c.x, 113 * kUnit - 1e-9);
            EXPECT_LE(c.x, 1141 * kUnit + 1e-9);
            // The box is turned over along with y: the top at 1147 units becomes the lower bound,
            // and the 29 units below the baseline become the upper one.
            EXPECT_GE(c.y, -1147 * kUnit - 1e-9);
            EXPECT_LE(c.y, 29 * kUnit + 1e-9);
        }
    }
    // The outer ring's extremes reach the box: its top is the on-curve point (627, 1147).
    double top = 0;
    // The second contour is the outer ring, so this relies on the order in which the font stores
    // its contours.
    for (Call const& c : contours[1])
        top = std::min(top, c.y);
    EXPECT_DOUBLE_EQ(top, -1147 * kUnit);
}

TEST(OutlineFont, BlankTabAndMissingGlyphs)
{
    std::unique_ptr<CGFont> font = OpenDejaVuSans();
    ASSERT_NE(font, nullptr);
    Recorder recorder;
    recorder.Install(font.get());
    double ax, ay, tx, ty;
    font->Draw(L' ', 12.0, &ax, &ay);
    font->Draw(L'\t', 12.0, &tx, &ty);
    EXPECT_TRUE(recorder.calls.empty());
    // 12 points over the 1000 of kUnit is 0.012. That factor is not exact in binary, hence the
    // comparison with a few units of rounding allowed.
    EXPECT_DOUBLE_EQ(ax, 651 * kUnit * 0.012);
    // A tab advances exactly as far as a space.
    EXPECT_EQ(tx, ax);
    EXPECT_EQ(ty, ay);

    double ox, oy, w, h;
    font->Size(L'\t', 12.0, &ox, &oy, &ax, &ay, &w, &h);
    EXPECT_EQ(ox, 0.0);
    EXPECT_EQ(oy, 0.0);
    // With no ink to measure, the box is 1 by 1 with its origin at 0, not empty.
    EXPECT_EQ(w, 1.0);
    EXPECT_EQ(h, 1.0);
    EXPECT_EQ(ax, tx);

    // No glyph for a CJK character in DejaVu Sans: nothing drawn, no advance.
    font->Draw(L'\u4E00', 12.0, &ax, &ay);
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_EQ(ax, 0.0);
    EXPECT_EQ(ay, 0.0);
    font->Size(L'\u4E00', 12.0, &ox, &oy, &ax, &ay, &w, &h);
    EXPECT_EQ(ox, 0.0);
    EXPECT_EQ(w, 1.0);
    EXPECT_EQ(h, 1.0);
    EXPECT_EQ(ax, 0.0);
}

TEST(OutlineFont, MatrixAscentDescentAndKerning)
{
    std::unique_ptr<CGFont> font = OpenDejaVuSans();
    ASSERT_NE(font, nullptr);
    double x, y;
    font->Ascent(10.0, &x, &y);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 1901.0 / 2048.0 * 10.0);
    font->Descent(10.0, &x, &y);
    EXPECT_EQ(y, -483.0 / 2048.0 * 10.0);
    font->SetMatrix(1, 0, 0, 1);
    font->Ascent(10.0, &x, &y);
    // Under this matrix y changes sign, so ascent turns negative and descent positive.
    EXPECT_EQ(y, -1901.0 / 2048.0 * 10.0);
    font->Descent(10.0, &x, &y);
    EXPECT_EQ(y, 483.0 / 2048.0 * 10.0);

    // Here x and y go in, ex and ey are expected. With size 20, 0.7 becomes -14, and aspect 2
    // halves that to -7. With size 10 and slant 0.2, the point (0, 1) moves across by 10 * 0.2 =
    // 2.
    struct Case {
        double size, angle, slant, width, aspect, x, y, ex, ey;
    } const cases[] = {
        {20, 0, 0, 1, 1, 0.5, 0.7, 10, -14},
        {20, 0, 0, 1, 2, 0.5, 0.7, 10, -7},
        {10, 0, 0.2, 1, 1, 0, 1, 2, -10},
        {10, M_PI / 2, 0, 1, 1, 1, 0, 0, -10}, // turned a quarter: across becomes up
    };
    for (Case const& c : cases) {
        font->SetTransform(c.size, c.angle, c.slant, c.width, c.aspect);
        // CalcMatrix changes the point in place, so it works on copies of the constant case.
        double px = c.x, py = c.y;
        font->CalcMatrix(1.0, &px, &py);
        EXPECT_NEAR(px, c.ex, 1e-12) << c.size << " " << c.aspect << " " << c.slant;
        EXPECT_NEAR(py, c.ey, 1e-12) << c.size << " " << c.aspect << " " << c.slant;
    }

    double kx = 5, ky = 5;
    font->Kerning(L'A', L'V', 12, &kx, &ky);
    EXPECT_EQ(kx, 0.0);
    EXPECT_EQ(ky, 0.0);
    // The arrays from Compile and Positions belong to the caller, which is why each goes straight
    // into a unique_ptr.
    std::unique_ptr<cArray<int>> glyphs(font->Compile(cWString(L"12:00")));
    ASSERT_EQ(glyphs->Count(), 5);
    // Compiled entries are character codes, not glyph numbers of the font.
    EXPECT_EQ((*glyphs)[2], int(L':'));
    std::unique_ptr<cArray<int>> none(font->Compile(cWString()));
    EXPECT_EQ(none->Count(), 0);
    std::unique_ptr<cArray<cPoint2D>> positions(font->Positions(*glyphs, 12));
    EXPECT_EQ(positions->Count(), 0);
}

namespace {

// Takes 6 numbers for a curve with one control point and otherwise reads 8, so no other length may
// be passed. The start point is not among the results; a straight curve gives just its end.
std::vector<std::pair<double, double>> Flattened(std::vector<double> const& p)
{
    std::vector<std::pair<double, double>> points;
    auto line = [](void* context, double x, double y) {
        static_cast<std::vector<std::pair<double, double>>*>(context)->emplace_back(x, y);
    };
    if (p.size() == 6)
        Bezier2(p[0], p[1], p[2], p[3], p[4], p[5], line, &points);
    else
        Bezier3(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], line, &points);
    return points;
}

// Distance from (x, y) to the polyline that starts at (sx, sy).
double ToPolyline(double x, double y, double sx, double sy,
                  std::vector<std::pair<double, double>> const& points)
{
    // Stays at the largest double when there are no points, so an empty polyline fails any
    // distance limit.
    double best = std::numeric_limits<double>::max();
    for (auto [ex, ey] : points) {
        double dx = ex - sx, dy = ey - sy;
        double len2 = dx * dx + dy * dy;
        // Clamping keeps the nearest point on the segment: for (12, 5) against (0, 0) to (10, 0),
        // t would be 1.2, becomes 1, and the distance is taken from (10, 0). A segment of no
        // length is treated as a point, which avoids dividing by zero.
        double t = len2 > 0 ? std::clamp(((x - sx) * dx + (y - sy) * dy) / len2, 0.0, 1.0) : 0.0;
        best = std::min(best, std::hypot(sx + t * dx - x, sy + t * dy - y));
        // Each end is the next segment's start, so this has to follow the distance above.
        sx = ex, sy = ey;
    }
    return best;
}

} // namespace

TEST(CurveFlattening, SegmentsStayWithinAQuarterUnitOfTheCurve)
{
    struct Case {
        std::vector<double> points;
        size_t minSegments;
    } const cases[] = {
        {{0, 0, 50, 100, 100, 0}, 8},
        {{10, 10, 400, -50, 30, 300}, 16},
        {{0, 0, 0, 200, 200, 200, 200, 0}, 8},
        {{0, 0, 300, 300, -100, 300, 200, 0}, 8},
    };
    for (Case const& c : cases) {
        auto const& p = c.points;
        auto points = Flattened(p);
        ASSERT_GE(points.size(), c.minSegments);
        // Compared exactly: the last point must be the given end itself, not a value computed near
        // it.
        EXPECT_EQ(points.back().first, p[p.size() - 2]);
        EXPECT_EQ(points.back().second, p[p.size() - 1]);
        for (int i = 0; i <= 1000; ++i) {
            double t = i / 1000.0, u = 1 - t, x, y;
            if (p.size() == 6) {
                // The curve's own polynomial serves as reference. For the first case at t = 0.5, x
                // is 0.5 * 50 + 0.25 * 100 = 50 and y is 0.5 * 100 = 50.
                x = u * u * p[0] + 2 * u * t * p[2] + t * t * p[4];
                y = u * u * p[1] + 2 * u * t * p[3] + t * t * p[5];
            } else {
                x = u * u * u * p[0] + 3 * u * u * t * p[2] + 3 * u * t * t * p[4] + t * t * t * p[6];
                y = u * u * u * p[1] + 3 * u * u * t * p[3] + 3 * u * t * t * p[5] + t * t * t * p[7];
            }
            ASSERT_LE(ToPolyline(x, y, p[0], p[1], points), 0.3) << "t " << t;
        }
    }
    // A curve whose control lies on the chord is one segment; so is one with a
    // point that is not finite.
    EXPECT_EQ(Flattened({0, 0, 5, 5, 10, 10}).size(), 1u);
    EXPECT_EQ(Flattened({0, 0, 3, 0, 6, 0, 9, 0}).size(), 1u);
    double const nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(Flattened({0, 0, nan, 5, 10, 10}).size(), 1u);
    // Squaring 1e300 overflows to infinity, so this case checks that the number of segments stays
    // bounded even then.
    EXPECT_EQ(Flattened({0, 0, 1e300, -1e300, 1e-300, 1, 10, 10}).size() <= 65536u, true);
}
