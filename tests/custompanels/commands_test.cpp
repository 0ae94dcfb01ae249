// Button command strings: their names, what they run, and running a button by
// its keyboard identifier.
#include "panelfixture.h"

#include "core/localstring.h"
#include "custompanels/commandtype.h"
#include "custompanels/panellists.h"
#include "filterstack/bin.h"
#include "filterstack/filterstackbinable.h"
#include "filterstack/stack.h"
#include "platform/eventloop.h"
#include "project/himage.h"
#include "requester/popup.h"
#include "requester/popuplayout.h"
#include "requester/poptool.h"
#include "requester/waitmove.h"
#include "tests/requester/queuedinput.h"
#include "tools/brushes/apen.h"
#include "tools/toolhooks.h"

#include <vector>

namespace {

// Connects the custom panel hooks to the test: configuration comes from the test's own home, and
// calls by name are recorded in sCalls and then carried out.
class Commands : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        sCalls.clear();
        // The hooks are lambdas without captures, so they reach the running test through the
        // statics sCurrent and sCalls.
        cCustomPanelHooks hooks;
        hooks.configHome = [] { return cFileSystemPath(W(sCurrent->Home(""))); };
        hooks.currentConfigFile = [] { return sCurrent->mConfig.get(); };
        // The name is recorded before the button runs, so a call that ends up running nothing
        // still counts.
        hooks.callFoncName = [](char const* names) {
            sCalls.emplace_back(names);
            MenuAnimatorButtonExecute(W(names));
        };
        SetCustomPanelHooks(hooks);
    }
    // Asks a fresh button, so the name depends on the command text and on what its identifier
    // refers to, not on the button's own state.
    std::string Name(std::string const& cmd) const { return S(cAutoButton().GetCmdName(W(cmd.c_str()))); }
    static std::string T(int n) { return GetLocalString(n); }
    // Static, and so shared by the tests of this fixture; SetUp clears it to make the counts start
    // from zero.
    static inline std::vector<std::string> sCalls;
};

TEST_F(Commands, NamesFollowTheType)
{
    auto* target = new cMenuAnimator;
    target->mName = W("Target");
    std::string const id = S(target->mID.WString());
    struct Case {
        std::string cmd, name;
    };
    // The word before the colon selects the type regardless of case. An unknown type gives an
    // empty name, while text without a colon is returned as it stands. An identifier that finds
    // nothing leaves just the label: one cut to 35 characters, or the live panel's identifier used
    // where a stored panel or stack is expected.
    for (Case const& c : std::vector<Case>{
             {"ColorA: 255 128 0", "ColorA: 255 128 0"},
             {"color: 1 2 3", T(51043) + " 1 2 3"},
             {"Grab:abpen", T(51057)},
             {"Grab:APen", T(51055)},
             {"Grab:BPEN", T(51056)},
             {"Grab:", T(51054)},
             {"Grab:both", T(51054)},
             {"Panel:" + id, T(51051) + "Target"},
             {"Panel:" + id.substr(0, 35), T(51051)},
             {"Plugin:Blur", T(51052) + " Blur"},
             {"Alias:\"Blur\" soft", T(51052) + " \"Blur\" soft"},
             {"Cmd:vl_nop", T(51044) + "vl_nop"},
             {"Tool:vl_brush size 4 Name \"Big One\"", T(51045) + "Big One"},
             {"Tool:vl_brush size 4", T(51045)},
             {"CBTool:whatever", "@Custom Brush"},
             {"Qrv:/a/b/run.qrv", T(51049) + "run.qrv"},
             {"CustomBox:" + id, T(51050)},
             {"Key:a, b", T(51042) + "a, b"},
             {"Nop:anything", ""},
             {"", ""},
             {"Grab", "Grab"},
             {"Stack:" + id, T(51048)},
         })
        EXPECT_EQ(Name(c.cmd), c.name) << c.cmd;
}

TEST_F(Commands, ParseCMDSplitsTheFirstWordOrQuotedPhrase)
{
    // A quoted phrase loses its quotes and the blanks behind it, but blanks inside the remainder
    // stay. An unclosed quote takes everything. Text with a word always gives two parts, the
    // second possibly empty; blanks alone give none.
    struct Case {
        std::wstring text;
        std::vector<std::wstring> parts;
    };
    for (Case const& c : std::vector<Case>{{L"\"Blur\"   soft  x", {L"Blur", L"soft  x"}},
                                           {L"one two  three", {L"one", L"two  three"}},
                                           {L"\"open never closed", {L"open never closed", L""}},
                                           {L"  name", {L"name", L""}},
                                           {L"   ", {}}}) {
        cArray<cWString> const parts = ParseCMD(cWString(c.text.c_str()));
        ASSERT_EQ(parts.Count(), int(c.parts.size())) << S(cWString(c.text.c_str()));
        for (int i = 0; i < parts.Count(); ++i)
            EXPECT_EQ(std::wstring(parts[i].Chars()), c.parts[std::size_t(i)]);
    }
}

