// The settings requester driven by queued input: its pages change the owners'
// settings at once, OK keeps them and Cancel puts back every value of the
// opening; the memory page holds both budgets to their ranges.
#include "app/cursorshape.h"
#include "app/mainprefs.h"
#include "app/settingspanel.h"
#include "platform/fastsavedir.h"
#include "platform/services.h"
#include "platform/textdrawing.h"
#include "project/imagecachecontrol.h"
#include "project/undolist.h"
#include "projectfile/filebrowsercalls.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aiguicolor.h"
#include "requester/aitextbutton.h"
#include "requester/magnetreq.h"
#include "requester/tabsgadget.h"
#include "core/mbstring.h"
#include "tests/requester/headlessscreen.h"

#include "panelinput.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace nPanelInput;

namespace {

// Undo and cache sizes are kept in bytes, while the memory page shows and takes megabytes. The
// 64-bit type keeps products such as 256 * kMB from being worked out in int.
constexpr std::int64_t kMB = 1048576;

std::string Utf8(cWString const& s)
{
    // The characters are copied into the returned string before the temporary cMBString that holds
    // them is destroyed.
    return cMBString(s, cWString::eUTF8).Chars();
}

// Every setting the requester may change.
struct Settings {
    int ghost, magnet, noZorro, mouse, panelToFront, layerIcon, browser, undo;
    std::int64_t cache;
    std::string temp;
    cAIGUIColor scheme;

    static Settings Now()
    {
        // The values follow the order in which the fields are declared, since this is a positional
        // initialisation: swapping two ints here would still compile. The scheme is copied through
        // the pointer, so later changes to the shared colours leave a snapshot as it was.
        return {sgGhostBrush, Magnet,  NoZorro,          MousePatch,        PanelToFront, ShowLayerIcon,
                FileBrowser_GetMode(), MaxUndoSize,      GetCacheMemSize(), FastSaveDir(), *AIGUIColor()};
    }
    // A setting added to the struct must be added to Now() and here too, or a Cancel that fails to
    // restore it would go unnoticed.
    bool operator==(Settings const& o) const
    {
        return ghost == o.ghost && magnet == o.magnet && noZorro == o.noZorro && mouse == o.mouse &&
               panelToFront == o.panelToFront && layerIcon == o.layerIcon && browser == o.browser &&
               undo == o.undo && cache == o.cache && temp == o.temp && scheme == o.scheme;
    }
};

// Clicks the tab of that index.
void ClickTab(HReq* panel, int index)
{
    HMenu* g = ChercheBoutonReq(panel, kSettingsTabs);
    ASSERT_NE(g, nullptr);
    // The tab's place is found by asking TabAt for each x across the gadget until it answers the
    // index. The click then goes 4 pixels further right, inside the tab rather than on its edge,
    // at mid-height and in screen coordinates.
    for (int x = 0; x < g->right - g->left; ++x) {
        if (TabAt(g, x) == index) {
            nQueued::Click(panel->left + g->left + x + 4, panel->top + (g->top + g->bottom) / 2);
            return;
        }
    }
    FAIL() << "no tab " << index;
}

class SettingsPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenHeadlessScreen();
        TextDrawingConfig("DejaVu Sans", 11.0);
        AIGUIColor()->ReadDefaultColorFromLocFile();
        Install();
        // Known starting values, chosen so that the clicks of ChangeEverything show: the switches
        // go from 0 to 1, undo from 64 MB to 1 MB and the cache from 256 MB to automatic (-1).
        sgGhostBrush = Magnet = NoZorro = PanelToFront = ShowLayerIcon = 0;
        MousePatch = 1;
        FileBrowser_SetMode(1);
        MaxUndoSize = int(64 * kMB);
        SetCacheMemSize(256 * kMB);
        // A scheme of the user's own.
        AIGUIColor()->mReqBackground = nPixel::Make(255, 1, 2, 3);
    }
    void TearDown() override
    {
        Remove();
        CloseHeadlessScreen();
        AIGUIColor()->ReadDefaultColorFromLocFile();
        SetCacheMemSize(-1);
    }
    ScopedTable mTexts{ProgramTexts()};
};

