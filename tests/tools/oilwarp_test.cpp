/*
 * Checks the oil and warp brushes from their tables and dabs to their script words and stored
 * settings. A dab goes through Down and Dot, which build wet paint in the mask and show it on the
 * page; Dry then ends the wet state or, for some of its codes, leaves it alone. Oil becomes
 * permanent by reaching the undo picture as well. Settings pass through tool hooks that keep them
 * in a config file object in memory.
 */
#include "brushfixture.h"
#include "shippedtexts.h"

#include "blend/kernels_oil.h"
#include "blend/kernels_warp.h"
#include "core/fileconfig.h"
#include "core/mbstring.h"
#include "tools/brushes/apen.h"
#include "tools/brushes/oil.h"
#include "tools/brushes/warp.h"
#include "tools/drawmodes.h"
#include "tools/newfoncdraw.h"
#include "tools/pens.h"
#include "tools/toolhooks.h"
#include "tools/tooltype.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <string>

namespace {

// The hooks capture nothing, so they reach the fixture's config through this pointer, which is
// valid between SetUp and TearDown.
cFileConfig* gFile = nullptr;

Pixel Rgb(unsigned r, unsigned g, unsigned b)
{
    return nPixel::Make(255, r, g, b);
}

class OilWarp : public BrushTest {
protected:
    ShippedTexts texts;
    cFileConfig file;
    NewFoncDraw shape{};
    // Taken when the fixture is built, before a test can change the pen; TearDown puts it back.
    Pixel oldA = APen;

