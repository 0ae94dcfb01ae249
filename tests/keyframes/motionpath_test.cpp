/*
 * Covers the life of a motion path: its defaults, the global list and current path, copying, pen
 * states after a reversal, and saving and loading keyframe files. SetUp gives the page a size of
 * 720 by 576 before a path exists, because a new path takes the page centre as its position.
 * Created, copied and loaded paths join one global list, which TearDown empties before the base
 * fixture goes. Tests therefore count paths and find them by index.
 */
#include "keyfixture.h"

#include "core/warn.h"
#include "keyframes/motionpaths.h"
#include "project/himage.h"
#include "tests/core/tempfolder.h"
#include "tests/support/heard.h"

#include <string>

namespace {

class PathTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        HImage.width = 720;
        HImage.height = 576;
    }
    void TearDown() override
    {
        FreeKeyFrameList();
        HImage.width = HImage.height = 1;
        SettingsTest::TearDown();
    }
    // Puts state i at frame i, so the vector reads as the pen's course from frame 0 on.
    static void Pen(KeyFrame* path, std::vector<int> const& states)
    {
        KeyList* l = path->list;
        for (std::size_t i = 0; i < states.size(); ++i) {
            l->ops.changepos(l, double(i), 0);
            l->ops.setval(l, kPathPen, states[i]);
        }
    }
    static std::vector<int> Pens(KeyFrame* path)
    {
        std::vector<int> out;
        KeyParams* p = path->list->ops.getkeyparam(path->list, kPathPen);
        for (KeyEntry* k = p->First(); k; k = k->Next())
            out.push_back(k->val.ival);
        return out;
    }
    TempFolder mFolder;
};

} // namespace

TEST_F(PathTest, ANewPathHoldsTheDefaultsOfEveryChannel)
{
    KeyFrame* path = kfCreateKeyFrame("walk");
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(kfGetNumKeyFrame(), 1);
    EXPECT_EQ(path->flags, 0xD000);
    EXPECT_EQ(path->Size_Const, 1);
    EXPECT_STREQ(path->list->nameID, "KeyFrames");
    EXPECT_EQ(path->list->owner, path);
    EXPECT_EQ(path->list->ops.getnumkeys(path->list, 0), 0);
    ValKeyFrame v{};
    // With no keys, a time such as 123 still succeeds and gives the parameters' own values.
    EXPECT_EQ(path->getval(path, &v, 123.0), 1);
    EXPECT_EQ(v.position[0], 360.0);
    EXPECT_EQ(v.position[1], 288.0);
    double const expected[13] = {0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0, 0.5, 1};
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(v.values[i], expected[i]) << i;
    EXPECT_EQ(v.pen, 1);

    // Clearing after the page changed: no keys, the position at the new centre.
    path->list->ops.changepos(path->list, 5, 0);
    path->list->ops.setval(path->list, kPathOpacity, 0.25);
    HImage.width = 100;
    HImage.height = 50;
    path->clear(path);
    EXPECT_EQ(path->list->ops.getnumkeys(path->list, 0), 0);
    path->getval(path, &v, 5.0);
    EXPECT_EQ(v.position[0], 50.0);
    EXPECT_EQ(v.values[12], 1.0);
}

TEST_F(PathTest, TheGlobalListAndTheCurrentPath)
{
    KeyFrame* a = kfCreateKeyFrame("same");
    KeyFrame* b = kfCreateKeyFrame("same");
    // Names need not be unique: the search is case-sensitive and returns the earlier path. Code
    // that must tell two paths apart needs the id or the pointer.
    EXPECT_EQ(kfFindKeyFrameName("same"), a);
    EXPECT_EQ(kfFindKeyFrameName("Same"), nullptr);
    EXPECT_EQ(kfEnumKeyFrame(-1), nullptr);
    EXPECT_EQ(kfEnumKeyFrame(2), nullptr);
    EXPECT_EQ(kfEnumKeyFrame(1), b);
    EXPECT_NE(a->id, b->id);
    kfSetCurrentPath(a);
    // Deleting a path also takes it out of the list and clears it as the current path, so b moves
    // to index 0.
    delete a;
    EXPECT_EQ(kfGetCurrentPath(), nullptr);
    EXPECT_EQ(kfEnumKeyFrame(0), b);

    // A copy has the keys, not the flags.
    b->flags = 7;
    b->Align_H = 3;
    b->list->ops.changepos(b->list, 4, 0);
    b->list->ops.setval(b->list, kPathNoise, 0.75);
    KeyFrame* c = b->copy(b);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(kfGetNumKeyFrame(), 2);
    EXPECT_EQ(c->flags, 0xD000);
    EXPECT_EQ(c->Align_H, 0);
    // The copied list must point to its new path; an owner still set to b would send later work on
    // the copy to the source.
    EXPECT_EQ(c->list->owner, c);
    EXPECT_EQ(c->list->fileSave, b->list->fileSave);
    EXPECT_EQ(c->list->ops.getnumkeys(c->list, kPathNoise), 1);
}

