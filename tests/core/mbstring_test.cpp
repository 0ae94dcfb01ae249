/*
 * Tests the conversion between wide strings and 8-bit text, then the formatted strings and the
 * assertion printer. The encoding for default conversions is one setting for the whole process, so
 * tests that change it hold a scope object that puts back code 527, which the others expect.
 * Conversions are checked in both directions, because some lose characters on the way back and
 * others must return each byte. The remaining tests cover pool use, length limits and several
 * threads converting at once.
 */
#include "core/allocpool.h"
#include "core/mbstring.h"
#include "core/printf.h"
#include "core/xassert.h"
#include "stringprint.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// Restores the process-wide 8-bit encoding after a test changes it.
struct EncodingScope {
    // Being a destructor, this also runs when a failed ASSERT leaves the test early.
    ~EncodingScope() { EXPECT_TRUE(cWString::SetEncodingToUseForCtorTakingChars(527, 0, 0)); }
};

} // namespace

TEST(EightBit, Latin9TextBecomesWideAndBlanksOnTheWayBack)
{
    // Byte 0xA4 is the euro sign in Latin 9, U+20AC or 8364. On the way back a character above 255
    // becomes a blank, although the encoding has a byte for this one.
    cWString euro("\xA4", cWString::eDefault);
    ASSERT_EQ(euro.Length(), 1);
    EXPECT_EQ(euro[0], 8364);
    cMBString back(euro);
    EXPECT_EQ(back.Length(), 1);
    EXPECT_STREQ(back.Chars(), " ");

    const wchar_t wide[] = {233, 8364, 0};
    cMBString mb(wide);
    EXPECT_EQ(mb.Length(), 2);
    EXPECT_EQ(std::string(mb.Chars()), std::string("\xE9 "));

    cWString mixed("caf\xE9 \xBD", cWString::eAlternate);
    EXPECT_EQ(mixed, L"caf\u00e9 \u0153");
}

TEST(EightBit, EmptyNullAndOverlongTextsGiveAnEmptyStringWithABlock)
{
    std::string big(5000, '\xE9');
    const char* texts[] = {nullptr, "", big.c_str()};
    for (const char* t : texts) {
        cWString s(t, cWString::eDefault);
        EXPECT_EQ(s.Length(), 0);
        // The empty result has a block of its own and does not use the shared nil one, so code
        // comparing Rep() can tell them apart.
        EXPECT_NE(s.Rep(), &_nilStrRep);
    }
    // 4096 bytes is the longest text accepted. One byte more gives an empty string, not a
    // shortened one.
    std::string fits(4096, 'a');
    EXPECT_EQ(cWString(fits.c_str(), cWString::eDefault).Length(), 4096);
    fits += 'a';
    EXPECT_EQ(cWString(fits.c_str(), cWString::eDefault).Length(), 0);
}

TEST(EightBit, ChangingTheEncodingChangesHowTextIsRead)
{
    EncodingScope restore;
    // Asking for the encoding already in use must succeed as well.
    ASSERT_TRUE(cWString::SetEncodingToUseForCtorTakingChars(527, 0, 0)); // unchanged
    EXPECT_EQ(cWString("\xA4", cWString::eDefault)[0], 8364);

    ASSERT_TRUE(cWString::SetEncodingToUseForCtorTakingChars(0x201, 0, 0)); // Latin 1
    EXPECT_EQ(cWString("\xA4", cWString::eDefault)[0], 0xA4);

    ASSERT_TRUE(cWString::SetEncodingToUseForCtorTakingChars(0x500, 0, 0)); // Windows Latin 1
    EXPECT_EQ(cWString("\x80", cWString::eDefault)[0], 8364);
    // A byte the encoding does not define: the whole text is empty.
    EXPECT_EQ(cWString("ab\x81", cWString::eDefault).Length(), 0);

    ASSERT_TRUE(cWString::SetEncodingToUseForCtorTakingChars(0x100, 0, 2)); // UTF-8
    // Four bytes become a single character, which relies on a wchar_t wider than 16 bits.
    EXPECT_EQ(cWString("\xF0\x9F\x98\x80", cWString::eDefault)[0], 0x1F600);
    // From UTF-8, read without a converter, to an 8-bit encoding and back.
    ASSERT_TRUE(cWString::SetEncodingToUseForCtorTakingChars(0x201, 0, 0));
    // Coming back from UTF-8 must bring the Latin 1 reading into use again, where 0xA4 keeps its
    // value.
    EXPECT_EQ(cWString("\xA4", cWString::eDefault)[0], 0xA4);
    ASSERT_TRUE(cWString::SetEncodingToUseForCtorTakingChars(0x100, 0, 2));
    EXPECT_EQ(cWString("\xE2\x82\xAC", cWString::eDefault)[0], 8364);

    // An encoding no converter is made for is said, and text goes as UTF-8 both ways.
    EXPECT_FALSE(cWString::SetEncodingToUseForCtorTakingChars(0xFFFF, 0, 0));
    // The repeated request must fail again and not pass as an unchanged encoding.
    EXPECT_FALSE(cWString::SetEncodingToUseForCtorTakingChars(0xFFFF, 0, 0)); // asked again
    EXPECT_EQ(cWString("abc", cWString::eDefault), cWString(L"abc"));
    EXPECT_EQ(cWString("\xE2\x82\xAC", cWString::eDefault)[0], 8364);
    EXPECT_EQ(std::string(cMBString(cWString(L"\x20AC")).Chars()), "\xE2\x82\xAC");
    EXPECT_FALSE(cWString::SetEncodingToUseForCtorTakingChars(0x100, 0, 99)); // Unicode of no 8-bit form
    EXPECT_EQ(cWString("abc", cWString::eDefault), cWString(L"abc"));
    // A refused encoding does not block later changes.
    EXPECT_TRUE(cWString::SetEncodingToUseForCtorTakingChars(527, 0, 0)); // and a known one again
    EXPECT_EQ(cWString("\xA4", cWString::eDefault)[0], 8364);
    EXPECT_TRUE(cWString::SetEncodingToUseForCtorTakingChars(0x100, 0, 2));
}

