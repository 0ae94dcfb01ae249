/*
 * Checks the host's names and the version line, which is built from the $9 and $2 entries of the
 * localised table and, in GetVersionCompil, ends with the build stamp.
 */
#include "app/version.h"
#include "core/localstring.h"
#include "core/localtable.h"
#include "core/mbstring.h"
#include "platform/hostname.h"

#include "tests/core/scopedtable.h"
#include "tests/core/tempfolder.h"

#include <cstring>
#include <gtest/gtest.h>
#include <regex>
#include <string>

TEST(Version, NameTexts)
{
    EXPECT_STREQ(GetHostFastName(), "Velmora Animation");
    EXPECT_STREQ(GetHostSmallName(), "Velmora Animation");
}

TEST(Version, TextsFromTheLocalisedVersion)
{
    const std::string stamp = cMBString(BuildStamp()).Chars();
    // The day is padded with a blank, not a zero, so the first of a month reads "Jan  1 " before
    // the year.
    EXPECT_TRUE(std::regex_match(stamp, std::regex("(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) [ 123][0-9] [0-9]{4}")))
        << stamp;

    char text[kVersionTextSize];
    {
        ScopedTable table("$1 \"x\"\n");
        VLGetVersion(text);
        // The table has neither $9 nor $2, so both count as empty and just their two separating
        // blanks remain; the stamp brings a third.
        EXPECT_STREQ(text, "Velmora Animation  ");
        GetVersionCompil(text);
        EXPECT_EQ(std::string(text), "Velmora Animation   " + stamp);
    }
    {
        ScopedTable table("$9 \"Studio\"\n$2 \"4.2\"\n");
        VLGetVersion(text);
        EXPECT_STREQ(text, "Velmora Animation Studio 4.2");
        GetVersionCompil(text);
        EXPECT_EQ(std::string(text), "Velmora Animation Studio 4.2 " + stamp);
    }
    {
        // A long text from the file stays inside the buffer.
        ScopedTable table("$9 \"" + std::string(2000, 'v') + "\"\n$2 \"%s%n\"\n");
        // With no zero byte left in the buffer, strlen can stop inside it only at a terminator
        // that VLGetVersion wrote.
        std::memset(text, 'x', sizeof text);
        VLGetVersion(text);
        EXPECT_EQ(std::strlen(text), size_t(kVersionTextSize - 1));
        GetVersionCompil(text);
        EXPECT_EQ(std::strlen(text), size_t(kVersionTextSize - 1));
    }
}
