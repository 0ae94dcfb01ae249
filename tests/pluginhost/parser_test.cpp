// The command parser: plain and bracketed lines, command words, replies and
// the argument readers.
#include "hostfixture.h"

#include "pluginhost/rexxargs.h"
#include "pluginhost/rexxmsg.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

// Runs one line through the parser with a fresh message and copies the reply text out before the
// message is destroyed. The message only points at the characters of the line, which outlive the
// call.
std::string Reply(std::string const& line, int* found = nullptr)
{
    RexxMsg msg;
    msg.line = line.c_str();
    GereRexxMsg(&msg);
    if (found)
        *found = msg.found;
    return msg.reply.Text();
}

} // namespace

TEST(Parser, LinesAndGroups)
{
    // A plain line replies with bare text, a bracketed one with a pair of brackets for each group.
    // Blanks between groups are skipped, but other text there ends the reading, so "[vl_nop a] x
    // [vl_nop b]" gives only "[a]". A last group without its closing bracket still runs.
    struct Case {
        char const* line;
        char const* reply;
    } const cases[] = {
        {"vl_nop hello", "hello"},
        {"  VL_NOP   hello world ", "hello world "},
        {"vl_nop", ""},
        {"vl_nop    ", ""},
        {"[vl_nop]", "[]"},
        {"[vl_nop a][vl_nosuch][vl_nop b]", "[a][][b]"},
        {"  [vl_nop a]  [vl_nosuch]\t[vl_nop b] tail", "[a][][b]"},
        {"[vl_nop a] x [vl_nop b]", "[a]"},
        {"[vl_nop [x]]", "[[x]]"},
        {"[vl_nop a][vl_nop b", "[a][b]"},
        {"vl_nop\tx", "x"},
        {"[ vl_nop a]", "[]"},
        {"vl_nosuch a", ""},
        {"", ""},
        {"   ", ""},
        {"vl_plintercmd anything", ""},
        {"[vl_plintercmd]", "[]"},
        {"[vl_lut 1 2][vl_setlut x]", "[1 2][x]"},
    };
    for (Case const& c : cases)
        EXPECT_EQ(Reply(c.line), c.reply) << c.line;
    // Starts at -1 so that a 0 shows the parser's own answer came through.
    int found = -1;
    Reply("vl_nosuch", &found);
    EXPECT_EQ(found, 0);
    Reply("[vl_nosuch][vl_nop]", &found);
    EXPECT_EQ(found, 1);
}

TEST(Parser, LongLinesParseLikeShortOnes)
{
    std::string const text(9000, 'x');
    EXPECT_EQ(Reply("vl_nop " + text), text);
    EXPECT_EQ(Reply("[vl_nop " + text + "][vl_nop b]"), "[" + text + "][b]");
}

TEST(Parser, RepliesGrowToTheirLimitThenAreCut)
{
    std::string const text(70000, 'y');
    std::string const reply = Reply("vl_nop " + text);
    EXPECT_EQ(reply.size(), std::size_t(cRexxReply::kMax));
    // Never half of a character.
    std::string const wide = std::string(cRexxReply::kMax - 1, 'a') + "\xc3\xa9";
    // The last character takes two bytes and only one is left below the limit, so both go and the
    // reply ends one byte short.
    EXPECT_EQ(Reply("vl_nop " + wide), std::string(cRexxReply::kMax - 1, 'a'));
}

TEST(Parser, ErrorRepliesAndRedo)
{
    RexxMsg msg;
    // This global chooses the bracketed form of a reply. The four calls append to one message, and
    // with code -1 the text is dropped.
    ParseCrochet = 1;
    replyRexxCmd(&msg, -1, "ignored");
    replyRexxCmd(&msg, 0, nullptr);
    ParseCrochet = 0;
    replyRexxCmd(&msg, -1, nullptr);
    replyRexxCmd(&msg, 0, "t");
    EXPECT_STREQ(msg.reply.Text(), "[ERROR -1][]ERROR -1t");

    // Before any drawing command "vl_redo" does nothing.
    EXPECT_EQ(Reply("vl_redo"), "");
    EXPECT_EQ(Reply("[vl_redo]"), "[]");
    // After one its group gets no "[]": the remembered plain command replied.
    SetLastRedoFonc("vl_nop", "again");
    EXPECT_EQ(Reply("[vl_redo][vl_nop b]"), "[b]");
    EXPECT_EQ(Reply("vl_redo"), "");
    // Forgets the remembered command, which would otherwise outlive this test.
    CloseRexxParse();
    EXPECT_EQ(LastRedoFonc(), nullptr);
}

