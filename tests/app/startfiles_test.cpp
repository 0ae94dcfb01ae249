/*
 * Checks that a start-up list of names splits at blanks and tabs outside double quotes, and that
 * paths added one by one to the shared sgImageStart come back unchanged through the same splitter.
 */
#include "app/startfiles.h"
#include "core/mbstring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

TEST(StartFiles, ListsSplitIntoNames)
{
    // An empty list gives no names, yet an empty pair of quotes gives one empty name. A closing
    // quote ends its name even with no blank after it.
    struct Case {
        char const* list;
        Names names;
    } const cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"/a/one.vlm", {"/a/one.vlm"}},
        {"/a/one.vlm /b/two.png\t/c/three", {"/a/one.vlm", "/b/two.png", "/c/three"}},
        // A quoted name keeps its blanks; blanks after the closing quote are skipped.
        {"\"/my files/a b.vlm\"   /x", {"/my files/a b.vlm", "/x"}},
        {"  /lead \"/q\"/next", {"/lead", "/q", "/next"}},
        // An unterminated quote runs to the end.
        {"/x \"/open ended", {"/x", "/open ended"}},
        {"\"\"", {""}},
    };
    for (auto const& c : cases)
        EXPECT_EQ(SplitStartFiles(c.list), c.names) << '"' << c.list << '"';
    EXPECT_TRUE(SplitStartFiles(nullptr).empty());
}

TEST(StartFiles, LongNamesAreNotCut)
{
    // 5001 characters with the slash, so a fixed buffer of a usual path length would show.
    const std::string name = "/" + std::string(5000, 'n');
    EXPECT_EQ(SplitStartFiles(("\"" + name + "\"").c_str()), Names{name});
}

TEST(StartFiles, AddedPathsComeBackWhole)
{
    // The list is global: names left by other code would be counted below.
    sgImageStart = cWString();
    EXPECT_TRUE(AddStartFile("/tmp/with blank/é.vlm"));
    EXPECT_TRUE(AddStartFile("/plain"));
    // Quotes delimit names in the list, so a path holding one is refused.
    EXPECT_FALSE(AddStartFile("/has\"quote"));
    EXPECT_FALSE(AddStartFile(""));
    EXPECT_FALSE(AddStartFile(nullptr));
    const cMBString list(sgImageStart, cWString::eUTF8);
    // Exactly two names: the refused calls must leave nothing in the list.
    EXPECT_EQ(SplitStartFiles(list.Chars()), (Names{"/tmp/with blank/é.vlm", "/plain"}));
    sgImageStart = cWString();
}

} // namespace
