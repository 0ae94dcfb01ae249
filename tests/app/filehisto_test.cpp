// The file history: most recent first, case-blind matching, 64 stored entries.
#include "app/filehisto.h"
#include "app/prefs.h"
#include "core/printf.h"
#include "core/wstring.h"
#include "core/mbstring.h"

#include "configfixture.h"

#include <string>

namespace {

std::string Utf8(cWString const& s)
{
    return cMBString(s, cWString::eUTF8).Chars();
}

// The history outlives a single test, so it is emptied on both sides of each one, and the expected
// indexes can count from 0.
class FileHisto : public ConfigTreeTest {
protected:
    void SetUp() override
    {
        ConfigTreeTest::SetUp();
        Start();
        FileHistoClear();
    }
    void TearDown() override
    {
        FileHistoClear();
        ConfigTreeTest::TearDown();
    }
};

TEST_F(FileHisto, APathSeenAgainMovesToTheHeadKeepingItsText)
{
    FileHistoSet(L"/work/One.vla");
    FileHistoSet(L"/work/two.vla");
    FileHistoSet(L"/work/three.vla");
    // Differs from the first path only in case, so it counts as the same file: the list stays at
    // three entries, and index 0 shows the spelling that was stored first.
    FileHistoSet(L"/WORK/one.VLA");
    EXPECT_EQ(Utf8(FileHistoEnum(0)), "/work/One.vla");
    EXPECT_EQ(Utf8(FileHistoEnum(1)), "/work/three.vla");
    EXPECT_EQ(Utf8(FileHistoEnum(2)), "/work/two.vla");
    EXPECT_TRUE(FileHistoEnum(3).IsEmpty());
    EXPECT_TRUE(FileHistoEnum(-1).IsEmpty());
}

TEST_F(FileHisto, SeventyEntriesStoreTheNewestSixtyFour)
{
    // Planted one key past the slot after the 64 stored ones, to show how far the writing reaches.
    SavePrefString(L"FileHisto", L"Project 65", L"/kept/as/it/was");
    for (int i = 0; i < 70; ++i)
        FileHistoSet(cPrintf(L"/p/%d", i));
    // Closing writes the list to the preferences and empties it in memory, so what FileHistoInit
    // brings back later can only come from the stored keys.
    FileHistoClose();
    EXPECT_TRUE(FileHistoEnum(0).IsEmpty()); // emptied
    // The newest path comes first: key 0 holds /p/69 and key 63 holds /p/6, while /p/0 to /p/5 are
    // dropped.
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(Utf8(LoadPrefString(L"FileHisto", cPrintf(L"Project %d", i), L"")), "/p/" + std::to_string(69 - i));
    // This empty key matters: loading ends here, so the old entry under Project 65 does not come
    // back as history.
    EXPECT_TRUE(LoadPrefString(L"FileHisto", L"Project 64", L"").IsEmpty());
    // Keys beyond the last one written are left alone.
    EXPECT_EQ(Utf8(LoadPrefString(L"FileHisto", L"Project 65", L"")), "/kept/as/it/was");

    // Read back in the same order, up to the first missing key.
    FileHistoInit();
    EXPECT_EQ(Utf8(FileHistoEnum(0)), "/p/69");
    EXPECT_EQ(Utf8(FileHistoEnum(63)), "/p/6");
    EXPECT_TRUE(FileHistoEnum(64).IsEmpty());
}

TEST_F(FileHisto, AGapEndsTheLoading)
{
    for (char const* key : {"Project 0", "Project 1", "Project 2", "Project 4"})
        SavePrefString(L"FileHisto", cWString(key, cWString::eUTF8), cWString(key, cWString::eUTF8) + L".vla");
    // A key stored with empty text ends the loading just as a missing one does, so Project 4 is
    // not reached although it has a value.
    SavePrefString(L"FileHisto", L"Project 3", L"");
    FileHistoInit();
    EXPECT_EQ(Utf8(FileHistoEnum(2)), "Project 2.vla");
    EXPECT_TRUE(FileHistoEnum(3).IsEmpty());
}

} // namespace