TEST(Parser, SendRexxCmdConvertsBothWays)
{
    cWString const reply = SendRexxCmd(cWString(L"vl_nop caf\u00e9"));
    EXPECT_EQ(cMBString(reply, cWString::eUTF8).Chars(), std::string("caf\xc3\xa9"));
}

TEST(ArgumentReaders, NumberList)
{
    // The readers fill the shared args and argf, so each call replaces the last results. Reading
    // stops at "abc": the 30 is not reached and reads 0.
    char text1[] = "10 abc 30";
    RexxReadNumbers(text1, 3);
    EXPECT_EQ(args[0], 10);
    EXPECT_EQ(args[1], 0);
    EXPECT_EQ(args[2], 0);
    char text2[] = " 10.9 -2.7";
    RexxReadNumbers(text2, 3);
    EXPECT_EQ(args[0], 10);
    // The integer drops the fraction towards zero, while argf keeps it.
    EXPECT_EQ(args[1], -2);
    EXPECT_DOUBLE_EQ(argf[0], 10.9);
    EXPECT_DOUBLE_EQ(argf[1], -2.7);
    EXPECT_EQ(args[2], 0);
    char text3[] = "1e300 -1e300 nan";
    RexxReadNumbers(text3, 3);
    // Values beyond an int are held at its ends instead of wrapping.
    EXPECT_EQ(args[0], INT_MAX);
    EXPECT_EQ(args[1], INT_MIN);
    EXPECT_EQ(args[2], 0);
    // Infinity reaches the command as itself; what is no number reads NaN there,
    // for the command to refuse, and stops the reading.
    char text4[] = "-inf 1e999 nan 4";
    RexxReadNumbers(text4, 4);
    EXPECT_EQ(argf[0], -HUGE_VAL);
    EXPECT_EQ(argf[1], HUGE_VAL);
    EXPECT_TRUE(std::isnan(argf[2]));
    EXPECT_EQ(argf[3], 0);
    EXPECT_EQ(args[0], INT_MIN);
    EXPECT_EQ(args[1], INT_MAX);
    EXPECT_EQ(args[2], 0);
    EXPECT_EQ(args[3], 0);
}

TEST(ArgumentReaders, WordsKeepToTheirArea)
{
    char text[] = "\"a quoted\" plain  abcdefghij rest";
    // Room for five characters and the terminator. A longer word comes in pieces, as the returned
    // pointer resumes where the copy stopped. The second piece begins inside the quotes, so its
    // closing quote is kept as an ordinary character.
    char word[6];
    char* p = RexxReadWord(text, word, sizeof word);
    EXPECT_STREQ(word, "a quo");
    p = RexxReadWord(p, word, sizeof word);
    EXPECT_STREQ(word, "ted\"");
    p = RexxReadWord(p, word, sizeof word);
    EXPECT_STREQ(word, "plain");
    p = RexxReadWord(p, word, sizeof word);
    EXPECT_STREQ(word, "abcde");
    p = RexxReadWord(p, word, sizeof word);
    EXPECT_STREQ(word, "fghij");
    char rest[32];
    RexxReadRest(p, rest, sizeof rest);
    EXPECT_STREQ(rest, "rest");

    // The number is how many characters must match, case ignored: "FRAMES" passes on its first
    // five, "mo" is too short for five.
    EXPECT_TRUE(RexxKeyword("FRAMES", "frame", 5));
    EXPECT_TRUE(RexxKeyword("abou", "about", 4));
    EXPECT_FALSE(RexxKeyword("mo", "mount", 5));
}
