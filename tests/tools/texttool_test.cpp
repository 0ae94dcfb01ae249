// The text tool: its record and parameter keys, the stroke in letter and word
// mode, the pointer preview and the keyboard steps, in DejaVu Sans.
#include "blend/toolcontext.h"
#include "core/fileconfig.h"
#include "core/mbstring.h"
#include "core/wstring.h"
#include "platform/services.h"
#include "project/himage.h"
#include "raster/maskblock.h"
#include "raster/pointdevice.h"
#include "raster/rgbablock.h"
#include "tools/custombrush/fontlist.h"
#include "tools/custombrush/glyphlayout.h"
#include "tools/custombrush/texthistory.h"
#include "tools/custombrush/textstroke.h"
#include "tools/custombrush/texttool.h"
#include "tools/fillcontext.h"
#include "tools/toolhooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// An area in pixels as a callback reported it.
struct Rect {
    int x, y, w, h;
};
// What the context's callbacks and the hooks record or read. These lambdas capture nothing, so
// their state lies outside the fixture, and SetUp resets it for each test.
std::vector<Rect> gChanges, gPreviews;
int gRefreshes = 0, gClears = 0, gOverDisplay = 1;
cFileConfig* gFile = nullptr;

// Puts the tool into the global drawing context over a small page and calls the functions in its
// header as a stroke would. Tests look at the mask or the page for the ink and at the recorded
// callbacks for how often something was drawn.
class TextTool : public ::testing::Test {
protected:
    static constexpr int W = 240, H = 120;
    // HImage and the context only borrow these blocks. They are destroyed with the fixture, after
    // TearDown has taken the pointers back.
    RGBABlock page{W, H, true};
    RGBABlock undo{W, H, true};
    MaskBlock mask{W, H, true};
    cFileConfig file;
    ToolContext& ctx = HImage.ToolCtx;
    Textbrush16Tool* t = nullptr;

    void SetUp() override
    {
        gFile = &file;
        cToolHooks hooks;
        hooks.saveConfigPrefsString = [](cConfigPrefs*, cWString const& s, cWString const& k, cWString const& v) {
            gFile->Set(s, k, v);
            return 1;
        };
        hooks.loadConfigPrefsString = [](cConfigPrefs*, cWString const& s, cWString const& k, char* buffer,
                                         cWString const& def, int size) {
            const cMBString v(gFile->Get(s, k, def));
            // snprintf cuts a long value and always ends it, so the length measured next is that
            // of the text the tool receives.
            std::snprintf(buffer, std::size_t(size), "%s", v.Chars());
            return int(std::strlen(buffer));
        };
        hooks.pointerOverDisplay = [] { return gOverDisplay; };
        SetToolHooks(hooks);
        gChanges.clear();
        gPreviews.clear();
        gRefreshes = gClears = 0;
        gOverDisplay = 1;
        HImage.page = &page;
        HImage.undo = &undo;
        t = AsTextTool(GetTextbrush16Tool());
        ASSERT_NE(t, nullptr);
        // The context must hold the tool before the font is set, since TextTool_SetFontName finds
        // the tool through it.
        Drive(t);
        ASSERT_EQ(TextTool_SetFontName(&ctx, "DejaVu Sans"), 1);
        ASSERT_NE(t->GlyphFont, nullptr);
        Text(L"ABC");
    }
    // The tool is deleted while its context and hooks are still in place. The shared pointers
    // follow, and gFile goes last, when no hook that uses it is installed any more.
    void TearDown() override
    {
        if (t)
            t->Header.DeleteTool(&t->Header, 0);
        t = nullptr;
        ctx = ToolContext{};
        HImage.page = HImage.undo = nullptr;
        SetToolHooks(cToolHooks{});
        TextHistoClose();
        gFile = nullptr;
    }
    // The context drives the tool; changes and previews are recorded.
    void Drive(Textbrush16Tool* tool)
    {
        ctx = ToolContext{};
        ctx.Tool = &tool->Header;
        ctx.StrokeMask = &mask;
        // The defaults are filled in before the callbacks are set, so they can't replace the
        // recording ones.
        FillDefaultToolContext(&ctx);
        ctx.ChangeCB = [](ToolContext*, int x, int y, int w, int h) { gChanges.push_back({x, y, w, h}); };
        ctx.PreviewChangeCB = [](ToolContext*, int x, int y, int w, int h) { gPreviews.push_back({x, y, w, h}); };
        ctx.RefreshCB = [](ToolContext*) { ++gRefreshes; };
        ctx.ClearPreviewCB = [](ToolContext*) { ++gClears; };
    }
    void Text(wchar_t const* text) { TextToolSetText(t, cWString(text)); }
    static cPointDevice Sample(double x, double y, unsigned buttons = 1)
    {
        cPointDevice s;
        s.X = x;
        s.Y = y;
        s.Buttons = buttons;
        return s;
    }
    void Down(double x, double y, unsigned buttons = 1)
    {
        cPointDevice s = Sample(x, y, buttons);
        t->Header.Down(&ctx, &s, 0);
    }
    void Dot(double x, double y)
    {
        cPointDevice s = Sample(x, y);
        t->Header.Dot(&ctx, &s, 1);
    }
    // Walks one segment; flags of 1 marks the first of a figure, which matters when the segment
    // has no length.
    void Line(double x0, double y0, double x1, double y1, int flags = 0)
    {
        cPointDevice a = Sample(x0, y0), b = Sample(x1, y1);
        t->Header.Line(&ctx, &a, &b, flags);
    }
    // Press, the first dab, one segment, release.
    void Stroke(double x0, double y0, double x1, double y1)
    {
        // The order is that of a real stroke. Down starts the text again, Dot lays the first dab,
        // and Line goes on from there.
        Down(x0, y0);
        Dot(x0, y0);
        Line(x0, y0, x1, y1);
        cPointDevice s = Sample(x1, y1);
        t->Header.Up(&ctx, &s, 0);
    }
    // The total ink in the mask; it serves to tell letters apart and to show that nothing was
    // drawn.
    long long MaskSum() const
    {
        long long s = 0;
        for (int i = 0; i < W * H; ++i)
            s += mask.samples[i];
        return s;
    }
    unsigned MaskMax() const { return *std::max_element(mask.samples, mask.samples + W * H); }
    // Empties the samples without Dry, so the tool's own record of the dirty area is left as it
    // is.
    void ClearMask() { std::fill(mask.samples, mask.samples + W * H, std::uint16_t(0)); }
    // The length of one character's advance under the tool's current matrix; its direction is
    // dropped.
    double Advance(int code)
    {
        double dx = 0, dy = 0;
        return cgCharSize(t, code, &dx, &dy);
    }
};

