#include "platform/cursors.h"

#include "platform/headless.h"

#include <SDL2/SDL.h>

namespace {

struct CursorPatternDef {
    char const* rows[16];
    int hotRow, hotColumn;
};

// 0 arrow, 1 thin cross, 2 wristwatch, 3 arrow with "TO", 4 arrow with a
// question mark, 5 invisible, 6 dot, 7 ring, 8-11 double arrows (left-right,
// up-down, rising and falling diagonals), 12 no-entry sign, 13 and 14
// magnifying glass with plus and minus, 15 star with a pointer tip.
CursorPatternDef const kPatterns[kCursorCount] = {
    // 0
    {{
        "                ",
        " #              ",
        " ##             ",
        " #.#            ",
        " #..#           ",
        " #...#          ",
        " #....#         ",
        " #.....#        ",
        " #......#       ",
        " #.......#      ",
        " #....#####     ",
        " #.##..#        ",
        " ##  #..#       ",
        " #    #..#      ",
        "       #..#     ",
        "        ##      ",
    }, 1, 1},
    // 1
    {{
        "       .#.      ",
        "       .#.      ",
        "       .#.      ",
        "       .#.      ",
        "       .#.      ",
        "       .#.      ",
        "       .#.      ",
        "........#.......",
        "################",
        "........#.......",
        "       .#.      ",
        "       .#.      ",
        "       .#.      ",
        "       .#.      ",
        "       .#.      ",
        "       .#.      ",
    }, 8, 8},
    // 2
    {{
        "    ########    ",
        "    #......#    ",
        "    #......#    ",
        "   ##########   ",
        "  #..........#  ",
        " #.....#......# ",
        " #.....#......# ",
        " #.....#......##",
        " #.....####...##",
        " #............# ",
        " #............# ",
        "  #..........#  ",
        "   ##########   ",
        "    #......#    ",
        "    #......#    ",
        "    ########    ",
    }, 8, 8},
    // 3
    {{
        "                ",
        " #              ",
        " ##             ",
        " #.#            ",
        " #..#           ",
        " #...#          ",
        " #....#         ",
        " #.####         ",
        " ##             ",
        "                ",
        " ###    ##      ",
        "  #    #  #     ",
        "  #    #  #     ",
        "  #    #  #     ",
        "  #     ##      ",
        "                ",
    }, 1, 1},
    // 4
    {{
        "                ",
        " #              ",
        " ##             ",
        " #.#            ",
        " #..#           ",
        " #...#          ",
        " #....#         ",
        " #.####         ",
        " ##             ",
        "        ###     ",
        "       #   #    ",
        "           #    ",
        "          #     ",
        "         #      ",
        "                ",
        "         #      ",
    }, 1, 1},
    // 5
    {{
        "                ",
        "                ",
        "                ",
        "                ",
        "                ",
        "                ",
        "                ",
        "                ",
        "                ",
        "                ",
        "                ",
        "                ",
        "                ",
        "                ",
        "                ",
        "                ",
    }, 8, 8},
    // 6
    {{
        "                ",
        "                ",
        "                ",
        "                ",
        "                ",
        "                ",
        "                ",
        "       ...      ",
        "       .#.      ",
        "       ...      ",
        "                ",
        "                ",
        "                ",
        "                ",
        "                ",
        "                ",
    }, 8, 8},
    // 7
    {{
        "                ",
        "                ",
        "                ",
        "                ",
        "     .......    ",
        "    ..#####..   ",
        "    .##...##.   ",
        "    .#.. ..#.   ",
        "    .#.   .#.   ",
        "    .#.. ..#.   ",
        "    .##...##.   ",
        "    ..#####..   ",
        "     .......    ",
        "                ",
        "                ",
        "                ",
    }, 8, 8},
    // 8
    {{
        "                ",
        "                ",
        "                ",
        "                ",
        "    ...   ...   ",
        "   ..#.   .#..  ",
        "  ..#..   ..#.. ",
        " ..#.........#..",
        " .#############.",
        " ..#.........#..",
        "  ..#..   ..#.. ",
        "   ..#.   .#..  ",
        "    ...   ...   ",
        "                ",
        "                ",
        "                ",
    }, 8, 8},
    // 9
    {{
        "                ",
        "       ...      ",
        "      ..#..     ",
        "     ..###..    ",
        "    ..#.#.#..   ",
        "    .#..#..#.   ",
        "    ....#....   ",
        "       .#.      ",
        "       .#.      ",
        "       .#.      ",
        "    ....#....   ",
        "    .#..#..#.   ",
        "    ..#.#.#..   ",
        "     ..###..    ",
        "      ..#..     ",
        "       ...      ",
    }, 8, 8},
    // 10
    {{
        "                ",
        "                ",
        "         ...... ",
        "         .####. ",
        "         ...##. ",
        "         ..#.#. ",
        "        ..#..#. ",
        "       ..#..... ",
        "      ..#..     ",
        "  .....#..      ",
        "  .#..#..       ",
        "  .#.#..        ",
        "  .##...        ",
        "  .####.        ",
        "  ......        ",
        "                ",
    }, 8, 8},
    // 11
    {{
        "                ",
        "                ",
        "  ......        ",
        "  .####.        ",
        "  .##...        ",
        "  .#.#..        ",
        "  .#..#..       ",
        "  .....#..      ",
        "      ..#..     ",
        "       ..#..... ",
        "        ..#..#. ",
        "         ..#.#. ",
        "         ...##. ",
        "         .####. ",
        "         ...... ",
        "                ",
    }, 8, 8},
    // 12
    {{
        "                ",
        "                ",
        "     #######    ",
        "    ##     ##   ",
        "   #         #  ",
        "  ##         ## ",
        "  #           # ",
        "  # ######### # ",
        "  # ######### # ",
        "  #           # ",
        "  #           # ",
        "  ##         ## ",
        "   #         #  ",
        "    ##     ##   ",
        "     #######    ",
        "                ",
    }, 8, 8},
    // 13
    {{
        "  .......       ",
        " ..#####..      ",
        "..##...##..     ",
        ".##..#..##.     ",
        ".#...#...#.     ",
        ".#.#####.#.     ",
        ".#...#...#.     ",
        ".##..#..##.     ",
        "..##...##...    ",
        " ..#####.##..   ",
        "  .......###..  ",
        "        ..###.. ",
        "         ..###..",
        "          ..###.",
        "           ..##.",
        "            ....",
    }, 5, 5},
    // 14
    {{
        "  .......       ",
        " ..#####..      ",
        "..##...##..     ",
        ".##.. ..##.     ",
        ".#.......#.     ",
        ".#.#####.#.     ",
        ".#.......#.     ",
        ".##.. ..##.     ",
        "..##...##...    ",
        " ..#####.##..   ",
        "  .......###..  ",
        "        ..###.. ",
        "         ..###..",
        "          ..###.",
        "           ..##.",
        "            ....",
    }, 5, 5},
    // 15
    {{
        ".....           ",
        ".###.  ...      ",
        ".##..  .#.  ... ",
        ".#.#....#....#. ",
        "....####.####.. ",
        "   .#..#.#..#.  ",
        "   .#.......#.  ",
        " ...##.   .##...",
        " .##...   ...###",
        " ...##.   .##...",
        "   .#.......#.  ",
        "   .#..#.#..#.  ",
        "  ..####.####.. ",
        "  .#....#....#. ",
        "  ...  .#.  ... ",
        "       .#.      ",
    }, 1, 1},
};

SDL_Cursor* sgCursors[kCursorCount] = {};
int sgCurrent = 0;

} // namespace

