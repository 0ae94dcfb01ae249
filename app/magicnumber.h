// The developer's test entries, reached by number.
#pragma once

#include <cstdint>

// Asks for a number and runs its entry; cancel does nothing.
void GereCtrlD();
// Runs entry n; numbers without an entry do nothing.
void MagicNumber(int n);

// The cache budget an answer of entry 0 stores: -1 (none fixed) for a negative
// answer, else answer megabytes.
std::int64_t CacheBudgetForAnswer(int answer);
// The largest block size (KB) entry 35 may copy between pages of w x h pixels: 0
// when the page holds less than 1 KB.
int CopyBenchLimit(int w, int h);
