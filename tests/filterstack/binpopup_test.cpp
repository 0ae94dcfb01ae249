/*
 * Exercises a bin's popup menu with no window open: menus are built into a PopTool and read back
 * as text and id pairs, while commands go straight to Choose. The fixture registers the test
 * filters, puts ChooseGiven in place of the file chooser and opens a bin in a temporary directory.
 * A path must be put in gChosen before an export or import command, since that is where the
 * chooser gets its answer. Warnings collect in mHeard, whose count runs on through a whole test.
 */
#include "stackfixture.h"

#include "core/warn.h"
#include "filterstack/bin.h"
#include "filterstack/binpopup.h"
#include "filterstack/filterbinable.h"
#include "keyframes/keyframehooks.h"
#include "requester/popup.h"
#include "requester/poptool.h"

#include "tests/support/heard.h"

#include <filesystem>

using namespace nStackTest;

namespace {

cWString gChosen;
// Returns 1 with the path filled in, which the export and import commands take as a choice made.
int ChooseGiven(cWString& path, cWString const&, char const*, int)
{
    path = gChosen;
    return 1;
}

class BinMenu : public ::testing::Test {
protected:
    cHeard mHeard;

    void SetUp() override
    {
        RegisterTestFilters();
        AutoCreateKey = 0;
        cKeyframeHooks keys;
        keys.chooseFile = ChooseGiven;
        SetKeyframeHooks(keys);
    }
    void TearDown() override
    {
        // The hooks outlive the fixture, so default ones go back in; otherwise later tests in this
        // process would still get ChooseGiven.
        SetKeyframeHooks(cKeyframeHooks());
    }
public:
    // Public because the tests form &BinMenu::NewItem, and a derived class may not name a
    // protected member of its base that way.
    cBinable* NewItem() { return new cFilterBinable(&filter, &bin); }

protected:
    // ASSERT_TRUE needs a function returning void. On failure it leaves only this helper, and the
    // calling test runs on.
    void AddNamed(cBinPopupGUI& gui, wchar_t const* name) { ASSERT_TRUE(gui.AddNamed(cWString(name))); }

