// The panel's stack in and out: stack files, a project's stack store and the
// stack bin.
#include "core/limits.h"
#include "panelfixture.h"

#include "core/fileconfig.h"
#include "core/filesystempath.h"
#include "core/loadrefusal.h"
#include "core/savebreak.h"
#include "core/unreadconfig.h"
#include "core/warn.h"
#include "filterstack/bin.h"
#include "filterstack/binpopup.h"
#include "filterstack/filterbinable.h"
#include "filterstack/filterstackbinable.h"
#include "filterstack/keyname.h"
#include "filterstack/stackread.h"
#include "platform/quitflag.h"
#include "tests/support/heard.h"
#include "tests/support/notreadwhole.h"
#include "tests/support/saidrefusal.h"
#include "tests/tools/shippedtexts.h"
#include "tools/toolhooks.h"

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace nPanelTest;

namespace {

std::string gHome;

class StackIO : public PanelTest {
protected:
    // The stack bin in a folder of the test's.
    void SetUp() override
    {
        gHome = dir.path;
        cToolHooks hooks;
        hooks.configHome = [] { return gHome; };
        SetToolHooks(hooks);
        PanelTest::SetUp();
    }
    void TearDown() override
    {
        PanelTest::TearDown();
        SetToolHooks(cToolHooks());
    }
    cTwoFilter* Filter(int i) const { return static_cast<cTwoFilter*>(stack->Filter(i)); }
    nStackTest::cTempDir dir;
};

TEST_F(StackIO, AStackFileHoldsOnlyTheStackAndReadsBackWithItsValues)
{
    std::string const file = dir.path + "/effects.stk";
    std::ofstream(file) << "[Other]\nkept=1\n";
    Add()->amount->Value(0.25);
    Add()->count->Value(7);
    cFileSystemPath const path(dir.W("effects.stk"));
    panel->Export(path);
    std::string const text = nStackTest::FileText(file);
    EXPECT_EQ(text.find("[Other]"), std::string::npos) << text;
    EXPECT_NE(text.find("[Stack]"), std::string::npos) << text;

    panel->DeleteAllFilters();
    Add();
    panel->Import(path);
    ASSERT_EQ(stack->FilterCount(), 2);
    ASSERT_EQ(panel->LineCount(), 2);
    EXPECT_DOUBLE_EQ(Filter(0)->amount->Value(), 0.25);
    EXPECT_EQ(Filter(1)->count->Value(), 7);
    EXPECT_FALSE(panel->Preview()); // the panel is closed
}

TEST_F(StackIO, AStackFileThatCannotBeReadOrWrittenIsToldAndLeavesTheStack)
{
    std::vector<std::string> told;
    Add()->amount->Value(0.25);
    std::ofstream(dir.path + "/plain") << "not a folder";
    {
        cHeard heard;
        EXPECT_FALSE(panel->Import(cFileSystemPath(dir.W("missing.stk"))));
        EXPECT_FALSE(panel->Export(cFileSystemPath(dir.W("plain/inside.stk"))));
        told = heard.Said();
    }
    ASSERT_EQ(stack->FilterCount(), 1);
    EXPECT_DOUBLE_EQ(Filter(0)->amount->Value(), 0.25);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_NE(told[0].find("missing.stk"), std::string::npos) << told[0];

    EXPECT_TRUE(panel->Export(cFileSystemPath(dir.W("good.stk"))));
    EXPECT_TRUE(panel->Import(cFileSystemPath(dir.W("good.stk"))));
    EXPECT_EQ(stack->FilterCount(), 1);
}

TEST_F(StackIO, AFileThatHoldsNoUsableStackLeavesTheStackAndSaysWhy)
{
    ShippedTexts texts;
    ASSERT_TRUE(texts.Loaded());
    cHeard heard(cHeard::kWarnings | cHeard::kNotices);
    std::vector<std::string>& told = heard.Said();
    Add()->amount->Value(0.25);
    Add()->count->Value(9);
    std::string const unknown = "[Stack]\nCount=1\nFilter_00=00000000-0000-0000-0000-0000000000f1\n"
                                "[00000000-0000-0000-0000-0000000000f1]\nClassAUID=0badc0de-0000-0000-0000-000000000000\n";
    std::ofstream(dir.path + "/empty.stk");
    std::ofstream(dir.path + "/image.png", std::ios::binary)
        << std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01", 20);
    std::ofstream(dir.path + "/unknown.stk") << unknown;
    // More filters listed than a stack holds, whatever the count says.
    std::string many = "[Stack]\nCount=1\n";
    for (int i = 0; i <= nLimits::kStackFilters; ++i)
        many += Narrow(KeyName("Filter_%02d", i)) + "=00000000-0000-0000-0000-0000000000f1\n";
    std::ofstream(dir.path + "/count.stk") << many;
    std::ofstream(dir.path + "/other.ini") << "[Main]\nkey=1\n";
    // 46 filters listed, 12 of them there.
    std::string const known = Narrow(nFreeFilterType::FreeClass().WString());
    std::string listed, held;
    for (int i = 0; i < 46; ++i) {
        std::string const id = "00000000-0000-0000-0000-0000000000" + Narrow(KeyName("%02d", i));
        listed += Narrow(KeyName("Filter_%02d", i)) + "=" + id + "\n";
        if (i < 12)
            held += "[" + id + "]\nClassAUID=" + known + "\n";
    }
    std::ofstream(dir.path + "/short.stk") << "[Stack]\nCount=46\n" << listed << held;
    std::filesystem::create_directory(dir.path + "/folder.stk");
    ASSERT_EQ(::mkfifo((dir.path + "/fifo.stk").c_str(), 0600), 0);
    // Each refusal is one of the set every load gives.
    struct Case {
        char const* name;
        char const* says;
        eLoadRefusal why;
    } const cases[] = {
        {"missing.stk", "does not exist", eLoadRefusal::kNotAFile},
        {"folder.stk", "folder", eLoadRefusal::kNotAFile},
        {"fifo.stk", "FIFO", eLoadRefusal::kNotAFile},
        {"empty.stk", "holds no filter stack", eLoadRefusal::kUnknownKind},
        {"image.png", "holds no filter stack", eLoadRefusal::kUnknownKind},
        {"other.ini", "holds no filter stack", eLoadRefusal::kUnknownKind},
        {"count.stk", "lists more filters than a stack holds (500 at most)", eLoadRefusal::kDamaged},
        {"unknown.stk", "holds no filter of this program", eLoadRefusal::kUnknownKind},
        {"short.stk", "is damaged", eLoadRefusal::kDamaged},
    };
    // vl_stackload and the bin menu's Import read the same way.
    std::function<bool(std::string const&)> const entries[] = {
        [this](std::string const& path) { return panel->Import(cFileSystemPath(dir.W(path))); },
        [this](std::string const& path) {
            cBinPopupGUI::ImportFrom(dir.W(path), panel->Stack(), nullptr);
            return false;
        },
    };
    for (auto const& load : entries) {
        for (Case const& c : cases) {
            told.clear();
            heard.Refusals().clear();
            EXPECT_FALSE(load(c.name)) << c.name;
            ASSERT_EQ(panel->Stack(), stack);
            ASSERT_EQ(stack->FilterCount(), 2) << c.name;
            EXPECT_EQ(panel->LineCount(), 2) << c.name;
            EXPECT_DOUBLE_EQ(Filter(0)->amount->Value(), 0.25) << c.name;
            EXPECT_EQ(Filter(1)->count->Value(), 9) << c.name;
            ASSERT_EQ(told.size(), 1u) << c.name;
            EXPECT_NE(told[0].find(c.says), std::string::npos) << c.name << ": " << told[0];
            EXPECT_NE(told[0].find(c.name), std::string::npos) << told[0];
            EXPECT_TRUE(SaidRefusal(heard, c.why)) << c.name;
        }
    }

    // The filters listed and held are the stack, whatever the count says.
    for (char const* count : {"46", "0", "-1", "2147483647"}) {
        told.clear();
        std::ofstream(dir.path + "/counted.stk") << "[Stack]\nCount=" << count << "\n"
                                                 << listed.substr(0, listed.find("Filter_12")) << held;
        cFileSystemPath const before(dir.W("before.stk"));
        ASSERT_TRUE(panel->Export(before));
        EXPECT_TRUE(panel->Import(cFileSystemPath(dir.W("counted.stk")))) << count;
        EXPECT_EQ(stack->FilterCount(), 12) << count;
        EXPECT_TRUE(told.empty()) << count;
        ASSERT_TRUE(panel->Import(before));
    }

    // A stack saved empty is a stack: it empties the panel.
    told.clear();
    cFileSystemPath const kept(dir.W("kept.stk"));
    ASSERT_TRUE(panel->Export(kept));
    panel->DeleteAllFilters();
    cFileSystemPath const none(dir.W("none.stk"));
    ASSERT_TRUE(panel->Export(none));
    ASSERT_TRUE(panel->Import(kept));
    EXPECT_EQ(stack->FilterCount(), 2);
    EXPECT_TRUE(panel->Import(none));
    EXPECT_EQ(stack->FilterCount(), 0);
    EXPECT_EQ(panel->LineCount(), 0);
    EXPECT_TRUE(told.empty());

    // A stored stack none of whose filters this program has leaves the stack too.
    ASSERT_TRUE(panel->Import(kept));
    cFilterStackBinable item(stack, panel->Bin());
    cFileConfig* index = panel->Bin()->Index();
    cWString const section = item.InstanceAUID().WString();
    for (int i = 0; i < 2; ++i)
        index->Set(index->Get(section, KeyName("Filter_%02d", i), cAuid()).WString(), cWString(L"ClassAUID"),
                   cAuid("0badc0de-0000-0000-0000-000000000000", "none"));
    heard.Refusals().clear();
    panel->ActivateBinable(&item);
    EXPECT_EQ(panel->Stack(), stack);
    EXPECT_EQ(stack->FilterCount(), 2);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("holds no filter of this program"), std::string::npos) << told[0];
    EXPECT_TRUE(SaidRefusal(heard, eLoadRefusal::kUnknownKind));
    // Nor does one that lists a filter it does not hold.
    told.clear();
    heard.Refusals().clear();
    index->DeleteSection(index->Get(section, KeyName("Filter_%02d", 1), cAuid()).WString());
    panel->ActivateBinable(&item);
    EXPECT_EQ(panel->Stack(), stack);
    EXPECT_EQ(stack->FilterCount(), 2);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("is damaged"), std::string::npos) << told[0];
    EXPECT_TRUE(SaidRefusal(heard, eLoadRefusal::kDamaged));
    item.RemoveFromFile(index);
}

