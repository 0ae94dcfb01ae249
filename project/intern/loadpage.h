// The cache page a load fills: raw image records are read into it and the tiles of
// images packed while loading are copied into it, one after another, so that a loaded
// project's tiles share pages instead of taking slots of their own. Used under the
// packed-sequence lock.
#pragma once

struct CachePage;
struct cTileLink;

// The open page and how far it is filled; null and 0 when none is open.
[[nodiscard]] CachePage* LoadPage(int* filled);
// The page to fill on from byte `filled` (null: none), after its filler used it.
void SetLoadPage(CachePage* page, int filled);
// A tile of count 1 over a copy of the bytes in the open page (a new one when they do
// not fit), or in a record of their own when no page can be had; null when no tile or
// record can be had.
cTileLink* StoreInLoadPage(char const* bytes, int length, int kind);
// Gives the open page up (its records stay).
void EndLoadPage();
