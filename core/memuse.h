// The application's memory-use total: bytes held by image blocks and other
// large buffers. Safe to update from any thread.
#pragma once

#include <cstdint>

// Adds bytes to the total and returns the new total (saturated to int).
int AddUseMem(std::int64_t bytes);

// Subtracts bytes from the total and returns the new total (saturated to int).
int FreeUseMem(std::int64_t bytes);