// A stack file is read as every configuration file is: a byte-order mark is
// skipped, a line it cannot hold (a 0 byte at its start, 70,000 characters) is
// skipped and said once, and the rest is read.
TEST_F(StackIO, AStackFileIsReadAsEveryConfigurationFileIs)
{
    ShippedTexts texts;
    ASSERT_TRUE(texts.Loaded());
    cHeard heard(cHeard::kWarnings | cHeard::kNotices);
    std::vector<std::string>& told = heard.Said();
    cNotReadWholeNotices notices;
    Add()->amount->Value(0.25);
    Add()->count->Value(9);
    cFileSystemPath const saved(dir.W("saved.stk"));
    ASSERT_TRUE(panel->Export(saved));
    std::string const text = nStackTest::FileText(dir.path + "/saved.stk");
    // Just after the last filter's header: a line lost there would lose its values.
    std::size_t const last = text.find('\n', text.rfind("\n[") + 1) + 1;
    struct Case {
        char const* name;
        std::string text;
        bool said;
    } const cases[] = {
        {"zero.stk", text.substr(0, last) + std::string("\0lost=1\n", 8) + text.substr(last), true},
        {"long.stk", text + "[Other]\nlong=" + std::string(70000, 'x') + "\n", true},
        {"mark.stk", "\xEF\xBB\xBF" + text, false},
    };
    for (Case const& c : cases) {
        std::ofstream(dir.path + "/" + c.name, std::ios::binary) << c.text;
        panel->DeleteAllFilters();
        Add();
        told.clear();
        EXPECT_TRUE(panel->Import(cFileSystemPath(dir.W(c.name)))) << c.name;
        ASSERT_EQ(stack->FilterCount(), 2) << c.name;
        EXPECT_DOUBLE_EQ(Filter(0)->amount->Value(), 0.25) << c.name;
        EXPECT_EQ(Filter(1)->count->Value(), 9) << c.name;
        ASSERT_EQ(told.size(), c.said ? 1u : 0u) << c.name;
        if (c.said) {
            EXPECT_NE(told[0].find(c.name), std::string::npos) << told[0];
        }
    }
}