TEST_F(Commands, ColourCommandsSendTheirLine)
{
    cAutoButton b;
    // Starts from a known pen, so the colour checked below can only come from the command.
    HSetAPen(0);
    b.ExecuteCmd(nullptr, W("ColorA: 255 128 0"));
    Pixel const pen = HGetAPen();
    EXPECT_EQ(nPixel::Red(pen), 255u);
    EXPECT_EQ(nPixel::Green(pen), 128u);
    EXPECT_EQ(nPixel::Blue(pen), 0u);
    b.ExecuteCmd(nullptr, W("Color:1 2 3")); // "vl_setapen1": no such command
    EXPECT_EQ(HGetAPen(), pen);
}

TEST_F(Commands, KeyboardIdentifierRunsTheFirstItemOnceOnly)
{
    auto* panel = new cMenuAnimator;
    cAutoButton first = Button("one", {"ColorA: 10 20 30"});
    // The copy carries the same keyboard identifier as the original, so the lookup has two
    // candidates. Red 10 rather than 40 shows that the first in the panel wins.
    cAutoButton copy = first;
    copy.mCmd[0] = W("ColorA: 40 50 60");
    panel->mButtons.Append(first);
    panel->mButtons.Append(copy);
    MenuAnimatorButtonExecute(first.mKeyboardShortcut.WString());
    EXPECT_EQ(nPixel::Red(HGetAPen()), 10u);

    // A button whose key command names itself runs once, not without end.
    cAutoButton loop = Button("loop");
    // The Key command comes first on purpose: the nested run of the same button must be turned
    // away, and the outer run must still go on to the colour command.
    loop.mCmd.Append(cWString(L"Key:") + loop.mKeyboardShortcut.WString());
    loop.mCmd.Append(W("ColorA: 70 80 90"));
    panel->mButtons.Append(loop);
    MenuAnimatorButtonExecute(loop.mKeyboardShortcut.WString());
    // The single entry is the button's own Key command. Calls made directly by the test do not
    // pass through the hook, and a second nested run would have added another entry.
    EXPECT_EQ(sCalls.size(), 1u);
    EXPECT_EQ(nPixel::Red(HGetAPen()), 70u);
    MenuAnimatorButtonExecute(W("no-such-button"));
    EXPECT_EQ(sCalls.size(), 1u);
}

TEST_F(Commands, StoredPanelsAndPanelsOpenFromTheirIdentifiers)
{
    cAuid const stored(true, "s");
    // The first section lists the stored panels, and a section named by the identifier holds the
    // panel itself. Its _count=1 is the one button checked further down.
    Write("toolbox.bin", "[ToolBoxBin]\ncount=1\nauid 0=" + S(stored.WString()) + "\nname 0=Kept\n[" +
                             S(stored.WString()) + "]\n_name=Kept\n_count=1\n0_type=4\n");
    EXPECT_EQ(Name("CustomBox:" + S(stored.WString())), T(51050) + "Kept");
    cAutoButton b;
    auto* host = new cMenuAnimator;
    // Every run opens a new panel from the stored one: the host plus two make the three expected,
    // and the all-zero identifier adds none.
    for (int run = 0; run < 2; ++run)
        b.ExecuteCmd(host, cWString(L"CustomBox:") + stored.WString());
    b.ExecuteCmd(host, W("CustomBox:00000000-0000-0000-0000-000000000000"));
    ASSERT_EQ(cMenuAnimator::smList.Count(), 3);
    EXPECT_EQ(S(cMenuAnimator::smList[2]->mName), "Kept");
    EXPECT_NE(cMenuAnimator::smList[2]->mReq, nullptr);
    EXPECT_EQ(cMenuAnimator::smList[2]->mButtons.Count(), 1);
    // Opening a stored panel leaves the host closed; the Panel command below then opens the host
    // itself, found by its identifier.
    EXPECT_EQ(host->mReq, nullptr);
    b.ExecuteCmd(nullptr, cWString(L"Panel:") + host->mID.WString());
    EXPECT_NE(host->mReq, nullptr);
}

} // namespace

