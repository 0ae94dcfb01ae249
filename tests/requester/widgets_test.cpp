#include "reqfixture.h"

#include "platform/textdrawing.h"
#include "raster/rgbablock.h"
#include "requester/aiguicolor.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/ailockreq.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/aipopup.h"
#include "requester/bigslider.h"
#include "requester/hreq.h"
#include "requester/hmenu.h"
#include "requester/menubargadget.h"
#include "requester/menulookup.h"
#include "requester/npolygon.h"
#include "requester/poptool.h"
#include "requester/tabsgadget.h"
#include "tests/requester/queuedinput.h"

#include <functional>
#include <vector>

using namespace nQueued;

namespace {

// What the panel of these tests received: (message, index or id) and the
// slider positions of 213 and 214.
struct cSeen {
    int msg;
    int value;
};
std::vector<cSeen> sgSeen;
std::function<int(HReq*, int, void*)> sgAnswer;

int Panel(HReq* req, int msg, void* data)
{
    int value = 0;
    if (msg == kAIMsgTab || msg == kAIMsgMenuBar)
        value = static_cast<AIIndexMsg*>(data)->index;
    else if (msg == kAIMsgSliderMove || msg == kAIMsgSliderRelease)
        value = static_cast<AISliderMsg*>(data)->posX;
    if (msg >= 200)
        sgSeen.push_back({msg, value});
    return sgAnswer ? sgAnswer(req, msg, data) : 1;
}

std::vector<int> Of(int msg)
{
    std::vector<int> out;
    for (cSeen const& s : sgSeen)
        if (s.msg == msg)
            out.push_back(s.value);
    return out;
}

class WidgetTest : public ReqTest {
protected:
    void SetUp() override
    {
        ReqTest::SetUp();
        sgSeen.clear();
        sgAnswer = nullptr;
        mReq = AIOpenReq(500, 200, 100, 100, 0, "W", Panel);
        ASSERT_NE(mReq, nullptr);
    }
    void TearDown() override
    {
        sgAnswer = nullptr;
        ReqTest::TearDown();
    }
    void Run() { AILockReq(mReq); }
    HSlider* Slider(int id = 1) { return ChercheBoutonReq(mReq, id)->slider; }

    HReq* mReq = nullptr;
};

cArray<cWString> Titles(std::vector<wchar_t const*> const& texts)
{
    cArray<cWString> titles;
    for (wchar_t const* t : texts)
        titles.Append(cWString(t));
    return titles;
}

} // namespace

TEST_F(WidgetTest, SliderKnobLengthAndPlace)
{
    // Track 200 (gadget 202 wide): knob 21; position 90 of 100 - 10 at 179.
    ASSERT_EQ(AIAddSlider(mReq, 1, 10, 10, 202, 16, 100, 10, 90, 0, 0, 0, 0), 1);
    HSlider* s = Slider();
    EXPECT_EQ(s->trackWidth, 200);
    EXPECT_EQ(s->knob.right - s->knob.left, 21);
    EXPECT_EQ(s->knob.left - s->trackX, 179);
    // The vertical axis does not scroll: the knob spans the track.
    EXPECT_EQ(s->knob.top, s->trackY);
    EXPECT_EQ(s->knob.bottom, s->trackY + s->trackHeight);

    struct Case {
        int total, visible, pos, track;
        int knob, place, clamped;
    };
    const Case cases[] = {
        {1000, 1, 0, 100, 10, 0, 0},      // the knob never shorter than 10
        {0, 0, 5, 100, 100, 0, 0},        // nothing to scroll: the whole track
        {10, 20, 5, 100, 100, 0, 0},
        {100, 10, 500, 200, 21, 179, 90}, // clamped to total - visible
        {100, 10, -7, 200, 21, 0, 0},
    };
    for (Case const& c : cases) {
        AIChangeSlider(mReq, 1, 0, 0, 0, 0, 0, 0);
        HMenu* g = ChercheBoutonReq(mReq, 1);
        g->right = std::int16_t(g->left + c.track + 2);
        AIChangeSlider(mReq, 1, c.total, c.visible, c.pos, 0, 0, 0);
        s = Slider();
        EXPECT_EQ(s->knob.right - s->knob.left, c.knob) << c.total;
        EXPECT_EQ(s->knob.left - s->trackX, c.place) << c.total;
        EXPECT_EQ(s->posX, c.clamped) << c.total;
    }
}

