// Panel and item records, and their keys in the configuration file.
#include "panelfixture.h"

#include "core/localstring.h"

namespace {

using Records = PanelTest;

TEST_F(Records, NewPanelTakesTheDefaultsAndJoinsTheList)
{
    auto* other = new cMenuAnimator;
    auto* panel = new cMenuAnimator;
    EXPECT_EQ(S(panel->mName), GetLocalString(51000));
    EXPECT_EQ(S(panel->mName), "Custom Panel");
    EXPECT_EQ(panel->mX, 100);
    EXPECT_EQ(panel->mY, 100);
    EXPECT_EQ(panel->mW, 185);
    EXPECT_EQ(panel->mH, 100);
    EXPECT_FALSE(panel->mHideText || panel->mDocking || panel->mHidden || panel->mSelecting);
    for (int v : panel->mSelection)
        EXPECT_EQ(v, -1);
    EXPECT_EQ(panel->mButtons.Count(), 0);
    EXPECT_NE(panel->mID, other->mID);
    ASSERT_EQ(cMenuAnimator::smList.Count(), 2);
    EXPECT_EQ(cMenuAnimator::smList[1], panel);
    // Ending a panel also takes it out of the list, so the later one moves up to position 0.
    cMenuAnimator::End(other);
    EXPECT_EQ(cMenuAnimator::smList.Position(panel), 0);
}

TEST_F(Records, ItemsGetNewIdentifiersAndCopiesKeepThem)
{
    cAutoButton a(cAutoButton::eButton), b;
    EXPECT_EQ(b.mType, cAutoButton::eSpace);
    EXPECT_NE(a.mKeyboardShortcut, b.mKeyboardShortcut);
    a.mCmd.Append(W("Nop:"));
    // Constructing an item draws a new identifier, but assignment copies it. Code that wants a
    // real duplicate with its own keyboard action has to renew it afterwards.
    b = a;
    EXPECT_EQ(b.mKeyboardShortcut, a.mKeyboardShortcut);
    EXPECT_EQ(b.mType, cAutoButton::eButton);
    ASSERT_EQ(b.mCmd.Count(), 1);
    a.mCmd[0] = W("Cmd:x");
    EXPECT_EQ(S(b.mCmd[0]), "Nop:"); // deep copy

    cArray<cAutoButton> items;
    // A count of 0 inserts nothing.
    items.Insert(0, a, 0);
    EXPECT_EQ(items.Count(), 0);
    for (int i = 0; i < 16; ++i)
        items.Append(Button(std::to_string(i).c_str()));
    // The seventeenth item no longer fits, so this insert at the front both grows the array and
    // shifts the sixteen others up by one. The texts checked below show that none was lost or
    // overwritten on the way.
    items.Insert(0, a, 1);
    EXPECT_EQ(items.Capacity(), 33);
    EXPECT_EQ(items[0].mKeyboardShortcut, a.mKeyboardShortcut);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(S(items[i + 1].mText), std::to_string(i));
}

TEST_F(Records, PanelKeysRoundTripAndMissingCommandsLoadEmpty)
{
    cMenuAnimator* panel = new cMenuAnimator;
    panel->mName = W("Tools");
    panel->mHideText = true;
    panel->mDocking = true;
    // Eleven items bring in an index of two digits. A key is the panel's prefix, the item's index
    // and the field: "003_cmd1" is panel 00, item 3, command 1, and "0010_type" is item 10 of the
    // same panel.
    for (int i = 0; i < 11; ++i)
        panel->mButtons.Append(Button("b", {"Cmd:one", "Cmd:two", "Cmd:three"}));
    panel->mButtons[2].mType = cAutoButton::eNewLine;
    panel->Save(mConfig.get(), W("S"), W("00"));
    EXPECT_EQ(Key("S", "003_cmd1"), "Cmd:two");
    EXPECT_EQ(Key("S", "0010_type"), "1");
    // The key has the opposite sense of the member: mHideText being true is stored as showtext 0.
    EXPECT_EQ(Key("S", "00_showtext"), "0");
    EXPECT_EQ(Key("S", "00_id"), S(panel->mID.WString()));

    mConfig->Set(W("S"), W("003_cmd1"), cWString()); // the key of the second command gone
    mConfig->Set(W("S"), W("005_type"), cWString()); // an item without a type
    cMenuAnimator* back = new cMenuAnimator;
    back->Load(mConfig.get(), W("S"), W("00"));
    EXPECT_EQ(S(back->mName), "Tools");
    EXPECT_TRUE(back->mHideText);
    EXPECT_TRUE(back->mDocking);
    EXPECT_NE(back->mID, panel->mID); // "_id" is not read here
    ASSERT_EQ(back->mButtons.Count(), 11);
    EXPECT_EQ(back->mButtons[2].mType, cAutoButton::eNewLine);
    // An item without a type loads as a space and still holds its place, so the items after it
    // keep their indices.
    EXPECT_EQ(back->mButtons[5].mType, cAutoButton::eSpace);
    EXPECT_EQ(back->mButtons[4].mKeyboardShortcut, panel->mButtons[4].mKeyboardShortcut);
    ASSERT_EQ(back->mButtons[3].mCmd.Count(), 3);
    EXPECT_EQ(S(back->mButtons[3].mCmd[0]), "Cmd:one");
    // The stored count of 3 is believable here, so the gap loads as an empty command and
    // "Cmd:three" stays at index 2.
    EXPECT_EQ(S(back->mButtons[3].mCmd[1]), "");
    EXPECT_EQ(S(back->mButtons[3].mCmd[2]), "Cmd:three");
}

TEST_F(Records, CountsAreNotFollowedAtAnyLevel)
{
    // Counts far beyond the items present, at every level of the list.
    mConfig->Set(W("ToolBoxList"), W("count"), 2147483647);
    mConfig->Set(W("ToolBoxList"), W("00_name"), W("one"));
    mConfig->Set(W("ToolBoxList"), W("00_count"), 2147483647);
    mConfig->Set(W("ToolBoxList"), W("000_type"), 1);
    mConfig->Set(W("ToolBoxList"), W("000_count"), 2147483647);
    mConfig->Set(W("ToolBoxList"), W("000_cmd0"), W("Nop:"));
    // Panels 01 to 06 do not exist and the count below is negative, yet panel 07, its item 5 and
    // that item's command 3 must be found. With no usable count the gaps are closed, so each of
    // them ends up at index 0.
    mConfig->Set(W("ToolBoxList"), W("07_name"), W("seven"));
    mConfig->Set(W("ToolBoxList"), W("07_count"), -1);
    mConfig->Set(W("ToolBoxList"), W("075_type"), 1);
    mConfig->Set(W("ToolBoxList"), W("075_cmd3"), W("Nop:3"));
    // Taken before loading, as the base for the limit after SaveAll: up to 11 keys more for each
    // of the two panels and 6 for each of their two buttons.
    int const read = mConfig->EntryCount(W("ToolBoxList"));
    cMenuAnimator::LoadAll();
    ASSERT_EQ(cMenuAnimator::smList.Count(), 2);
    cMenuAnimator const* one = cMenuAnimator::smList[0];
    EXPECT_EQ(S(one->mName), "one");
    ASSERT_EQ(one->mButtons.Count(), 1);
    ASSERT_EQ(one->mButtons[0].mCmd.Count(), 1);
    EXPECT_EQ(S(one->mButtons[0].mCmd[0]), "Nop:");
    cMenuAnimator const* seven = cMenuAnimator::smList[1];
    EXPECT_EQ(S(seven->mName), "seven");
    ASSERT_EQ(seven->mButtons.Count(), 1);
    ASSERT_EQ(seven->mButtons[0].mCmd.Count(), 1);
    EXPECT_EQ(S(seven->mButtons[0].mCmd[0]), "Nop:3");
    // Written back: what was read and the keys every panel and button writes, nothing made up.
    cMenuAnimator::SaveAll();
    EXPECT_LE(mConfig->EntryCount(W("ToolBoxList")), read + 2 * 11 + 2 * 6);
    // Saving numbers panels, items and commands anew from 0: what was 075_cmd3 is now 010_cmd0.
    EXPECT_EQ(mConfig->Get(W("ToolBoxList"), W("01_count"), 0), 1);
    EXPECT_EQ(S(mConfig->Get(W("ToolBoxList"), W("010_cmd0"), cWString())), "Nop:3");
}

TEST_F(Records, SaveAllAndLoadAllKeepPanelsOpenClosedAndHidden)
{
    auto* open = new cMenuAnimator;
    open->mName = W("open");
    open->mButtons.Append(Button("x", {"Nop:"}));
    open->OpenReq();
    ASSERT_NE(open->mReq, nullptr);
    auto* hidden = new cMenuAnimator;
    hidden->mName = W("hidden");
    hidden->mHidden = true;
    auto* closed = new cMenuAnimator;
    closed->mName = W("closed");
    // Copied out now because the panels are ended before the comparison.
    cAuid const ids[3] = {open->mID, hidden->mID, closed->mID};
    cMenuAnimator::SaveAll();
    EXPECT_EQ(Key("ToolBoxList", "count"), "3");
    EXPECT_EQ(Key("ToolBoxList", "00_open"), "1");
    mConfig->Set(W("ToolBoxList"), W("01_open"), true); // hidden wins over open

    while (cMenuAnimator::smList.Count() > 0)
        cMenuAnimator::End(cMenuAnimator::smList[0]);
    cMenuAnimator::LoadAll();
    ASSERT_EQ(cMenuAnimator::smList.Count(), 3);
    // LoadAll brings back the stored identifiers in the stored order, whereas Load on its own
    // leaves a panel with the new one it was constructed with.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(cMenuAnimator::smList[i]->mID, ids[i]);
    EXPECT_NE(cMenuAnimator::smList[0]->mReq, nullptr);
    EXPECT_EQ(cMenuAnimator::smList[1]->mReq, nullptr);
    EXPECT_TRUE(cMenuAnimator::smList[1]->mHidden);
    EXPECT_EQ(cMenuAnimator::smList[2]->mReq, nullptr);
    EXPECT_EQ(S(cMenuAnimator::smList[2]->mName), "closed");
}

TEST_F(Records, PanelsPastNinetyNineKeepTheirOwnKeys)
{
    for (int i = 0; i < 101; ++i) {
        auto* panel = new cMenuAnimator;
        panel->mName = W(("p" + std::to_string(i)).c_str());
        // Panel 10 with a button 0 and panel 100 would share keys if prefixes were plain numbers:
        // "100_count" could be the command count of the one's button or the button count of the
        // other. Panel 10 gets one button with two commands and panel 100 gets none, so a mix-up
        // would show in either.
        if (i == 10)
            panel->mButtons.Append(Button("ten", {"Cmd:a", "Cmd:b"}));
    }
    cMenuAnimator::SaveAll();
    while (cMenuAnimator::smList.Count() > 0)
        cMenuAnimator::End(cMenuAnimator::smList[0]);
    cMenuAnimator::LoadAll();
    ASSERT_EQ(cMenuAnimator::smList.Count(), 101);
    EXPECT_EQ(S(cMenuAnimator::smList[100]->mName), "p100");
    EXPECT_EQ(cMenuAnimator::smList[100]->mButtons.Count(), 0);
    ASSERT_EQ(cMenuAnimator::smList[10]->mButtons.Count(), 1);
    EXPECT_EQ(cMenuAnimator::smList[10]->mButtons[0].mCmd.Count(), 2);
    // Numbers below ten are padded to two digits.
    EXPECT_EQ(S(PanelPrefix(7)), "07");
}

TEST_F(Records, CleanUpRemovesOnlyFilesNoPanelNames)
{
    // One brush is named by a panel in the list, one just by a panel stored in the bin's file, and
    // one by nobody. The same text still gives three different identifiers.
    cAuid const used(true, "t"), stored(true, "t"), unused(true, "t");
    for (cAuid const* id : {&used, &stored, &unused})
        for (char const* ext : {".ini", ".dip"})
            Write("CustomPanel/" + S(id->WString()) + ext, "x");
    // Its name is not an identifier, so no command can refer to it and the clean-up takes it too.
    Write("CustomPanel/short.ini", "x");
    // Of the two icons no panel names, only the one with the leading underscore may go; "mine.dip"
    // has to stay.
    for (char const* icon : {"_used.dip", "_stored.dip", "_free.dip", "mine.dip"})
        Write(std::string("icons/") + icon, "x");
    // The index entry leads to a section named by the identifier, which holds the stored panel.
    // Its item keys carry no panel prefix: "0_file" is item 0. An icon or brush named there counts
    // as used although that panel is not loaded.
    Write("toolbox.bin", "[ToolBoxBin]\ncount=1\nauid 0=" + S(stored.WString()) + "\nname 0=Stored\n[" +
                             S(stored.WString()) + "]\n_count=1\n0_type=1\n0_file=_stored.dip\n0_count=1\n0_cmd0=CBTool:" +
                             S(stored.WString()) + "\n");
    auto* panel = new cMenuAnimator;
    cAutoButton b = Button("b", {});
    b.mCmd.Append(cWString(L"CBTool:") + used.WString());
    b.mFile = W("_used.dip");
    panel->mButtons.Append(b);
    cMenuAnimator::CleanAll();
    for (cAuid const* id : {&used, &stored})
        EXPECT_TRUE(Exists("CustomPanel/" + S(id->WString()) + ".dip"));
    EXPECT_FALSE(Exists("CustomPanel/" + S(unused.WString()) + ".ini"));
    EXPECT_FALSE(Exists("CustomPanel/" + S(unused.WString()) + ".dip"));
    EXPECT_FALSE(Exists("CustomPanel/short.ini"));
    EXPECT_TRUE(Exists("icons/_used.dip"));
    EXPECT_TRUE(Exists("icons/_stored.dip"));
    EXPECT_FALSE(Exists("icons/_free.dip"));
    EXPECT_TRUE(Exists("icons/mine.dip"));
}

} // namespace