// Under UTF-8 the default form is UTF-8 both ways: text goes to 8 bits and back
// unchanged, and bytes that are not UTF-8 come back as they were.
TEST(EightBit, UnderUTF8TheDefaultFormRoundTrips)
{
    EncodingScope restore;
    ASSERT_TRUE(cWString::SetEncodingToUseForCtorTakingChars(0x100, 0, 2));
    const wchar_t wide[] = {L'0', 0xB0, 0xE9, 0x20AC, 0x65E5, 0x1F600, 0};
    cMBString const bytes{cWString(wide)};
    // The six characters take 1, 2, 2, 3, 3 and 4 bytes, 15 in all.
    EXPECT_EQ(std::string(bytes.Chars()), "0\xC2\xB0\xC3\xA9\xE2\x82\xAC\xE6\x97\xA5\xF0\x9F\x98\x80");
    EXPECT_EQ(cWString(bytes.Chars(), cWString::eDefault), cWString(wide));
    // With no output buffer the function just counts, and the count leaves out the closing zero.
    EXPECT_EQ(WCharStringToMultiByteString(nullptr, wide, 0), bytes.Length());

    cWString const old("caf\xE9", cWString::eDefault); // a Latin byte: kept, not dropped
    EXPECT_EQ(old.Length(), 4);
    EXPECT_EQ(std::string(cMBString(old).Chars()), "caf\xE9");

    ASSERT_TRUE(cWString::SetEncodingToUseForCtorTakingChars(527, 0, 0)); // and back to Latin 9
    // The degree sign and the accented e fit in one byte; the euro, the ideograph and the emoji
    // each become a blank.
    EXPECT_EQ(std::string(cMBString(cWString(wide)).Chars()), "0\xB0\xE9   ");
}

TEST(EightBit, DefaultFormCounting)
{
    EXPECT_EQ(WCharStringToMultiByteString(nullptr, L"", 0), 0);
    EXPECT_EQ(WCharStringToMultiByteString(nullptr, nullptr, 0), 0);
    EXPECT_EQ(WCharStringToMultiByteString(nullptr, L"ab\u20ac", 0), 3);
    // The filling of x's would show in the comparison below if the closing zero were not written.
    char out[8] = "xxxxxxx";
    // The two characters sit on either side of the limit: 0xFF is kept as a byte, 0x100 turns into
    // a blank.
    EXPECT_EQ(WCharStringToMultiByteString(out, L"\u00ff\u0100", 0), 2);
    EXPECT_EQ(std::string(out), std::string("\xFF "));
}

TEST(UTF8, RoundTripsTextAndUndecodableBytes)
{
    const char* text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"; // a é € 😀
    cWString s(text, cWString::eUTF8);
    // Ten bytes, 1 + 2 + 3 + 4, make four characters.
    ASSERT_EQ(s.Length(), 4);
    EXPECT_EQ(s[1], 0xE9);
    EXPECT_EQ(s[2], 0x20AC);
    EXPECT_EQ(s[3], 0x1F600);
    cMBString back(s, cWString::eUTF8);
    EXPECT_STREQ(back.Chars(), text);
    EXPECT_EQ(back.Length(), 10);

    // A Latin 1 file name, an overlong form, an encoded surrogate and a cut sequence:
    // each byte that is not valid UTF-8 comes back unchanged.
    const char* bad[] = {"caf\xE9", "\xC0\xAF", "\xED\xA0\x80", "x\xE2\x82"};
    for (const char* b : bad) {
        cWString w(b, cWString::eUTF8);
        EXPECT_STREQ(cMBString(w, cWString::eUTF8).Chars(), b);
    }
    // An undecodable byte is kept as 0xDC00 plus its value, here 0xDC00 + 0xE9. That range holds
    // no valid characters, so the way back can recognise it and write the byte again.
    EXPECT_EQ(cWString("caf\xE9", cWString::eUTF8)[3], 0xDCE9);

    // Characters that have no UTF-8 form become U+FFFD.
    const wchar_t lone[] = {L'a', 0xD800, 0};
    EXPECT_STREQ(cMBString(lone, cWString::eUTF8).Chars(), "a\xEF\xBF\xBD");
}