TEST_F(WidgetTest, SliderPagesAndDrags)
{
    ASSERT_EQ(AIAddSlider(mReq, 1, 10, 10, 202, 16, 100, 10, 85, 0, 0, 0, 0), 1);
    HMenu* g = ChercheBoutonReq(mReq, 1);
    int const y = mReq->top + g->top + 8;
    auto atTrack = [&](int offset) { return mReq->left + Slider()->trackX + offset; };
    // Right of the knob: a page on, clamped at the end; left of it: back.
    Click(atTrack(199), y);
    Run();
    EXPECT_EQ(Slider()->posX, 90);
    EXPECT_EQ(Of(kAIMsgSliderRelease), std::vector<int>{90});
    AIChangeSlider(mReq, 1, 100, 10, 5, 0, 0, 0);
    Click(atTrack(2), y);
    Run();
    EXPECT_EQ(Slider()->posX, 0);

    // Dragging the knob 36 pixels: 36 x 90 / (200 - 20) = 18 units.
    sgSeen.clear();
    int const knob = atTrack(Slider()->knob.left - Slider()->trackX + 5);
    Press(knob, y);
    Move(knob + 36, y);
    Message(kMsgKey, kKeyReleased, knob + 36, y);
    Release(knob + 36, y);
    Run();
    EXPECT_EQ(Slider()->posX, 18);
    EXPECT_FALSE(Of(kAIMsgSliderMove).empty());
    EXPECT_EQ(Of(kAIMsgSliderRelease).back(), 18);

    // The right button jumps to the pointer.
    Press(atTrack(90), y, 2);
    Release(atTrack(90), y, 2);
    Run();
    // (91 from the gadget's edge) x 90 / 180.
    EXPECT_EQ(Slider()->posX, 45);
}

TEST_F(WidgetTest, ASliderWhoseKnobFillsItsTrackOrWhosePanelClosesStaysSafe)
{
    // A 10-pixel track: the knob is as long as the track; a drag leaves it.
    ASSERT_EQ(AIAddSlider(mReq, 1, 10, 10, 12, 16, 100, 10, 40, 0, 0, 0, 0), 1);
    EXPECT_EQ(Slider()->knob.right - Slider()->knob.left, 10);
    int const x = mReq->left + Slider()->knob.left + 5, y = mReq->top + Slider()->knob.top + 5;
    Press(x, y);
    Move(x + 5, y);
    Release(x + 5, y);
    Run();
    EXPECT_EQ(Slider()->posX, 40);

    // A panel that closes itself when the knob moves: the drag ends there.
    sgSeen.clear();
    sgAnswer = [](HReq* r, int msg, void*) {
        if (msg == kAIMsgSliderMove)
            AICloseReq(r);
        return 1;
    };
    ASSERT_EQ(AIAddSlider(mReq, 2, 10, 40, 202, 16, 100, 10, 0, 0, 0, 0, 0), 1);
    int const kx = mReq->left + Slider(2)->knob.left + 5, ky = mReq->top + Slider(2)->knob.top + 5;
    Press(kx, ky);
    Move(kx + 30, ky);
    Release(kx + 30, ky);
    Run();
    EXPECT_FALSE(IsValidReq(mReq));
    EXPECT_EQ(Of(kAIMsgSliderRelease), std::vector<int>{});
}

