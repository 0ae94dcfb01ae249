#include "core/array.h"
#include "core/mbstring.h"
#include "core/wstring.h"
#include "platform/direntry.h"
#include "platform/namepattern.h"

#include "tests/support/cpuclock.h"
#include "tests/support/sanitizerslowdown.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

TEST(NamePattern, WildcardsAndRegularExpressions)
{
    struct Case {
        wchar_t const* name;
        wchar_t const* pattern;
        bool match;
    } const cases[] = {
        {L"anything", L"", true},
        {L"", L"", true},
        {L"NOTE.TXT", L"*.txt", true},
        {L"note.txt.bak", L"*.txt", false},
        {L"notextxt", L"*.txt", false},      // "." is a dot, not any character
        {L"abc", L"a?c", true},
        {L"ac", L"a?c", false},
        {L"abbc", L"a?c", false},
        {L"README", L"*.*", false},          // the wildcard form needs a dot
        {L"a.b", L"*.?*", true},
        {L"aab", L"a+b", true},              // "+" keeps its meaning
        {L"a+b", L"a+b", false},
        {L"x.png", L"*.(png|jpg)", true},
        {L"x.JPG", L"*.(png|jpg)", true},
        {L"x.gif", L"*.(png|jpg)", false},
        {L"frame7", L"frame[0-9]", true},
        {L"frameA", L"frame[0-9]", false},
        {L"a[b", L"a[b", false},             // does not compile: matches nothing
        {L"a", L"[", false},
        {L"cost$5", L"cost$5", true},        // "$" and "^" stand for themselves
        {L"x^2", L"x^2", true},
        {L"xx^2", L"x^2", false},
        {L"\u00E9t\u00E9.txt", L"??\u00E9.txt", true}, // "?" takes a whole character
        {L"\u00C9T\u00C9.TXT", L"\u00E9t\u00E9.txt", true},
        {L"photo.tiff", L"*.tif", false},    // anchored at both ends
        {L"my photo.tif", L"*.tif", true},
        {L"a.dip", L"*.dip;*.deep", true},   // ";" separates alternatives, each whole
        {L"b.DEEP", L"*.dip;*.deep", true},
        {L"a.dip;b.txt", L"*.dip;*.deep", false},
        {L"a.dip.bak", L"*.dip;*.deep", false},
        {L"x", L"*.a;;x", true},             // an empty part adds nothing
        {L"x", L";", false},
        {L"hdvst", L"*.png;*.(tga)|(vst)", true}, // "|" within a part as before
    };
    for (Case const& c : cases)
        EXPECT_EQ(Match(cWString(c.name), cWString(c.pattern)), c.match)
            << "name \"" << cMBString(cWString(c.name), cWString::eUTF8).Chars() << "\" pattern \""
            << cMBString(cWString(c.pattern), cWString::eUTF8).Chars() << "\"";
}

TEST(NamePattern, LongPatternsAreTranslatedWhole)
{
    // 3000 dots become 9000 bytes of expression.
    cWString dots, pattern;
    for (int i = 0; i < 3000; ++i) {
        dots += L'.';
        pattern += L'.';
    }
    EXPECT_TRUE(Match(dots, pattern));
    pattern += L'x';
    EXPECT_FALSE(Match(dots, pattern));
}

TEST(NamePattern, StackedQuantifiersMatchInBoundedTime)
{
    // Quantifiers after quantifiers once grew the compiled expression twofold
    // each: 20 of them took seconds and hundreds of megabytes.
    cWString stacked(L"a");
    for (int i = 0; i < 20; ++i)
        stacked += L'+';
    cWString const withB = stacked + cWString(L"b");
    auto const spentFrom = cCpuClock::now();
    EXPECT_TRUE(Match(L"aab", withB));
    EXPECT_FALSE(Match(L"ab+", withB));
    EXPECT_TRUE(Match(L"aaaa", stacked));
    EXPECT_TRUE(Match(L"frame07", L"frame[0-9]{2}"));
    EXPECT_FALSE(Match(L"frame007", L"frame[0-9]{2}"));
    EXPECT_TRUE(Match(L"x.tif", L"*.(tif)+*****"));
    // Repetition beyond what can be matched in bounded memory does not compile.
    EXPECT_FALSE(Match(L"a", L"((a{1000}){1000}){1000}"));
    EXPECT_LT(CpuSecondsSince(spentFrom), 1.0 * kSanitizerSlowdown);
}

TEST(NamePattern, NamesThatAreNotUtf8StillMatch)
{
    // A Latin-1 "caf\xE9.png": the byte that does not decode is one character.
    cWString const name("caf\xE9.png", cWString::eUTF8);
    EXPECT_TRUE(Match(name, L"*"));
    EXPECT_TRUE(Match(name, L"*.png"));
    EXPECT_TRUE(Match(name, L"caf?.PNG"));
    EXPECT_FALSE(Match(name, L"caf.png"));
    cWString const twoBytes("\xFF\xFE", cWString::eUTF8);
    EXPECT_TRUE(Match(twoBytes, L"??"));
}

TEST(NamePattern, EntriesMatchOneOrAnyOfTheirPatterns)
{
    cDirectoryTree::cEntry* root = cDirectoryTree::Root();
    struct Case {
        wchar_t const* name;
        wchar_t const* pattern;
        bool match;
    } const cases[] = {
        {L"README", L"*.*", true}, // "*.*" is every name, with a dot or not
        {L"README", L"", true},
        {L"README", L"*.txt", false},
        {L"NOTE.TXT", L"*.txt", true},
    };
    for (Case const& c : cases) {
        root->matchName = c.name;
        EXPECT_EQ(root->MatchPattern(c.pattern), c.match) << c.pattern;
    }

    root->matchName = L"photo.JPG";
    cArray<cWString> patterns;
    EXPECT_TRUE(root->MatchPatterns(patterns));
    patterns.Append(cWString(L"*.png"));
    EXPECT_FALSE(root->MatchPatterns(patterns));
    patterns.Append(cWString(L"*.jpg"));
    EXPECT_TRUE(root->MatchPatterns(patterns));
    cArray<cWString> withEmpty;
    withEmpty.Append(cWString(L"*.png"));
    withEmpty.Append(cWString());
    root->matchName = L"anything at all";
    EXPECT_TRUE(root->MatchPatterns(withEmpty));
    delete root;
}
