#include "tests/project/projectswitchfixture.h"

TEST_F(ProjectSwitch, SparePageComesBackWithItsProject)
{
    HImage.spare = AllocBlock(8, 6);
    HImage.ToolCtx.Spare = HImage.spare;
    Fill(HImage.spare, kSpare);
    cMultiProject* b = MultiProject_NewEx(4, 3, "B", 30.0, 1.0, 0, 0);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(HImage.spare, nullptr);
    EXPECT_EQ(HImage.ToolCtx.Spare, nullptr);
    ASSERT_NE(mA->mSpareStore, nullptr);

    ASSERT_EQ(MultiProject_Change(mA->mID), mA->mID);
    ASSERT_NE(HImage.spare, nullptr);
    EXPECT_EQ(HImage.ToolCtx.Spare, HImage.spare);
    EXPECT_EQ(HImage.spare->width, 8);
    EXPECT_TRUE(All(HImage.spare, kSpare));

    // A changed spare drops the stored one; the new spare is stored when leaving.
    Fill(HImage.spare, kFrame);
    MultiProject_SpareChange();
    EXPECT_EQ(mA->mSpareStore, nullptr);
    ASSERT_EQ(MultiProject_Change(b->mID), b->mID);
    ASSERT_EQ(MultiProject_Change(mA->mID), mA->mID);
    ASSERT_NE(HImage.spare, nullptr);
    EXPECT_TRUE(All(HImage.spare, kFrame));
}

TEST_F(ProjectSwitch, DisplaysLearnWhenTheirProjectComesAndGoes)
{
    MultiDisplay* a = Display(mA, 0x4 | 0x8);
    cMultiProject* b = MultiProject_NewEx(4, 3, "B", 30.0, 1.0, 0, 0);
    ASSERT_NE(b, nullptr);
    MultiDisplay* shown = Display(b, 0x4 | 0x8);
    MultiDisplay* follower = Display(b, 0x2); // follows the change to the new project
    gCommands.clear();
    ASSERT_TRUE(mA->Activate());
    EXPECT_EQ(cMultiProject::Current(), mA);
    const std::vector<std::pair<MultiDisplay*, int>> expected = {{shown, 0x8}, {a, 0x4}, {follower, 0x2}};
    EXPECT_EQ(gCommands, expected);
}

TEST_F(ProjectSwitch, PreviousIsNewerAndNextIsOlderWrappingAround)
{
    cMultiProject* middle = MultiProject_NewEx(4, 3, "M", 30.0, 1.0, 0, 0);
    cMultiProject* newest = MultiProject_NewEx(4, 3, "N", 30.0, 1.0, 0, 0);
    ASSERT_TRUE(middle && newest);
    MultiDisplay* front = Display(mA, 0x100);
    struct Case {
        cMultiProject* from;
        bool next;
        cMultiProject* to;
    };
    const Case cases[] = {{middle, false, newest}, {middle, true, mA}, {mA, true, newest},
                          {newest, false, mA}};
    for (Case const& c : cases) {
        ASSERT_GT(MultiProject_Change(c.from->mID), 0);
        gCommands.clear();
        c.next ? ChangeToNextProject() : ChangeToPrevProject();
        EXPECT_EQ(cMultiProject::Current(), c.to) << c.from->mName << (c.next ? " next" : " prev");
        const bool fronted = !gCommands.empty() && gCommands.back() == std::make_pair(front, 0x100);
        EXPECT_EQ(fronted, c.to == mA);
    }
}