namespace nStackButtonTest {

// Outside the fixture because the configHome hook has no captures and could not reach a member.
std::string gHome;

// Two stored stacks in a bin of the test's own, held for the whole test.
class StackButtons : public Commands {
protected:
    void SetUp() override
    {
        Commands::SetUp();
        gHome = Home("");
        // The earlier hooks are kept for TearDown, and the changed copy replaces nothing but
        // configHome. It is installed before AcquireBin, so that a bin looked up through that hook
        // belongs to the test.
        mToolHooks = GetToolHooks();
        cToolHooks tools = mToolHooks;
        tools.configHome = [] { return gHome; };
        SetToolHooks(tools);
        bin = nFilterStack::cStack::AcquireBin();
        nFilterStack::cStack empty(W("stack"));
        // The order matters: the tests expect Warm at index 0 and Cold at index 1.
        for (char const* name : {"Warm", "Cold"}) {
            auto* item = new nFilterStack::cFilterStackBinable(&empty, bin);
            item->Name(W(name));
            bin->Add(item);
        }
    }
    // Undoes SetUp backwards: the bin is released while the test's hooks are still installed, and
    // the base fixture goes last.
    void TearDown() override
    {
        nFilterStack::cStack::ReleaseBin(bin);
        SetToolHooks(mToolHooks);
        Commands::TearDown();
    }
    std::string Id(int i) const { return S(bin->Item(i)->InstanceAUID().WString()); }

    cBin* bin = nullptr;
    cToolHooks mToolHooks;
};

TEST_F(StackButtons, StackCommandsAreNamedByTheirStoredStack)
{
    ASSERT_EQ(bin->Count(), 2);
    EXPECT_EQ(Name("Stack:" + Id(1)), T(51048) + "Cold");
    EXPECT_EQ(Name("STACK:" + Id(0)), T(51048) + "Warm");
    // An identifier of full length that matches no stack, and a stack's name in place of its
    // identifier, both give the bare label.
    EXPECT_EQ(Name("Stack:" + std::string(36, '0')), T(51048));
    EXPECT_EQ(Name("Stack:Warm"), T(51048));
}

TEST_F(StackButtons, TheMenuWritesAStoredStacksIdentifier)
{
    NewTool* const tool = HImage.CurrentTool;
    HImage.CurrentTool = nullptr; // no tool line
    // The menu on the row of a new command: five lines, then the sub-menus
    // "Grab" and the stored stacks (no keyboard actions, no stored panels).
    PopTool same;
    for (int line : {51040, 51060, 51061, 51080, 51065})
        same.AddLine(T(line).c_str(), line, 0, nullptr);
    for (int path : {51090, 51064}) {
        same.PushPath(T(path).c_str());
        same.AddLine("x", path, 0, nullptr);
        same.PopPath();
    }
    // The sub-menu opens beside the main menu, so its left edge depends on the widest line. Laying
    // out an equal menu gives that width without fixing it to one font or language.
    int const subLeft = 299 + PopUpLayout(same.GetPop(), kPopAtPointer, 0, 0, 0, 768).width;
    // Rows are 16 high, and the stacks' sub-menu is row 6 counted from 0: 290 + 96 + 12 is 398.
    int const pathY = 290 + 16 * 6 + 12;
    cAutoButton b(cAutoButton::eButton);
    // Held from (300, 300) to the sub-menu's line, then released on its line i.
    for (int i : {1, 0}) {
        nQueued::Press(300, 300);
        // The press is handled before anything else is queued, so SetCmd starts with the button
        // already held and finds the move and the release waiting.
        while (WindowSystemHasEvents())
            PumpOneEvent(0);
        WaitMove(0);
        nQueued::Move(319, pathY);
        nQueued::Message(kMsgKey, kKeyReleased, 319, pathY);
        nQueued::Release(subLeft + 20, pathY - 12 + 16 * i + 12);
        // An index equal to the count adds a command instead of replacing one.
        EXPECT_EQ(b.SetCmd(b.mCmd.Count()), 1);
    }
    // Restored before the ASSERT, which would leave the function on failure and keep the tool null
    // for later tests.
    HImage.CurrentTool = tool;
    ASSERT_EQ(b.mCmd.Count(), 2);
    EXPECT_EQ(S(b.mCmd[0]), "Stack:" + Id(1));
    EXPECT_EQ(S(b.mCmd[1]), "Stack:" + Id(0));
}

} // namespace nStackButtonTest
