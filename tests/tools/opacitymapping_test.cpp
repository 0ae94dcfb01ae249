#include "core/fileconfig.h"
#include "core/filesystempath.h"
#include "core/mbstring.h"
#include "core/wstring.h"
#include "raster/rgbablock.h"
#include "tools/brushes/opacitymapping.h"
#include "tests/support/cpuclock.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::vector<unsigned short> Table(const MapLIST& c, int n, int room = 0)
{
    std::vector<unsigned short> t(std::size_t(n + room), 0xBEEF);
    DrawPointLUT(&c, t.data(), n);
    return t;
}

std::vector<MapPoint> Points(const MapLIST& c)
{
    return c.Points;
}

class Opacity : public ::testing::Test {
protected:
    OpacityLIST* list = nullptr;
    void SetUp() override
    {
        list = CreateOpacityLIST("fill");
        ASSERT_NE(list, nullptr);
        InstallOpacityLIST(list);
    }
    void TearDown() override { FreeOpacityLIST(list); }
};

TEST_F(Opacity, ANewListIsTheRampOnBothAxes)
{
    EXPECT_STREQ(list->Name, "fill");
    EXPECT_EQ(GetOpacityMappingH(), 1);
    EXPECT_EQ(GetOpacityMappingV(), 1);
    EXPECT_EQ(list->H.Select, 1);
    EXPECT_EQ(list->V.Select, 0);
    unsigned short h[5], v[5];
    EXPECT_EQ(FillOpacityMappingH(h, 5), 1);
    EXPECT_EQ(FillOpacityMappingV(v, 5), 1);
    const unsigned short ramp[5] = {0, 16383, 32767, 49151, 65535};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(h[i], ramp[i]);
        EXPECT_EQ(v[i], ramp[i]);
    }
    // Freeing the installed list leaves no current list.
    OpacityLIST* other = CreateOpacityLIST("x");
    InstallOpacityLIST(other);
    FreeOpacityLIST(other);
    EXPECT_EQ(sgCurrentOpacity, nullptr);
    EXPECT_EQ(GetOpacityMappingH(), 0);
}

TEST_F(Opacity, InsertingAndRemovingPoints)
{
    MapLIST& c = list->H;
    InsertPoint(&c, 0.5, 0.7);
    EXPECT_EQ(c.NumPoint, 3);
    EXPECT_EQ(c.Current, 1);
    InsertPoint(&c, 0.5, 0.2);
    EXPECT_EQ(c.NumPoint, 3);
    EXPECT_EQ(c.Points[1].y, 0.2);
    InsertPoint(&c, 1.0, 0.4);
    EXPECT_EQ(c.Current, 2);
    EXPECT_EQ(c.Points[2].y, 0.4);
    // A straight stretch removes what lies inside it.
    InsertPoint(&c, 0.3, 0.1);
    SetOpacityMappingLineX(0.2, 1, 0.6, 0);
    EXPECT_EQ(Points(c), (std::vector<MapPoint>{{0, 0}, {0.2, 1}, {0.6, 0}, {1, 0.4}}));
    EXPECT_EQ(c.Current, 2);
    // With x0 above x1 nothing is removed; values outside 0 .. 1 are clamped.
    SetOpacityMappingLineX(0.9, 2, 0.1, -1);
    EXPECT_EQ(Points(c), (std::vector<MapPoint>{{0, 0}, {0.1, 0}, {0.2, 1}, {0.6, 0}, {0.9, 1}, {1, 0.4}}));
    // End points are never removed; deleting an inner point makes the one before current.
    DeletePointIndex(&c, 0);
    DeletePointIndex(&c, c.NumPoint - 1);
    EXPECT_EQ(c.NumPoint, 6);
    DeletePointIndex(&c, 3);
    EXPECT_EQ(c.NumPoint, 5);
    EXPECT_EQ(c.Current, 2);
}

