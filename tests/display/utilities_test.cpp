/*
 * Checks small helpers of the display level against worked values: row bands, display lookup
 * tables, the light table, and the line, field and alpha primitives. Settings reach the code under
 * test through process-wide state: a faked processor count, the static cDisplayLut settings and
 * the platform hooks. Tests set these first, build or load the object, then put them back. Light
 * table preferences go through Load and Save into sgPrefs, so a test can plant a stored value and
 * read back what was written.
 */
#include "display/lighttable.h"
#include "display/rowbands.h"
#include "display/screenmarks.h"
#include "formats/deep.h"

#include "core/cpuinfo.h"
#include "core/wstring.h"
#include "platform/platformhooks.h"
#include "project/displaylut.h"
#include "raster/rgbablock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Every row is handed over once, in bands of the size asked (the last one shorter), over
// as many slices as the processors and the amount of work allow.
TEST(RowBands, EveryRowOnceInBands)
{
    // Among the cases are a single row in a band larger than the range, and ranges that do not
    // divide evenly: 1000 rows in bands of 3 leave a last band of 1.
    struct Case {
        int first, last, band, processors;
    } const cases[] = {{0, 999, 3, 4}, {5, 5, 7, 4}, {10, 40, 1, 8}, {0, 16 * 64 - 1, 64, 3}, {3, 700, 16, 1}};
    for (Case const& c : cases) {
        nOS::nCPUInfo::SetFakeProcessorCount(c.processors);
        std::vector<int> seen(std::size_t(c.last + 1), 0);
        std::vector<int> sizes(std::size_t(c.last + 1), 0);
        RowBands(c.first, c.last, c.band, [&](int y0, int y1) {
            sizes[std::size_t(y0)] = y1 - y0 + 1;
            for (int y = y0; y <= y1; ++y)
                ++seen[std::size_t(y)];
        });
        for (int y = 0; y <= c.last; ++y)
            EXPECT_EQ(seen[std::size_t(y)], y >= c.first ? 1 : 0) << c.last << " " << y;
        // Bands must start at first plus a multiple of band, however the work is sliced: 3 to 700
        // by 16 has its last start at 691, with 10 rows.
        for (int y = c.first; y <= c.last; y += c.band)
            EXPECT_EQ(sizes[std::size_t(y)], std::min(c.band, c.last - y + 1)) << c.last << " " << y;
    }
    nOS::nCPUInfo::SetFakeProcessorCount(0);
}

TEST(DisplayLut, Curves)
{
    // 255 * (128 / 255) ^ (1 / 2.2) is 186.4, so 186. The way back from 186 gives 127.4, so the
    // round trip loses one level. An offset of 0.1 lifts 0 to 25.5, rounded to 26, and its inverse
    // holds everything below that at 0.
    EXPECT_EQ(cDisplayLut::Gamma(128, 2.2, 1, 0), 186);
    EXPECT_EQ(cDisplayLut::Gamma(0, 1, 1, 0.1), 26);
    EXPECT_EQ(cDisplayLut::Gamma(255, 1, 1, 0), 255);
    EXPECT_EQ(cDisplayLut::InvGamma(186, 2.2, 1, 0), 127);
    for (int v = 0; v < 26; ++v)
        EXPECT_EQ(cDisplayLut::InvGamma(v, 1, 1, 0.1), 0) << v;
    // Settings that would divide by zero or are not numbers give values in range.
    for (double bad : {0.0, -0.0, double(NAN), double(INFINITY), -3.0})
        for (int v : {0, 1, 128, 255}) {
            const int g = cDisplayLut::Gamma(v, bad, bad, 0), i = cDisplayLut::InvGamma(v, bad, bad, 0);
            EXPECT_TRUE(g >= 0 && g <= 255 && i >= 0 && i <= 255) << bad << " " << v;
        }
}

