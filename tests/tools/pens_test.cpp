/*
 * Checks the two drawing pens and the list of recent colours. Setting a pen goes through the
 * shared drawing context in HImage, so a recording tool there sees the notice before the change
 * and the one after it. Recent colours run from oldest to newest, hold no colour twice and are
 * stored in a configuration file, which the fixture supplies through a tool hook.
 */
#include "recordingtool.h"

#include "core/fileconfig.h"
#include "project/himage.h"
#include "tools/brushes/apen.h"
#include "tools/brushes/colorhisto.h"
#include "tools/fillcontext.h"
#include "tools/newfoncdraw.h"
#include "tools/pens.h"
#include "tools/toolhooks.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The file of the running test, held globally because the hook lambda captures nothing.
cFileConfig* gFile = nullptr;

Pixel Rgb(unsigned r, unsigned g, unsigned b)
{
    return nPixel::Make(255, r, g, b);
}

class Pens : public ::testing::Test {
protected:
    RecordingTool rec;
    NewFoncDraw shape{};
    cFileConfig file;
    // The pens are globals, so their colours are saved when the fixture is built and put back in
    // TearDown.
    Pixel oldA = APen, oldB = BPen;

    void SetUp() override
    {
        ClearColorHisto();
        gFile = &file;
        cToolHooks hooks;
        hooks.fileConfig = [](cConfigPrefs*) { return gFile; };
        SetToolHooks(hooks);
        // The context is reset before the tool is set, as the other way round would lose the tool.
        HImage.ToolCtx = ToolContext{};
        HImage.ToolCtx.Tool = &rec.tool;
        shape.Context = &HImage.ToolCtx;
        HImage.CurrentShape = &shape;
        HImage.CurrentTool = &rec.tool;
    }
    void TearDown() override
    {
        HImage.CurrentShape = nullptr;
        HImage.CurrentTool = nullptr;
        HImage.ToolCtx = ToolContext{};
        SetToolHooks(cToolHooks{});
        gFile = nullptr;
        ClearColorHisto();
        APen = oldA;
        BPen = oldB;
    }
    // Copies the list, oldest first, so it can still be compared after the list is cleared.
    static std::vector<Pixel> List()
    {
        std::vector<Pixel> v;
        for (int i = 0; i < ColorHistoCount(); ++i)
            v.push_back(ColorHistoAt(i));
        return v;
    }
};

TEST_F(Pens, SettingAPenTellsTheToolBeforeAndAfterAndMakesItOpaque)
{
    struct Seen {
        int code;
        Pixel a;
    };
    // Static, so the lambda can use it without a capture. It therefore keeps its content between
    // runs and is cleared first.
    static std::vector<Seen> seen;
    seen.clear();
    rec.tool.Dry = [](ToolContext* ctx, int code) { seen.push_back({code, ctx->PenA()}); };
    APen = Rgb(1, 2, 3);
    // The alpha of 0 is replaced by 255, as the next check shows.
    HSetAPen(nPixel::Make(0, 200, 100, 50));
    EXPECT_EQ(APen, Rgb(200, 100, 50));
    EXPECT_EQ(HGetAPen(), APen);
    ASSERT_EQ(seen.size(), 2u);
    // The notice before the change has 65536 added to the pen's number: 65537 then 1 for the first
    // pen, 65538 then 2 for the second.
    EXPECT_EQ(seen[0].code, 65537);
    EXPECT_EQ(seen[0].a, Rgb(1, 2, 3)); // the old colour is still in place
    EXPECT_EQ(seen[1].code, 1);
    EXPECT_EQ(seen[1].a, Rgb(200, 100, 50));

    seen.clear();
    HSetBPen(nPixel::Make(7, 9, 8, 7));
    EXPECT_EQ(BPen, Rgb(9, 8, 7));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].code, 65538);
    EXPECT_EQ(seen[1].code, 2);
}

TEST_F(Pens, RecentColoursMoveToTheEndAndKeep169)
{
    // Given with alpha 0 but stored opaque, so the later Rgb(1, 1, 1) counts as the same colour
    // and is moved, not added.
    AddColorToHisto(nPixel::Make(0, 1, 1, 1));
    AddColorToHisto(Rgb(2, 2, 2));
    AddColorToHisto(Rgb(2, 2, 2)); // the newest again: nothing changes
    AddColorToHisto(Rgb(3, 3, 3));
    EXPECT_EQ(List(), (std::vector<Pixel>{Rgb(1, 1, 1), Rgb(2, 2, 2), Rgb(3, 3, 3)}));
    AddColorToHisto(Rgb(1, 1, 1)); // an older colour moves to the newest place
    EXPECT_EQ(List(), (std::vector<Pixel>{Rgb(2, 2, 2), Rgb(3, 3, 3), Rgb(1, 1, 1)}));

    ClearColorHisto();
    // Colours 0 to 169 are one more than the list holds, so colour 0 drops out and 169 ends up at
    // index 168.
    for (unsigned i = 0; i < 170; ++i)
        AddColorToHisto(Rgb(i, 0, 0));
    ASSERT_EQ(ColorHistoCount(), 169);
    EXPECT_EQ(ColorHistoAt(0), Rgb(1, 0, 0)); // the oldest went
    EXPECT_EQ(ColorHistoAt(168), Rgb(169, 0, 0));
}

TEST_F(Pens, RecentColoursSaveAndLoadInOrder)
{
    for (unsigned i = 0; i < 150; ++i)
        AddColorToHisto(Rgb(i, 255 - i, 7));
    SaveColorHisto();
    EXPECT_EQ(file.Get(L"ColorsHisto", L"Count", 0), 150);
    // Key numbers have at least two digits, and the value is red, green, blue, alpha. Entry 5 is
    // therefore 5, 255 - 5 = 250, 7, 255.
    EXPECT_EQ(file.Get(L"ColorsHisto", L"Color05", L""), cWString(L"5 250 7 255"));
    EXPECT_EQ(file.Get(L"ColorsHisto", L"Color149", L""), cWString(L"149 106 7 255"));
    const std::vector<Pixel> saved = List();
    ClearColorHisto();
    LoadColorHisto();
    EXPECT_EQ(List(), saved);

    // The colours whose keys are there, whatever the count: none is made up for
    // a count beyond them, none dropped for one below.
    for (int count : {2147483647, 0, -1}) {
        SCOPED_TRACE(count);
        ClearColorHisto();
        // Clears the 150 stored colours, or those of the round before, whose keys would otherwise
        // be loaded too.
        file.DeleteSection(L"ColorsHisto");
        file.Set(L"ColorsHisto", L"Count", count);
        file.Set(L"ColorsHisto", L"Color00", L"10 20 30 0");
        file.Set(L"ColorsHisto", L"Color03", L"40 50 60 255");
        file.Set(L"ColorsHisto", L"Color04", L"10 20 30 255");
        LoadColorHisto();
        // The gap at 01 and 02 does not end the loading. Color00 becomes opaque and equals
        // Color04, so it moves behind Color03 and two colours remain.
        EXPECT_EQ(List(), (std::vector<Pixel>{Rgb(40, 50, 60), Rgb(10, 20, 30)}));
    }
}

} // namespace
