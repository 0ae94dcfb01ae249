/*
 * Runs the cWString operations on short literals and compares the results with expected text:
 * searching, partial views, deletion, case, comparison, splitting, replacing, reading numbers,
 * joining and indexing. A view names a string, a position and a length, and assigning to it edits
 * that string, so several tests check which string a view belongs to as well as its text. Others
 * keep the pointer from Rep() across a call to tell an edit in place from a move to a new block.
 * Several also use the empty string, which has to stay on the shared _nilStrRep when there is
 * nothing to write.
 */
#include "core/array.h"
#include "core/mbstring.h"
#include "core/wstring.h"
#include "stringprint.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// Tests identity, not mere emptiness: an empty view on an ordinary string fails here because its
// String() is that string and not _nilString.
bool IsNil(const cConstSubWString& v)
{
    return v.String() == &_nilString && v.Position() == 0 && v.Length() == 0;
}

// Differs from IsNil only in the owner. The distinction matters for writing, since an assignment
// through this view reaches s.
bool IsEmptyAtStart(const cConstSubWString& v, const cWString& s)
{
    return v.String() == &s && v.Position() == 0 && v.Length() == 0;
}

} // namespace

TEST(WStringSearch, CharactersAndTextsForwardAndBackward)
{
    const cWString s(L"abcab");
    const struct {
        int from, end;
        // A negative from counts back from end and searches towards the start. With end 5, -2
        // starts at index 3, passes over "a" and "c" and finds the "b" at 1; -6 would start before
        // the string and finds nothing.
        int expected;
    } chars[] = {{0, 5, 1}, {-1, 5, 4}, {-2, 5, 1}, {2, 5, 4}, {0, 0, -1}, {5, 5, -1}, {-6, 5, -1}};
    for (const auto& c : chars)
        EXPECT_EQ(s.Search(c.from, c.end, L'b'), c.expected) << c.from << " " << c.end;

    EXPECT_EQ(s.Search(-1, 5, L"ab", -1), 3);
    EXPECT_EQ(s.Search(-2, 5, L"ab", -1), 0); // must end at or before index 3
    // The last argument is the length of the text, and -1 has it measured up to the terminator, so
    // 2 and -1 mean the same for "ab".
    EXPECT_EQ(s.Search(1, 5, L"ab", 2), 3);
    EXPECT_EQ(s.Search(0, 5, L"cab", -1), 2);
    EXPECT_EQ(s.Search(0, 5, L"abx", -1), -1);
    // Empty and null texts are never found, not even at the starting index.
    EXPECT_EQ(s.Search(0, 5, L"", -1), -1);
    EXPECT_EQ(s.Search(0, 5, nullptr, -1), -1);
    EXPECT_EQ(s.Search(0, 4, L"ab", -1), 0);
    EXPECT_EQ(s.Search(1, 4, L"ab", -1), -1); // the second "ab" ends past end
}

TEST(WStringViews, PositionalViews)
{
    cWString s(L"abc");
    EXPECT_EQ(cWString(s.After(1)), L"c");
    // Index 2 is the last character, so nothing follows it. The empty view sits at position 0, not
    // at the end, which decides where a later write lands.
    EXPECT_TRUE(IsEmptyAtStart(s.After(2), s));
    EXPECT_TRUE(IsEmptyAtStart(s.After(5), s));
    EXPECT_EQ(cWString(s.After(-1)), L"abc");
    EXPECT_TRUE(IsNil(s.After(-2)));
    EXPECT_TRUE(IsEmptyAtStart(s.From(3), s));
    EXPECT_TRUE(IsEmptyAtStart(s.From(9), s));
    // The const reference selects the const overload of From, which has to agree with the
    // non-const one.
    const cWString& cs = s;
    EXPECT_TRUE(IsEmptyAtStart(cs.From(3), s));
    EXPECT_TRUE(IsNil(s.From(-1)));
    EXPECT_EQ(cWString(s.From(1)), L"bc");
    EXPECT_EQ(cWString(s.Before(2)), L"ab");
    // An index equal to the length is still valid and gives the whole text; one more gives the nil
    // view.
    EXPECT_EQ(cWString(s.Before(3)), L"abc");
    EXPECT_TRUE(IsNil(s.Before(4)));
    EXPECT_TRUE(IsNil(s.Before(-1)));
    EXPECT_EQ(cWString(s(1, 2)), L"bc");
    // A range that runs past the end is refused whole rather than cut: 2 + 2 is 4, and the length
    // is 3.
    EXPECT_TRUE(IsNil(s(2, 2)));
    EXPECT_TRUE(IsNil(s(-1, 1)));
    EXPECT_TRUE(IsNil(s(1, -1)));

    // Writing through the empty view at position 0 inserts; through the nil view does nothing.
    s.After(2) = L"x";
    EXPECT_EQ(s, L"xabc");
    s.After(-2) = L"y";
    EXPECT_EQ(s, L"xabc");
    // Every nil view refers to this one shared string, so a write that got through would show up
    // far from its cause.
    EXPECT_EQ(_nilString.Length(), 0);
}

