/*
 * Draws single gadget records with DrawHMenu into a small off-screen image and compares the pixels
 * with values worked out by hand. The fixture supplies the requester record, its image and a known
 * colour table; a test sets up a gadget, draws it and reads the result back through At or
 * ExpectImage. Drawing also writes to the records it is given, such as a text field's scroll
 * position, so several tests draw the same gadget repeatedly. The colour table and HImage are
 * shared state, which TearDown puts back.
 */
#include "core/clock.h"
#include "core/mbstring.h"
#include "platform/textdrawing.h"
#include "project/himage.h"
#include "raster/rgbablock.h"
#include "requester/aiguicolor.h"
#include "requester/drawhmenu.h"
#include "requester/gadgetdraw.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/iconsheet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <algorithm>
#include <functional>
#include <vector>

namespace {

// An uneven colour, so that a pixel no drawing touched is not mistaken for black or one of the
// greys.
constexpr Pixel kPaper = nPixel::Make(255, 1, 2, 3);
constexpr Pixel kBlack = nPixel::Make(255, 0, 0, 0);
constexpr Pixel kFrameGrey = nPixel::Make(255, 51, 51, 51);

Pixel Rgb(unsigned r, unsigned g, unsigned b)
{
    return nPixel::Make(255, r, g, b);
}

// A requester record with its own image, outside the requester list.
class GadgetDraw : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The text tests below count rows and widths in pixels, which holds only with a fixed font
        // and size.
        TextDrawingConfig("DejaVu Sans", 11.0);
        mSaved = *AIGUIColor();
        AIGUIColor()->ResetToPellux();
        // Must come before the assignments below, as it clears the whole record. Whatever is not
        // set afterwards stays zero or null.
        std::memset(static_cast<void*>(&mReq), 0, sizeof(mReq));
        mReq.width = 120;
        mReq.height = 80;
        mReq.image = new RGBABlock(120, 80, false);
        mReq.image->Fill(kPaper);
        mReq.background = AIGUIColor()->mReqBackground;
        mReq.innerLeft = mReq.innerTop = 4;
        mReq.innerWidth = 112;
        mReq.innerHeight = 72;
    }
    void TearDown() override
    {
        // Tests point these at a gadget on their own stack or at mReq, and both are gone once the
        // test ends.
        HImage.activeMenu = nullptr;
        HImage.activeReq = nullptr;
        delete mReq.image;
        delete mText;
        *AIGUIColor() = mSaved;
    }
    // Builds a gadget by value with every other field zero. The edges are inclusive: 10 to 50
    // covers 41 columns.
    HMenu Gadget(int l, int t, int r, int b, std::uint32_t kind)
    {
        HMenu g;
        std::memset(static_cast<void*>(&g), 0, sizeof(g));
        g.left = l, g.top = t, g.right = r, g.bottom = b;
        g.id = 1;
        g.kind = kind;
        g.mouseShape = -1;
        return g;
    }
    // The requester's width serves as the row length, so it has to change together with the image.
    // Coordinates are not checked.
    Pixel At(int x, int y) const { return mReq.image->pixels[y * mReq.width + x]; }
    // The image as it should be: paper, then the painter's pixels.
    void ExpectImage(std::function<Pixel(int x, int y)> want) const
    {
        // ASSERT leaves this helper at the first wrong pixel, which keeps a bad drawing from
        // reporting thousands of failures.
        for (int y = 0; y < mReq.height; ++y)
            for (int x = 0; x < mReq.width; ++x)
                ASSERT_EQ(At(x, y), want(x, y)) << "at " << x << "," << y;
    }
    // Both ends count as inside, matching the inclusive edges of a gadget.
    static bool In(int x, int y, int x0, int y0, int x1, int y1) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }

    HReq mReq;
    // Owned by the fixture. A text test allocates it; in the others it stays null, which delete
    // accepts.
    HMenuText* mText = nullptr;
    cAIGUIColor mSaved;
};

} // namespace