TEST(DisplayLut, InitialSettingsAreAnInactiveIdentity)
{
    cDisplayLut::sgEnable = true;
    cDisplayLut lut;
    cDisplayLut::sgEnable = false;
    EXPECT_FALSE(lut.Active());
    Pixel p[2] = {0x11223344u, 0x55667788u};
    ApplyDisplayLut(&lut, p, 2, 1, 2);
    ApplyDisplayLut(nullptr, p, 2, 1, 2);
    EXPECT_EQ(p[0], 0x11223344u);
    EXPECT_EQ(InvertDisplayLut(&lut, p[1]), 0x55667788u);
    cDisplayLut::sgEnable = true;
    // The gammas are back at 1 before bright is applied, so the expected 186 shows that the
    // settings were taken from the statics at construction.
    cDisplayLut::sgGammaRed = cDisplayLut::sgGammaGreen = cDisplayLut::sgGammaBlue = 2.2;
    cDisplayLut bright;
    cDisplayLut::sgGammaRed = cDisplayLut::sgGammaGreen = cDisplayLut::sgGammaBlue = 1.0;
    cDisplayLut::sgEnable = false;
    Pixel q = nPixel::Make(7, 128, 0, 255);
    bright.Apply(&q, 1, 1, 1);
    EXPECT_EQ(q, nPixel::Make(7, 186, 0, 255));
}

// Preferences in memory for the light table.
std::map<std::wstring, std::string> sgPrefs;

std::string Narrow(cWString const& w)
{
    std::string s;
    for (wchar_t const* c = w.Chars(); *c; ++c)
        s += char(*c);
    return s;
}

int Load(cWString const& section, cWString const& key, char* buffer, cWString const& def, int size)
{
    auto it = sgPrefs.find(std::wstring(section.Chars()) + L"/" + key.Chars());
    std::string v = it != sgPrefs.end() ? it->second : Narrow(def);
    snprintf(buffer, size_t(size), "%s", v.c_str());
    return int(std::strlen(buffer));
}

int Save(cWString const& section, cWString const& key, cWString const& value)
{
    sgPrefs[std::wstring(section.Chars()) + L"/" + key.Chars()] = Narrow(value);
    return 1;
}

TEST(LightTable, QueriesWithThePreferenceDefaults)
{
    cPlatformHooks hooks;
    hooks.loadPrefString = Load;
    hooks.savePrefString = Save;
    SetPlatformHooks(hooks);
    sgPrefs.clear();
    cPanellighttable lt;
    lt.LoadPrefs();
    EXPECT_FLOAT_EQ(lt.Before(0), 0.9f);
    EXPECT_FLOAT_EQ(lt.Before(4), 0.5f);
    EXPECT_EQ(lt.Before(5), 0.0f);
    EXPECT_FLOAT_EQ(lt.After(0), 0.9f);
    EXPECT_EQ(lt.After(5), 0.0f);
    EXPECT_EQ(lt.Before(10), 0.0f);
    EXPECT_TRUE(lt.IsActive());
    lt.mGlobalOpacity = 50;
    EXPECT_FLOAT_EQ(lt.Before(0), 0.45f);
    // Stored opacities out of range are brought back on load; colours keep their channels.
    sgPrefs[L"LightTable/IntEntries9"] = "400";
    sgPrefs[L"LightTable/LTOpacity"] = "-20";
    // The stored text runs red, green, blue, alpha, while Make takes alpha first.
    sgPrefs[L"LightTable/PrevColor"] = "10 20 30 40";
    lt.LoadPrefs();
    EXPECT_EQ(lt.mOpacity[9], 100);
    EXPECT_EQ(lt.mGlobalOpacity, 0);
    EXPECT_EQ(lt.mPrevColor, nPixel::Make(40, 10, 20, 30));
    lt.SavePrefs();
    EXPECT_EQ(sgPrefs[L"LightTable/PrevColor"], "10 20 30 40");
    SetPlatformHooks(cPlatformHooks{});
}

