// ByteRun1 (PackBits) rows: a control byte n, then n + 1 literal bytes for n in
// 0..127, or one byte repeated 1 - n times for n in -127..-1 (-128 is skipped).
#pragma once

// Packs count bytes of row into out (at least count + (count + 127) / 128
// bytes); the packed length.
int BytePack(const unsigned char* row, unsigned char* out, int count);
// Unpacks one row of count bytes from in (which ends at end); the position after
// the consumed input, or null when the input ends first or would overrun the row.
const signed char* zdecrunch(const signed char* in, const signed char* end, unsigned char* row, int count);
