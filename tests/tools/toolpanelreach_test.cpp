// Every tool's settings panel on a laptop's main window (1366 x 768 less the
// window's title bar): each control lies on the screen, wherever the panel was
// put; a panel moved up to fit keeps its own place for the tools that fit.
#include "toolpanelfixture.h"

#include "core/array.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/bigslider.h"
#include "requester/hmenu.h"
#include "requester/ownplace.h"
#include "requester/reqpos.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

std::map<std::string, std::string>& gReachPrefs = TestPrefs();

class ToolPanelReach : public ToolPanelTest {
protected:
    static constexpr int kScreenW = 1366, kScreenH = 740;
    void SetUp() override
    {
        ToolPanelTest::SetUp();
        HResizeScreen(HImage.screen, kScreenW, kScreenH);
    }
    // As a tool change does: the open panel emptied and held, the tool's own settings shown.
    void Use(int number)
    {
        if (ToolReqIsOpen())
            FreeToolReq();
        NewTool* tool = GetTool16(number);
        HImage.CurrentTool = tool;
        HImage.ToolCtx.Tool = tool;
        ToolConfig();
    }
    // The rectangles of the panel and its shown controls that leave the screen.
    static std::string OffScreen(HReq const* panel)
    {
        std::string off;
        auto check = [&](char const* what, int id, int x0, int y0, int x1, int y1) {
            if (x0 < 0 || y0 < 0 || x1 > kScreenW || y1 > kScreenH)
                off += std::string(what) + " " + std::to_string(id) + " at " + std::to_string(x0) + "," +
                       std::to_string(y0) + ".." + std::to_string(x1) + "," + std::to_string(y1) + "; ";
        };
        check("panel", 0, panel->left, panel->top, panel->right, panel->bottom);
        for (int i = 0; panel->menus && i < panel->menus->Count(); ++i) {
            auto const* g = static_cast<HMenu const*>((*panel->menus)[i]);
            if (g && !(g->kind & kMenuHidden))
                check("control", g->id, panel->left + g->left, panel->top + g->top, panel->left + g->right + 1,
                      panel->top + g->bottom + 1);
        }
        return off;
    }
};

TEST_F(ToolPanelReach, EveryControlOfEveryToolsPanelLiesOnTheScreen)
{
    // At the first start's place, after the pen (the first tool), and from the
    // lowest place on the screen.
    for (std::string const y : {"416", "100000"}) {
        gReachPrefs["ToolsReq/WIN_Y"] = y;
        gReachPrefs["ToolsReq/Display"] = "OFF";
        LoadToolsPrefs();
        Use(2);
        int shown = 0;
        for (int number : ToolTypeTable()) {
            Use(number);
            if (!CurrentToolReq)
                continue;
            ++shown;
            EXPECT_EQ(OffScreen(CurrentToolReq), "") << "tool type " << number << ", stored at y " << y;
        }
        EXPECT_GE(shown, 10);
        CloseToolPanel();
    }
}

// With a panel open above it (the colour panel of a first start), a panel
// that has to move up to show the tool's settings stops below it, ends on the
// screen and scrolls: every control shows whole at some place of its scroll
// bar, and no control shows outside the panel's part for them.
TEST_F(ToolPanelReach, APanelMovedToFitLiesOnNoOtherPanelAndScrollsToEachControl)
{
    HReq* above = AIOpenReq(185, 180, 1, 213, 0, "Colour", [](HReq*, int, void*) { return 1; });
    ASSERT_NE(above, nullptr);
    gReachPrefs["ToolsReq/WIN_Y"] = "416";
    gReachPrefs["ToolsReq/Display"] = "OFF";
    LoadToolsPrefs();
    int scrolled = 0;
    for (int number : ToolTypeTable()) {
        Use(number);
        HReq* panel = CurrentToolReq;
        if (!panel)
            continue;
        EXPECT_GE(panel->top, above->top + above->height) << "tool type " << number << " lies on the panel above";
        EXPECT_EQ(OffScreen(panel), "") << "tool type " << number;
        // The scroll bar: the header's one slider.
        auto scrollBar = [&]() -> HMenu const* {
            for (int i = 0; i < panel->menus->Count(); ++i)
                if (auto const* g = static_cast<HMenu const*>((*panel->menus)[i]); g->id < 0 && g->slider)
                    return g;
            return nullptr;
        };
        std::set<int> controls, seen;
        for (int i = 0; i < panel->menus->Count(); ++i)
            if (auto const* g = static_cast<HMenu const*>((*panel->menus)[i]); g->id >= 0)
                controls.insert(g->uniqueId);
        // The controls shown at each place of the scroll bar.
        bool const bar = scrollBar() != nullptr;
        int const steps = bar ? 20 : 0;
        for (int step = 0; step <= steps; ++step) {
            if (HMenu const* b = scrollBar()) {
                AISliderMsg m{b->id, 0, b->slider->totalY * step / steps, 0, 0};
                AISendMessage(panel, kAIMsgSliderMove, &m);
            }
            for (int i = 0; i < panel->menus->Count(); ++i) {
                auto const* g = static_cast<HMenu const*>((*panel->menus)[i]);
                if (g->id < 0 || (g->kind & kMenuHidden))
                    continue;
                EXPECT_TRUE(g->top >= panel->innerTop && g->bottom <= panel->innerTop + panel->innerHeight)
                    << "tool type " << number << ": control " << g->id << " shows outside the settings";
                seen.insert(g->uniqueId);
            }
        }
        scrolled += bar ? 1 : 0;
        EXPECT_EQ(seen, controls) << "tool type " << number << ": controls out of reach";
    }
    EXPECT_GE(scrolled, 3) << "no panel was short enough to scroll";
    CloseToolPanel();
    AICloseReq(above);
}

TEST_F(ToolPanelReach, APanelMovedUpToFitKeepsItsOwnPlace)
{
    gReachPrefs["ToolsReq/WIN_Y"] = "416";
    gReachPrefs["ToolsReq/Display"] = "OFF";
    LoadToolsPrefs();
    Use(2);
    ASSERT_NE(CurrentToolReq, nullptr);
    int x0 = 0, y0 = 0;
    AIGetReqPos(CurrentToolReq, &x0, &y0);
    // The text tool's settings are the tallest: the panel moves up to show them.
    Use(9);
    ASSERT_NE(CurrentToolReq, nullptr);
    int x1 = 0, y1 = 0;
    AIGetReqPos(CurrentToolReq, &x1, &y1);
    EXPECT_LT(y1, y0);
    EXPECT_EQ(x1, x0);
    // Back at the pen, the panel is where it was; that place is stored.
    Use(2);
    int x2 = 0, y2 = 0;
    AIGetReqPos(CurrentToolReq, &x2, &y2);
    EXPECT_EQ(y2, y0);
    // Quitting with the text tool's settings shown stores the own place too.
    Use(9);
    SaveToolsPrefs();
    EXPECT_EQ(gReachPrefs["ToolsReq/WIN_Y"], "416");
}

} // namespace