TEST_F(Opacity, Evaluation)
{
    // N = 1: the value at x = 0, and nothing past the table.
    MapLIST& c = list->H;
    c.Points.front().y = 0.25;
    auto one = Table(c, 1, 1);
    EXPECT_EQ(one[0], 16383);
    EXPECT_EQ(one[1], 0xBEEF);
    // The polynomial mode: (0,0) (0.5,1) (1,0) is 4x(1 - x).
    MapLIST p;
    p.Points = {{0, 0}, {0.5, 1}, {1, 0}};
    p.NumPoint = 3;
    p.Mode = 2;
    auto poly = Table(p, 9);
    EXPECT_EQ(poly[4], 65535);
    EXPECT_EQ(poly[2], 49151);
    EXPECT_EQ(poly[0], 0);
    // Preset 8: up to 65535 at entry 20 and back down to 0 at entry 40.
    OpacityLIST* preset = GetPreset(8);
    auto tri = Table(preset->H, 41);
    EXPECT_EQ(tri[20], 65535);
    EXPECT_EQ(tri[40], 0);
    EXPECT_EQ(tri[10], 32767);
    EXPECT_EQ(tri[30], 32767);
    FreeOpacityLIST(preset);
    // Smooth: flat at both ends, through the inner point.
    MapLIST s;
    s.Points = {{0, 0}, {0.5, 1}, {1, 0}};
    s.NumPoint = 3;
    auto smooth = Table(s, 101);
    EXPECT_EQ(smooth[50], 65535);
    EXPECT_LT(smooth[2], 1000);
    EXPECT_GT(smooth[25], 20000);
    // Out-of-range presets give preset 0.
    for (int n : {15, -1}) {
        OpacityLIST* g = GetPreset(n);
        EXPECT_STREQ(g->Name, "Preset");
        EXPECT_EQ(Points(g->H), (std::vector<MapPoint>{{0, 0}, {1, 1}}));
        FreeOpacityLIST(g);
    }
    // A polynomial of more points than it can take is joined straight.
    MapLIST big;
    big.Mode = 2;
    for (int i = 0; i <= 1500; ++i)
        big.Points.push_back({i / 1500.0, (i % 2) * 1.0});
    big.NumPoint = int(big.Points.size());
    auto t = Table(big, 1501);
    EXPECT_EQ(t[1], 65535);
    EXPECT_EQ(t[2], 0);
}

TEST_F(Opacity, CopiesAndPreviews)
{
    list->V.Select = 1;
    list->H.Select = 0;
    list->Staty = 2;
    InsertPoint(&list->V, 0.4, 0.9);
    OpacityLIST* copy = DuplicateOpacityLIST(list);
    EXPECT_EQ(copy->H.Select, 1);
    EXPECT_EQ(copy->V.Select, 0);
    EXPECT_EQ(copy->Staty, 2);
    EXPECT_EQ(Points(copy->V), Points(list->V));
    EXPECT_EQ(copy->V.Current, 1);
    FreeOpacityLIST(copy);
    // Preview: H across, V down; with an axis off only the other shows; larger sizes too.
    for (int size : {64, 200}) {
        RGBABlock* img = DrawOpacityPreview(size);
        ASSERT_NE(img, nullptr);
        EXPECT_EQ(img->width, size);
        EXPECT_EQ(nPixel::Red(img->rows[size - 1][size - 1]), 254u);
        EXPECT_EQ(nPixel::Red(img->rows[0][size - 1]), 0u);
        rgbablock_free(img);
    }
    SetOpacityMappingV(0);
    RGBABlock* h = DrawOpacityPreview(64);
    EXPECT_EQ(nPixel::Red(h->rows[0][63]), 255u);
    EXPECT_EQ(nPixel::Red(h->rows[63][0]), 0u);
    rgbablock_free(h);
    SetOpacityMappingH(0);
    RGBABlock* black = DrawOpacityPreview(64);
    EXPECT_EQ(black->rows[32][63], nPixel::Make(255, 0, 0, 0));
    rgbablock_free(black);
    EXPECT_EQ(DrawOpacityPreview(0), nullptr);
}