TEST(WStringViews, ViewsAroundACharacterOrText)
{
    cWString s(L"a.b.c");
    // The second argument is where the search starts. The dots are at 1 and 3: -1 searches back
    // from the end and finds 3, 0 searches forward and finds 1.
    EXPECT_EQ(cWString(s.After(L'.', -1)), L"c");
    EXPECT_EQ(cWString(s.After(L'.', 0)), L"b.c");
    EXPECT_EQ(cWString(s.Before(L'.', 0)), L"a");
    EXPECT_EQ(cWString(s.Before(L'.', -1)), L"a.b");
    // A missing character is treated differently on the two sides: Before gives an empty view that
    // can still be written, After gives the nil view.
    EXPECT_TRUE(IsEmptyAtStart(s.Before(L'x', 0), s));
    EXPECT_TRUE(IsNil(s.After(L'x', 0)));
    cWString empty;
    EXPECT_TRUE(IsEmptyAtStart(empty.Before(L'.', 0), empty));
    EXPECT_TRUE(IsNil(empty.After(L'.', 0)));

    // The view starts behind the whole match: ".b" covers 1 and 2, so the rest begins at 3.
    EXPECT_EQ(cWString(s.After(cWString(L".b"), 0)), L".c");
    EXPECT_TRUE(IsNil(s.After(cWString(L""), 0)));
    EXPECT_TRUE(IsNil(s.After(cWString(L"zz"), 0)));
}

TEST(WStringViews, ReplacingAnExtensionThroughAView)
{
    const wchar_t* names[] = {L"photo.jpg", L"photo."};
    for (const wchar_t* name : names) {
        cWString s(name);
        // In "photo." the dot is the last character, at 5, and the text still has to land behind
        // it at 6. Unlike the positional After, the character form therefore keeps its place at
        // the end; a view at position 0 would give "tiffphoto.".
        s.After(L'.', -1) = L"tiff";
        EXPECT_EQ(s, L"photo.tiff");
    }
}

TEST(WStringViews, AssignGrowsShrinksAndKeepsTheText)
{
    const struct {
        const wchar_t* start;
        int pos, len;
        const wchar_t* text;
        const wchar_t* expected;
    } cases[] = {
        {L"hello world", 0, 5, L"HELLO", L"HELLO world"},      // same length
        {L"hello world", 0, 5, L"hi", L"hi world"},            // shorter
        {L"hello world", 6, 5, L"everyone", L"hello everyone"}, // longer, new block
        {L"hello world", 5, 0, L",", L"hello, world"},          // insertion
        {L"hello world", 5, 6, L"", L"hello"},                  // deletion at the end
        {L"abcdefghij", 2, 2, L"XYZ", L"abXYZefghij"},          // longer, in place
    };
    for (const auto& c : cases) {
        cWString s(c.start);
        // Replaces len characters at pos and moves the tail to fit. In the third case 11 - 5 + 8
        // makes 14 characters, more than the capacity of 12.
        s(c.pos, c.len) = c.text;
        EXPECT_EQ(s, c.expected) << "from " << cMBString(c.start).Chars();
        EXPECT_EQ(s.Length(), int(wcslen(c.expected)));
    }

    // In place while the result stays below the capacity.
    cWString s(L"abcdefghij"); // capacity 12
    cStrRep* rep = s.Rep();
    // Ten characters less one plus two make 11, which still fits below 12.
    s(0, 1) = L"AA";
    EXPECT_EQ(s.Rep(), rep);
    s(0, 0) = L"B"; // 12 characters: at the capacity, a new block
    EXPECT_NE(s.Rep(), rep);
    EXPECT_EQ(s, L"BAAbcdefghij");
}