TEST_F(WidgetTest, TabsReportAChangeOnceWhenTheButtonGoesUp)
{
    ASSERT_EQ(AIAddTabs(mReq, 1, 10, 10, 300, 20, -1, Titles({L"One", L"Two", L"Three"})), 1);
    HMenu* g = ChercheBoutonReq(mReq, 1);
    int const y = mReq->top + g->bottom - 5;
    auto tab = [&](int i) {
        int x = 0;
        for (int k = 0; k < i; ++k)
            x += StringLength(g->tabs->titles[k]) + 10;
        return mReq->left + g->left + x + 5;
    };
    EXPECT_EQ(TabAt(g, -1), -1);
    EXPECT_EQ(TabAt(g, 3), 0);
    // With none selected a press selects the tab under the pointer.
    Click(tab(1), y);
    Run();
    EXPECT_EQ(g->tabs->selected, 1);
    EXPECT_EQ(Of(kAIMsgTab), std::vector<int>{1});
    // Pressing the selected tab again: nothing.
    Click(tab(1), y);
    Run();
    EXPECT_EQ(Of(kAIMsgTab), std::vector<int>{1});
    // Sliding across all three and back: nothing either.
    Press(tab(1), y);
    for (int i : {2, 0, 1}) {
        Move(tab(i), y);
        Message(kMsgKey, kKeyReleased, tab(i), y);
    }
    Release(tab(1), y);
    Run();
    EXPECT_EQ(Of(kAIMsgTab), std::vector<int>{1});
    // Sliding to another one reports it once.
    Press(tab(1), y);
    Move(tab(2), y);
    Message(kMsgKey, kKeyReleased, tab(2), y);
    Release(tab(2), y);
    Run();
    EXPECT_EQ(Of(kAIMsgTab), (std::vector<int>{1, 2}));
    // The call reports even an unchanged index.
    EXPECT_EQ(AIChangeTabs(mReq, 1, 2), 1);
    EXPECT_EQ(Of(kAIMsgTab), (std::vector<int>{1, 2, 2}));
}

TEST_F(WidgetTest, TabsAndMenuBarsStayInsideTheirRectangle)
{
    RGBABlock* img = mReq->image;
    // Right of and around a gadget rectangle of the image.
    auto around = [&](int l, int t, int r, int b) {
        std::vector<Pixel> px;
        for (int y = t - 3; y <= b + 3; ++y)
            for (int x = r + 1; x <= r + 40; ++x)
                px.push_back(img->pixels[y * img->width + x]);
        for (int x = l - 3; x < l; ++x)
            for (int y = t; y <= b; ++y)
                px.push_back(img->pixels[y * img->width + x]);
        return px;
    };
    int const l = 20 + mReq->innerLeft, r = l + 100;
    int const tabsTop = 20 + mReq->innerTop, barTop = 60 + mReq->innerTop;
    std::vector<Pixel> const beforeTabs = around(l, tabsTop, r, tabsTop + 20);
    std::vector<Pixel> const beforeBar = around(l, barTop, r, barTop + 16);
    // Tabs and titles far wider than the gadgets, the last one selected.
    cArray<cWString> titles = Titles({L"A rather long title", L"Another long title", L"And the last one"});
    ASSERT_EQ(AIAddTabs(mReq, 1, 20, 20, 100, 20, 2, titles), 1);
    ASSERT_EQ(AIAddMenuBar(mReq, 2, 20, 60, 100, 16, titles, 1), 1);
    HMenu* bar = ChercheBoutonReq(mReq, 2);
    bar->menuBar->selected = 2;
    TraceMenuBarButton(mReq, bar);
    mReq->RedrawButtons();
    EXPECT_EQ(around(l, tabsTop, r, tabsTop + 20), beforeTabs);
    EXPECT_EQ(around(l, barTop, r, barTop + 16), beforeBar);
}