TEST(LightTable, RespreadingAndRanges)
{
    struct Case {
        std::vector<int> on, opacities;
        int slot, value;
        std::vector<int> want;
    };
    // Slots between the first lit one and the moved one are spread evenly, with the steps cut to
    // whole numbers: from 100 to 0 over three steps the drops are 33 and 66, leaving 67 and 34.
    // Slot 9 in the first case lies past the moved slot and keeps 90.
    for (Case c : {Case{{0, 3, 6, 9}, {0, 30, 60, 90}, 6, 20, {0, 10, 20, 90}},
                   {{0, 1, 2, 3}, {100, 0, 0, 0}, 3, 0, {100, 67, 34, 0}},
                   {{0, 1, 2, 3}, {0, 0, 0, 0}, 3, 10, {0, 3, 6, 10}}}) {
        cPanellighttable lt;
        lt.mPrevLink = 1;
        for (int k = 0; k < 20; ++k)
            lt.mFrameOn[k] = 0;
        for (size_t i = 0; i < c.on.size(); ++i) {
            lt.mFrameOn[c.on[i]] = 1;
            lt.mOpacity[c.on[i]] = c.opacities[i];
        }
        lt.mOpacity[c.slot] = c.value;
        lt.InterpolateLT(c.slot);
        for (size_t i = 0; i < c.on.size(); ++i)
            EXPECT_EQ(lt.mOpacity[c.on[i]], c.want[i]) << c.slot << " " << i;
    }
    cPanellighttable lt;
    EXPECT_EQ(nPixel::Green(lt.mPrevRange[1]), 24u);
    EXPECT_EQ(nPixel::Green(lt.mNextRange[9]), 229u);
    lt.mPrevColorMode = 2;
    EXPECT_EQ(lt.ColorBefore(12), lt.mPrevRange[9]);
    RGBABlock swatch(23, 2, true);
    // The ten colours are spread over the 23 columns as x * 10 / 23: column 2 gives 0, column 3
    // gives 1 and column 22 gives 9.
    FillRange(&swatch, lt.mPrevRange);
    EXPECT_EQ(swatch.pixels[2], lt.mPrevRange[0]);
    EXPECT_EQ(swatch.pixels[3], lt.mPrevRange[1]);
    EXPECT_EQ(swatch.pixels[23 + 22], lt.mPrevRange[9]);
}

TEST(ScreenPrimitives, LineWalkerAndFields)
{
    std::vector<std::pair<int, int>> seen;
    HDrawLineFonc(0, 0, 3, 1, [](int x, int y, void* d) {
        static_cast<std::vector<std::pair<int, int>>*>(d)->push_back({x, y});
    }, &seen);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 1}, {3, 1}}));

    RGBABlock column(1, 3, true);
    // The results fit weights of a quarter, a half and a quarter over neighbouring rows, rounded
    // down: 255 / 4 is 63 and 255 / 2 is 127.
    column.pixels[1] = 255;
    FastFieldCopy(&column);
    EXPECT_EQ(column.pixels[0], 63u);
    EXPECT_EQ(column.pixels[1], 127u);
    EXPECT_EQ(column.pixels[2], 63u);

    RGBABlock rows(1, 5, true);
    for (int i = 0; i < 5; ++i)
        rows.pixels[i] = Pixel(i + 1);
    // Rows 0 and 2 are copied onto the odd rows below them; row 4 has none below and stays.
    CopyTrame(&rows, 0);
    EXPECT_EQ(rows.pixels[1], 1u);
    EXPECT_EQ(rows.pixels[3], 3u);
    EXPECT_EQ(rows.pixels[4], 5u);

    // Blocks of other sizes: only what all three hold is copied.
    RGBABlock even(4, 4, true), odd(2, 2, true), out(4, 4, true);
    even.Fill(1);
    odd.Fill(2);
    // Row 0 comes from even and row 1 from odd. Column 2 of row 1 and the start of row 2 lie
    // outside the 2 by 2 block and stay 0.
    FastEntrelace(&even, &odd, &out);
    EXPECT_EQ(out.pixels[0], 1u);
    EXPECT_EQ(out.pixels[4 + 1], 2u);
    EXPECT_EQ(out.pixels[4 + 2], 0u);
    EXPECT_EQ(out.pixels[8], 0u);

    // A premultiplied channel may not exceed alpha: 200 and 30 come down to 10, and 5 stays.
    Pixel p = nPixel::Make(10, 200, 5, 30), q;
    TestLimiteAlpha(&p, &q, 1);
    EXPECT_EQ(q, nPixel::Make(10, 10, 5, 10));
}

} // namespace