TEST(WStringViews, AssigningPartOfTheSameString)
{
    cWString s(L"abcdef");
    // The two characters "ab" give way to the full old text, and the old tail "cdef" follows it.
    // Reading the source while the string is being changed would mix the two.
    s.Before(2) = s; // the string is the text: copied first
    EXPECT_EQ(s, L"abcdefcdef");
    cWString t(L"0123456789");
    // Source and target lie in the same storage: "789" from index 7 overwrites "012", and the
    // length stays 10.
    t(0, 3) = t.From(7);
    EXPECT_EQ(t, L"7893456789");

    cWString empty; // an empty view on the shared empty representation
    // Default-constructed strings share this representation, so writing nothing must neither
    // change it nor take a block.
    empty.Before(0) = L"";
    EXPECT_EQ(empty.Rep(), &_nilStrRep);
    empty.Before(0) = L"new";
    EXPECT_EQ(empty, L"new");
}

TEST(WStringDel, DeletesRangesAndOneCharacter)
{
    cWString s(L"banana");
    // Removes a single occurrence: the first one when searching from 0, the last one when
    // searching from -1. A character that is not found leaves the text alone.
    s.Del(L'a', 0);
    EXPECT_EQ(s, L"bnana");
    cWString t(L"banana");
    t.Del(L'a', -1);
    EXPECT_EQ(t, L"banan");
    t.Del(L'z', 0);
    EXPECT_EQ(t, L"banan");

    cWString u(L"banana");
    cStrRep* rep = u.Rep();
    // Zero length, a range past the end (4 + 3 is over 6) and a negative position are ignored, not
    // clipped. The valid call that follows removes "ana" in place.
    u.Del(1, 0);
    u.Del(4, 3);
    u.Del(-1, 2);
    EXPECT_EQ(u, L"banana");
    u.Del(1, 3);
    EXPECT_EQ(u, L"bna");
    EXPECT_EQ(u.Rep(), rep);
    cWString empty;
    empty.Del(L'a', 0);
    empty.Del(0, 1);
    EXPECT_EQ(empty.Rep(), &_nilStrRep);
}

TEST(WStringCase, AsciiLettersOnly)
{
    const struct {
        const wchar_t* text;
        const wchar_t* up;
        const wchar_t* down;
        const wchar_t* cap;
    } cases[] = {
        {L"hello WORLD", L"HELLO WORLD", L"hello world", L"Hello World"},
        {L"o'NEIL", L"O'NEIL", L"o'neil", L"O'neil"},
        {L"3RD street", L"3RD STREET", L"3rd street", L"3rd Street"},
        {L"a-b c'd", L"A-B C'D", L"a-b c'd", L"A-B C'd"},
        {L"\u00e9t\u00c9", L"\u00e9T\u00c9", L"\u00e9t\u00c9", L"\u00e9T\u00c9"},
    };
    for (const auto& c : cases) {
        cWString s(c.text);
        // With a null target the result goes to a representation other than the source, and Adopt
        // wraps that raw pointer in a string.
        cWString up = cWString::Adopt(cStrRep::Supcase(s.Rep(), nullptr));
        cWString down = cWString::Adopt(cStrRep::Sdowncase(s.Rep(), nullptr));
        EXPECT_EQ(up, c.up);
        EXPECT_EQ(down, c.down);
        EXPECT_EQ(s, c.text); // the source is unchanged
        s.Capitalize();
        EXPECT_EQ(s, c.cap);
    }
    cWString empty;
    empty.Upcase();
    EXPECT_EQ(empty.Rep(), &_nilStrRep);
}