TEST_F(ProjectSwitch, ClosingProjects)
{
    const int before = cMultiProject::ProjectCount();
    // Not current: destroyed, the current project stays.
    cMultiProject* b = MultiProject_NewEx(4, 3, "B", 30.0, 1.0, 0, 0);
    ASSERT_EQ(MultiProject_Change(mA->mID), mA->mID);
    EXPECT_EQ(MultiProject_Change_And_Delete(b), 1);
    EXPECT_EQ(cMultiProject::Current(), mA);
    EXPECT_EQ(cMultiProject::ProjectCount(), before);

    // Current: the newest other project takes its place.
    b = MultiProject_NewEx(4, 3, "B", 30.0, 1.0, 0, 0);
    MultiProject_NewEx(5, 3, "C", 30.0, 1.0, 0, 0);
    ASSERT_EQ(MultiProject_Change(b->mID), b->mID);
    MultiProject_Delete_Current();
    EXPECT_EQ(cMultiProject::Current(), PUEnumProjects(0));
    EXPECT_EQ(std::string(cMultiProject::Current()->mName), "C");
    EXPECT_TRUE(PageIs(5, 3));
    EXPECT_EQ(MultiProject_Delete_All(), 1);

    // The only project: a new empty one of its settings.
    cMultiProject* only = cMultiProject::Current();
    ASSERT_TRUE(only->mFrameRate.Set(24.0));
    only->mPixelRatio = 0.9;
    only->mFieldOrder = 2;
    ASSERT_TRUE(only->SetFirstFrame(7));
    EXPECT_EQ(MultiProject_Change_And_Delete(only), 1);
    cMultiProject* fresh = cMultiProject::Current();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, only);
    EXPECT_EQ(cMultiProject::ProjectCount(), 1);
    EXPECT_EQ(fresh->mWidth, 2);
    EXPECT_EQ(fresh->mFrameRate, 24.0);
    EXPECT_EQ(fresh->mPixelRatio, 0.9);
    EXPECT_EQ(fresh->mFieldOrder, 2);
    EXPECT_EQ(fresh->FirstFrame(), 7);
    EXPECT_EQ(fresh->mSavedChangeCount, fresh->mChangeCount);

    // While quitting: a 2 x 2 project at 30 frames a second.
    Final = 1;
    ASSERT_TRUE(fresh->mFrameRate.Set(12.0));
    EXPECT_EQ(MultiProject_Change_And_Delete(fresh), 1);
    EXPECT_EQ(cMultiProject::Current()->mFrameRate, 30.0);
    EXPECT_TRUE(PageIs(2, 2));

    EXPECT_EQ(MultiProject_Shutdown(), 1);
    EXPECT_EQ(cMultiProject::Current(), nullptr);
    EXPECT_EQ(cMultiProject::ProjectCount(), 0);
}

TEST_F(ProjectSwitch, BuffersThatCannotBeMadeLeaveTheFormerProjectCurrent)
{
    const int count = cMultiProject::ProjectCount();
    // A project too large for any work block is never kept.
    EXPECT_EQ(MultiProject_NewEx(200000, 200000, "huge", 25.0, 1.0, 0, 0), nullptr);
    EXPECT_EQ(cMultiProject::ProjectCount(), count);
    EXPECT_EQ(cMultiProject::Current(), mA);

    // Built without its work block, it is listed, but its page cannot be made.
    auto* huge = new cMultiProject(200000, 200000, "huge", 25.0, 1.0, 0, 0);
    EXPECT_EQ(MultiProject_Change(huge->mID), 0);
    EXPECT_EQ(cMultiProject::Current(), mA);
    EXPECT_EQ(mA->mActive, 1);
    EXPECT_EQ(huge->mActive, 0);
    EXPECT_TRUE(PageIs(8, 6));
    EXPECT_EQ(MultiProject_Delete(huge), 1);
}

TEST_F(ProjectSwitch, LargeProjectSwitchesWithoutCopyingItsImages)
{
    constexpr int kW = 1920, kH = 1080, kLayers = 100, kFrames = 100;
    cMultiProject* big = MultiProject_NewEx(kW, kH, "big", 25.0, 1.0, 0, 0);
    ASSERT_NE(big, nullptr);
    // One packed frame shared by every frame of every layer.
    cPackAnim* source = AnimInitAnimEx("", kW, kH);
    RGBABlock* frame = AllocBlock(kW, kH);
    Fill(frame, kFrame);
    ASSERT_NE(source->PutNewImage(frame, 0, 0), 0);
    rgbablock_free(frame);
    for (int l = 0; l < kLayers; ++l) {
        cLayer* layer = l == 0 ? big->mCurrentLayer : PUNewLayerEx(big, nullptr, 1);
        cPackAnim* seq = AnimInitAnimEx("", kW, kH);
        for (int f = 0; f < kFrames; ++f)
            ASSERT_NE(cPackAnim::PasteImage(source, 0, seq, f), 0);
        layer->ConvertToAnim(seq);
    }
    ASSERT_EQ(big->mLayerCount, kLayers);
    cImageLink const* link = source->FindImage(0)->mLink;
    ASSERT_EQ(link->RefCount(), 1 + kLayers * kFrames);
    const long long size = big->Size();
    auto dataIds = [big] {
        std::vector<cAuid> ids;
        for (cLayer* l = big->FirstLayer(); l; l = cMultiProject::NextLayer(l))
            for (int f = 0; f < kFrames; ++f)
                ids.push_back(l->DataID(f));
        return ids;
    };
    const std::vector<cAuid> before = dataIds();
    ASSERT_TRUE(before.front().Valid());

    // Going away and coming back twice: the second round trip holds no more memory.
    ASSERT_EQ(MultiProject_Change(mA->mID), mA->mID);
    ASSERT_EQ(MultiProject_Change(big->mID), big->mID);
    EXPECT_TRUE(All(HImage.page, kFrame));
    ASSERT_EQ(MultiProject_Change(mA->mID), mA->mID);
    const int used = AddUseMem(0);
    ASSERT_EQ(MultiProject_Change(big->mID), big->mID);
    EXPECT_TRUE(All(HImage.undo, kFrame));
    ASSERT_EQ(MultiProject_Change(mA->mID), mA->mID);
    EXPECT_EQ(AddUseMem(0), used);

    // Every frame still shares the one packed image, none was stored again.
    EXPECT_EQ(link->RefCount(), 1 + kLayers * kFrames);
    EXPECT_EQ(big->Size(), size);
    EXPECT_TRUE(dataIds() == before);
    delete source;
}