// A stack lists at most so many filters, and a quit stops the reading; the
// stack bin's items are read the same way.
TEST_F(StackIO, AStackHoldsABoundedNumberOfFiltersAndAQuitStopsIt)
{
    std::string const known = Narrow(nFreeFilterType::FreeClass().WString());
    for (int count : {nLimits::kStackFilters, nLimits::kStackFilters + 1}) {
        cFileConfig config;
        config.Set(L"Stack", L"Count", count);
        // Every filter names the same section.
        cWString const same(L"00000000-0000-0000-0000-0000000000aa");
        config.Set(same, L"ClassAUID", cWString(known.c_str(), cWString::eUTF8));
        for (int i = 0; i < count; ++i)
            config.Set(L"Stack", KeyName("Filter_%02d", i), same);
        eStackContent content;
        std::unique_ptr<cStack> read = ReadStackAside(&config, L"Stack", cWString(), cWString(L"s"), &content);
        EXPECT_EQ(content, count > nLimits::kStackFilters ? eStackContent::kTooMany : eStackContent::kFilters);
        EXPECT_EQ(read->FilterCount(), count > nLimits::kStackFilters ? 0 : count);

        RaiseQuitSignal();
        read = ReadStackAside(&config, L"Stack", cWString(), cWString(L"s"), &content);
        TakeQuitSignalFlag();
        EXPECT_EQ(content, count > nLimits::kStackFilters ? eStackContent::kTooMany : eStackContent::kStopped);
        EXPECT_EQ(read->FilterCount(), 0);
    }
}