TEST(WStringCompare, ByCodePointAndWithoutCase)
{
    EXPECT_LT(Compare(cWString(L"ab"), cWString(L"abc")), 0);
    EXPECT_EQ(Compare(cWString(L"abc"), cWString(L"abc")), 0);
    EXPECT_EQ(Compare(cWString(L"abd"), cWString(L"abc")), 1);
    // The first differing characters decide, and the result here is the difference of their code
    // points, -8267, so callers should test the sign and not expect -1 or 1.
    EXPECT_EQ(Compare(cWString(L"a"), L"\u20ac"), 97 - 8364);
    // A null text compares like an empty one.
    EXPECT_EQ(Compare(cWString(L"x"), static_cast<const wchar_t*>(nullptr)), 1);
    EXPECT_EQ(Compare(cWString(), static_cast<const wchar_t*>(nullptr)), 0);
    const cWString ab(L"ab"), abc(L"abc");
    EXPECT_EQ(Compare(ab.Before(2), abc.Before(3)), -1);
    EXPECT_EQ(Compare(abc, ab.Before(2)), 1);
    // Views compare just the range they cover; both are "bc" although the strings differ at index
    // 0.
    EXPECT_EQ(Compare(abc.After(0), cWString(L"xbc").After(0)), 0);

    EXPECT_EQ(ICompare(cWString(L"Key"), cWString(L"KEY")), 0);
    // When one text is the beginning of the other, the shorter one counts as greater, the reverse
    // of Compare. With a count of 3, as below, the same pair is equal.
    EXPECT_EQ(ICompare(cWString(L"ab"), cWString(L"abc")), 1);
    EXPECT_EQ(ICompare(cWString(L"abc"), cWString(L"ab")), -1);
    EXPECT_EQ(ICompare(cWString(L"ab"), cWString(L"abc"), 3), 0);
    EXPECT_EQ(ICompare(cWString(L"abd"), cWString(L"ABC"), 3), 1);
    EXPECT_EQ(ICompare(cWString(L"abd"), cWString(L"ABC"), 2), 0);
    EXPECT_NE(ICompare(cWString(L"\u00e9"), cWString(L"\u00c9")), 0);
    EXPECT_EQ(ICompare(cWString(L"on"), L"ON"), 0);
    EXPECT_EQ(ICompare(cWString(L"a"), L"B"), -1);
    EXPECT_EQ(wcsnicmp(L"", L"abc", 3), 0);
}

TEST(WStringSplit, PiecesBetweenSeparators)
{
    // A separator at the end adds no empty piece, but one at the start or a doubled one does.
    // Empty text gives no pieces, and an empty separator leaves the text whole.
    const struct {
        const wchar_t* text;
        const wchar_t* separator;
        std::vector<std::wstring> pieces;
    } cases[] = {
        {L"a,b,,c,", L",", {L"a", L"b", L"", L"c"}},
        {L",a", L",", {L"", L"a"}},
        {L",", L",", {L""}},
        {L"", L",", {}},
        {L"a::b", L"::", {L"a", L"b"}},
        {L"a,b", L"", {L"a,b"}},
    };
    for (const auto& c : cases) {
        cArray<cWString> out;
        // The old element shows that Split replaces the contents of the output instead of adding
        // to them.
        out.Append(cWString(L"old"));
        Split(out, cWString(c.text), cWString(c.separator));
        ASSERT_EQ(out.Count(), int(c.pieces.size())) << cMBString(c.text).Chars();
        for (int i = 0; i < out.Count(); ++i)
            EXPECT_EQ(out[i], c.pieces[i].c_str());
        // With no pieces the array gives up its storage as well as its elements.
        if (c.pieces.empty()) {
            EXPECT_EQ(out.Capacity(), 0);
        }
    }

    cArray<cWString> out; // the text may be an element of the output
    out.Append(cWString(L"x;y"));
    // The text is an element of the array being refilled, so it has to survive until the pieces
    // are cut.
    Split(out, out[0], cWString(L";"));
    ASSERT_EQ(out.Count(), 2);
    EXPECT_EQ(out[1], L"y");
}