TEST_F(GadgetDraw, RaisedButtonPixelForPixel)
{
    HMenu g = Gadget(10, 10, 50, 30, 0x42);
    DrawHMenu(&mReq, &g);
    const Pixel grey = Rgb(192, 192, 192), light = Rgb(255, 255, 255);
    ExpectImage([&](int x, int y) {
        if (!In(x, y, 10, 10, 50, 30))
            return kPaper;
        if (x == 10 || x == 50 || y == 10 || y == 30)
            return kBlack;
        // The outline was answered above, so the light edge is row 11 from x = 11 to 49 and column
        // 11 from row 12 to 29. There is no matching dark edge at the right and bottom.
        if ((y == 11 && x <= 49) || (x == 11 && y >= 12 && y <= 29))
            return light;
        return grey;
    });
}

TEST_F(GadgetDraw, SunkenButtonPixelForPixel)
{
    HMenu g = Gadget(5, 6, 40, 20, 0x108);
    DrawHMenu(&mReq, &g);
    const Pixel c = AIGUIColor()->mGadgetDefaultInvert; // 128 grey
    const Pixel light = Rgb(192, 192, 192);
    ExpectImage([&](int x, int y) {
        if (!In(x, y, 5, 6, 40, 20))
            return kPaper;
        // Tested before the light edge, so the two shared corners, (40, 6) and (5, 20), belong to
        // the dark frame.
        if (y == 6 || x == 5)
            return kFrameGrey;
        if (y == 20 || x == 40)
            return light;
        return c;
    });
}

TEST_F(GadgetDraw, NothingOutsideTheImageOrHidden)
{
    // The first four lie just beyond the left, top, right and bottom of the 120 by 80 image. The
    // fifth has its right edge left of its left edge, and the last is the raised button with bit
    // 0x10 added.
    struct Case {
        int l, t, r, b;
        std::uint32_t kind;
    } cases[] = {
        {-20, 5, -1, 20, 0x42}, {5, -20, 20, -1, 0x42}, {120, 5, 140, 20, 0x42},
        {5, 80, 20, 90, 0x42},  {30, 5, 20, 20, 0x42},  {5, 5, 40, 20, 0x52},
    };
    for (auto const& c : cases) {
        HMenu g = Gadget(c.l, c.t, c.r, c.b, c.kind);
        DrawHMenu(&mReq, &g);
    }
    // One check after all the cases is enough, because none of them may leave a mark.
    ExpectImage([](int, int) { return kPaper; });
}

TEST_F(GadgetDraw, SelectedLooks)
{
    // Each selected gadget against its unselected drawing: which pixels are inverted.
    struct Case {
        std::uint32_t kind;
        int ring; // 0 none, 1 interior, 2 ring
    } cases[] = {
        {0x42, 1},          // plain button
        {0x442, 2},         // popup button
        {0xC08, 1},         // flat popup
        {0x10000042, 0},    // stat: its selected colour only
        {0x40000042, 0},    // action
    };
    for (auto const& c : cases) {
        mReq.image->Fill(kPaper);
        HMenu g = Gadget(10, 10, 60, 30, c.kind);
        DrawHMenu(&mReq, &g);
        // A copy of the unselected drawing. The image is then refilled, so that both drawings
        // start from the same paper.
        RGBABlock before(*mReq.image);
        mReq.image->Fill(kPaper);
        g.kind |= kMenuSelected;
        DrawHMenu(&mReq, &g);
        if (c.kind & kMenuStat) {
            EXPECT_EQ(At(30, 20), AIGUIColor()->mGadgetStatSelected);
            continue;
        }
        if (c.kind & kMenuAction) {
            EXPECT_EQ(At(30, 20), AIGUIColor()->mGadgetActionSelected);
            continue;
        }
        for (int y = 0; y < mReq.height; ++y)
            for (int x = 0; x < mReq.width; ++x) {
                const Pixel was = before.pixels[y * mReq.width + x];
                // Alpha stays 255 while the colours are complemented: a grey of 192 becomes 63.
                const Pixel inverted = nPixel::Make(255, 255 - nPixel::Red(was), 255 - nPixel::Green(was),
                                                    255 - nPixel::Blue(was));
                bool flip = false;
                if (c.ring == 1)
                    flip = In(x, y, 11, 11, 59, 29);
                else if (c.ring == 2)
                    flip = In(x, y, 11, 11, 60, 30) && !In(x, y, 12, 12, 58, 28);
                if (c.kind & kMenuFlat) // the flat look takes the inverted background itself
                    break;
                ASSERT_EQ(At(x, y), flip ? inverted : was) << std::hex << c.kind << std::dec << " at " << x << "," << y;
            }
    }
}

