// The one filler of shipped texts: numbers and words in the places the text
// marks, the text never read as a format.
#include "core/filltext.h"

#include <gtest/gtest.h>

#include <string>

TEST(FillText, PutsNumbersAndWordsInTheirPlacesAndNeverReadsTheTextAsAFormat)
{
    struct Case {
        std::string filled;
        char const* want;
    } const cases[] = {
        {FillText("%d × %d pixels", {10, 32768}), "10 × 32768 pixels"},
        {FillText("The file %s cannot be saved.", {}, {"/a/b.png"}), "The file /a/b.png cannot be saved."},
        // Numbers and words each in their order, whatever the order of their places.
        {FillText("%s: %d of %d, %s", {3, -7}, {"one", "two"}), "one: 3 of -7, two"},
        {FillText("%d%% of %s", {5}, {"all"}), "5% of all"},
        {FillText("100%%"), "100%"},
        {FillText("%d", {99999999999LL}), "99999999999"},
        // A place with no argument left stays as written.
        {FillText("%d %d %d", {1}), "1 %d %d"},
        {FillText("%s and %s", {}, {"this"}), "this and %s"},
        // A number with no place is dropped; a word follows the text on a line of its own.
        {FillText("No place.", {1, 2}), "No place."},
        {FillText("The file cannot be read.", {}, {"/a/b.png"}), "The file cannot be read.\n/a/b.png"},
        {FillText("%s", {}, {"a", "b", ""}), "a\nb"},
        {FillText("", {}, {"a"}), "a"},
        {FillText("Nothing.", {}, {""}), "Nothing."},
        {FillText(nullptr, {1}, {"w"}), "w"},
        {FillText(nullptr), ""},
        // Directives of printf are text: nothing is read or written through them.
        {FillText("%n%x %5d %-s %ld %p %", {1}, {"w"}), "%n%x %5d %-s %ld %p %\nw"},
        {FillText("%%d %%s", {1}, {"w"}), "%d %s\nw"},
        {FillText("a%"), "a%"},
        // What fills a place is never read for places of its own.
        {FillText("%s %d", {4}, {"%d %s %n"}), "%d %s %n 4"},
    };
    for (Case const& c : cases)
        EXPECT_EQ(c.filled, c.want);
}