TEST(WStringGSub, ReplacesEveryOccurrenceWithoutOverlap)
{
    const struct {
        const wchar_t* text;
        const wchar_t* pattern;
        const wchar_t* replacement;
        const wchar_t* expected;
        int count;
    } cases[] = {
        {L"aaaa", L"aa", L"b", L"bb", 2},
        {L"aaa", L"aa", L"b", L"ba", 1},
        {L"a/b/c", L"/", L"//", L"a//b//c", 2},
        {L"abc", L"", L"x", L"abc", 0},
        {L"abc", L"abcd", L"x", L"abc", 0},
        {L"abc", L"z", L"x", L"abc", 0},
        {L"xax", L"x", L"", L"a", 2},
        {L"aa", L"a", L"a-long-replacement-", L"a-long-replacement-a-long-replacement-", 2},
    };
    for (const auto& c : cases) {
        cWString s(c.text);
        EXPECT_EQ(s._GSub(c.pattern, -1, c.replacement, -1), c.count);
        EXPECT_EQ(s, c.expected);
    }
    cWString empty;
    EXPECT_EQ(empty._GSub(L"a", -1, L"b", -1), 0);
    EXPECT_EQ(empty.Rep(), &_nilStrRep);

    cWString s(L"a.b.c.d"); // a result that fits stays in the string's own storage
    cStrRep* rep = s.Rep();
    // The pattern is plain text, so "." matches dots alone. Seven characters less three leave
    // four.
    EXPECT_EQ(s.GSub(L".", 1, L"", 0), 3);
    EXPECT_EQ(s.Rep(), rep);
    EXPECT_EQ(s, L"abcd");
}

TEST(WStringNumbers, LeadingNumbersInTheCLocale)
{
    // Leading blanks are skipped and reading stops at the first character that is not part of the
    // number; without any number the result is 0.
    EXPECT_EQ(cWString(L"  42abc").ToInt(), 42);
    EXPECT_EQ(cWString(L"abc").ToInt(), 0);
    EXPECT_EQ(cWString(L"-7").ToInt(), -7);
    EXPECT_EQ(cWString(L"150.7").ToInt(), 150);
    // Values outside the int range are held at its limits instead of wrapping.
    EXPECT_EQ(cWString(L"99999999999").ToInt(), 2147483647);
    EXPECT_EQ(cWString().ToInt(), 0);
    EXPECT_EQ(cWString(L"12").ToInt(), 12);
    EXPECT_EQ(cWString(L"3.5").ToDouble(), 3.5);
    EXPECT_EQ(cWString(L"N/A").ToDouble(), 0.0);
    // The one reader's forms and treatment of what is no ordinary number.
    EXPECT_EQ(cWString(L"1e+06").ToInt(), 1000000);
    // Written as a subtraction because 2147483648 does not fit an int before the minus is applied.
    EXPECT_EQ(cWString(L"-inf").ToInt(), -2147483647 - 1);
    EXPECT_EQ(cWString(L"nan").ToDouble(), 0.0);
    EXPECT_EQ(cWString(L"inf").ToDouble(), DBL_MAX);
    EXPECT_EQ(cWString(L"7\u00e9").ToDouble(), 7.0);

    // A user locale with a decimal comma does not change how numbers are read.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "fr_FR.UTF-8")) {
        EXPECT_EQ(cWString(L"2.25").ToDouble(), 2.25);
        // setlocale acts on the whole process, so the "C" locale is put back for the tests that
        // follow.
        std::setlocale(LC_ALL, "C");
    }
}

TEST(WStringConcat, ResultsAlwaysHaveABlock)
{
    cWString a(L"ab");
    EXPECT_EQ(a + cWString(L"cd"), L"abcd");
    EXPECT_EQ(a + L"x", L"abx");
    // Narrow text is converted, not widened byte by byte: 0xA4 becomes U+20AC, not U+00A4.
    EXPECT_EQ(a + "\xA4", L"ab\u20ac");
    // Unlike a copy of an empty string, a sum of two empty strings has a block of its own.
    cWString e = cWString() + cWString();
    EXPECT_EQ(e.Length(), 0);
    EXPECT_NE(e.Rep(), &_nilStrRep);
    a += L'c';
    a += cWString(L"d");
    EXPECT_EQ(a, L"abcd");
}

TEST(WStringIndex, OutsideTheStringReadsZero)
{
    cWString s(L"ab");
    EXPECT_EQ(s[1], L'b');
    // Index 2 equals the length and already reads as zero, as do indexes far outside on either
    // side.
    EXPECT_EQ(s[2], 0);
    EXPECT_EQ(s[-1], 0);
    EXPECT_EQ(s[100], 0);
}
