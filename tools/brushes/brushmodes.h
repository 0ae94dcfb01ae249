// Draw-mode lists of the brushes that offer their own modes: a localised
// list for the popup and a keyword list for scripts, each ended by an empty
// line, kept for the life of the program.
#pragma once

#include <cstddef>

struct Pop;

struct BrushModeLine {
    int mode;
    int text;             // localised label
    char const* keyword;  // script word
};

struct BrushModeLists {
    Pop* localised = nullptr;
    Pop* keywords = nullptr;
};

// Builds the lists on first use and fetches the localised labels again.
void RefreshBrushModeLists(BrushModeLists& lists, BrushModeLine const* lines, std::size_t count);

template <std::size_t N>
void RefreshBrushModeLists(BrushModeLists& lists, const BrushModeLine (&lines)[N])
{
    RefreshBrushModeLists(lists, lines, N);
}