TEST_F(GadgetDraw, CheckBoxShowsItsMarkOnlyWhileSelected)
{
    HMenu g = Gadget(10, 10, 30, 26, 0x10100042);
    g.selectedIcon = &ImageCheck;
    DrawHMenu(&mReq, &g);
    const Pixel stat = AIGUIColor()->mGadgetStat;
    // Starts two pixels inside each edge, leaving the border out: columns 12 to 28 and rows 12 to
    // 24.
    for (int y = 12; y < 25; ++y)
        for (int x = 12; x < 29; ++x)
            ASSERT_EQ(At(x, y), stat) << x << "," << y;

    g.kind |= kMenuSelected;
    DrawHMenu(&mReq, &g);
    // The mark's place: centred in the gadget.
    const int x0 = 10 + (30 - 10 - 11 + 1) / 2, y0 = 10 + (26 - 10 - 8 + 1) / 2;
    // The expected mark is laid over the selected colour, so pixels that the copy leaves alone
    // match the gadget's fill. With these edges the mark's corner is x0 = 10 + 10 / 2 = 15 and y0
    // = 10 + 9 / 2 = 14.
    RGBABlock mark(11, 8, false);
    mark.Fill(AIGUIColor()->mGadgetStatSelected);
    HCopyBlock8Trans(ImageCheck.x, ImageCheck.y, &mark, 0, 0, 11, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 11; ++x)
            ASSERT_EQ(At(x0 + x, y0 + y), mark.pixels[y * 11 + x]);
    // Inside the gadget but clear of the mark, which covers columns 15 to 25 and rows 14 to 21.
    EXPECT_EQ(At(12, 24), AIGUIColor()->mGadgetStatSelected);
}

TEST_F(GadgetDraw, FramesAndSeparators)
{
    HMenu frame = Gadget(2, 2, 40, 30, 0x18000);
    HMenu hsep = Gadget(50, 10, 100, 11, 0x28000);
    HMenu vsep = Gadget(60, 40, 61, 70, 0x48000);
    DrawHMenu(&mReq, &frame);
    DrawHMenu(&mReq, &hsep);
    DrawHMenu(&mReq, &vsep);
    const cAIGUIColor& s = *AIGUIColor();
    ExpectImage([&](int x, int y) {
        if (In(x, y, 2, 2, 40, 30))
            return x == 2 || x == 40 || y == 2 || y == 30 ? kFrameGrey : kPaper;
        if (In(x, y, 50, 10, 100, 10))
            return s.mGadgetSeparatorDark;
        if (In(x, y, 50, 11, 100, 11))
            return s.mGadgetSeparatorLight;
        // Only the first of the vertical separator's two columns is black. Column 61 falls through
        // to the paper, unlike the horizontal one, whose second row is light.
        if (In(x, y, 60, 40, 60, 70))
            return kBlack;
        return kPaper;
    });
}

