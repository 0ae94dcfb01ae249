// The image cache's statistics switches, set from the developer's test
// entries: bit 1 (value 2) asks for the cache file's transfer statistics.
#pragma once

extern int MemStat;