TEST_F(PathTest, PenStatesFollowAReversal)
{
    KeyFrame* path = kfCreateKeyFrame("pen");
    Pen(path, {1, 1, 0, 0, 1});
    // Logging starts after the keys are made, so the count below covers the reversal alone: one
    // notice for the whole change, not one for each key.
    Log(path->list);
    kfInvertUpDown(path);
    // Each key takes the state of the key after it, and the last keeps its own: 1 1 0 0 1 becomes
    // 1 0 0 1 1. The two-key path below tells this from plain mirroring, since 0 1 gives 1 1 and
    // not 1 0.
    EXPECT_EQ(Pens(path), (std::vector<int>{1, 0, 0, 1, 1}));
    EXPECT_EQ(gNotices.Count('r'), 1);
    KeyFrame* two = kfCreateKeyFrame("two");
    Pen(two, {0, 1});
    kfInvertUpDown(two);
    EXPECT_EQ(Pens(two), (std::vector<int>{1, 1}));
}

TEST_F(PathTest, KeyframeFilesMakeNewPathsNamedAfterThem)
{
    KeyFrame* a = kfCreateKeyFrame("a");
    a->list->ops.changepos(a->list, 3, 0);
    a->list->ops.setval(a->list, kPathPosition, 1.0, 2.0, 3.0);
    a->flags = 0x1234;
    a->Align_B = 2;
    std::string const first = mFolder / "first.akf";
    ASSERT_EQ(a->list->fileSave(a->list, first.c_str()), 1);
    KeyFrame* b = kfCreateKeyFrame("b");
    // These values differ from those of a, and b is saved second, so they are the ones a later
    // load finds, even for the file of a.
    b->flags = 0x55;
    b->Size_Const = 0;
    ASSERT_EQ(b->list->fileSave(b->list, (mFolder / "second.AKF").c_str()), 1);
    std::string const before = mFolder.ReadFile("first.akf");

    // The flags live in the configuration: the last saved path's.
    a->list->fileLoad(a->list, first.c_str());
    a->list->fileLoad(a->list, first.c_str());
    ASSERT_EQ(kfGetNumKeyFrame(), 4);
    KeyFrame* loaded = kfEnumKeyFrame(2);
    EXPECT_STREQ(loaded->list->name, "first");
    EXPECT_STREQ(kfEnumKeyFrame(3)->list->name, "first");
    EXPECT_EQ(kfGetCurrentPath(), kfEnumKeyFrame(3));
    EXPECT_EQ(loaded->flags, 0x55);
    EXPECT_EQ(loaded->Align_B, 0);
    EXPECT_EQ(loaded->Size_Const, 0);
    double p[3] = {};
    loaded->list->ops.getvalpos(loaded->list, kPathPosition, 3.0, p);
    EXPECT_EQ(p[2], 3.0);
    EXPECT_EQ(mFolder.ReadFile("first.akf"), before);

    // A file of another kind, or none at all, makes no path.
    mFolder.WriteFile("other.akf", "[KeyFrames]\nkeylistnameid=Blur\n");
    a->list->fileLoad(a->list, (mFolder / "other.akf").c_str());
    a->list->fileLoad(a->list, (mFolder / "missing.akf").c_str());
    EXPECT_EQ(kfGetNumKeyFrame(), 4);
}

TEST_F(PathTest, AKeyframeFileThatCannotBeWrittenIsReported)
{
    cHeard heard;
    // A plain file stands where the path needs a folder, so the save fails whatever rights the
    // user running the test has.
    mFolder.WriteFile("plain", "a file, not a folder");
    KeyFrame* a = kfCreateKeyFrame("a");
    std::string const file = mFolder / "plain/a.akf";
    EXPECT_EQ(a->list->fileSave(a->list, file.c_str()), 0);
    ASSERT_FALSE(heard.Said().empty());
    EXPECT_NE(heard.Said().back().find("a.akf"), std::string::npos);
}
