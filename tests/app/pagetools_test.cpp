/*
 * Checks the page tools by filling small pages with numbers that encode each pixel's position,
 * running one tool and reading where the numbers ended up. The fixture puts such a page into the
 * global HImage and a counter into its tool context, so tests of swap, copy and mirror see both
 * the pixels and the change reports. The field flip test works on blocks of its own and compares
 * them with a result it builds row by row. Script commands are sent as text and must reach the
 * same global page.
 */
#include "app/faitsizeundo.h"
#include "app/pageflip.h"
#include "app/sparepage.h"
#include "core/wstring.h"
#include "pluginhost/rexxmsg.h"
#include "project/himage.h"
#include "raster/field.h"
#include "raster/rgbablock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A page whose pixel at (x, y) holds x + 100 y.
RGBABlock* NumberedBlock(int w, int h, int base = 0)
{
    // The caller owns the block. Values stay distinct up to a width of 100, and base tells two
    // pages apart: with base 5000, x 4 and y 1 give 5104.
    RGBABlock* b = AllocBlock(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b->rows[y][x] = Pixel(base + x + 100 * y);
    return b;
}

std::vector<Pixel> Column(RGBABlock const* b, int x)
{
    std::vector<Pixel> c;
    for (int y = 0; y < b->height; ++y)
        c.push_back(b->rows[y][x]);
    return c;
}

int gReports = 0;
void Count(ToolContext*, int, int, int, int)
{
    ++gReports;
}

class PageTools : public ::testing::Test {
protected:
    void SetUp() override
    {
        HImage.page = NumberedBlock(5, 4);
        HImage.ToolCtx.ChangeCB = Count;
        // A tool set up by an earlier test would take the reports.
        savedSetChange = HImage.ToolCtx.SetChangeCB;
        HImage.ToolCtx.SetChangeCB = nullptr;
        gReports = 0;
    }
    void TearDown() override
    {
        rgbablock_free(HImage.page);
        rgbablock_free(HImage.spare);
        // The context's Spare is a second pointer to the spare block, so it is cleared along with
        // the owner once the block is freed.
        HImage.page = HImage.spare = nullptr;
        HImage.ToolCtx.Spare = nullptr;
        HImage.ToolCtx.ChangeCB = nullptr;
        HImage.ToolCtx.SetChangeCB = savedSetChange;
    }
    decltype(HImage.ToolCtx.SetChangeCB) savedSetChange = nullptr;
};

} // namespace

TEST_F(PageTools, SwapTwiceRestoresBothImages)
{
    ASSERT_EQ(GereSwap(), 0); // the spare is made, cleared, and takes the page
    ASSERT_NE(HImage.spare, nullptr);
    EXPECT_EQ(HImage.ToolCtx.Spare, HImage.spare);
    EXPECT_EQ(HImage.page->rows[3][4], 0u);
    EXPECT_EQ(HImage.spare->rows[3][4], 304u);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            HImage.page->rows[y][x] = Pixel(7000 + x + 100 * y);
    // This swap brings the numbered page back and puts the 7000s in the spare; the next one
    // reverses that, hence 7201 in the page and 201 in the spare.
    ASSERT_EQ(GereSwap(), 0);
    ASSERT_EQ(GereSwap(), 0);
    EXPECT_EQ(HImage.page->rows[2][1], 7201u);
    EXPECT_EQ(HImage.spare->rows[2][1], 201u);
    EXPECT_EQ(gReports, 3);

    // A spare left from a page of another size is swapped where both have pixels.
    rgbablock_free(HImage.page);
    HImage.page = NumberedBlock(7, 2, 5000);
    // The page is 7 x 2 and the spare 5 x 4, so only 5 x 2 pixels trade places. Spare row 3 and
    // page column 6 lie outside that and keep 304 and 5106.
    ASSERT_EQ(GereSwap(), 0);
    EXPECT_EQ(HImage.spare->rows[1][4], 5104u);
    EXPECT_EQ(HImage.spare->rows[3][4], 304u);
    EXPECT_EQ(HImage.page->rows[1][4], 104u);
    EXPECT_EQ(HImage.page->rows[1][6], 5106u);
}

