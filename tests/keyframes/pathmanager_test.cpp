/*
 * Tests the operations behind the path manager: averaging, smoothing and scaling paths, storing
 * them in the configuration and reading them back, and fitting recorded strokes to a frame range.
 * Path builds a source from pairs of time and x, and X and Times read a result back by value and
 * by key position. The storing tests rely on SavePathManagerPrefs emptying the global list, so
 * that the paths found after LoadPathManagerPrefs are those read from the configuration.
 */
#include "keyfixture.h"

#include "keyframes/keymove.h"
#include "keyframes/motionpaths.h"
#include "keyframes/panelprefs.h"
#include "keyframes/pathops.h"
#include "keyframes/strokerecorder.h"
#include "project/himage.h"

#include <vector>

namespace {

class PathOpsTest : public SettingsTest {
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
    // Sets y to twice x, so one number describes a point. The mode is set while the list still
    // stands at the key just made, and so applies to that key.
    static KeyFrame* Path(char const* name, std::vector<std::pair<double, double>> const& xs, int mode = 0)
    {
        KeyFrame* path = kfCreateKeyFrame(name);
        KeyList* l = path->list;
        for (auto const& [t, x] : xs) {
            l->ops.changepos(l, t, 0);
            l->ops.setval(l, kPathPosition, x, 2 * x, 0.0);
            l->ops.setmode(l, kPathPosition, mode);
        }
        return path;
    }
    static double X(KeyFrame* path, double t)
    {
        double v[3] = {0, 0, 0};
        kl_getvalpos(path->list, kPathPosition, t, v);
        return v[0];
    }
    static std::vector<double> Times(KeyFrame* path)
    {
        std::vector<double> out;
        for (int i = 0; i < kl_getnumkeys(path->list, kPathPosition); ++i)
            out.push_back(kl_getkeypos(path->list, kPathPosition, i));
        return out;
    }
};

TEST_F(PathOpsTest, AverageHasAKeyWhereverASourceHasOne)
{
    KeyFrame* a = Path("a", {{0, 0}, {10, 100}});
    KeyFrame* b = Path("b", {{5, 40}, {10, 20}});
    KeyFrame* const sources[] = {a, b};
    KeyFrame* mean = AveragePaths(sources, 2, "mean");
    ASSERT_NE(mean, nullptr);
    EXPECT_EQ(Times(mean), std::vector<double>({0, 5, 10}));
    for (double t : {0.0, 5.0, 10.0})
        EXPECT_DOUBLE_EQ(X(mean, t), (X(a, t) + X(b, t)) * 0.5) << t;
    EXPECT_DOUBLE_EQ(X(mean, 10), 60.0);
    // At 0 path b has no key yet and gives the value of its first key, 40, so the mean is 20. The
    // key at 5 comes from b alone, and 10, which both have, appears once.
    EXPECT_DOUBLE_EQ(X(mean, 0), (0.0 + 40.0) * 0.5);
    EXPECT_EQ(kfGetNumKeyFrame(), 3);
    // A mean needs at least two sources; with one, no path is made.
    EXPECT_EQ(AveragePaths(sources, 1, "one"), nullptr);
}

TEST_F(PathOpsTest, SmoothTakesTheMeanAroundEachKeyWithoutTheKeyItself)
{
    KeyFrame* source = Path("s", {{0, 0}, {9, 30}, {10, 500}, {11, 50}, {20, 0}});
    KeyFrame* smooth = SmoothPath(source, 1, "smooth");
    ASSERT_NE(smooth, nullptr);
    // With a reach of 1, the keys at 9 and 11 count and give 40. The outlier of 500 at 10 has no
    // part in its own replacement.
    EXPECT_DOUBLE_EQ(X(smooth, 10), (30.0 + 50.0) / 2);
    EXPECT_EQ(Times(smooth).size(), 5u);
    // The source has position keys alone, yet the result also has a pen key for each of its five
    // positions.
    EXPECT_EQ(kl_getnumkeys(smooth->list, kPathPen), 5);
}

TEST_F(PathOpsTest, SizeScalesValuesAndBothTangents)
{
    KeyFrame* path = Path("p", {{0, -10}, {10, 30}, {20, -60}}, 1);
    KeyParams* p = kl_getkeyparam(path->list, kPathPosition);
    for (KeyEntry* k = p->First(); k; k = k->Next()) {
        k->val.tin[0] = -3;
        k->val.tout[0] = 4;
        k->val.tin[1] = 7;
    }
    // Just x is doubled: its tangents go from -3 and 4 to -6 and 8, while the y tangent of 7 has
    // factor 1 and stays.
    SizePath(path, 2.0, 1.0, 1.0);
    std::vector<double> xs;
    for (KeyEntry* k = p->First(); k; k = k->Next()) {
        xs.push_back(k->val.xyz[0]);
        EXPECT_EQ(k->val.tin[0], -6);
        EXPECT_EQ(k->val.tout[0], 8);
        EXPECT_EQ(k->val.tin[1], 7);
    }
    EXPECT_EQ(xs, std::vector<double>({-20, 60, -120}));
}

TEST_F(PathOpsTest, StoredPathsComeBackAndAnUnreadableOneIsSkipped)
{
    KeyFrame* first = Path("first", {{0, 1}});
    Path("second", {{0, 2}});
    Path("third", {{0, 3}});
    kfSetCurrentPath(first);
    SavePathManagerPrefs();
    // Saving moves the paths into the configuration and leaves the list empty, so callers must not
    // keep path pointers across it.
    EXPECT_EQ(kfGetNumKeyFrame(), 0);
    EXPECT_EQ(mCurrent.Get(L"PathManager", L"NumPath", 0), 3);
    // The second path's list is damaged.
    mCurrent.DeleteSection(L"KeyFramerPath_1");
    mCurrent.Set(L"KeyFramerPath_1", L"PathName", L"second");
    LoadPathManagerPrefs();
    ASSERT_EQ(kfGetNumKeyFrame(), 2);
    EXPECT_STREQ(kfEnumKeyFrame(0)->list->name, "first");
    EXPECT_STREQ(kfEnumKeyFrame(1)->list->name, "third");
    EXPECT_DOUBLE_EQ(X(kfEnumKeyFrame(1), 0), 3);
    EXPECT_EQ(kfGetCurrentPath(), kfEnumKeyFrame(0));
    // Loading also removes the stored sections, so a second load would not find these paths again.
    EXPECT_FALSE(mCurrent.Exists(L"KeyFramerPath_2"));
}

TEST_F(PathOpsTest, StoredPathsAreThoseThereWhateverTheCount)
{
    for (int count : {0, -1, 1, 2147483647}) {
        SCOPED_TRACE(count);
        Path("first", {{0, 1}});
        kfSetCurrentPath(Path("second", {{0, 2}}));
        SavePathManagerPrefs();
        // The stored count is overwritten after the save. Both paths must still be found for 0 and
        // -1, and the largest int must neither add paths nor keep the load busy.
        mCurrent.Set(L"PathManager", L"NumPath", count);
        LoadPathManagerPrefs();
        ASSERT_EQ(kfGetNumKeyFrame(), 2);
        EXPECT_STREQ(kfEnumKeyFrame(1)->list->name, "second");
        EXPECT_EQ(kfGetCurrentPath(), kfEnumKeyFrame(1));
        // The loaded paths are freed before the next round, which otherwise would save four paths
        // instead of two.
        FreeKeyFrameList();
    }
    // A current path that is none of those read makes no new one: the first is current.
    for (int current : {-1, 2, 2147483647}) {
        // Two paths are stored, so valid indexes are 0 and 1; the values tried lie below, just
        // above and far above them.
        SCOPED_TRACE(current);
        Path("first", {{0, 1}});
        Path("second", {{0, 2}});
        SavePathManagerPrefs();
        mCurrent.Set(L"PathManager", L"CurrentPath", current);
        LoadPathManagerPrefs();
        ASSERT_EQ(kfGetNumKeyFrame(), 2);
        EXPECT_EQ(kfGetCurrentPath(), kfEnumKeyFrame(0));
        FreeKeyFrameList();
    }
}

TEST_F(PathOpsTest, RecordedStrokesFitTheSelectedRange)
{
    // An empty times list stands for 50 samples at 0 to 49. Fitted to 10..20 they are scaled by 10
    // / 49, and without a range they are moved by 30, so the last lands on 79. Two samples at the
    // same time span nothing and cannot be scaled, so they are moved to 10.
    struct Case {
        std::vector<double> times;
        bool range;
        int a, b, start;
        double first, last;
    } const cases[] = {
        {{}, true, 10, 20, 0, 10, 20},          // 50 samples onto 10..20
        {{}, true, 20, 10, 0, 10, 20},          // the ends in either order
        {{}, true, 7, 7, 0, 7, 8},              // one frame: length 1
        {{}, false, 0, 0, 30, 30, 79},          // no range: from the layer's start
        {{4, 4}, true, 10, 20, 0, 10, 10},      // one instant: only moved
    };
    for (Case const& c : cases) {
        KeyFrame* path = kfAllocKeyFrame("");
        KeyList* l = path->list;
        std::vector<double> times = c.times;
        if (times.empty())
            for (int i = 0; i < 50; ++i)
                times.push_back(i);
        for (double t : times) {
            l->ops.changepos(l, t, 0);
            l->ops.addkey(l, kPathPosition);
            l->ops.addkey(l, kPathPen);
        }
        // The count passed is that of the samples, not of the keys: two samples at time 4 share
        // one key position but still count as 2.
        FitStrokeKeys(l, int(times.size()), c.range, c.a, c.b, c.start);
        EXPECT_DOUBLE_EQ(kl_getfirstkeypos(l, 0), c.first) << c.a << " " << c.b;
        EXPECT_DOUBLE_EQ(kl_getlastkeypos(l, 0), c.last) << c.a << " " << c.b;
        delete path;
    }
}

} // namespace