// A quit that comes while a filter's long time profile is read stops the stack:
// no filter read in part is taken.
TEST_F(StackIO, AQuitDuringAFiltersCurveStopsTheStack)
{
    std::string const known = Narrow(nFreeFilterType::FreeClass().WString());
    cFileConfig config;
    cWString const id(L"00000000-0000-0000-0000-0000000000ab");
    config.Set(L"Stack", L"Count", 1);
    config.Set(L"Stack", L"Filter_00", id);
    config.Set(id, L"ClassAUID", cWString(known.c_str(), cWString::eUTF8));
    int const points = 5000;
    config.Set(id, L"TimeWrapperProfileProf_NumPoint", points);
    for (int i = 1; i + 1 < points; ++i)
        config.Set(id, KeyName("TimeWrapperProfileProf_point%d", i), cWString(L"0.5 0.5"));
    // The quit arrives with the curve's first poll of the load break.
    cSaveBreakHooks const before = SaveBreakHooks();
    cSaveBreakHooks hooks;
    hooks.pending = [] {
        RaiseQuitSignal();
        return true;
    };
    SetSaveBreakHooks(hooks);
    eStackContent content;
    std::unique_ptr<cStack> read = ReadStackAside(&config, L"Stack", cWString(), cWString(L"s"), &content);
    SetSaveBreakHooks(before);
    TakeQuitSignalFlag();
    EXPECT_EQ(content, eStackContent::kStopped);
    EXPECT_EQ(read->FilterCount(), 0);
}