// Writes the settings under section "s" of the file and reads them into other tools. The values
// differ from the defaults where it matters, so a key that was not stored would show.
TEST_F(TextTool, ParameterKeysRoundTripAndLoadSoundly)
{
    t->Letter = 0;
    t->Size = 12.3456;
    t->ItalicOn = 1, t->Italic = -20.0, t->ConItalic = 10;
    t->OpacityOn = 1, t->Opacity = 33;
    t->GlowOn = 1, t->Glow = 7, t->GlowColor = nPixel::Make(255, 1, 2, 3);
    t->Loop = 2, t->StepON = 0, t->StepVAL = 12.5;
    t->Header.DrawMode = 6;
    Text(L"Hello");
    ASSERT_EQ(t->Header.SaveParam(&t->Header, nullptr, "s"), 1);

    NewTool* other = GetTextbrush16Tool();
    Textbrush16Tool* u = AsTextTool(other);
    ASSERT_NE(u, nullptr);
    ASSERT_EQ(other->LoadParam(other, nullptr, "s"), 1);
    EXPECT_EQ(u->Letter, 0);
    // 12.3456 is stored as 12.35, while -20.0 and 12.5 come back exactly.
    EXPECT_DOUBLE_EQ(u->Size, 12.35) << "reals keep two decimals";
    EXPECT_EQ(u->ItalicOn, 1);
    EXPECT_DOUBLE_EQ(u->Italic, -20.0);
    EXPECT_EQ(u->ConItalic, 10);
    EXPECT_EQ(u->Opacity, 33);
    EXPECT_EQ(u->GlowColor, nPixel::Make(255, 1, 2, 3));
    EXPECT_EQ(u->Loop, 2);
    EXPECT_EQ(u->StepON, 0);
    EXPECT_DOUBLE_EQ(u->StepVAL, 12.5);
    EXPECT_EQ(other->DrawMode, 6);
    EXPECT_EQ(TextToolText(u), cWString(L"Hello"));
    // Loading does not choose the font yet; saving the unused tool writes the
    // name back as it was read.
    EXPECT_EQ(u->FontEntry, nullptr);
    // A load followed by a save must not choose a font or correct the name. The first real use,
    // through ReadyTextTool, finds the entry, and from then on its own spelling counts.
    file.Set(L"s", L"FontName", L"dejavu sans");
    ASSERT_EQ(other->LoadParam(other, nullptr, "s"), 1);
    ASSERT_EQ(other->SaveParam(other, nullptr, "s"), 1);
    EXPECT_EQ(file.Get(L"s", L"FontName", L""), cWString(L"dejavu sans"));
    ASSERT_EQ(ReadyTextTool(other), u);
    ASSERT_NE(u->FontEntry, nullptr);
    EXPECT_STREQ(u->FontEntry->Name, "DejaVu Sans");
    EXPECT_NE(u->GlyphFont, nullptr);
    EXPECT_EQ(u->Stamp, 0) << "glow takes the image path";

    // Stamp follows the effects whatever the file says; a colour is opaque; an
    // unknown font gives the first of the list, a name in other letter case finds its font:
    // on a tool whose font is chosen, and on a fresh one when first used.
    struct Case {
        char const* font;
        char const* expected;
    } cases[] = {{"No Such Font", FontListEntry(0)->Name}, {"dejavu sans mono", "DejaVu Sans Mono"}};
    // Both names go to a tool that already has a font and to a fresh one, as the font is chosen at
    // a different moment in each: while loading, or on first use.
    for (Case const& k : cases) {
        // The file claims Stamp while an outline is on. The outline wins, so Stamp must come out
        // as 0.
        file.Set(L"s", L"Stamp", L"1");
        file.Set(L"s", L"GlowOn", L"0");
        file.Set(L"s", L"OutlineOn", L"1");
        file.Set(L"s", L"BorderColor", L"0 0 255");
        file.Set(L"s", L"FontName", cWString(k.font, cWString::eDefault));
        NewTool* fresh = GetTextbrush16Tool();
        ASSERT_NE(fresh, nullptr);
        for (NewTool* tool : {other, fresh}) {
            ASSERT_EQ(tool->LoadParam(tool, nullptr, "s"), 1);
            Textbrush16Tool* v = ReadyTextTool(tool);
            EXPECT_EQ(v->Stamp, 0);
            // The file holds three numbers; the alpha is set to 255 on loading.
            EXPECT_EQ(v->BorderColor, nPixel::Make(255, 0, 0, 255));
            ASSERT_NE(v->FontEntry, nullptr);
            EXPECT_STREQ(v->FontEntry->Name, k.expected) << k.font;
            EXPECT_NE(v->GlyphFont, nullptr);
        }
        fresh->DeleteTool(fresh, 0);
    }
    // A fresh tool takes the list's first font when the settings name none,
    // and saves its name once used.
    NewTool* fresh = GetTextbrush16Tool();
    ASSERT_NE(fresh, nullptr);
    // Nothing was loaded into this tool, so there is no name to write back and the first font of
    // the list is saved.
    ASSERT_EQ(fresh->SaveParam(fresh, nullptr, "fresh"), 1);
    EXPECT_EQ(file.Get(L"fresh", L"FontName", L""), cWString(FontListEntry(0)->Name, cWString::eDefault));
    fresh->DeleteTool(fresh, 0);
    other->DeleteTool(other, 0);
}