    void SetUp() override
    {
        gFile = &file;
        cToolHooks hooks;
        hooks.fileConfig = [](cConfigPrefs*) { return gFile; };
        hooks.saveConfigPrefsString = [](cConfigPrefs*, cWString const& s, cWString const& k, cWString const& v) {
            gFile->Set(s, k, v);
            return 1;
        };
        hooks.loadConfigPrefsString = [](cConfigPrefs*, cWString const& s, cWString const& k, char* buffer,
                                         cWString const& def, int size) {
            // The converted text is held in a local so that it outlives the copy. The copy is cut
            // to the buffer's size, and the length returned is that of the text as cut.
            const cMBString v(gFile->Get(s, k, def));
            std::snprintf(buffer, std::size_t(size), "%s", v.Chars());
            return int(std::strlen(buffer));
        };
        SetToolHooks(hooks);
    }
    void TearDown() override
    {
        HImage.CurrentShape = nullptr;
        HImage.CurrentTool = nullptr;
        APen = oldA;
        // The hooks go before gFile is cleared, as they use the pointer without checking it.
        SetToolHooks(cToolHooks{});
        gFile = nullptr;
        BrushTest::TearDown();
    }
    // The tool becomes the current tool of a current shape mode, so that the
    // change notices reach it.
    void MakeCurrent()
    {
        shape.Context = &ctx;
        HImage.CurrentShape = &shape;
        HImage.CurrentTool = &tool->Header;
    }
    std::string Cmd(char const* text)
    {
        // The filler is not zero, so an expected empty reply proves that the command ended the
        // text itself; a buffer of zeros would look empty even if nothing had been written.
        std::string reply(4096, '\x7f');
        tool->Header.ToolCMD(&tool->Header, text, reply.data(), 4096);
        return reply.c_str();
    }
    // One dab at (x, y) with no spacing.
    void Dab(double x, double y, unsigned buttons = 1)
    {
        cPointDevice s = Sample(x, y, buttons);
        tool->Header.Down(&ctx, &s, 0);
        tool->Header.Dot(&ctx, &s, 1);
    }
};

TEST_F(OilWarp, ToolTypesOneAndTenMakeTheOilAndWarpBrushes)
{
    for (int type : {1, 10}) {
        NewTool* t = FindToolType(type)->Factory();
        Airbrush16Tool* b = AsAirbrush(t);
        ASSERT_NE(b, nullptr) << type;
        EXPECT_EQ(type == 1 ? IsOilbrush(b) : IsWarpbrush(b), true);
        t->DeleteTool(t, 0);
    }
}

TEST_F(OilWarp, OilTablesForRedAtLight40)
{
    Use(GetOilbrush16Tool());
    EXPECT_EQ(tool->Power, 50);
    EXPECT_EQ(tool->Grain, 2);
    EXPECT_EQ(tool->ConSize, 10);
    EXPECT_DOUBLE_EQ(tool->StepDistance, 3.75);
    MakeOilColor(tool, Rgb(255, 0, 0));
    // Entry 0 is the pen lightened by the Light of 40 %, so green and blue are 255 * 0.4 = 102.
    // The middle entries 255 and 256 are the pen itself, and entry 511 is darkened by the same
    // share, leaving red at 255 * 0.6 = 153.
    const std::pair<int, Pixel> colours[] = {{0, Rgb(255, 102, 102)}, {128, Rgb(255, 51, 51)}, {255, Rgb(255, 0, 0)},
                                             {256, Rgb(255, 0, 0)},   {384, Rgb(204, 0, 0)},   {511, Rgb(153, 0, 0)}};
    for (auto [i, c] : colours)
        EXPECT_EQ(tool->OilColours[i], c) << "entry " << i;
    // White cannot get lighter, so the whole light half stays white.
    MakeOilColor(tool, Rgb(255, 255, 255));
    EXPECT_EQ(tool->OilColours[0], Rgb(255, 255, 255));
    EXPECT_EQ(tool->OilColours[255], Rgb(255, 255, 255));

    struct Opacity {
        int opacity;
        std::vector<std::pair<int, int>> entries;
    };
    // The table climbs to its peak at entry 25 and stays there. At opacity 50 the peak is 127, so
    // entry 24 is 127 * 24 / 25, cut to 121. Opacities above 100 act as 100, and negative ones
    // give 0.
    const Opacity tables[] = {
        {100, {{0, 0}, {1, 10}, {2, 20}, {24, 244}, {25, 255}, {255, 255}}},
        {50, {{1, 5}, {2, 10}, {24, 121}, {25, 127}, {255, 127}}},
        // An unchecked stored opacity fills the bytes no higher than full opacity.
        {400, {{24, 244}, {25, 255}}},
        {-20, {{24, 0}, {255, 0}}},
    };
    for (const Opacity& o : tables) {
        unsigned char t[256];
        OilbrushTable(t, o.opacity);
        for (auto [i, v] : o.entries)
            EXPECT_EQ(t[i], v) << "opacity " << o.opacity << " entry " << i;
    }
}

TEST_F(OilWarp, OilDabsCloseAFractionOfTheGap)
{
    Use(GetOilbrush16Tool());
    // A 3 x 3 dab of full coverage in its centre; at x.5 it lands on whole
    // pixels, and the merge kernels' resampling puts its centre on (40, 30).
    FreeMaskBlock(tool->Dab);
    tool->Dab = AllocMaskBlock(3, 3);
    ASSERT_NE(tool->Dab, nullptr);
    tool->Dab->rows[1][1] = 65535;
    // The handle must move with the smaller dab, to its centre sample, or the paint would land
    // away from the pixel checked.
    tool->HandleX = tool->HandleY = 1;
    Dab(40.5, 30.5);
    // Power 50 closes 5 % of the gap to full coverage: 65535 * 0.05 is 3276. The second dab adds 5
    // % of the 62259 left, 3112.95, and reaches 6388.
    EXPECT_EQ(mask.rows[30][40], 3276);
    Dab(40.5, 30.5);
    EXPECT_EQ(mask.rows[30][40], 6388);

    // A stored power far above 100 merges as 100 does, within 16 bits.
    AirClearWet(&ctx, tool);
    EXPECT_EQ(mask.rows[30][40], 0);
    tool->Power = 2000;
    Dab(40.5, 30.5);
    // A power of 100 closes a tenth of the gap, and 65535 * 0.1 is cut to 6553; an unlimited power
    // of 2000 would aim at twice the full coverage.
    EXPECT_EQ(mask.rows[30][40], 6553);
    // The right button takes wet paint away while dry is off (a dab of full
    // coverage throughout, whichever way the kernel places it).
    std::fill(tool->Dab->samples, tool->Dab->samples + 9, std::uint16_t(65535));
    Dab(40.5, 30.5, 2);
    EXPECT_EQ(mask.rows[30][40], 0);

    double table[256];
    FillOilLogTable(table, 50, 0.0); // power connected, no pressure: nothing
    for (double v : table)
        ASSERT_EQ(v, 0.0);
    FillOilLogTable(table, 50, 0.5); // only levels above 128 count
    EXPECT_EQ(table[128], 0.0);
    // Power 50 at pressure 0.5 gives half of the 5 % that a dab closes without pressure.
    EXPECT_DOUBLE_EQ(table[255], 0.025);
}

TEST_F(OilWarp, APenChangeDriesWetOilInTheOldColour)
{
    APen = Rgb(255, 0, 0);
    Use(GetOilbrush16Tool());
    MakeCurrent();
    tool->Header.Dry(&ctx, 1);
    // Fields set directly do not rebuild the dab; DrawAirMask makes it match them before the
    // strokes.
    tool->Power = 100;
    tool->Grain = 0;
    DrawAirMask(tool, 1, 1, 1);
    // At full coverage each dab leaves nine tenths of the gap, so after twenty about 12 % remains
    // and the red is strong enough for the check.
    for (int i = 0; i < 20; ++i)
        Dab(40.5, 30.5);
    ASSERT_TRUE(tool->Dirty);
    const Pixel wet = page.rows[31][41];
    EXPECT_GT(nPixel::Red(wet), 200u);
    EXPECT_EQ(nPixel::Blue(wet), 0u);
    // While the paint is wet it shows on the page alone; the undo still has the picture from
    // before. This difference is what drying removes.
    EXPECT_NE(undo.rows[31][41], wet);

    HSetAPen(Rgb(0, 0, 255));
    // The red paint became permanent; the next paint is blue.
    EXPECT_FALSE(tool->Dirty);
    // The mask must be empty after drying, or the old coverage would be painted again in blue.
    EXPECT_EQ(mask.rows[31][41], 0);
    EXPECT_EQ(undo.rows[31][41], wet);
    EXPECT_EQ(page.rows[31][41], wet);
    EXPECT_EQ(tool->OilColours[256], Rgb(0, 0, 255));

    // A gradient or B pen change leaves wet paint wet.
    Dab(40.5, 30.5);
    tool->Header.Dry(&ctx, 3);
    tool->Header.Dry(&ctx, 2);
    EXPECT_TRUE(tool->Dirty);
    EXPECT_NE(mask.rows[31][41], 0);
}

TEST_F(OilWarp, OilScriptWords)
{
    Use(GetOilbrush16Tool());
    // The reply gives the values from before the command. The bare number is the radius, and each
    // value is brought into its range: 500 becomes 100, grain 7 becomes 3 and light 0 becomes 1.
    EXPECT_EQ(Cmd("500 grain 7 light 0"), "r 30.00 grain 2 light 40.000000 ");
    EXPECT_EQ(tool->Radius, 100.0);
    EXPECT_EQ(tool->Grain, 3);
    EXPECT_EQ(tool->Light, 1.0);
    Cmd("grain -2 light 250");
    EXPECT_EQ(tool->Grain, 0);
    EXPECT_EQ(tool->Light, 100.0);
    // A radius set by a script keeps the old spacing; the dab follows at once.
    EXPECT_DOUBLE_EQ(tool->StepDistance, 3.75);
    EXPECT_EQ(tool->Dab->width / 2, tool->HandleX);
    EXPECT_GE(tool->Dab->width, 199);

    const std::string backup = Cmd("backup");
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix.
    EXPECT_EQ(backup.rfind("vl_oilbrush grain 0 mode \"color\" ", 0), 0u) << backup;
    EXPECT_EQ(backup.find("gradient"), std::string::npos);
    EXPECT_NE(backup.find("opacity 100 "), std::string::npos);
    // Oil has no gradient: the word gets an empty reply and changes nothing, and neither the
    // backup text nor the stored keys contain it.
    EXPECT_EQ(Cmd("gradient 1"), "");
    EXPECT_EQ(tool->Header.UseGradient, 0);
}

TEST_F(OilWarp, OilAndWarpKeepGrainAndLightThroughTheirKeys)
{
    Use(GetOilbrush16Tool());
    // Both values differ from a new brush's 2 and 40, so a load that did nothing would be noticed.
    tool->Grain = 3;
    tool->Light = 62.5;
    tool->Header.DrawMode = 2;
    ASSERT_EQ(tool->Header.SaveParam(&tool->Header, nullptr, "oil"), 1);
    EXPECT_FALSE(file.Exists(L"oil", L"Gradient"));
    NewTool* copy = GetOilbrush16Tool();
    ASSERT_EQ(copy->LoadParam(copy, nullptr, "oil"), 1);
    Airbrush16Tool* c = AsAirbrush(copy);
    EXPECT_EQ(c->Grain, 3);
    EXPECT_EQ(c->Light, 62.5);
    EXPECT_EQ(copy->DrawMode, 2);
    // A section without the keys keeps what the brush has.
    ASSERT_EQ(copy->LoadParam(copy, nullptr, "none"), 1);
    EXPECT_EQ(c->Grain, 3);
    copy->DeleteTool(copy, 0);

    Use(GetWarpbrush16Tool());
    tool->Grain = 1;
    tool->Header.SaveParam(&tool->Header, nullptr, "warp");
    EXPECT_FALSE(file.Exists(L"warp", L"Gradient"));
    Airbrush16Tool* w = AsAirbrush(GetWarpbrush16Tool());
    w->Header.LoadParam(&w->Header, nullptr, "warp");
    EXPECT_EQ(w->Grain, 1);
    // The duplicate must carry the loaded grain and the same Dot function. It is a tool of its own
    // and is deleted separately.
    Airbrush16Tool* dup = AsAirbrush(w->Header.Duplicate(&w->Header));
    ASSERT_NE(dup, nullptr);
    EXPECT_EQ(dup->Grain, 1);
    EXPECT_EQ(dup->Header.Dot, w->Header.Dot);
    dup->Header.DeleteTool(&dup->Header, 0);
    w->Header.ResetParam(&w->Header);
    EXPECT_EQ(w->Grain, 0);
    EXPECT_DOUBLE_EQ(w->StepDistance, 3.75);
    w->Header.DeleteTool(&w->Header, 0);
}

TEST_F(OilWarp, WarpStartsOutwardAndPlacesDabsOnWholePixels)
{
    Use(GetWarpbrush16Tool());
    EXPECT_EQ(tool->Header.DrawMode, 32);
    EXPECT_EQ(tool->WarpKernel, &Blend16WarpOut);
    EXPECT_STREQ(ToolGetDrawModeNameI18N(&tool->Header), "Warp In");
    EXPECT_EQ(tool->Power, 5);
    EXPECT_DOUBLE_EQ(tool->StepDistance, 1.875);
    ASSERT_EQ(tool->HandleX, 30);
    struct Case {
        double x;
        int left;
    };
    // The left edge is the whole part of x minus the handle of 30. A value a hair below 11 counts
    // as 11 and gives -19, -0.5 is cut towards zero and gives -30, and 40.7 gives 10.
    for (Case c : {Case{10.9999999995, -19}, Case{-0.5, -30}, Case{40.7, 10}}) {
        gBrushChanges.clear();
        Dab(c.x, 20.0);
        ASSERT_FALSE(gBrushChanges.empty());
        EXPECT_EQ(gBrushChanges.back().x, c.left) << c.x;
    }
    tool->Header.DrawMode = 33;
    // The kernel is chosen from DrawMode when the tool is told of the change, here by Dry with
    // code 10.
    tool->Header.Dry(&ctx, 10);
    EXPECT_EQ(tool->WarpKernel, &Blend16WarpIn);
}

TEST_F(OilWarp, WarpPushesThePictureUntilItDries)
{
    Use(GetWarpbrush16Tool());
    // Stripes four pixels wide give the warp edges to move; on a page of one colour a shift would
    // change no pixel.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            page.rows[y][x] = undo.rows[y][x] = (x / 4) % 2 ? Rgb(255, 255, 255) : Rgb(0, 0, 0);
    tool->Power = 100;
    tool->Radius = 10;
    DrawAirMask(tool, 1, 1, 1);
    for (int i = 0; i < 5; ++i)
        Dab(50, 40);
    int moved = 0;
    // The counted stretch reaches 15 pixels to either side of the dab's centre, beyond its radius
    // of 10.
    for (int x = 35; x < 65; ++x)
        moved += page.rows[40][x] != undo.rows[40][x];
    EXPECT_GT(moved, 0);
    // Away from the stroke nothing moves.
    EXPECT_EQ(page.rows[5][5], undo.rows[5][5]);
    // Code 3 leaves the warp wet, while code 0 dries it. Afterwards page and undo agree in every
    // pixel and the mask is empty.
    tool->Header.Dry(&ctx, 3);
    EXPECT_TRUE(tool->Dirty);
    tool->Header.Dry(&ctx, 0);
    EXPECT_FALSE(tool->Dirty);
    EXPECT_EQ(std::memcmp(page.pixels, undo.pixels, sizeof(Pixel) * W * H), 0);
    EXPECT_EQ(mask.rows[40][50], 0);
}

TEST_F(OilWarp, WarpPreviewTableStaysWithin256Entries)
{
    struct Case {
        int power;
        std::vector<std::pair<int, int>> entries;
    };
    // The table reaches 255 at entry 255 * power / 100, cut to a whole number. For power 5 that is
    // 12, so entry 1 is 255 / 12 = 21 and entry 11 is 233. Powers above 100 act as 100, and at 0
    // or below even entry 0 is 255, with no division by zero.
    const Case cases[] = {
        {5, {{0, 0}, {1, 21}, {2, 42}, {11, 233}, {12, 255}, {255, 255}}},
        {100, {{0, 0}, {200, 200}, {254, 254}, {255, 255}}},
        {0, {{0, 255}, {128, 255}}},
        {1000, {{0, 0}, {254, 254}, {255, 255}}},
        {-50, {{0, 255}}},
    };
    for (const Case& c : cases) {
        unsigned char t[258];
        // Two marked bytes follow the 256 entries, so a loop that runs one too far changes the
        // first of them.
        t[256] = t[257] = 0x5A;
        WarpPreviewTable(t, c.power);
        for (auto [i, v] : c.entries)
            EXPECT_EQ(t[i], v) << "power " << c.power << " entry " << i;
        EXPECT_EQ(t[256], 0x5A);
    }

    // The preview shows the dab and leaves the page as it was.
    Use(GetWarpbrush16Tool());
    page.Fill(Rgb(10, 20, 30));
    // No button is down, as when the pointer hovers. The preview's left edge is 50 minus the
    // handle of 30.
    cPointDevice s = Sample(50, 40, 0);
    tool->Header.Preview(&ctx, &s, 0);
    ASSERT_EQ(gBrushPreviews.size(), 1u);
    EXPECT_EQ(gBrushPreviews[0].x, 20);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            ASSERT_EQ(page.rows[y][x], Rgb(10, 20, 30));
}

TEST_F(OilWarp, WarpScriptWords)
{
    Use(GetWarpbrush16Tool());
    // As with oil, the reply holds the old values and the bare number sets the radius.
    EXPECT_EQ(Cmd("12 power 50"), "size 30.00 power 5 ");
    EXPECT_EQ(tool->Radius, 12.0);
    EXPECT_EQ(tool->Power, 50);
    EXPECT_DOUBLE_EQ(tool->StepDistance, 1.875); // kept until recomputed
    Cmd("size 2000 angle -30");
    // The warp radius may go up to 1000, where oil stops at 100. The negative angle is kept as
    // given.
    EXPECT_EQ(tool->Radius, 1000.0);
    EXPECT_EQ(tool->Angle, -30);
    // Opacity is no word of the warp brush, so the reply is empty, the field keeps its 100 and the
    // backup text leaves it out.
    EXPECT_EQ(Cmd("opacity 20"), "");
    EXPECT_EQ(tool->Opacity, 100);
    Cmd("reset");
    EXPECT_EQ(tool->Radius, 30.0);
    const std::string backup = Cmd("backup");
    EXPECT_EQ(backup.rfind("vl_warpbrush mode \"Warp In\" ", 0), 0u) << backup;
    EXPECT_EQ(backup.find("opacity"), std::string::npos);
    EXPECT_NE(backup.find("power 5 aspect 100 angle 0 step 12.500000 dry 0 gradient 0 "), std::string::npos)
        << backup;
}

} // namespace