class OpmFile : public Opacity {
protected:
    std::string dir, path;
    void SetUp() override
    {
        Opacity::SetUp();
        // In the temporary folder of the run (TMPDIR).
        std::string tmplText = (std::filesystem::temp_directory_path() / "opmXXXXXX").string();
        char* tmpl = tmplText.data();
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        path = dir + "/curves.opm";
    }
    void TearDown() override
    {
        std::remove(path.c_str());
        rmdir(dir.c_str());
        Opacity::TearDown();
    }
    void Write(char const* text) { std::ofstream(path) << text; }
};

TEST_F(OpmFile, RoundTrip)
{
    AssignPreset(list, 11);
    list->Statx = 3;
    list->Staty = 0;
    InsertPoint(&list->H, 0.333, 0.5);
    list->H.Mode = 2;
    ASSERT_TRUE(SaveOpacityMappingFile(list, path.c_str()));
    OpacityLIST* back = CreateOpacityLIST("back");
    ASSERT_TRUE(LoadOpacityMappingFile(back, path.c_str()));
    EXPECT_EQ(back->Statx, 3);
    EXPECT_EQ(back->Staty, 0);
    EXPECT_EQ(Points(back->H), (std::vector<MapPoint>{{0, 1}, {0.33, 0.5}, {1, 1}}));
    EXPECT_EQ(back->H.Mode, 2);
    EXPECT_EQ(back->H.Current, 1);
    EXPECT_EQ(Points(back->V), Points(list->V));
    // Saving over a file replaces it whole.
    AssignPreset(list, 0);
    ASSERT_TRUE(SaveOpacityMappingFile(list, path.c_str()));
    ASSERT_TRUE(LoadOpacityMappingFile(back, path.c_str()));
    EXPECT_EQ(Points(back->H), (std::vector<MapPoint>{{0, 0}, {1, 1}}));
    FreeOpacityLIST(back);
    // A missing file leaves the list as it was.
    std::remove(path.c_str());
    InsertPoint(&list->H, 0.5, 0.5);
    EXPECT_FALSE(LoadOpacityMappingFile(list, path.c_str()));
    EXPECT_EQ(list->H.NumPoint, 3);
}

TEST_F(OpmFile, ACurveSavedOverALongerOneLeavesNoneOfItsPoints)
{
    cFileConfig file;
    MapLIST c;
    c.Points = {{0, 0}, {0.25, 0.5}, {0.5, 1}, {1, 0.75}};
    c.NumPoint = 4;
    SaveMappingLIST(&c, file, L"Map");
    c.Points = {{0, 0}, {1, 0.25}};
    c.NumPoint = 2;
    SaveMappingLIST(&c, file, L"Map");
    MapLIST back;
    ASSERT_EQ(LoadMapLIST(&back, file, L"Map"), 1);
    EXPECT_EQ(Points(back), (std::vector<MapPoint>{{0, 0}, {1, 0.25}}));
}

TEST_F(OpmFile, DamagedFilesStayInBounds)
{
    // Counts beyond reason, a current point that is none, points out of order or missing.
    Write("[Main]\nStatx=2\nStaty=1\n[MapX]\nNumPoint=2147483647\nCurrent=99\nMode=2\nSelect=1\n"
          "point0=0.00 0.30\npoint1=0.50 0.90\npoint2=-4 1\npoint3=7 1\npoint4=x\n"
          "[MapY]\nNumPoint=1\n");
    ASSERT_TRUE(LoadOpacityMappingFile(list, path.c_str()));
    // V is not readable: the list is preset 0 with both kinds 1.
    EXPECT_EQ(list->Statx, 1);
    EXPECT_EQ(Points(list->H), (std::vector<MapPoint>{{0, 0}, {1, 1}}));
    Write("[Main]\nStatx=2\n[MapX]\nNumPoint=2147483647\nCurrent=99\nMode=2\nSelect=1\n"
          "point0=0.00 0.30\npoint1=0.50 0.90\npoint2=-4 1\npoint3=7 1\npoint4=x\n"
          "[MapY]\nNumPoint=2\npoint0=0 1\npoint1=1 0\n");
    ASSERT_TRUE(LoadOpacityMappingFile(list, path.c_str()));
    EXPECT_EQ(list->Statx, 2);
    EXPECT_EQ(Points(list->H), (std::vector<MapPoint>{{0, 0.3}, {0.5, 0.9}, {1, 1}}));
    EXPECT_EQ(list->H.Current, 2);
    unsigned short t[3];
    FillOpacityMappingH(t, 3);
    EXPECT_NEAR(t[1], 0.9 * 65535, 1);
}