    // Must stay declared before bin: the bin's path is made from it, and members are destroyed in
    // reverse, so the bin goes first.
    cTempDir dir;
    cBin bin{kTestBin, cWString(L"Presets"), cFileSystemPath(dir.W("bin"))};
    cParamFilter filter{nullptr};
};

// The (text, id) lines of a built menu, in order.
std::vector<std::pair<std::string, int>> Lines(PopTool& pop)
{
    std::vector<std::pair<std::string, int>> lines;
    // The list has no count; a line with null text ends it.
    for (Pop const* line = pop.GetList(); line && line->text; ++line)
        lines.emplace_back(line->text, line->id);
    return lines;
}

TEST_F(BinMenu, ProposesOneMoreThanTheLargestNumber)
{
    cBinPopupGUI gui(&bin, cFunctor1<cBinable*>(), cFunctor0r<cBinable*>(this, &BinMenu::NewItem), cWString(L"Glow"));
    EXPECT_EQ(gui.ProposedName(), cWString(L"Glow 1"));
    for (wchar_t const* name : {L"Glow 1", L"Glow  3", L"Glow 7", L"Other 9", L"Glow", L"Glowing"})
        AddNamed(gui, name);
    // The largest number after Glow is 7, so 8 is proposed. The free 2 is not filled, the 9
    // belongs to another base name, and the six items would have given 7 if they were merely
    // counted.
    EXPECT_EQ(gui.ProposedName(), cWString(L"Glow 8"));
    EXPECT_EQ(bin.Item(2)->Name(), cWString(L"Glow 7"));
}

TEST_F(BinMenu, ListsEveryItemUnderItsOwnIdInBothLists)
{
    int extras = 0;
    struct cOwner {
        int* extras;
        void Extra() { ++*extras; }
    } owner{&extras};
    cBinPopupGUI gui(&bin, cFunctor1<cBinable*>(), cFunctor0r<cBinable*>(this, &BinMenu::NewItem),
                     cFunctor0(&owner, &cOwner::Extra), cWString(L"Glow"));
    {
        PopTool pop;
        gui.BuildMenu(pop);
        std::vector<int> ids;
        for (auto const& line : Lines(pop))
            if (line.second != kPopSeparatorId)
                ids.push_back(line.second);
        // With no items in the bin only the fixed commands are left, in this order once separators
        // are dropped.
        EXPECT_EQ(ids, (std::vector<int>{4, 1, 2, 3}));
    }
    for (wchar_t const* name : {L"b", L"a", L"b"})
        AddNamed(gui, name);
    PopTool pop;
    gui.BuildMenu(pop);
    std::vector<std::pair<std::string, int>> items;
    // Ids from 10000 up belong to items. The name is what follows the last slash of the line's
    // text.
    for (auto const& line : Lines(pop))
        if (line.second >= 10000)
            items.emplace_back(line.first.substr(line.first.rfind('/') + 1), line.second);
    // An id is a base plus the item's index in the bin, not its place in the menu: "a" was added
    // second, so it has 20001 and 10001 though it is listed first. The two items named "b" stay
    // apart by their ids.
    EXPECT_EQ(items, (std::vector<std::pair<std::string, int>>{
                         {"a", 20001}, {"b", 20000}, {"b", 20002}, {"a", 10001}, {"b", 10000}, {"b", 10002}}));
    gui.Choose(cBinGUI::kExtra, nullptr, &filter);
    EXPECT_EQ(extras, 1);
}

TEST_F(BinMenu, AppliesAndDeletesItems)
{
    cBinable* applied = nullptr;
    struct cOwner {
        cBinable** applied;
        void Apply(cBinable* item) { *applied = item; }
    } owner{&applied};
    cBinPopupGUI gui(&bin, cFunctor1<cBinable*>(&owner, &cOwner::Apply),
                     cFunctor0r<cBinable*>(this, &BinMenu::NewItem), cWString(L"Glow"));
    AddNamed(gui, L"x");
    AddNamed(gui, L"y");
    gui.Choose(cBinGUI::kApplyBase + 1, nullptr, &filter);
    // The callback gets the bin's own item, not a copy.
    EXPECT_EQ(applied, bin.Item(1));
    gui.Choose(cBinGUI::kDeleteBase + 0, nullptr, &filter);
    ASSERT_EQ(bin.Count(), 1);
    EXPECT_EQ(bin.Item(0)->Name(), cWString(L"y"));
    // Read back from disk, so the deletion must already have been written to the index.
    cFileConfig index(bin.IndexPath());
    EXPECT_EQ(index.Get(L"Bin", L"Count", 0), 1);
    // Index 5 has no item behind it; both commands must leave the bin as it is.
    gui.Choose(cBinGUI::kApplyBase + 5, nullptr, &filter);
    gui.Choose(cBinGUI::kDeleteBase + 5, nullptr, &filter);
    EXPECT_EQ(bin.Count(), 1);
}

TEST_F(BinMenu, ExportsBinFilesAndImportsByKind)
{
    cBinPopupGUI gui(&bin, cFunctor1<cBinable*>(), cFunctor0r<cBinable*>(this, &BinMenu::NewItem), cWString(L"P"));
    // Differs from the 1.0 of a new filter, so a later import shows in the value.
    filter.amount->Value(9.0);
    // The extension given is replaced: mine.set is written as mine.bin. A name without one, as
    // "stack" below, gets .bin added.
    gChosen = dir.W("mine.set");
    gui.Choose(cBinGUI::kExport, nullptr, &filter);
    EXPECT_TRUE(std::filesystem::exists(dir.path + "/mine.bin"));
    EXPECT_FALSE(std::filesystem::exists(dir.path + "/mine.set"));

    cStack stack(cWString(L"s"));
    stack.AddFilter(new cParamFilter(&stack));
    gChosen = dir.W("stack");
    gui.Choose(cBinGUI::kExport, &stack, nullptr);
    ASSERT_TRUE(std::filesystem::exists(dir.path + "/stack.bin"));

    // A stack file into a filter header: the warning, nothing changed.
    cParamFilter other(nullptr);
    gChosen = dir.W("stack.bin");
    gui.Choose(cBinGUI::kImport, nullptr, &other);
    EXPECT_EQ(mHeard.Said().size(), 1u);
    EXPECT_DOUBLE_EQ(other.amount->Value(), 1.0);
    // The filter file into the filter, and into a stack (which it replaces).
    gChosen = dir.W("mine.bin");
    gui.Choose(cBinGUI::kImport, nullptr, &other);
    EXPECT_DOUBLE_EQ(other.amount->Value(), 9.0);
    cStack target(cWString(L"t"));
    gui.Choose(cBinGUI::kImport, &target, nullptr);
    ASSERT_EQ(target.FilterCount(), 1);
    EXPECT_DOUBLE_EQ(static_cast<cParamFilter*>(target.Filter(0))->amount->Value(), 9.0);
    gChosen = dir.W("stack.bin");
    gui.Choose(cBinGUI::kImport, &target, nullptr);
    // One filter, not two: a stack file also replaces what the target held.
    EXPECT_EQ(target.FilterCount(), 1);
    // An import must release every refresh lock it takes.
    EXPECT_EQ(target.RefreshLockCount(), 0);
    EXPECT_EQ(mHeard.Said().size(), 1u);

    // An unwritable place is reported.
    std::filesystem::create_directory(dir.path + "/taken.bin");
    // The path becomes taken.bin, which is now a directory, so no file can be written there.
    EXPECT_FALSE(cBinPopupGUI::ExportTo(dir.W("taken.set"), nullptr, &filter));
    EXPECT_EQ(mHeard.Said().size(), 2u);
}

} // namespace