// Clicks that change something on every page, then the button that closes.
std::vector<cStep> ChangeEverything(int closing)
{
    // Each tab click is a step of its own, and the clicks on that page wait under When for one of
    // its gadgets. The closing id is captured by value because the steps outlive this call.
    return {
        [](HReq* p) { ClickTab(p, 1); },
        When(kDisplayGhostBrush, [](HReq* p) { ClickOn(p, kDisplayGhostBrush); }),
        [](HReq* p) { ClickTab(p, 2); },
        When(kInterfaceMagnet,
             [](HReq* p) {
                 // The default button comes last: the OK round expects the four switches still at
                 // 1 after it, so it may reset the colours but not them.
                 for (int id : {kInterfaceMagnet, kInterfaceNoZorro, kInterfacePanelToFront, kInterfaceLayerIcon,
                                kInterfaceDefault})
                     ClickOn(p, id);
             }),
        [](HReq* p) { ClickTab(p, 3); },
        When(kMemoryUndo,
             [](HReq* p) {
                 Enter(p, kMemoryUndo, "0");
                 ClickOn(p, kMemoryCacheAuto);
             }),
        [closing](HReq* p) { ClickOn(p, closing); },
    };
}

TEST_F(SettingsPanel, CancelPutsEverythingBackAndOKKeepsIt)
{
    Settings const before = Settings::Now();
    // Nobody answers without a display: Cancel.
    OnOpen(nullptr);
    OpenMenuSettings();
    EXPECT_TRUE(Settings::Now() == before);
    EXPECT_EQ(sgReqList.Count(), 0);

    // Cancel has to go first. It leaves the switches at 0, so the same clicks turn them on again
    // in the OK round; after an OK they would toggle back off and the comparison with the opening
    // values would fail.
    for (bool ok : {false, true}) {
        Steps(ChangeEverything(ok ? kSettingsOK : kSettingsCancel));
        OpenMenuSettings();
        EXPECT_EQ(sgReqList.Count(), 0);
        if (!ok) {
            EXPECT_TRUE(Settings::Now() == before);
            continue;
        }
        EXPECT_EQ(sgGhostBrush, 1);
        EXPECT_EQ(Magnet, 1);
        EXPECT_EQ(NoZorro, 1);
        EXPECT_EQ(PanelToFront, 1);
        EXPECT_EQ(ShowLayerIcon, 1);
        // The typed 0 is raised to the smallest budget, 1 MB.
        EXPECT_EQ(MaxUndoSize, kMB);
        EXPECT_EQ(GetCacheMemSize(), -1);
        cAIGUIColor defaults;
        defaults.ResetToVLMA();
        EXPECT_TRUE(*AIGUIColor() == defaults);
    }
}

TEST_F(SettingsPanel, EscapeCancelsAndReturnKeepsFromAnyPage)
{
    Settings const before = Settings::Now();
    Steps({[](HReq* p) { ClickTab(p, 2); },
           When(kInterfaceMagnet, [](HReq* p) {
               ClickOn(p, kInterfaceMagnet);
               Escape();
           })});
    OpenMenuSettings();
    EXPECT_TRUE(Settings::Now() == before);
    Steps({[](HReq* p) { ClickTab(p, 2); },
           When(kInterfaceMagnet, [](HReq* p) {
               ClickOn(p, kInterfaceMagnet);
               Return();
           })});
    OpenMenuSettings();
    EXPECT_EQ(Magnet, 1);
}

TEST_F(SettingsPanel, ARequesterClosedByTheProgramRevertsWhateverTheLastOneDid)
{
    // The last session ended with OK; this one is closed without an answer.
    OnOpen([](HReq* p) { ClickOn(p, kSettingsOK); });
    OpenMenuSettings();
    // The session that follows proves something only if the answer left by this one is still OK: a
    // requester that trusted a stale Exit would keep its change.
    ASSERT_EQ(Exit, 1);
    Steps({[](HReq* p) { ClickTab(p, 1); }, When(kDisplayGhostBrush, [](HReq* p) { ClickOn(p, kDisplayGhostBrush); })});
    // Closing waits until the click has really set the switch, so the 0 expected afterwards comes
    // from a revert and not from a click that did nothing.
    sgWatch = [](HReq* p) {
        if (sgGhostBrush == 1)
            AICloseReq(p);
    };
    OpenMenuSettings();
    EXPECT_EQ(sgGhostBrush, 0);
}

