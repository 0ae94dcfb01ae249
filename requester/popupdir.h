// Menus of slash-separated paths turned into trees of sub-menus, and freeing
// menus.
#pragma once

struct Pop;

// A new tree (owned by the caller) of the lines that start with prefix
// (compared without case; null is the empty prefix). The lines must be sorted
// so that lines of one sub-menu are adjacent; a line whose text after the
// prefix holds a slash goes into the sub-menu named by the part before the
// slash (a kPopNotPath line only by the slashes of its first pathLength
// bytes). Null when no line starts with the prefix or memory runs out.
Pop* FaitPopupDir(Pop const* lines, char const* prefix);
// Frees every line's text, action name and sub-menu, then the array; null is
// ignored.
void FreePopDir(Pop* pop);