// The leftmost column of the tabs gadget where a title's pixels lie inside
// cell [from, to) of the image: where drawing the titles white and black differs.
int TitleLeft(HReq* req, HMenu* g, int from, int to)
{
    cAIGUIColor& scheme = *AIGUIColor();
    Pixel const text = scheme.mGadgetTabsText, chosen = scheme.mGadgetTabsTextSelected;
    auto drawn = [&](Pixel c) {
        scheme.mGadgetTabsText = scheme.mGadgetTabsTextSelected = c;
        TraceTabsButton(req, g);
        return std::vector<Pixel>(req->image->pixels, req->image->pixels + req->image->width * req->image->height);
    };
    std::vector<Pixel> const white = drawn(nPixel::Make(255, 255, 255, 255));
    std::vector<Pixel> const black = drawn(nPixel::Make(255, 0, 0, 0));
    scheme.mGadgetTabsText = text;
    scheme.mGadgetTabsTextSelected = chosen;
    TraceTabsButton(req, g);
    for (int x = from; x < to; ++x)
        for (int y = g->top; y <= g->bottom; ++y)
            if (white[y * req->image->width + x] != black[y * req->image->width + x])
                return x;
    return -1;
}

// How far right of where it is drawn a title's first pixels lie.
int Bearing(cWString const& title)
{
    RGBABlock block(200, 30, true);
    HTextClipTrans(&block, 0, 5, title, nPixel::Make(255, 255, 255, 255), 0, 0, 199, 29);
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 30; ++y)
            if (block.pixels[y * 200 + x] != 0)
                return x;
    return -1;
}

TEST_F(WidgetTest, TabsWhoseTitlesFitTakeTheirTitlesWidthAndTenWithTheTitleFivePixelsIn)
{
    // Room enough: every cell is its title and 10, each title 5 pixels into its
    // cell, whichever tab is selected; a cell ends where the next begins.
    cArray<cWString> const titles = Titles({L"Sliders", L"Picker", L"Mixer", L"Palette"});
    ASSERT_EQ(AIAddTabs(mReq, 1, 10, 10, 400, 20, 1, titles), 1);
    HMenu* g = ChercheBoutonReq(mReq, 1);
    int cell = 0;
    for (int i = 0; i < titles.Count(); ++i) {
        SCOPED_TRACE(i);
        int const width = StringLength(titles[i]) + 10;
        EXPECT_EQ(TabCellWidth(g, i), width);
        EXPECT_EQ(TabAt(g, cell), i);
        EXPECT_EQ(TabAt(g, cell + width - 1), i);
        int const x = g->left + cell;
        EXPECT_EQ(TitleLeft(mReq, g, x + 1, x + width), x + 5 + Bearing(titles[i]));
        cell += width;
    }
    EXPECT_EQ(TabAt(g, cell), -1);

    // Too little room for that: the cells close up to fit the gadget, each
    // still wider than its title.
    ASSERT_EQ(AIAddTabs(mReq, 2, 10, 40, 180, 20, 0, titles), 1);
    HMenu* tight = ChercheBoutonReq(mReq, 2);
    int all = 0;
    for (int i = 0; i < titles.Count(); ++i) {
        EXPECT_LT(TabCellWidth(tight, i), StringLength(titles[i]) + 10);
        EXPECT_GE(TabCellWidth(tight, i), StringLength(titles[i]) + 4);
        all += TabCellWidth(tight, i);
    }
    EXPECT_LE(all, 180);
}

