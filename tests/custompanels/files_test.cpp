// Panel files: export with their data folders, import, the plug-ins folder
// and the panel bin's index.
#include "panelfixture.h"

#include "core/vllist.h"
#include "custompanels/panelfiles.h"
#include "tools/newtool.h"
#include "tools/tooltype.h"

#include <fstream>

namespace {

// A tool of the tool bins whose export writes its preset pair.
int ExportPair(NewTool*, char const* path, int flag)
{
    // The path arrives without an extension and both files are built by appending to it. The flag
    // goes into the preset text so that a test can tell which value the export passed: "preset 1"
    // further down means it was 1.
    std::ofstream(std::string(path) + ".ini") << "preset " << flag;
    std::ofstream(std::string(path) + ".dip") << "image";
    return 1;
}

// Links one tool into the bin of tool type 3, so that a "CTool:" command naming its Id finds
// something to export. mOther stands for a place outside the configuration folder, where exported
// panels go.
class Files : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        mTool.Id = cAuid(true, "test tool");
        mTool.Export = ExportPair;
        mType = FindToolType(3);
        VLListInsertFin(&mType->Bin, &mTool.Links);
    }
    void TearDown() override
    {
        // The bin links to mTool, a member of this fixture, so the entry has to come out before
        // the tool types are freed and before the fixture itself is gone.
        VLListRemoveEntry(&mType->Bin, &mTool.Links);
        FreeAllToolType();
        PanelTest::TearDown();
    }
    std::string Other(std::string const& name) const { return mOther / name; }

    NewTool mTool{};
    ToolType* mType = nullptr;
    TempFolder mOther;
};

TEST_F(Files, ExportThenImportRestoresIconBrushAndToolElsewhere)
{
    cAuid const brush(true, "b");
    Write("icons/star.dip", "star");
    Write("CustomPanel/" + S(brush.WString()) + ".ini", "brush ini");
    Write("CustomPanel/" + S(brush.WString()) + ".dip", "brush dip");
    auto* panel = new cMenuAnimator;
    panel->mName = W("Exported");
    // "Nop:" takes command index 0, which puts the brush at 1 and the tool at 2. The exported
    // preset is named after button and command index, hence CB_0_2 for button 0, command 2.
    cAutoButton b = Button("go", {"Nop:"});
    b.mFile = W("star.dip");
    b.mCmd.Append(cWString(L"CBTool:") + brush.WString());
    b.mCmd.Append(cWString(L"CTool:") + mTool.Id.WString());
    panel->mButtons.Append(b);
    // The given extension is replaced: out/p.whatever becomes out/p.bin, with the icons and
    // presets beside it in out/p.data. The folder "out" is not made here beforehand.
    panel->Export(cFileSystemPath(W(Other("out/p.whatever"))));
    EXPECT_TRUE(std::filesystem::exists(Other("out/p.bin")));
    EXPECT_EQ(mOther.ReadFile("out/p.data/star.dip"), "star");
    EXPECT_EQ(mOther.ReadFile("out/p.data/" + S(brush.WString()) + ".ini"), "brush ini");
    EXPECT_EQ(mOther.ReadFile("out/p.data/CB_0_2.ini"), "preset 1");

    // Another configuration, where an icon of the same name exists already.
    TempFolder second;
    std::filesystem::create_directories(second / "icons");
    second.WriteFile("icons/star.dip", "mine");
    // The hook is a lambda without captures, which cannot reach a local variable unless it is
    // static.
    static std::string sHome;
    sHome = second.Path();
    cCustomPanelHooks hooks;
    hooks.configHome = [] { return cFileSystemPath(W(sHome)); };
    SetCustomPanelHooks(hooks);
    while (cMenuAnimator::smList.Count() > 0)
        cMenuAnimator::End(cMenuAnimator::smList[0]);

    // The second run imports over what the first one left behind. Icon and brush files exist by
    // then, yet the commands must come out the same and the second panel must get an identifier of
    // its own.
    for (int run = 0; run < 2; ++run) {
        auto* imported = new cMenuAnimator;
        imported->LoadFile(cFileSystemPath(W(Other("out/p.bin"))));
        ASSERT_EQ(imported->mButtons.Count(), 1);
        cAutoButton const& got = imported->mButtons[0];
        EXPECT_EQ(S(imported->mName), "Exported");
        EXPECT_EQ(got.mKeyboardShortcut, b.mKeyboardShortcut);
        ASSERT_EQ(got.mCmd.Count(), 3);
        EXPECT_EQ(S(got.mCmd[1]), "CBTool:" + S(brush.WString()));
        std::string const tool = S(got.mCmd[2]);
        // The "CTool:" command comes back as "CBTool:", because its exported preset pair became a
        // brush of the importing configuration. rfind with position 0 tests for the prefix alone,
        // and substr(7) then cuts off the seven characters of "CBTool:" to leave the file's name.
        ASSERT_EQ(tool.rfind("CBTool:", 0), 0u) << tool;
        EXPECT_EQ(second.ReadFile("CustomPanel/" + tool.substr(7) + ".ini"), "preset 1");
    }
    EXPECT_EQ(cMenuAnimator::smList.Count(), 2);
    EXPECT_NE(cMenuAnimator::smList[0]->mID, cMenuAnimator::smList[1]->mID);
    EXPECT_EQ(second.ReadFile("icons/star.dip"), "mine");
    EXPECT_EQ(second.ReadFile("CustomPanel/" + S(brush.WString()) + ".dip"), "brush dip");
}