// A curve of count points as a file stores it: the inner ones shuffled, every
// seventh at the x of the one before it.
void StoreCurve(cFileConfig& file, cWString const& section, int count)
{
    file.Set(section, L"NumPoint", count);
    file.Set(section, L"point0", L"0 0");
    double x = 0.5;
    for (int i = 1; i + 1 < count; ++i) {
        if (i % 7 != 0)
            x = double(1 + (long long)i * 7919 % (count - 2)) / double(count);
        std::string const text = std::to_string(x) + " " + std::to_string(double(i % 100) / 100.0);
        file.Set(section, cWString(("point" + std::to_string(i)).c_str(), cWString::eUTF8),
                 cWString(text.c_str(), cWString::eUTF8));
    }
    file.Set(section, cWString(("point" + std::to_string(count - 1)).c_str(), cWString::eUTF8), L"1 1");
}

// A curve read or copied holds what adding its points one by one gives: at an x
// present, the last y; in increasing x.
TEST(OpacityCurve, ManyPointsLandAsOneByOne)
{
    cFileConfig file;
    cWString const section(L"MapX");
    StoreCurve(file, section, 300);
    MapLIST read;
    ASSERT_EQ(LoadMapLIST(&read, file, section), 1);
    MapLIST one;
    InsertPoint(&one, 0, 0);
    for (int i = 1; i < 299; ++i) {
        double x = 0, y = 0;
        std::string const text = cMBString(file.Get(section, cWString(("point" + std::to_string(i)).c_str(),
                                                                      cWString::eUTF8), L"")).Chars();
        ASSERT_EQ(std::sscanf(text.c_str(), "%lf %lf", &x, &y), 2);
        InsertPoint(&one, x, y);
    }
    EXPECT_EQ(read.Points, one.Points);
    EXPECT_EQ(read.NumPoint, int(read.Points.size()));
    MapLIST copy;
    CopyMapLIST(&copy, &read);
    EXPECT_EQ(copy.Points, read.Points);
}

// Four times the points take about four times as long to read or copy (one by
// one into the sorted curve they took sixteen).
TEST(OpacityCurve, ReadingGrowsWithThePoints)
{
    int const counts[2] = {25000, 100000};
    cFileConfig files[2];
    MapLIST curves[2];
    for (int k = 0; k < 2; ++k) {
        StoreCurve(files[k], L"MapX", counts[k]);
        ASSERT_EQ(LoadMapLIST(&curves[k], files[k], L"MapX"), 1);
    }
    struct Work {
        char const* name;
        std::function<void(int)> run;
    };
    Work const works[] = {
        {"read", [&](int k) { MapLIST c; ASSERT_TRUE(LoadMapLIST(&c, files[k], L"MapX")); }},
        {"copy", [&](int k) { MapLIST c; CopyMapLIST(&c, &curves[k]); }},
    };
    for (Work const& w : works) {
        SCOPED_TRACE(w.name);
        double const once = LeastCpuSeconds([&] { w.run(0); });
        double const four = LeastCpuSeconds([&] { w.run(1); });
        EXPECT_LT(four, 8 * once + 0.005) << once << " s for " << counts[0] << " points, " << four << " s for "
                                          << counts[1];
    }
}

} // namespace