char const* const* CursorPattern(int shape)
{
    return (shape >= 0 && shape < kCursorCount) ? kPatterns[shape].rows : nullptr;
}

void CursorHotSpot(int shape, int* row, int* column)
{
    if (shape < 0 || shape >= kCursorCount) {
        *row = *column = 0;
        return;
    }
    *row = kPatterns[shape].hotRow;
    *column = kPatterns[shape].hotColumn;
}

void CursorBits(int shape, unsigned char image[32], unsigned char mask[32])
{
    for (int i = 0; i < 32; ++i)
        image[i] = mask[i] = 0;
    char const* const* rows = CursorPattern(shape);
    if (!rows)
        return;
    for (int r = 0; r < 16; ++r) {
        unsigned img = 0, msk = 0;
        for (int c = 0; c < 16; ++c) {
            unsigned bit = 0x8000u >> c;
            switch (rows[r][c]) {
            case '#': img |= bit; msk |= bit; break;
            case '.': msk |= bit; break;
            case 'x': img |= bit; break;
            default: break;
            }
        }
        image[2 * r] = static_cast<unsigned char>(img >> 8);
        image[2 * r + 1] = static_cast<unsigned char>(img);
        mask[2 * r] = static_cast<unsigned char>(msk >> 8);
        mask[2 * r + 1] = static_cast<unsigned char>(msk);
    }
}

void BuildCursors()
{
    sgCurrent = 0;
    if (PlatformHeadless())
        return;
    for (int i = 0; i < kCursorCount; ++i) {
        if (sgCursors[i])
            continue;
        unsigned char image[32], mask[32];
        CursorBits(i, image, mask);
        sgCursors[i] = SDL_CreateCursor(image, mask, 16, 16, kPatterns[i].hotColumn, kPatterns[i].hotRow);
    }
}

void FreeCursors()
{
    for (SDL_Cursor*& c : sgCursors) {
        if (c)
            SDL_FreeCursor(c);
        c = nullptr;
    }
}

void XChangeCursor(int shape)
{
    if (shape < 0 || shape >= kCursorCount)
        return;
    sgCurrent = shape;
    if (sgCursors[shape])
        SDL_SetCursor(sgCursors[shape]);
}

int XCurrentCursor()
{
    return sgCurrent;
}
