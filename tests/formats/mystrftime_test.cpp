// The program's own date formatter.
#include "formats/mystrftime.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>

namespace {

// A normalised local date (weekday and day of the year filled in).
std::tm Date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    // struct tm counts years from 1900 and months from 0, so 2026-03-05 becomes tm_year 126 and
    // tm_mon 2.
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    // The round trip through UTC fills in tm_wday and tm_yday without the machine's time zone
    // moving the hour. For 2026-03-05 it gives weekday 4 and day 63 counted from 0, which %j
    // prints as 064.
    std::time_t const when = timegm(&t);
    gmtime_r(&when, &t);
    return t;
}

// size must stay within the 64 bytes of out, since it is passed on as the buffer's length.
std::string Format(char const* format, std::tm const& t, unsigned long size = 64)
{
    char out[64];
    std::memset(out, 'x', sizeof out);
    unsigned long const n = my_strftime(out, size, format, &t);
    // A count of 0 becomes the visible text <0>, so a failed conversion shows up in the
    // comparison.
    return n ? std::string(out, n) : std::string("<0>");
}

} // namespace

TEST(MyStrftime, Conversions)
{
    // Week numbers follow the first Sunday (%U) or Monday (%W): 2006-01-01 is a Sunday and so
    // already in week 01, and 2006-12-31, day 364 from 0, gives (364 + 7 - 0) / 7 = 53. The
    // unknown %Q yields nothing, while a lone % at the end is kept.
    struct Case {
        std::tm time;
        char const* format;
        char const* want;
    } const cases[] = {
        {Date(2026, 3, 5, 14, 7, 9), "%Y:%m:%d %H:%M:%S", "2026:03:05 14:07:09"},
        {Date(2026, 3, 5), "%e|%d", " 5|05"},
        {Date(2026, 3, 5, 0, 30), "%I %p", "12 AM"},
        {Date(2026, 3, 5, 12, 30), "%I %p", "12 PM"},
        {Date(2026, 3, 5, 13, 30), "%I %p %l %k", "01 PM  1 13"},
        {Date(2026, 1, 1), "%y %C", "26 20"},
        {Date(1999, 6, 1), "%y", "99"},
        {Date(2006, 1, 1), "%U", "01"},
        {Date(2006, 12, 31), "%U", "53"},
        {Date(2007, 1, 1), "%W", "01"},
        {Date(2026, 12, 12), "%U %W", "49 49"},
        {Date(2026, 3, 5), "%a %A %b %h %B %j %w", "Thu Thursday Mar Mar March 064 4"},
        {Date(2026, 3, 5, 14, 7, 9), "%D %T %R", "03/05/26 14:07:09 14:07"},
        {Date(2026, 3, 5), "a%Qb%%", "ab%"},
        {Date(2026, 3, 5), "%n%t", "\n\t"},
        {Date(2026, 3, 5), "100%", "100%"},
    };
    for (Case const& c : cases)
        EXPECT_EQ(Format(c.format, c.time), c.want) << c.format;
}

TEST(MyStrftime, SizeCountsTheTerminator)
{
    std::tm const t = Date(2026, 3, 5, 14, 7, 9);
    char out[20];
    EXPECT_EQ(my_strftime(out, 20, "%Y:%m:%d %H:%M:%S", &t), 19u);
    EXPECT_STREQ(out, "2026:03:05 14:07:09");
    // The text has 19 characters and needs a 20th byte for the terminator, so size 19 is one short
    // and gives 0.
    EXPECT_EQ(my_strftime(out, 19, "%Y:%m:%d %H:%M:%S", &t), 0u);
    // An empty format gives 0 as well, so the count alone can't tell it from a failure; the
    // terminator written to out is checked too.
    EXPECT_EQ(my_strftime(out, sizeof out, "", &t), 0u);
    EXPECT_STREQ(out, "");
    // Counting only.
    EXPECT_EQ(my_strftime(nullptr, 64, "%Y-%m-%d %T", &t), 19u);
    // A number that does not come out at its width fails.
    std::tm odd = t;
    // tm_year 8100 means the year 10000, five digits where %Y expects four.
    odd.tm_year = 10000 - 1900;
    EXPECT_EQ(my_strftime(out, sizeof out, "%Y", &odd), 0u);
}