TEST_F(SettingsPanel, MemoryBudgetsKeepTheirRanges)
{
    struct Case {
        char const* typed;
        // 2047 MB is 2,146,435,072 bytes, the last whole megabyte that fits a 32-bit signed int.
        // The last case does not fit one even as typed, so it must be held to the limit rather
        // than wrap.
        std::int64_t undoMB;
    } const undo[] = {{"0", 1}, {"300", 300}, {"5000", 2047}, {"99999999999", 2047}};
    for (Case const& c : undo) {
        std::string shown;
        // Overwritten at each call, so what remains is the last text seen before closing: for
        // "5000", the corrected "2047".
        sgWatch = [&](HReq* p) { shown = Utf8(AIGetTextButton(p, kMemoryUndo)); };
        Steps({[](HReq* p) { ClickTab(p, 3); },
               When(kMemoryUndo, [typed = c.typed](HReq* p) {
                   Enter(p, kMemoryUndo, typed);
                   Return();
               })});
        OpenMenuSettings();
        EXPECT_EQ(MaxUndoSize, c.undoMB * kMB) << c.typed;
        EXPECT_EQ(shown, std::to_string(c.undoMB)) << c.typed;
    }

    // The cache: automatic shows text 21282 locked, after a fixed budget too; a
    // typed budget is held to four fifths of the memory.
    SetCacheMemSize(-1);
    std::string autoText, afterFixed, afterAuto;
    std::int64_t fixedBudget = 0;
    Steps({[](HReq* p) { ClickTab(p, 3); },
           When(kMemoryCache, [](HReq* p) {
               ClickOn(p, kMemoryCacheFixed);
               Enter(p, kMemoryCache, "99999999");
               ClickOn(p, kMemoryCacheAuto);
               Return();
           })});
    sgWatch = [&](HReq* p) {
        if (!ChercheBoutonReq(p, kMemoryCache))
            return;
        std::string const text = Utf8(AIGetTextButton(p, kMemoryCache));
        if (autoText.empty())
            autoText = text;
        // A positive size marks the fixed phase. Budget and text are taken together and
        // overwritten, so the last pair seen before the return to automatic is the one checked.
        if (GetCacheMemSize() > 0) {
            fixedBudget = GetCacheMemSize();
            afterFixed = text;
        }
        // The size is -1 at the opening too; a fixed budget already seen tells the return to
        // automatic from the start.
        if (GetCacheMemSize() == -1 && fixedBudget)
            afterAuto = text;
    };
    OpenMenuSettings();
    // The limit is exact in bytes, and the field shows it rounded down: with 16,384 MB of memory
    // it is 13,743,895,347 bytes, shown as 13107.
    std::int64_t const limit = GetPhysicalMemSize() * 4 / 5;
    EXPECT_EQ(autoText, "Auto");
    EXPECT_EQ(fixedBudget, limit);
    EXPECT_EQ(afterFixed, std::to_string(limit / kMB));
    EXPECT_EQ(afterAuto, "Auto");
    EXPECT_EQ(GetCacheMemSize(), -1);
}

// The memory page's fields show their numbers and units whole, the
// automatic cache's word too.
TEST_F(SettingsPanel, TheMemoryPagesFieldsShowTheirTextsWhole)
{
    SetCacheMemSize(-1);
    std::map<int, std::string> shown;
    std::map<int, int> width, room;
    Steps({[](HReq* p) { ClickTab(p, 3); }, When(kMemoryCache, [](HReq* p) { ClickOn(p, kSettingsCancel); })});
    sgWatch = [&](HReq* p) {
        for (int id : {kMemoryPhysical, kMemoryUndo, kMemoryCache}) {
            HMenu const* g = ChercheBoutonReq(p, id);
            if (!g || !g->text)
                continue;
            shown[id] = Utf8(g->text->text + g->text->unit);
            width[id] = StringLength(g->text->text + g->text->unit);
            // Both ends count: a field from 100 to 160 draws from 103 to 158, which leaves 56
            // pixels.
            room[id] = (g->right - 2) - (g->left + 3) + 1; // as the field draws its text
        }
    };
    OpenMenuSettings();
    // Checked before the lookups below, since indexing a map with a missing id would add an empty
    // entry.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[kMemoryPhysical], std::to_string(GetPhysicalMemSize() / kMB) + "MB");
    EXPECT_EQ(shown[kMemoryCache], "Auto");
    for (auto const& [id, text] : shown)
        EXPECT_LE(width[id], room[id]) << text;
}

} // namespace