// The copy has to stand by itself: the settings and the text are equal, but the glyph font is a
// separate object, so either tool can be deleted without harm to the other.
TEST_F(TextTool, DuplicateCopiesSettingsTextAndFont)
{
    TextTool_SetFontName(&ctx, "DejaVu Serif");
    t->SmoothOn = 1, t->Smooth = 3, t->Loop = 1, t->BorderColor = nPixel::Make(255, 9, 8, 7);
    Text(L"copy me");
    // The fields were set directly, so this call brings Stamp in line with them; with smoothing on
    // it becomes 0.
    MakeModePop(t);
    NewTool* copy = t->Header.Duplicate(&t->Header);
    Textbrush16Tool* c = AsTextTool(copy);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->SmoothOn, 1);
    EXPECT_EQ(c->Smooth, 3);
    EXPECT_EQ(c->Loop, 1);
    EXPECT_EQ(c->BorderColor, nPixel::Make(255, 9, 8, 7));
    EXPECT_EQ(c->Stamp, 0);
    EXPECT_EQ(TextToolText(c), cWString(L"copy me"));
    ASSERT_NE(c->FontEntry, nullptr);
    EXPECT_STREQ(c->FontEntry->Name, "DejaVu Serif");
    EXPECT_NE(c->GlyphFont, t->GlyphFont) << "each record owns its glyph font";
    ASSERT_NE(TextHistoEnum(0), nullptr);
    EXPECT_EQ(*TextHistoEnum(0), cWString(L"copy me"));
    copy->DeleteTool(copy, 0);
}