TEST(EightBit, CopiesLiveInThePool)
{
    // The pool pointer can still be null if nothing has been allocated, so it is tested before
    // use. Counting from this baseline keeps strings held elsewhere out of the result.
    int live = sgAllocPool ? sgAllocPool->LiveCount() : 0;
    {
        cMBString a(L"text");
        cMBString b(a);
        EXPECT_STREQ(b.Chars(), "text");
        // The copy takes a block of its own, so two strings mean two more live blocks.
        EXPECT_EQ(sgAllocPool->LiveCount(), live + 2);
        b = cMBString(L"other");
        EXPECT_STREQ(b.Chars(), "other");
    }
    // Back at the baseline, the assignment has neither leaked the old block nor freed one twice.
    EXPECT_EQ(sgAllocPool ? sgAllocPool->LiveCount() : 0, live);
}

TEST(EightBit, SingleByteHelpers)
{
    // 0x120 counts as a blank because its low byte is 0x20, so the upper bits are ignored.
    for (unsigned c : {32u, 9u, 10u, 11u, 12u, 13u, 0x120u})
        EXPECT_EQ(_ismbcspace(c), 1) << c;
    // 160, the no-break space of Latin 1, does not count as a blank, and 8 lies just below the
    // range 9 to 13.
    for (unsigned c : {160u, 65u, 0u, 8u})
        EXPECT_EQ(_ismbcspace(c), 0) << c;
    const char text[] = "\xE9z";
    EXPECT_EQ(_mbclen(text), 1);
    EXPECT_EQ(_mbsinc(text), text + 1);
}

TEST(Printf, FormatsWithTheCLibraryConversions)
{
    EXPECT_EQ(cPrintf(L"%d-Name", 12), L"12-Name");
    cWString name(L"layer");
    EXPECT_EQ(cPrintf(L"%ls %d", name.Chars(), 3), L"layer 3");
    // 1.005 is stored as a double slightly below that value, so it rounds down to 1.00.
    EXPECT_EQ(cPrintf(L"%.2f|%02x|%g|%%", 1.005, 10, 0.5), L"1.00|0a|0.5|%");
    cPrintf empty(L"");
    EXPECT_EQ(empty.Length(), 0);
    EXPECT_NE(empty.Rep(), &_nilStrRep);
}

TEST(Printf, LongResultsAreCutTo8191Characters)
{
    std::wstring big(9000, L'q');
    cPrintf s(L"%ls", big.c_str());
    EXPECT_EQ(s.Length(), 8191);
    EXPECT_EQ(s[8190], L'q');
    cPrintf t(L"<%ls>", big.c_str());
    // The opening bracket and 8190 letters fill the limit, and the closing bracket is lost.
    EXPECT_EQ(t.Length(), 8191);
    EXPECT_EQ(t[0], L'<');
    // A result of exactly the limit is kept whole.
    std::wstring exact(8191, L'e');
    EXPECT_EQ(cPrintf(L"%ls", exact.c_str()).Length(), 8191);
}

namespace {
// The hook is a plain function pointer and cannot carry captured state, so the text is kept here.
std::string sgCaught;
void Catch(const char* text)
{
    sgCaught = text;
}
} // namespace

TEST(XAssert, FormatsBoundedAndHandsTheTextOn)
{
    // The hook is shared by the process and must be put back before the last part, which checks
    // what the initial one prints.
    void (*saved)(const char*) = sgXASSERTprintf;
    sgXASSERTprintf = Catch;
    EXPECT_EQ(XASSERTprintf("SEEK FAILED : %d\n", 22), 0);
    EXPECT_EQ(sgCaught, "SEEK FAILED : 22\n");
    std::string big(9000, 'm');
    XASSERTprintf("%s!", big.c_str());
    // 9001 characters were asked for; the text handed on stops at 7999.
    EXPECT_EQ(sgCaught.size(), 7999u);
    sgXASSERTprintf = saved;

    testing::internal::CaptureStdout();
    XASSERTprintf("value %d", 5);
    // The line break is added by the initial hook; the text caught above had just the one from its
    // own format.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "value 5\n");
}

TEST(EightBit, ThreadsShareTheConverter)
{
    // The threads count mismatches in an atomic, and the total is checked after they have joined.
    // Each of the 8000 conversions goes through the one process-wide encoding, so a converter
    // state mixed up between threads would show as a wrong text.
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&wrong] {
            for (int i = 0; i < 2000; ++i) {
                cWString s("\xA4 \xE9t\xE9", cWString::eDefault);
                if (Compare(s, L"\u20ac \u00e9t\u00e9") != 0)
                    ++wrong;
            }
        });
    }
    for (std::thread& th : threads)
        th.join();
    EXPECT_EQ(wrong, 0);
}