TEST_F(PageTools, CopyToSpareAsksBeforeReplacingIt)
{
    GereCopyToSwap(); // no spare yet: no question
    ASSERT_NE(HImage.spare, nullptr);
    EXPECT_EQ(HImage.spare->rows[1][2], 102u);

    // The 9 marks the page as newer, so the spare's value shows whether a copy took place.
    HImage.page->rows[1][2] = 9;
    GereCopyToSwap(); // the question's answer without a person is the second: keep it
    EXPECT_EQ(HImage.spare->rows[1][2], 102u);
    GereCopyToSwapEx(0);
    EXPECT_EQ(HImage.spare->rows[1][2], 9u);

    GereSKILL(); // the same answer keeps the spare
    EXPECT_NE(HImage.spare, nullptr);
}

TEST(PageFlip, FieldsAreTurnedWithinThemselves)
{
    struct Case {
        int order, position;
        bool oddTurned, evenTurned; // rows 1, 3, ... and rows 0, 2, ...
    };
    // With order 0 position has no part in the check and the whole frame is reversed. Otherwise
    // position 0 turns both fields, and orders 1 and 2 pick opposite rows for the same position.
    const Case cases[] = {
        {0, 0, true, true},  {1, 0, true, true},  {2, 0, true, true},
        {1, 1, true, false}, {1, 2, false, true}, {2, 1, false, true}, {2, 2, true, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << "order " << c.order << " position " << c.position);
        RGBABlock* page = NumberedBlock(3, 8);
        RGBABlock* before = page->Duplicate();
        ASSERT_TRUE(FlipPageY(page, c.order, c.position));
        if (c.order == 0) {
            for (int y = 0; y < 8; ++y)
                EXPECT_EQ(page->rows[y][1], before->rows[7 - y][1]);
        }
        // Each field's rows are its own rows in reverse order, or untouched.
        RGBABlock* expect = before->Duplicate();
        RGBABlock* frame = AllocBlock(3, 8);
        for (int field = 1; field <= 2; ++field) {
            bool turned = field == 1 ? c.oddTurned : c.evenTurned;
            if (!turned || c.order == 0)
                continue;
            // The expected field is spread to a full frame, reversed there and copied back to its
            // own rows. In 8 rows, row 0 trades with 6 and row 1 with 7.
            nField::Copy(before, nField::eFieldPosition(field), frame, nField::kFrame);
            for (int top = 0, bottom = 7; top < bottom; ++top, --bottom)
                for (int x = 0; x < 3; ++x)
                    std::swap(frame->rows[top][x], frame->rows[bottom][x]);
            nField::Copy(frame, nField::kFrame, expect, nField::eFieldPosition(field));
        }
        if (c.order != 0) {
            EXPECT_EQ(Column(page, 0), Column(expect, 0));
            EXPECT_EQ(Column(page, 2), Column(expect, 2));
            // Starting at 8 skips the loop for a turned field; an untouched one must match the
            // original row for row.
            for (int y = c.oddTurned ? 8 : 1; y < 8; y += 2)
                EXPECT_EQ(page->rows[y][1], before->rows[y][1]);
            for (int y = c.evenTurned ? 8 : 0; y < 8; y += 2)
                EXPECT_EQ(page->rows[y][1], before->rows[y][1]);
        }
        rgbablock_free(frame);
        rgbablock_free(expect);
        rgbablock_free(before);
        rgbablock_free(page);
    }
}

TEST_F(PageTools, MirrorLeftToRight)
{
    GereFlipScreenX();
    EXPECT_EQ(HImage.page->rows[2][0], 204u);
    EXPECT_EQ(HImage.page->rows[2][4], 200u);
    EXPECT_EQ(HImage.page->rows[2][2], 202u);
    EXPECT_EQ(gReports, 1);
    GereFlipScreenY(); // no current project: whole frames
    // Row 3 comes to the top, already mirrored, so 304 leads. A flip within fields would bring row
    // 2 here and give 204.
    EXPECT_EQ(HImage.page->rows[0][0], 304u);
}

TEST_F(PageTools, ScriptFlipsReachThePage)
{
    rgbablock_free(HImage.page);
    HImage.page = NumberedBlock(6, 8);
    SendRexxCmd(cWString(L"vl_flipimagey")); // no current project: whole frames
    // Row 3 lands on row 7 - 3 = 4.
    EXPECT_EQ(HImage.page->rows[8 - 4][2], 302u);
    EXPECT_EQ(gReports, 1);
    SendRexxCmd(cWString(L"vl_flipimagex"));
    EXPECT_EQ(HImage.page->rows[8 - 4][5 - 2], 302u);
    EXPECT_EQ(gReports, 2);
}