// Compares two orders of the same steps: font first and settings loaded after, or settings loaded
// and the font chosen on first use. Both must end with the same matrix and the same measurements.
TEST_F(TextTool, AFontChosenOnFirstUseMatchesOneChosenAtLoad)
{
    file.Set(L"r", L"FontName", L"DejaVu Serif");
    file.Set(L"r", L"RotateOn", L"1");
    file.Set(L"r", L"Rotate", L"90");
    NewTool* chosen = GetTextbrush16Tool();
    NewTool* later = GetTextbrush16Tool();
    ASSERT_NE(chosen, nullptr);
    ASSERT_NE(later, nullptr);
    // This tool gets a font before the load, so the load has to change it to DejaVu Serif and
    // rebuild the matrix by itself.
    ASSERT_NE(ReadyTextTool(chosen), nullptr);
    ASSERT_EQ(chosen->LoadParam(chosen, nullptr, "r"), 1);
    ASSERT_EQ(later->LoadParam(later, nullptr, "r"), 1);
    // The copy is taken before first use, so it has to carry the name that is still waiting, not
    // only a chosen font.
    NewTool* copy = later->Duplicate(later);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(AsTextTool(copy)->FontEntry, nullptr) << "a copy made before use chooses later too";

    double cx = 0, cy = 0;
    double const len = cgCharSize(AsTextTool(chosen), 'H', &cx, &cy);
    ASSERT_GT(len, 1.0);
    // A turn of 90 degrees points the advance straight up, so its y part is the whole length,
    // negative.
    EXPECT_NEAR(cy / len, -1.0, 1e-6) << "the loaded rotation is in the matrix";
    for (NewTool* tool : {later, copy}) {
        Textbrush16Tool* v = ReadyTextTool(tool);
        ASSERT_NE(v->FontEntry, nullptr);
        EXPECT_STREQ(v->FontEntry->Name, "DejaVu Serif");
        double dx = 0, dy = 0;
        // The same numbers go through the same steps, so the results must agree as doubles, with
        // no tolerance of the test's own.
        EXPECT_DOUBLE_EQ(cgCharSize(v, 'H', &dx, &dy), len);
        EXPECT_DOUBLE_EQ(dx, cx);
        EXPECT_DOUBLE_EQ(dy, cy);
    }
    for (NewTool* tool : {chosen, later, copy})
        tool->DeleteTool(tool, 0);
}

TEST_F(TextTool, DryClearsOnlyTheDirtyAreaInsideTheImage)
{
    std::fill(mask.samples, mask.samples + W * H, std::uint16_t(1000));
    t->MaskDirty = 1;
    // The bounds include their last row and column. Cut to the image, -5 to 10 leaves 0 to 10,
    // which is 11 x 11 = 121 samples.
    t->DirtyX0 = -5, t->DirtyY0 = -5, t->DirtyX1 = 10, t->DirtyY1 = 10;
    t->Header.Dry(&ctx, 0);
    EXPECT_EQ(t->MaskDirty, 0);
    EXPECT_EQ(mask.rows[0][0], 0);
    EXPECT_EQ(mask.rows[10][10], 0);
    // The first column and row outside the area keep their 1000; the sum below then rules out a
    // change anywhere else.
    EXPECT_EQ(mask.rows[10][11], 1000);
    EXPECT_EQ(mask.rows[11][10], 1000);
    EXPECT_EQ(MaskSum(), 1000LL * (W * H - 121));
}

// Half of 65535 is 32767 with the fraction dropped. The second pass doubles it to 65534, and the
// third can add only the 1 that is left.
TEST_F(TextTool, OpacityAddsAtMostItsShareEachPass)
{
    Text(L"I");
    t->OpacityOn = 1;
    t->Opacity = 50;
    for (unsigned expected : {32767u, 65534u, 65535u}) {
        // Each press begins the text again, so the single letter is there to be stamped every
        // time. The mask is not cleared between passes, which lets the coverage add up.
        Down(100, 60);
        Dot(100, 60);
        EXPECT_EQ(MaskMax(), expected);
    }
    EXPECT_EQ(t->MaskDirty, 1);
    ASSERT_FALSE(gChanges.empty());
}