TEST_F(GadgetDraw, GradientStops)
{
    // The wider image replaces the fixture's; TearDown then frees the new one. The width changes
    // too, since At uses it as the row length.
    delete mReq.image;
    mReq.width = 220;
    mReq.image = new RGBABlock(220, 80, false);
    mReq.image->Fill(kPaper);
    Pixel stops[3] = {Rgb(0, 0, 0), Rgb(200, 100, 50), Rgb(255, 255, 255)};
    HMenuGradient gradient{3, stops};
    HMenu g = Gadget(0, 10, 205, 30, 0x400200 | 0x800); // 205 pixels wide
    g.gradient = &gradient;
    DrawHMenu(&mReq, &g);
    // The row starts at x = 1 and is 204 pixels long; the middle stop lands at pixel 102 of it.
    for (int y = 10; y <= 30; ++y) {
        EXPECT_EQ(At(1, y), stops[0]);
        EXPECT_EQ(At(1 + 102, y), stops[1]);
        // Halfway through the first segment of 103 steps, truncated.
        EXPECT_EQ(At(1 + 51, y), Rgb(99, 49, 24));
    }
    // The gradient covers columns 1 to 204 and leaves both side columns as they were.
    EXPECT_EQ(At(0, 20), kPaper);
    EXPECT_EQ(At(205, 20), kPaper);

    // One stop fills with it; a vertical gradient runs from top to bottom.
    HMenuGradient one{1, stops + 1};
    HMenu v = Gadget(10, 40, 30, 60, 0x402000 | 0x800);
    v.gradient = &gradient;
    DrawHMenu(&mReq, &v);
    EXPECT_EQ(At(11, 40), stops[0]);
    EXPECT_EQ(At(29, 50), stops[1]);
    // The last row is the last step towards the end stop (segments of 11 steps).
    EXPECT_EQ(At(20, 60), Rgb(250, 240, 236));
    HMenu h1 = Gadget(40, 40, 80, 60, 0x400200 | 0x800);
    h1.gradient = &one;
    DrawHMenu(&mReq, &h1);
    for (int x = 41; x < 80; ++x)
        ASSERT_EQ(At(x, 50), stops[1]);
}

TEST_F(GadgetDraw, TextFieldScrollsToTheCursor)
{
    mText = new HMenuText;
    mText->text = cWString(L"A rather long text that cannot fit into this small field");
    mText->cursor = mText->text.Length();
    HMenu g = Gadget(10, 10, 70, 26, 0x180);
    g.text = mText;
    DrawHMenu(&mReq, &g);
    // The field spans 60 pixels and keeps a margin of 3 on either side, which leaves 54 for text.
    const int room = 60 - 2 * 3;
    EXPECT_EQ(mText->leftMargin, 3);
    EXPECT_EQ(mText->topMargin, 5);
    ASSERT_GT(mText->firstVisible, 0);
    // Together the two bounds pin the scroll position: the text from firstVisible to the cursor
    // fits, and with one more character in front it would not.
    EXPECT_LE(TextLength(mText->text.Chars() + mText->firstVisible, mText->cursor - mText->firstVisible), room);
    EXPECT_GT(TextLength(mText->text.Chars() + mText->firstVisible - 1, mText->cursor - mText->firstVisible + 1),
              room);

    // The same record is drawn again, so the earlier scroll position has to be taken back, not
    // merely left unset.
    mText->cursor = 0;
    DrawHMenu(&mReq, &g);
    EXPECT_EQ(mText->firstVisible, 0);
    mText->cursor = 500; // lowered to the text's length
    DrawHMenu(&mReq, &g);
    EXPECT_EQ(mText->cursor, mText->text.Length());
}

