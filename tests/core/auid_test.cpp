/*
 * Checks how cAuid turns text into sixteen bytes and back, and how it makes new identifiers.
 * Parsing accepts damaged text and still yields some value, so IsValid is the strict test of a
 * text, while Valid serves here to tell the all-zero value from others. The generating tests read
 * version and variant from the printed form, and the last one compares bytes across a fork through
 * a pipe.
 */
#include "core/auid.h"
#include "core/wstring.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::wstring Text(cAuid const& id)
{
    cWString s = id.WString();
    return std::wstring(s.Chars(), s.Length());
}

} // namespace

TEST(Auid, NullAndValidity)
{
    cAuid null;
    EXPECT_FALSE(null.Valid());
    EXPECT_EQ(Text(null), L"00000000-0000-0000-0000-000000000000");
    EXPECT_TRUE(cAuid("00000000-0000-0000-0000-000000000001", nullptr).Valid());
}

TEST(Auid, BytesFollowTheDigitPairsFromTheLeft)
{
    cAuid id("00112233-4455-6677-8899-AABBCCDDEEFF", nullptr);
    // The digits are chosen so that byte i is i * 0x11, for example 0xAA for byte 10, and any swap
    // of bytes within a group shows.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(id.Byte(i), i * 0x11) << "byte " << i;
    EXPECT_EQ(Text(id), L"00112233-4455-6677-8899-aabbccddeeff");
    EXPECT_EQ(id, cAuid("00112233-4455-6677-8899-aabbccddeeff", "label"));
    EXPECT_EQ(id, cAuid(cWString(L"00112233-4455-6677-8899-aabbccddeeff"), nullptr));
    EXPECT_NE(id, cAuid("00112233-4455-6677-8899-aabbccddeef0", nullptr));
}

TEST(Auid, ParseIsLenient)
{
    // Hyphen positions are not examined.
    EXPECT_EQ(cAuid("00112233x4455-6677-8899-aabbccddeeff", nullptr),
              cAuid("00112233-4455-6677-8899-aabbccddeeff", nullptr));
    // A bad first digit leaves 0xF0 plus the second; a bad second digit gives 0xFF.
    cAuid bad("G55G0000-0000-0000-0000-000000000000", nullptr);
    // The pairs are G5 and 5G: the first gives 0xF0 + 5, the second 0xFF whatever its good digit
    // was.
    EXPECT_EQ(bad.Byte(0), 0xF5);
    EXPECT_EQ(bad.Byte(1), 0xFF);
    // A character above 255 in wide text becomes a blank, which is no digit.
    cAuid wide(cWString(L"\x20AC" L"0000000-0000-0000-0000-000000000000"), nullptr);
    EXPECT_EQ(wide.Byte(0), 0xF0);
    // A short text is read as zeros from its end on, never past it.
    cAuid shortText("0011", nullptr);
    EXPECT_EQ(shortText.Byte(0), 0x00);
    EXPECT_EQ(shortText.Byte(1), 0x11);
    for (int i = 2; i < 16; ++i)
        EXPECT_EQ(shortText.Byte(i), 0);
    EXPECT_FALSE(cAuid(static_cast<char const*>(nullptr), nullptr).Valid());
}

TEST(Auid, IsValid)
{
    // Each false text breaks the length of 36, the hyphen places or the hex digits. The one with
    // the early hyphen still has 36 characters, so a check of the length alone would let it
    // through.
    struct Case {
        char const* text;
        bool valid;
    } const cases[] = {
        {"00112233-4455-6677-8899-aabbccddeeff", true},
        {"00112233-4455-6677-8899-AABBCCDDEEFF", true},
        {"00112233-4455-6677-8899-aabbccddeef", false},   // 35
        {"00112233-4455-6677-8899-aabbccddeeff0", false}, // 37
        {"00112233x4455-6677-8899-aabbccddeeff", false},
        {"00112233-4455-6677-8899-aabbccddeefg", false},
        {"0011223-34455-6677-8899-aabbccddeeff", false},
        {"", false},
        {nullptr, false},
    };
    for (Case const& c : cases)
        EXPECT_EQ(cAuid::IsValid(c.text), c.valid) << (c.text ? c.text : "(null)");
}

TEST(Auid, NewIdentifiersAreUniqueUuids)
{
    cAuid a(true, "<AUTO>");
    cAuid b(true, "<AUTO>");
    EXPECT_TRUE(a.Valid());
    EXPECT_NE(a, b);
    // The system's UUID in its usual byte order: the version digit is character 14,
    // the variant character 19.
    std::wstring text = Text(a);
    ASSERT_EQ(text.size(), 36u);
    EXPECT_TRUE(text[14] == L'1' || text[14] == L'4') << std::string(text.begin(), text.end());
    EXPECT_NE(std::wstring(L"89ab").find(text[19]), std::wstring::npos);
    std::string narrow(text.begin(), text.end());
    EXPECT_TRUE(cAuid::IsValid(narrow.c_str()));
    EXPECT_EQ(cAuid(narrow.c_str(), nullptr), a);
}

TEST(Auid, ManyNewIdentifiersAreDistinctVersion4Uuids)
{
    std::set<std::wstring> seen;
    for (int i = 0; i < 1000; ++i) {
        std::wstring const text = Text(cAuid(true, "<AUTO>"));
        EXPECT_EQ(text[14], L'4') << i;
        EXPECT_NE(std::wstring(L"89ab").find(text[19]), std::wstring::npos) << i;
        EXPECT_TRUE(seen.insert(text).second) << "repeated at " << i;
    }
}

// A forked child must not hand out the identifiers its parent hands out next.
TEST(Auid, ForkedChildDrawsItsOwnIdentifiers)
{
    // Drawn before the fork so that any state the generator keeps already exists and is copied
    // into the child, which is when the two could go on to draw the same value.
    cAuid const before(true, "<AUTO>");
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    pid_t const child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        cAuid const id(true, "<AUTO>");
        unsigned char bytes[16];
        for (int i = 0; i < 16; ++i)
            bytes[i] = id.Byte(i);
        // The child reports by the pipe and its exit status alone. It leaves by _exit, so it runs
        // none of the parent's exit handlers and does not flush output buffers it copied.
        ssize_t const put = ::write(pipeEnds[1], bytes, sizeof bytes);
        ::_exit(put == ssize_t(sizeof bytes) ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    cAuid const parent(true, "<AUTO>");
    unsigned char bytes[16] = {};
    // The parent's write end is closed by now, so a child that died without writing gives end of
    // file here and not an endless wait.
    ASSERT_EQ(::read(pipeEnds[0], bytes, sizeof bytes), ssize_t(sizeof bytes));
    ::close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    bool same = true;
    for (int i = 0; i < 16; ++i)
        same = same && bytes[i] == parent.Byte(i);
    EXPECT_FALSE(same);
    EXPECT_NE(before, parent);
}