// Stamps letters dab by dab and recognises each by its amount of ink, so the order is read from
// the mask and not from the tool's counters.
TEST_F(TextTool, LetterOrders)
{
    t->Size = 20;
    // The ink of each letter alone tells which one a dab stamped.
    long long ink[3];
    for (int i = 0; i < 3; ++i) {
        const wchar_t one[2] = {wchar_t(L'A' + i), 0};
        Text(one);
        Down(30, 60);
        Dot(30, 60);
        ink[i] = MaskSum();
        ClearMask();
    }
    // The method works only if the three amounts differ, so that is settled before the cases run.
    ASSERT_NE(ink[0], ink[1]);
    ASSERT_NE(ink[1], ink[2]);
    ASSERT_NE(ink[0], ink[2]);
    // Loop 0 runs through the text once and 1 begins again after the end. 2 turns at both ends
    // without repeating the end letter, so ABC gives A B C B A B C B. 3 is tried with one letter,
    // where any choice is the same; an unknown value, 7, runs once as 0 does.
    struct Case {
        int loop;
        wchar_t const* text;
        std::vector<int> stamped; // -1: nothing
    } cases[] = {
        {0, L"ABC", {0, 1, 2, -1, -1}},
        {1, L"ABC", {0, 1, 2, 0, 1, 2, 0}},
        {2, L"ABC", {0, 1, 2, 1, 0, 1, 2, 1}},
        {2, L"A", {0, 0, 0}},
        {3, L"A", {0, 0, 0}},
        {7, L"ABC", {0, 1, 2, -1}},
    };
    for (Case const& k : cases) {
        t->Loop = k.loop;
        // The direction of travel is kept in the tool, so one left over from the case before could
        // start this one backwards.
        t->LoopBack = 0;
        Text(k.text);
        Down(10, 60);
        gRefreshes = 0;
        int empty = 0;
        for (std::size_t d = 0; d < k.stamped.size(); ++d) {
            ClearMask();
            // The mask is empty before each dab, so its sum is the ink of this letter alone. At 25
            // pixels apart, the eight dabs of the longest case end at x = 185, well inside the
            // page.
            Dot(10 + 25.0 * double(d), 60);
            const long long sum = MaskSum();
            const int expected = k.stamped[d];
            if (expected < 0) {
                EXPECT_EQ(sum, 0) << k.loop << " dab " << d;
                ++empty;
                continue;
            }
            // The letters' ink differs by far more than the rounding of their places.
            int nearest = 0;
            for (int i = 1; i < 3; ++i)
                if (std::llabs(sum - ink[i]) < std::llabs(sum - ink[nearest]))
                    nearest = i;
            EXPECT_EQ(nearest, expected) << k.loop << " dab " << d;
            // Being the nearest is not enough: the ink must also lie within half a percent of that
            // letter's.
            EXPECT_LT(std::llabs(sum - ink[nearest]), ink[nearest] / 200) << k.loop << " dab " << d;
        }
        EXPECT_EQ(gRefreshes, empty) << "an exhausted text only refreshes";
    }
}

TEST_F(TextTool, LetterStrokeLaysTheTextOutAsAWord)
{
    // Letters along a straight stroke stand where the whole text would stand.
    Stroke(40, 60, 230, 60);
    // One past the last letter: A, B and C have all been placed, and the rest of the stroke adds
    // nothing.
    EXPECT_EQ(t->CharIndex, 3);
    EXPECT_EQ(t->NextStep, 0.0) << "the walk stopped after the last letter";
    // The samples are copied, because the word is drawn into the same mask next.
    std::vector<std::uint16_t> letters(mask.samples, mask.samples + W * H);
    ClearMask();

    const double total = Advance('A') + Advance('B') + Advance('C');
    t->Letter = 0;
    Down(0, 0);
    // A dab centres what it draws on its point. The letter A was centred at 40, so the text begins
    // half an A to the left; half the total length further is the centre the word needs.
    Dot(40 - Advance('A') / 2 + total / 2, 60);
    long long diff = 0, sum = 0;
    for (int i = 0; i < W * H; ++i) {
        diff += std::abs(int(letters[std::size_t(i)]) - int(mask.samples[i]));
        sum += mask.samples[i];
    }
    ASSERT_GT(sum, 0);
    // Letters placed one by one may round differently at their edges, so a difference of a
    // thousandth of the ink is allowed.
    EXPECT_LT(double(diff), 0.001 * double(sum));
}