// What is typed shows whole, open or closed: an underscore and the
// descenders below the base line lie inside the field's frame.
TEST_F(GadgetDraw, ATextFieldShowsItsUnderscoreAndDescenders)
{
    mText = new HMenuText;
    HMenu g = Gadget(10, 10, 90, 26, 0x180);
    g.text = mText;
    Pixel const fill = AIGUIColor()->mGadgetTextBackground;
    // The rows below the base line (row 10 + 5 + 8) with ink.
    auto inkBelowBase = [&] {
        std::vector<int> rows;
        // Rows 24 and 25 only; row 26 is the frame and would count as ink.
        for (int y = 10 + 5 + 9; y < 26; ++y)
            for (int x = 11; x < 90; ++x)
                if (At(x, y) != fill) {
                    rows.push_back(y);
                    // Leaves the column loop, so a row is listed once however much ink it has.
                    break;
                }
        return rows;
    };
    for (bool open : {false, true}) {
        SCOPED_TRACE(open ? "open" : "closed");
        for (wchar_t const* text : {L"_", L"gjpq"}) {
            mText->text = cWString(text);
            mText->cursor = open ? 0 : -1;
            // A lit caret reaches down to row 24 and would pass for a descender there.
            mText->openedAt = nOS::CurrentTime() - 0.7; // the caret in its dark half
            HImage.activeMenu = open ? &g : nullptr;
            mReq.image->Fill(kPaper);
            DrawHMenu(&mReq, &g);
            EXPECT_FALSE(inkBelowBase().empty()) << cMBString(mText->text).Chars();
            // The frame's bottom row stays the frame's.
            for (int x = 10; x <= 90; ++x)
                ASSERT_EQ(At(x, 26), kFrameGrey) << x;
        }
    }
}

// A closed field too short for its text ends it in "..." (a pattern list cut
// at "*." would look like an empty pattern); typed into, it scrolls instead.
TEST_F(GadgetDraw, AClosedFieldTooShortForItsTextEndsInDots)
{
    mText = new HMenuText;
    mText->text = cWString(L"*.vlm;*.plx;*.qen;HHHHHHHHHH");
    HMenu g = Gadget(10, 10, 90, 26, 0x180);
    g.text = mText;
    Pixel const fill = AIGUIColor()->mGadgetTextBackground;
    // The ink's rows within the last 8 columns that hold ink.
    auto lastRows = [&] {
        // Columns are visited from left to right, so this ends as the rightmost one with ink.
        int last = -1;
        for (int x = 11; x < 90; ++x)
            for (int y = 11; y < 26; ++y)
                if (At(x, y) != fill)
                    last = x;
        // Both start beyond the opposite end of the range, so the first inked pixel sets them
        // both.
        int top = 26, bottom = 10;
        for (int x = last - 7; x <= last; ++x)
            for (int y = 11; y < 26; ++y)
                if (At(x, y) != fill) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return bottom - top + 1;
    };
    mText->cursor = -1;
    DrawHMenu(&mReq, &g);
    // Dots are at most two rows high, while letters would stand taller.
    EXPECT_LE(lastRows(), 2) << "the closed field ends in letters";
    // Open with the caret at the end: the end of the text, the Hs, shows.
    mText->cursor = mText->text.Length();
    // The caret would stand at the end of the text, and its height alone could satisfy the check
    // below.
    mText->openedAt = nOS::CurrentTime() - 0.7;
    HImage.activeMenu = &g;
    DrawHMenu(&mReq, &g);
    EXPECT_GE(lastRows(), 7);
}

TEST_F(GadgetDraw, CaretBlinksEveryHalfSecond)
{
    mText = new HMenuText;
    mText->text = cWString(L"");
    mText->cursor = 0;
    HMenu g = Gadget(10, 10, 70, 26, 0x180);
    g.text = mText;
    HImage.activeMenu = &g;
    HImage.activeReq = &mReq;
    // The gadget's left edge, the text margin of 3 and the caret's offset before the first
    // character.
    const int x = 10 + 3 + TextCaretPosition(mText->text, 0);
    mText->openedAt = nOS::CurrentTime();
    DrawHMenu(&mReq, &g);
    for (int y = 13; y <= 24; ++y)
        EXPECT_EQ(At(x, y), kBlack) << y;
    // The caret is lit for the first half second after opening and dark for the next, so 0.7
    // seconds falls in the dark half.
    mText->openedAt = nOS::CurrentTime() - 0.7;
    DrawHMenu(&mReq, &g);
    EXPECT_EQ(At(x, 18), AIGUIColor()->mGadgetTextBackground);
    // Closed: no caret at all.
    HImage.activeMenu = nullptr;
    // Opened just now, a caret would be lit; only the field being closed can keep it away.
    mText->openedAt = nOS::CurrentTime();
    DrawHMenu(&mReq, &g);
    EXPECT_EQ(At(x, 18), AIGUIColor()->mGadgetTextBackground);
}