TEST_F(StackIO, OnlyAStackFileTurnsThePreviewOnWithThePanelOpen)
{
    Open();
    Add();
    panel->Preview(false);
    cFileConfig store;
    panel->Export(&store);
    EXPECT_TRUE(store.Exists(cWString(L"Stack")));
    panel->Import(&store);
    EXPECT_EQ(panel->LineCount(), 1);
    EXPECT_FALSE(panel->Preview());
    cFileSystemPath const path(dir.W("open.stk"));
    panel->Export(path);
    panel->Import(path);
    EXPECT_TRUE(panel->Preview());
    panel->Preview(false);
}

TEST_F(StackIO, TheBinKeepsCopiesAndGivesBackOnlyStacks)
{
    cBin* bin = panel->Bin();
    ASSERT_NE(bin, nullptr);
    int const before = bin->Count();
    Add()->amount->Value(0.75);
    panel->SaveToBin(cWString(L"Mine"));
    panel->SaveToBin(cWString(L"Mine"));
    ASSERT_EQ(bin->Count(), before + 2);
    EXPECT_EQ(bin->Item(before)->Name(), cWString(L"Mine"));
    EXPECT_EQ(bin->Item(before + 1)->Name(), cWString(L"Mine"));

    stack->SimpleMode(true);
    panel->DeleteAllFilters();
    Add();
    Add()->amount->Value(0.125);
    cFilter* old = stack->Filter(0);
    // A filter preset is not a stack: nothing changes.
    cFilterBinable preset(old, bin);
    panel->ActivateBinable(&preset);
    EXPECT_EQ(panel->Stack(), stack);
    EXPECT_EQ(stack->Filter(0), old);
    EXPECT_EQ(panel->LineCount(), 1);

    panel->ActivateBinable(bin->Item(before));
    cStack* replaced = panel->Stack();
    ASSERT_NE(replaced, stack);
    EXPECT_EQ(sgStack, replaced);
    ASSERT_EQ(replaced->FilterCount(), 1);
    EXPECT_DOUBLE_EQ(static_cast<cTwoFilter*>(replaced->Filter(0))->amount->Value(), 0.75);
    EXPECT_EQ(panel->SelectedLine(), panel->Line(0));
    EXPECT_TRUE(replaced->SimpleMode());
    stack = replaced;

    // The bin popup's item holds a copy of the stack as it is.
    cBinable* item = panel->GetBinable();
    auto* copy = dynamic_cast<cFilterStackBinable*>(item);
    ASSERT_NE(copy, nullptr);
    eStackContent content;
    std::unique_ptr<cStack> built = copy->NewStack(&content);
    EXPECT_EQ(content, eStackContent::kFilters);
    EXPECT_EQ(built->FilterCount(), 1);
    delete item;
    for (int i = bin->Count() - 1; i >= before; --i) {
        cBinable* added = bin->Item(i);
        bin->Remove(added);
        delete added;
    }
}

TEST_F(StackIO, OpeningThePanelOnABinItemShowsItsStackWithThePreview)
{
    Add()->amount->Value(0.5);
    cFilterStackBinable item(stack, panel->Bin());
    panel->DeleteAllFilters();
    OpenEffectStackPanel(&item);
    EXPECT_NE(panel->Requester(), nullptr);
    EXPECT_TRUE(panel->Preview());
    ASSERT_EQ(panel->Stack()->FilterCount(), 1);
    EXPECT_EQ(panel->LineCount(), 1);
    panel->Preview(false);
}

} // namespace