// Counts change callbacks, one for each dab. With the step off a word is laid at every pixel, so
// 40 pixels give 41 dabs with the first. With it on, the distance is the step's percentage of the
// word's length.
TEST_F(TextTool, WordModeSpacing)
{
    Text(L"I");
    t->Letter = 0;
    // The step is still at its default of 50 percent, and it never falls below one pixel.
    const double half = std::max(1.0, Advance('I') * 0.5);
    struct Case {
        int stepOn;
        double aspect;
        double x0, y0, x1, y1;
        int dabs;
    } cases[] = {
        {0, 1.0, 20, 60, 60, 60, 41},
        {1, 1.0, 20, 60, 120, 60, 1 + int(100 / half)},
        {0, 2.0, 100, 20, 100, 30, 21}, // vertical distances count twice
    };
    for (Case const& k : cases) {
        t->StepON = k.stepOn;
        // With an aspect of 2, ten pixels down count as twenty, which gives 21 dabs.
        ctx.Aspect = k.aspect;
        gChanges.clear();
        Stroke(k.x0, k.y0, k.x1, k.y1);
        EXPECT_EQ(int(gChanges.size()), k.dabs) << k.stepOn << " " << k.aspect;
        // Clears the mask, so one case does not draw over the ink of another.
        t->Header.Dry(&ctx, 0);
    }
    // A segment of no length is walked only as the first of a figure.
    t->StepON = 1;
    ctx.Aspect = 1.0;
    Down(50, 50);
    // The press is not counted; only what the two calls of Line report is.
    gChanges.clear();
    Line(50, 50, 50, 50, 0);
    EXPECT_TRUE(gChanges.empty());
    Line(50, 50, 50, 50, 1);
    EXPECT_EQ(gChanges.size(), 1u);
}

// An effect moves drawing from the stroke mask to the page itself. One dab is laid with each
// button on a white page, and a single pixel inside the letter tells colour from erasing.
TEST_F(TextTool, ImagePathBlendsColourOrErases)
{
    const Pixel white = nPixel::Make(255, 255, 255, 255);
    Text(L"I");
    t->Letter = 0;
    t->Size = 60;
    t->BorderOn = 1;
    // Works Stamp out again after the border was switched on directly; without this the tool would
    // still go by the old value.
    MakeModePop(t);
    ASSERT_EQ(t->Stamp, 0);
    for (unsigned buttons : {1u, 2u}) {
        // Page and undo image start out equal for each button, so the second dab does not see the
        // first.
        std::fill(page.pixels, page.pixels + W * H, white);
        std::fill(undo.pixels, undo.pixels + W * H, white);
        Down(120, 60, buttons);
        EXPECT_EQ(t->EraseStroke, buttons == 2 ? 1 : 0);
        cPointDevice s = Sample(120, 60, buttons);
        t->Header.Dot(&ctx, &s, 1);
        ASSERT_EQ(gChanges.size(), 1u);
        // The baseline runs through the point: the stem stands above it.
        const Pixel centre = page.rows[40][120];
        if (buttons == 1) {
            EXPECT_EQ(centre, ctx.PenA()) << "the letter in the pen colour";
        } else {
            EXPECT_LT(nPixel::Alpha(centre), 255u) << "the second button erases";
        }
        EXPECT_EQ(MaskSum(), 0) << "the image path leaves the stroke mask alone";
        gChanges.clear();
    }
}