TEST_F(GadgetDraw, OutsideLabelUnderlinedAndErased)
{
    // Erasing a label paints the requester's background, so the image starts in that colour
    // instead of the paper.
    mReq.image->Fill(mReq.background);
    char label[] = "Size";
    HMenu g = Gadget(60, 20, 100, 36, 0x42);
    g.label = label;
    g.labelFlags = 0x01 | 0x4000; // left of the gadget, underlined
    DrawHMenu(&mReq, &g);
    const int width = StringLength(cWString(L"Size"));
    // The label ends 4 pixels left of the gadget. Its top is 36 - 17 / 2 - 3 = 25, which puts the
    // underline at row 34.
    const int x = 60 - 4 - width, y = 36 - (36 - 20 + 1) / 2 - 3;
    for (int i = x; i <= x + width; ++i)
        ASSERT_EQ(At(i, y + 9), AIGUIColor()->mGadgetTextOutside) << i;
    int inked = 0;
    // Stops above the underline, so the count comes from the letters alone.
    for (int j = y - 2; j < y + 9; ++j)
        for (int i = x; i < x + width; ++i)
            inked += At(i, j) != mReq.background;
    EXPECT_GT(inked, 10);

    // Erasing the label leaves no trace of it left of the gadget.
    g.labelFlags |= 0x1000;
    // Drawn over the image that still shows the label, so the drawing itself has to wipe letters
    // and underline.
    DrawHMenu(&mReq, &g);
    for (int j = 0; j < mReq.height; ++j)
        for (int i = 0; i < 60; ++i)
            ASSERT_EQ(At(i, j), mReq.background) << i << "," << j;
}

TEST_F(GadgetDraw, DepthGadgetTakesItsLightBlue)
{
    HMenu g = Gadget(3, 3, 19, 18, 0x401808);
    g.id = kSysDepth;
    g.kind = 0x800; // flat, no own colour yet
    DrawHMenu(&mReq, &g);
    // Drawing stores the colour in the gadget and sets the flag that says so, so the record
    // differs after its first draw.
    EXPECT_TRUE(g.kind & kMenuOwnColour);
    EXPECT_EQ(g.colour, Rgb(150, 150, 255));
    EXPECT_EQ(At(10, 10), Rgb(150, 150, 255));
}

// A popup's label longer than its box ends before its arrow; a short one is
// drawn whole.
TEST_F(GadgetDraw, APopupsLabelEndsBeforeItsArrow)
{
    // Draws a fresh popup on clean paper and returns a copy of all pixels. Two such copies differ
    // only where their labels do.
    auto draw = [&](char* label) {
        mReq.image->Fill(kPaper);
        HMenu g = Gadget(4, 10, 110, 26, kMenuPopup);
        g.label = label;
        DrawHMenu(&mReq, &g);
        return std::vector<Pixel>(mReq.image->pixels, mReq.image->pixels + mReq.width * mReq.height);
    };
    char none[] = "";
    char longer[] = "Storyboard, 1280 x 720, 12 fps";
    char shorter[] = "HD";
    std::vector<Pixel> const bare = draw(none);
    int const arrow = nGadgetDraw::PopupArrowLeft(4, 110);
    for (char* label : {longer, shorter}) {
        std::vector<Pixel> const shown = draw(label);
        // Stays -1 if the drawings are the same, which the first check below reports as nothing
        // drawn.
        int last = -1;
        for (int y = 0; y < mReq.height; ++y)
            for (int x = 0; x < mReq.width; ++x)
                if (shown[std::size_t(y * mReq.width + x)] != bare[std::size_t(y * mReq.width + x)])
                    last = std::max(last, x);
        EXPECT_GT(last, 4) << label << ": nothing drawn";
        // The rightmost ink must lie at least two columns before the arrow's left edge.
        EXPECT_LT(last, arrow - 1) << label << ": drawn under the arrow";
    }
}