TEST_F(Files, AnExportOverAnOlderOneLeavesNoneOfItsButtons)
{
    auto* panel = new cMenuAnimator;
    for (int i = 0; i < 3; ++i)
        panel->mButtons.Append(Button("b", {"Nop:", "Nop:2"}));
    cFileSystemPath const file(W(Other("p.bin")));
    panel->Export(file);
    // Leaves button 0, and the next line leaves its command 0. A key of the old buttons 1 and 2
    // surviving in the file could be read back as a button, so the second export must not merge
    // with the first.
    panel->mButtons.Remove(1, 2);
    panel->mButtons[0].mCmd.Remove(1);
    panel->Export(file);
    auto* imported = new cMenuAnimator;
    imported->LoadFile(file);
    ASSERT_EQ(imported->mButtons.Count(), 1);
    EXPECT_EQ(imported->mButtons[0].mCmd.Count(), 1);
}

TEST_F(Files, IconNamesNeverLeaveTheirFolders)
{
    Write("icons/x.dip", "inside");
    // Seen from config/icons, "../../x.dip" leads to exactly this file. The different contents
    // show which of the two was taken.
    mHome.WriteFile("x.dip", "outside");
    auto* panel = new cMenuAnimator;
    for (char const* name : {"../../x.dip", "..", "."}) {
        cAutoButton b = Button("b");
        b.mFile = W(name);
        panel->mButtons.Append(b);
    }
    panel->Export(cFileSystemPath(W(Other("p.bin"))));
    EXPECT_EQ(mOther.ReadFile("p.data/x.dip"), "inside");
    EXPECT_FALSE(std::filesystem::exists(Other("x.dip")));

    // An import keeps an icon that already exists, so it has to go before the copy from p.data can
    // be observed.
    std::filesystem::remove(Home("icons/x.dip"));
    mOther.WriteFile("p.data/x.dip", "from file");
    auto* imported = new cMenuAnimator;
    imported->LoadFile(cFileSystemPath(W(Other("p.bin"))));
    EXPECT_EQ(mHome.ReadFile("config/icons/x.dip"), "from file");
    EXPECT_EQ(mHome.ReadFile("x.dip"), "outside");
    EXPECT_EQ(S(IconFileName(W("a/b/c.dip"))), "c.dip");
    // A last part that names a folder instead of a file gives an empty name.
    EXPECT_EQ(S(IconFileName(W("a/.."))), "");
}

TEST_F(Files, PluginFolderPanelsLoadOnceAndOpen)
{
    auto panelFile = [&](std::string const& name, std::string const& id) {
        std::ofstream(mPlugins + "/" + name) << "[ToolBox]\n_name=" << name << "\n_hidden=1\n_id=" << id
                                             << "\n_count=1\n0_type=1\n0_file=dropped.dip\n";
    };
    cAuid const id(true, "f");
    panelFile("a.bin", S(id.WString()));
    // A fresh identifier of its own, so a repeated one cannot be the reason why this file is left
    // out.
    panelFile("b.BIN", S(cAuid(true, "f").WString()));
    panelFile("c.bin", "00000000-0000-0000-0000-000000000000");
    std::filesystem::create_directories(mPlugins + "/a.data");
    std::ofstream(mPlugins + "/a.data/dropped.dip") << "icon";

    cMenuAnimator::LoadAll(); // nothing in "ToolBoxList": only the folder
    ASSERT_EQ(cMenuAnimator::smList.Count(), 1);
    cMenuAnimator const* loaded = cMenuAnimator::smList[0];
    EXPECT_EQ(S(loaded->mName), "a.bin");
    EXPECT_EQ(loaded->mID, id);
    EXPECT_NE(loaded->mReq, nullptr); // opened whatever "_hidden" said
    EXPECT_EQ(mHome.ReadFile("config/icons/dropped.dip"), "icon");
    // Comes across a.bin a second time; its panel is already listed, so the count stays at 1.
    cMenuAnimator::AutoLoad();
    EXPECT_EQ(cMenuAnimator::smList.Count(), 1);
}

TEST_F(Files, BinIndexIsReadOnce)
{
    // Entry 1 has a name but no "auid 1" key. It still counts as an entry, with an identifier that
    // is not valid.
    Write("toolbox.bin", "[ToolBoxBin]\ncount=2\nauid 0=" + S(sgAnimatorID.WString()) + "\nname 0=First\nname 1=Second\n");
    cMenuAnimator::LoadBin();
    ASSERT_EQ(cMenuAnimator::smBin.Count(), 2);
    EXPECT_EQ(cMenuAnimator::smBin[0].mFirst, sgAnimatorID);
    EXPECT_EQ(S(cMenuAnimator::smBin[1].mSecond), "Second");
    EXPECT_FALSE(cMenuAnimator::smBin[1].mFirst.Valid());
    // The index on disk now says 0 entries. The two from the first call staying in place shows
    // that the second call did not read the file again.
    Write("toolbox.bin", "[ToolBoxBin]\ncount=0\n");
    cMenuAnimator::LoadBin();
    EXPECT_EQ(cMenuAnimator::smBin.Count(), 2);
}

} // namespace
