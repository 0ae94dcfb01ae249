// ByteRun1 (PackBits) rows: a control byte n, then n + 1 literal bytes for n in
// 0..127, or one byte repeated 1 - n times for n in -127..-1 (-128 is skipped).
#pragma once

// Packs count bytes of row into out (at least count + (count + 125) / 126 bytes);
// the packed length. Literal records hold at most 126 bytes and runs at most 126
// copies; a pair of equal bytes is a run only where a record starts.
int BytePack(const unsigned char* row, unsigned char* out, int count);
// Unpacks records from in (which ends at end) until count bytes are in row; a
// record passing count is cut there. The position after the consumed input (in
// for count < 1), or null when the input ends first.
const signed char* zdecrunch(const signed char* in, const signed char* end, unsigned char* row, int count);
// The same straight from a file descriptor (read ahead, then sought back), left
// just after the last record used: 1, or -1 when a read fails or the file ends
// first (row then holds what was unpacked). A literal cut at count still has its
// remaining bytes skipped.
int filedecrunch(int fd, unsigned char* row, int count);
