// The keyboard action table: the static actions, building the table with the
// plug-in filters, running lists of names, labels and the popup of actions.
#include "app/keymap.h"
#include "app/keynames.h"
#include "app/keytable.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "custompanels/menuanimator.h"
#include "pluginhost/filtertable.h"
#include "project/selection.h"
#include "requester/popup.h"
#include "requester/poptool.h"

#include "shippedtexts.h"
#include "tests/support/cpuclock.h"
#include "tests/support/sanitizerslowdown.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <strings.h>
#include <vector>

namespace {

std::string Narrow(cWString const& s)
{
    return cMBString(s).Chars();
}

int IndexOf(char const* name)
{
    for (int i = 0; i < FoncNameCount(); ++i)
        if (strcasecmp(FoncName[i].name, name) == 0)
            return i;
    return -1;
}

TEST(KeyTable, StaticActionsAreNamedNumberedAndLabelled)
{
    ShippedTexts texts;
    ASSERT_TRUE(texts.Loaded());
    std::set<std::string> names;
    std::set<int> labels;
    int n = 0;
    for (FoncNameRec const* r = FoncNameBase; r->name; ++r, ++n) {
        std::string lower = r->name;
        for (char& c : lower)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_TRUE(names.insert(lower).second) << r->name;
        EXPECT_TRUE(labels.insert(r->labelId).second) << r->name;
        EXPECT_GE(r->labelId, 20000) << r->name;
        EXPECT_LE(r->labelId, 20960) << r->name;
        EXPECT_NE(r->function, nullptr) << r->name;
        EXPECT_EQ(r->kind, kFoncKindStatic);
        EXPECT_STRNE(GetLocalString(r->labelId), "") << r->name << " has no English label";
    }
    EXPECT_EQ(n, kStaticActionCount);
    // The default key map names keys of the list and actions of the table.
    for (int i = 0; i < VelmoraKeyDefaultCount; ++i) {
        EXPECT_GE(FindKeyListName(VelmoraKeyDefault[i].key), 0) << VelmoraKeyDefault[i].key;
        EXPECT_TRUE(names.count([&] {
            std::string a = VelmoraKeyDefault[i].action;
            for (char& c : a)
                c = char(std::tolower(static_cast<unsigned char>(c)));
            return a;
        }())) << VelmoraKeyDefault[i].action;
    }
    EXPECT_EQ(VelmoraKeyDefaultCount, 140);
}

// A selection whose copy and delete actions are counted.
class Lists : public ::testing::Test {
protected:
    void SetUp() override
    {
        mSelection.mCopy = [](ASelect*) { ++sCopies; };
        mSelection.mDelete = [](ASelect*) { ++sDeletes; };
        mSaved = CurrentSelection;
        CurrentSelection = &mSelection;
        sCopies = sDeletes = 0;
    }
    void TearDown() override { CurrentSelection = mSaved; }

    ASelect mSelection{ASelect::kImages, 0, 1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr};
    ASelect* mSaved = nullptr;
    static inline int sCopies = 0, sDeletes = 0;
};

TEST_F(Lists, SplittingAndRunning)
{
    struct Case {
        char const* list;
        int copies;
        char const* printed;
    } const cases[] = {
        {"Copy,Paste", 1, ""},
        {"Copy, Paste", 1, ""},
        {"Copy ,Paste", 0, ""},                      // "Copy " is no action; skipped without a word
        {"Copy,", 0, "function  not found\n"},       // nothing after the comma: Copy waits, the empty last name is missing
        {"copy", 1, ""},                             // names match without case
        {"Copy,\tCopy, Copy", 3, ""},
        {"", 0, "function  not found\n"},
        {"Nowhere,Copy", 1, ""},
        {"Copy,Nowhere", 1, "function Nowhere not found\n"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.list);
        sCopies = 0;
        ::testing::internal::CaptureStdout();
        CallFoncName(c.list);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.printed);
        EXPECT_EQ(sCopies, c.copies);
    }
    ::testing::internal::CaptureStdout();
    CallFoncName(nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");

    // Cut is a copy then a delete.
    sCopies = 0;
    CallFoncName("Cut");
    EXPECT_EQ(sCopies, 1);
    EXPECT_EQ(sDeletes, 1);
}

TEST(KeyTable, ListsLongerThanAnyBufferRunWhole)
{
    std::string list;
    for (int i = 0; i < 2000; ++i)
        list += "NoSuchAction, ";
    list += "Nowhere";
    ::testing::internal::CaptureStdout();
    CallFoncName(list.c_str());
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "function Nowhere not found\n");
    // The labels of a list that long join without a bound.
    EXPECT_EQ(FaitLocalName(list.c_str()).Length(), 2000 * 3);
}

