// Numbered still sequences: name patterns, the scan for members, time codes.
#include "playback/seqpattern.h"

#include "project/multiproject.h"

#include "tests/core/tempfolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct PatternDeleter {
    void operator()(SeqPattern* p) const { closePattern(p); }
};
using Pattern = std::unique_ptr<SeqPattern, PatternDeleter>;

Pattern Open(std::string const& name, int create = 0)
{
    return Pattern(OpenPatternSequence(name.c_str(), create));
}

} // namespace

TEST(SeqPattern, NamesKeepEverythingButTheNumber)
{
    struct Case {
        char const* name;
        int create;
        int first;
        int n;
        char const* made;
    } const cases[] = {
        {"shot_0007.tga", 0, 7, 12, "shot_0012.tga"},
        {"shot7.tga", 0, 7, 123, "shot123.tga"},
        {"take12_v2.tga", 0, 2, 3, "take12_v3.tga"},
        {"img0012.jpeg", 0, 12, 9, "img0009.jpeg"},
        {"0000.tga", 0, 0, 12345, "12345.tga"},
        // Names that would be formats stay names.
        {"50%.png", 0, 50, 51, "51%.png"},
        {"%n%s_0001.png", 0, 1, 2, "%n%s_0002.png"},
        {"a%d%x/%s0099.tga", 0, 99, 100, "a%d%x/%s0100.tga"},
        {"%n.tga", 1, 1, 3, "%n00003.tga"},
        // Digits only in a folder name: no number; create mode adds a field
        // that counts from 1, as a name ending in 1 does.
        {"take2/image.tga", 0, 0, 5, "take2/image.tga"},
        {"movie.tga", 1, 1, 7, "movie00007.tga"},
        {"movie", 1, 1, 7, "movie00007"},
        {"anim1.tga", 1, 1, 7, "anim7.tga"},
        // At most nine digits are read.
        {"f00012345678901.tga", 0, 123456789, 1, "f00000000000001.tga"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Pattern p = Open(c.name, c.create);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->mFirst, c.first);
        EXPECT_EQ(p->MakeName(c.n), c.made);
        char out[SeqPattern::kMaxName];
        EXPECT_EQ(makestringPattern(p.get(), c.n, out), 1);
        EXPECT_STREQ(out, c.made);
    }
}

TEST(SeqPattern, LongNamesAreRefusedNotOverrun)
{
    std::string const name = std::string(5000, 'a') + "0001.tga";
    Pattern p = Open(name);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->MakeName(2), "");
    char out[16] = "unchanged";
    EXPECT_EQ(makestringPattern(p.get(), 2, out, sizeof out), 0);
    EXPECT_STREQ(out, "");
    // A name that fits the default buffer but not a small one.
    Pattern q = Open("frame0001.tga");
    EXPECT_EQ(makestringPattern(q.get(), 2, out, 8), 0);
    // Scanning a name too long to make finds nothing instead of overrunning.
    EXPECT_EQ(scanPattern(p.get()), 0);
}

TEST(SeqPattern, ScanFindsTheRunAndTheSmallestStep)
{
    TempFolder folder;
    for (int n = 5; n <= 12; ++n)
        folder.WriteFile("shot_" + std::string(n < 10 ? "000" : "00") + std::to_string(n) + ".tga", "x");
    Pattern p = Open(folder / "shot_0007.tga");
    EXPECT_EQ(scanPattern(p.get()), 8);
    EXPECT_EQ(p->mFirst, 5);
    EXPECT_EQ(p->mLast, 13);
    EXPECT_EQ(p->mStep, 1);
    EXPECT_EQ(p->mIndex, 2);

    for (char const* name : {"0100.tga", "0110.tga", "0120.tga"})
        folder.WriteFile(name, "x");
    Pattern tens = Open(folder / "0100.tga");
    EXPECT_EQ(scanPattern(tens.get()), 3);
    EXPECT_EQ(tens->mStep, 10);
    EXPECT_EQ(tens->mFirst, 100);
    EXPECT_EQ(tens->mIndex, 0);

    // Alone: the named member only; missing with no neighbour: nothing.
    folder.WriteFile("solo0500.tga", "x");
    Pattern solo = Open(folder / "solo0500.tga");
    EXPECT_EQ(scanPattern(solo.get()), 1);
    EXPECT_EQ(solo->mFirst, 500);
    Pattern missing = Open(folder / "none0001.tga");
    EXPECT_EQ(scanPattern(missing.get()), 0);
    EXPECT_EQ(missing->mStep, 1);

    // Numbers below 0 are never members.
    folder.WriteFile("n0.tga", "x");
    folder.WriteFile("n-1.tga", "x");
    Pattern zero = Open(folder / "n0.tga");
    EXPECT_EQ(scanPattern(zero.get()), 1);
    EXPECT_EQ(zero->mFirst, 0);
}

TEST(SeqPattern, TimeCodesCountInTheProjectRate)
{
    cMultiProject project(8, 8, nullptr, 25.0, 1.0, 0, 0);
    MultiProject_SetCurrentDirect(&project);
    Pattern p = Open("reel_01-00-02-05.tga");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->mTimeCode, 1);
    EXPECT_EQ(p->mFirst, 3600 * 25 + 2 * 25 + 5);
    EXPECT_EQ(p->MakeName(p->mFirst + 1), "reel_01-00-02-06.tga");
    EXPECT_EQ(p->MakeName(3600 * 25 + 60 * 25), "reel_01-01-00-00.tga");

    // Without a project (none holds a rate of 0) it counts in 25 frames a second.
    EXPECT_FALSE(project.mFrameRate.Set(0.0));
    MultiProject_SetCurrentDirect(nullptr);
    Pattern q = Open("c:12:00:00:10");
    ASSERT_TRUE(q);
    EXPECT_EQ(q->mSeparator, ':');
    EXPECT_EQ(q->mFirst, 12 * 3600 * 25 + 10);
    EXPECT_EQ(q->MakeName(q->mFirst), "c:12:00:00:10");
    MultiProject_SetCurrentDirect(nullptr);
}