namespace {

// What the interface would be told, when a test installs hooks that listen.
std::vector<std::pair<cMultiProject*, cMultiProject*>> gChanged;
std::vector<int> gDried;

} // namespace

TEST_F(ProjectSwitch, TheModelAloneSwitchesProjectsAndLeavesTheInterfaceToItsHook)
{
    // No hooks: nothing of the interface or the later subsystems is attached or called.
    cProjectHooks const& none = GetProjectHooks();
    EXPECT_EQ(none.projectChanged, nullptr);
    EXPECT_EQ(none.projectCreated, nullptr);
    EXPECT_EQ(none.toolDry, nullptr);
    EXPECT_EQ(none.remoteStopAll, nullptr);
    cMultiProject* b = MultiProject_NewEx(4, 3, "B", 30.0, 1.0, 0, 0);
    ASSERT_NE(b, nullptr);
    MultiDisplay* shownA = Display(mA, 0x4 | 0x8);
    MultiDisplay* shownB = Display(b, 0x4 | 0x8);
    for (cMultiProject* p : {mA, b}) {
        EXPECT_EQ(p->mProxy, nullptr);
        EXPECT_EQ(p->mRemote, nullptr);
    }

    // B to A and back: buffers, the active flags and the displays follow.
    EXPECT_EQ(MultiProject_Change(mA->mID), mA->mID);
    EXPECT_EQ(cMultiProject::Current(), mA);
    EXPECT_TRUE(PageIs(8, 6));
    EXPECT_EQ(mA->mActive, 1);
    EXPECT_EQ(b->mActive, 0);
    EXPECT_EQ(MultiProject_Change(b->mID), b->mID);
    EXPECT_EQ(cMultiProject::Current(), b);
    EXPECT_TRUE(PageIs(4, 3));
    using Commands = std::vector<std::pair<MultiDisplay*, int>>;
    EXPECT_EQ(gCommands, (Commands{{shownB, 0x8}, {shownA, 0x4}, {shownA, 0x8}, {shownB, 0x4}}));

    // Listening hooks: each change ends with one notice naming both projects; the
    // only tool notice the model sends itself is the one of the project it leaves.
    cProjectHooks listen;
    listen.projectChanged = [](cMultiProject* previous, cMultiProject* next) {
        gChanged.emplace_back(previous, next);
    };
    listen.toolDry = [](int code) {
        gDried.push_back(code);
        return 0;
    };
    SetProjectHooks(listen);
    EXPECT_EQ(MultiProject_Change(mA->mID), mA->mID);
    EXPECT_EQ(MultiProject_Change(mA->mID), 1); // already current: no notice
    SetProjectHooks(cProjectHooks());
    EXPECT_EQ(gChanged, (std::vector<std::pair<cMultiProject*, cMultiProject*>>{{b, mA}}));
    EXPECT_EQ(gDried, (std::vector<int>{7}));
    gChanged.clear();
    gDried.clear();
}

namespace {

// The start-up page block is freed with the first page buffers; nothing may
// still name it afterwards.
TEST(PageBuffers, TheStartUpBlockIsForgottenWhenThePageIsReplaced)
{
    RGBABlock* const startUp = AllocBlock(4, 4);
    ASSERT_NE(startUp, nullptr);
    HImage.page = HImage.pageBlock = startUp;
    ASSERT_TRUE(MultiProject_AllocPageBuffers(8, 6, false));
    EXPECT_EQ(HImage.pageBlock, nullptr);
    EXPECT_NE(HImage.page, nullptr);
    MultiProject_FreePageBuffers();
}

} // namespace