TEST_F(TextTool, PreviewShowsAndRestores)
{
    // The pattern repeats every 251 pixels while a row has 240, so neighbours differ both across
    // and down, and an area put back one pixel off would show.
    for (int i = 0; i < W * H; ++i)
        page.pixels[i] = nPixel::Make(255, unsigned(i % 251), 40, 90);
    const std::vector<Pixel> before(page.pixels, page.pixels + W * H);
    cPointDevice s = Sample(120.25, 60.5);

    t->Letter = 0;
    // The tool draws the word on the page, reports the area, and puts the pixels back before it
    // returns.
    t->Header.Preview(&ctx, &s, 0);
    ASSERT_EQ(gPreviews.size(), 1u);
    const Rect word = gPreviews[0];
    RGBABlock* save = t->PreviewSave;
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), page.pixels)) << "the image is put back";
    // A move by a whole pixel keeps the fraction of the position, so the area needs no other size.
    s.X += 1;
    t->Header.Preview(&ctx, &s, 0);
    EXPECT_EQ(t->PreviewSave, save) << "the save area is kept while the size stays";

    t->Letter = 1;
    t->Header.Preview(&ctx, &s, 0);
    ASSERT_EQ(gPreviews.size(), 3u);
    EXPECT_LT(gPreviews[2].w, word.w) << "letter mode shows the first letter only";

    // With the pointer off the display the tool clears the preview and draws none.
    gOverDisplay = 0;
    t->Header.Preview(&ctx, &s, 0);
    EXPECT_EQ(gClears, 1);
    gOverDisplay = 1;
    // A sample shown just now holds the pointer preview back: it neither draws nor clears.
    t->PreviewTime = fCurrentTime();
    t->Header.Preview(&ctx, &s, 0);
    EXPECT_EQ(gPreviews.size(), 3u) << "the panel's sample is still shown";
    EXPECT_EQ(gClears, 1);
    // Dry with 9 also gives up the save area, which the calls of Preview had kept between them.
    t->Header.Dry(&ctx, 9);
    EXPECT_EQ(t->PreviewSave, nullptr);
}

TEST_F(TextTool, KeyboardStepsAndReset)
{
    // Which 0 is the size, 1 the opacity, and 7 changes nothing. The size loses its fraction
    // first, so 50.7 goes to 51 or 49; it stops at 1 below but has no upper limit here. The
    // opacity is limited after the step: -5 + 1 gives 0, and 150 - 1 gives 100.
    struct Case {
        int which, sign;
        double size;
        int opacity;
        double sizeAfter;
        int opacityAfter;
    } cases[] = {
        {0, 1, 50.7, 0, 51, 0},   {0, -1, 50.7, 0, 49, 0},  {0, -1, 1.0, 0, 1, 0},  {0, 1, 5000, 0, 5001, 0},
        {1, 1, 9, 100, 9, 100},   {1, -1, 9, 0, 9, 0},      {1, 1, 9, -5, 9, 0},    {1, -1, 9, 150, 9, 100},
        {1, 1, 9, 41, 9, 42},     {7, 1, 9, 41, 9, 41},
    };
    for (Case const& k : cases) {
        t->Size = k.size;
        t->Opacity = k.opacity;
        (k.sign > 0 ? t->Header.IncreaseTool : t->Header.DecreaseTool)(&ctx, k.which);
        EXPECT_DOUBLE_EQ(t->Size, k.sizeAfter) << k.which << " " << k.size;
        EXPECT_EQ(t->Opacity, k.opacityAfter) << k.which << " " << k.opacity;
    }

    Text(L"kept");
    t->Header.DrawMode = 6;
    t->Letter = 0, t->Size = 9, t->GlowOn = 1, t->ConSize = 10, t->Loop = 3, t->StepVAL = 1;
    // The settings go back to their defaults, but what belongs to the user's work stays: the text,
    // the draw mode and a usable glyph font.
    t->Header.ResetParam(&t->Header);
    EXPECT_EQ(t->Letter, 1);
    EXPECT_EQ(t->Size, 50.0);
    EXPECT_EQ(t->GlowOn, 0);
    EXPECT_EQ(t->ConSize, 0);
    EXPECT_EQ(t->Loop, 0);
    EXPECT_EQ(t->StepVAL, 50.0);
    EXPECT_EQ(TextToolText(t), cWString(L"kept"));
    EXPECT_EQ(t->Header.DrawMode, 6);
    EXPECT_NE(t->GlyphFont, nullptr);
}

// The image is that of the first letter, so "W" and "Wi" give blocks of equal size, and an empty
// text gives none. Each call makes a new block that the caller has to free.
TEST_F(TextTool, ImageOfTheFirstLetter)
{
    Text(L"");
    EXPECT_EQ(t->Header.GetImage(&t->Header), nullptr);
    Text(L"W");
    RGBABlock* one = t->Header.GetImage(&t->Header);
    Text(L"Wi");
    RGBABlock* two = t->Header.GetImage(&t->Header);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(one->width, two->width);
    EXPECT_EQ(one->height, two->height);
    EXPECT_EQ(t->Size, 50.0) << "the size is put back";
    rgbablock_free(one);
    rgbablock_free(two);
}

} // namespace