TEST(KeyTable, FilterEntriesBecomeActionsUntilTheTableIsFreed)
{
    ShippedTexts texts;
    char blur[] = "Blur", empty[] = "";
    cFiltre entries[3] = {};
    entries[0].name = blur;
    entries[1].name = empty; // no name, no action
    entries[2].name = nullptr;
    cFiltre* savedTable = VLFilter;
    int const savedCount = NumVLFiltre;
    VLFilter = entries;
    NumVLFiltre = 3;

    FaitFoncName();
    VLFilter = savedTable;
    NumVLFiltre = savedCount;
    ASSERT_NE(FoncName, FoncNameBase);
    EXPECT_EQ(FoncNameCount(), kStaticActionCount + 1);
    FoncNameRec const* filter = FindFoncName("Filters: Blur");
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->kind, kFoncKindFilter + 0);
    EXPECT_EQ(filter->function, nullptr);
    EXPECT_STREQ(filter->label, "Filters: Blur");
    // Built in order: the static actions first, unsorted.
    EXPECT_STREQ(FoncName[0].name, "RightClick");
    EXPECT_EQ(GetFuncKey(kStaticActionCount), cWString(L"Filters: Blur"));
    EXPECT_EQ(GetFuncKey(kStaticActionCount + 1), cWString());
    EXPECT_EQ(GetFuncKey(-1), cWString());

    FreeFoncName();
    EXPECT_EQ(FoncName, FoncNameBase);
    EXPECT_EQ(FindFoncName("Filters: Blur"), nullptr);
    FreeFoncName(); // twice: nothing
    EXPECT_EQ(FoncName, FoncNameBase);
}

TEST(KeyTable, LabelsJoinAndSortAndFormTheActionPopup)
{
    ShippedTexts texts;
    NewConfKeyRebuildTable();
    int const count = FoncNameCount();
    for (int i = 1; i < count; ++i)
        EXPECT_LE(strcasecmp(FoncLabel(FoncName[i - 1]), FoncLabel(FoncName[i])), 0) << i;

    EXPECT_EQ(Narrow(FaitLocalName("Copy,Paste")), "Edit: Copy + Edit: Paste");
    EXPECT_EQ(Narrow(FaitLocalName("Copy, Nowhere")), "Edit: Copy + ");
    EXPECT_EQ(Narrow(FaitLocalName("Copy,")), "");
    EXPECT_EQ(Narrow(GetFoncKeyName(L"undo")), "Edit: Undo");
    EXPECT_EQ(Narrow(GetFoncKeyName(L"Nowhere")), "Nowhere");

    PopTool pop;
    GetKeyPopTool(&pop, 1000, true);
    ASSERT_EQ(pop.Count(), count);
    Pop const* lines = pop.GetList();
    int const copy = IndexOf("Copy");
    ASSERT_GE(copy, 0);
    EXPECT_STREQ(lines[copy].text, "Edit/Copy");
    EXPECT_EQ(lines[copy].id, 1000 + copy);
    // A slash of a label stays text.
    int const tools = IndexOf("ToggleToolPanel");
    EXPECT_STREQ(lines[tools].text, "Panels/Tool Settings Panel On/Off");
    EXPECT_EQ(GetFuncKey(lines[tools].id - 1000), cWString(L"ToggleToolPanel"));
    // Shown under "Panels" as it is written, its slash making no sub-menu.
    Pop const* shown = nullptr;
    for (Pop const* p = pop.GetPop(); p && p->text; ++p)
        if (p->sub && std::string(p->text) == "Panels")
            for (Pop const* q = p->sub; q->text; ++q)
                if (q->id == lines[tools].id)
                    shown = q;
    ASSERT_NE(shown, nullptr);
    EXPECT_STREQ(shown->text, "Tool Settings Panel On/Off");
    EXPECT_EQ(shown->sub, nullptr);
    FreeFoncName();
}

} // namespace

// Every command button of the custom panels becomes an action labelled with its
// panel and text (the first item of a keyboard identifier names it), found through
// an index: 20 panels of 1023 buttons are named in about linear time.
TEST(KeyTable, ManyPanelButtonsAreNamedThroughAnIndex)
{
    ShippedTexts texts;
    cFiltre* savedTable = VLFilter;
    int const savedCount = NumVLFiltre;
    NumVLFiltre = 0;
    constexpr int kPanels = 20, kButtons = 1023;
    std::vector<cMenuAnimator*> panels;
    std::vector<std::string> expected;
    for (int p = 0; p < kPanels; ++p) {
        auto* panel = new cMenuAnimator;
        panel->mName = cWString(("Panel " + std::to_string(p)).c_str(), cWString::eDefault);
        cAutoButton button(cAutoButton::eButton);
        for (int b = 0; b < kButtons; ++b) {
            button.mText = cWString(("B" + std::to_string(b)).c_str(), cWString::eDefault);
            button.mKeyboardShortcut = cAuid(true, "button");
            panel->mButtons.Append(button);
            expected.push_back("Panel " + std::to_string(p) + " : B" + std::to_string(b));
        }
        panels.push_back(panel);
    }
    // A copy of the first panel's first button, keyboard identifier and all.
    cAutoButton copy = panels[0]->mButtons[0];
    copy.mText = cWString(L"Copy");
    panels[1]->mButtons[0] = copy;
    expected[std::size_t(kButtons)] = expected[0];

    auto const spentFrom = cCpuClock::now();
    FaitFoncName();
    double const seconds = CpuSecondsSince(spentFrom);
    VLFilter = savedTable;
    NumVLFiltre = savedCount;
    ASSERT_EQ(FoncNameCount(), kStaticActionCount + kPanels * kButtons);
    for (int i = 0; i < kPanels * kButtons; ++i) {
        FoncNameRec const& r = FoncName[kStaticActionCount + i];
        ASSERT_EQ(r.kind, kFoncKindButton) << i;
        ASSERT_STREQ(r.label, expected[std::size_t(i)].c_str()) << i;
    }
    EXPECT_LT(seconds, 5.0 * kSanitizerSlowdown);
    FreeFoncName();
    for (cMenuAnimator* panel : panels)
        cMenuAnimator::End(panel);
}