TEST(Polygon, FillsWholePixelsInsideItsBox)
{
    RGBABlock block(20, 20, true);
    auto filled = [&] {
        int n = 0;
        for (int i = 0; i < 400; ++i)
            n += block.pixels[i] != 0;
        return n;
    };
    NPolygon p;
    polygon_fill(&p, 0xffffffffu, &block, 1);
    polygon_add_point(&p, 2, 2);
    polygon_add_point(&p, 8, 2);
    polygon_fill(&p, 0xffffffffu, &block, 1);
    EXPECT_EQ(filled(), 0);
    polygon_add_point(&p, 14, 2); // all on one row
    polygon_fill(&p, 0xffffffffu, &block, 1);
    EXPECT_EQ(filled(), 0);
    // A square: rows 2..7, columns 2..7.
    polygon_reset(&p);
    for (std::pair<int, int> q : {std::pair{2, 2}, std::pair{8, 2}, std::pair{8, 8}, std::pair{2, 8}})
        polygon_add_point(&p, q.first, q.second);
    polygon_fill(&p, 0xffffffffu, &block, 1);
    EXPECT_EQ(filled(), 36);
    EXPECT_NE(block.pixels[2 * 20 + 2], 0u);
    EXPECT_EQ(block.pixels[8 * 20 + 8], 0u);
    // Smoothed edges blend the colour in; a polygon past the block is cut.
    polygon_reset(&p);
    for (std::pair<int, int> q : {std::pair{10, -50}, std::pair{900, 15}, std::pair{10, 19}})
        polygon_add_point(&p, q.first, q.second);
    polygon_fill(&p, 0xff808080u, &block, 0);
    EXPECT_GT(filled(), 36);
    // The seventeenth point is dropped.
    polygon_reset(&p);
    for (int i = 0; i < 17; ++i)
        polygon_add_point(&p, i, i);
    EXPECT_EQ(p.count, 16);
}

TEST_F(WidgetTest, MenuBarTitlesOpenTheirMenus)
{
    ASSERT_EQ(AIAddMenuBar(mReq, 1, 0, 0, 400, 16, Titles({L"File", L"Edit", L"View"}), 1), 1);
    HMenu* g = ChercheBoutonReq(mReq, 1);
    auto title = [&](int i) {
        int x = 0;
        for (int k = 0; k < i; ++k)
            x += StringLength(g->menuBar->titles[k]) + 16;
        return mReq->left + g->left + x + 10;
    };
    int const y = mReq->top + g->top + 8;
    // A panel that opens each title's menu and answers the chosen id.
    static PopTool* menu;
    PopTool pop;
    pop.AddLine("First", 10, 0, nullptr);
    pop.AddLine("Second", 11, 0, nullptr);
    menu = &pop;
    static int chosen;
    chosen = -5;
    sgAnswer = [](HReq* r, int msg, void* data) {
        if (msg != kAIMsgMenuBar)
            return 1;
        chosen = AIPopMenuBar(r, static_cast<AIIndexMsg*>(data)->id, menu->GetPop());
        return chosen >= 0 ? 1 : 0;
    };
    // Press on Edit: its menu opens below it; the release right there keeps
    // it open; a click on its second line chooses it.
    Press(title(1), y);
    Release(title(1), y);
    int const cellLeft = title(1) - 10;
    Click(cellLeft + 20, mReq->top + g->bottom + 16 + 12);
    Run();
    EXPECT_EQ(Of(kAIMsgMenuBar), std::vector<int>{1});
    EXPECT_EQ(chosen, 11);
    EXPECT_EQ(g->menuBar->selected, -1);

    // Right of the last title: nothing is asked.
    sgSeen.clear();
    Click(title(2) + 200, y);
    Run();
    EXPECT_EQ(Of(kAIMsgMenuBar), std::vector<int>{});
    EXPECT_EQ(AIPopMenuBar(mReq, 99, pop.GetPop()), -1);

    // A menu-bar function that removes its own gadget.
    sgAnswer = [](HReq* r, int msg, void*) {
        if (msg == kAIMsgMenuBar)
            AIRemoveButton(r, 1);
        return 0;
    };
    Click(title(0), y);
    Run();
    EXPECT_EQ(ChercheBoutonReq(mReq, 1), nullptr);

    // An empty bar does nothing when pressed.
    ASSERT_EQ(AIAddMenuBar(mReq, 2, 0, 20, 400, 16, Titles({}), 0), 1);
    sgSeen.clear();
    Click(mReq->left + 30, mReq->top + ChercheBoutonReq(mReq, 2)->top + 8);
    Run();
    EXPECT_EQ(Of(kAIMsgMenuBar), std::vector<int>{});
}
