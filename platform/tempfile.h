// Temporary block files: a scratch file addressed in blocks of 2048 bytes, with
// no name on disk while it is open.
//
// A failed transfer asks the user whether to retry (HOSError); without a display
// the question answers no, so a failure ends the call.
#pragma once

struct HOSFile;

enum { kHOSBlockSize = 2048 };

// HOSCreateTempFileEx(name, 0).
HOSFile* HOSCreateTempFile(char const* name);
// Creates a new file named name followed by "." and six random characters
// (exclusively, readable and writable by the user only), opens it for reading and
// writing (reading only when readOnly is not 0) and removes its name at once.
// Null when the file cannot be created or memory is short (no question); a failed
// open asks the retry question.
HOSFile* HOSCreateTempFileEx(char const* name, int readOnly);
// Closes the file (its space is released) and frees the handle; nothing for null.
void HOSCloseTempFile(HOSFile* file);

// Sets the handle's position to block × 2048 without a transfer; answers 1.
int HOSSeekTempFile(HOSFile* file, int block);
// Writes count blocks from buffer at block. 1 on success, 0 when the user gives
// up; count 0 (or less) answers 1 at once.
int HOSFlushTempFile(HOSFile* file, int block, char const* buffer, int count);
// Sets aside count blocks of disk space at block, the file growing to hold them (they
// read as zeros until written), without writing them. 1 on success; 0 when the file
// system cannot (the caller writes the blocks instead) or the disk is full.
int HOSReserveTempFile(HOSFile* file, int block, int count);
// Reads count blocks into buffer from block; blocks past the end of what was
// written count as a failure. 1 on success, 0 when the user gives up; count 0 (or
// less) answers 1 at once.
int HOSReadTempFileBlock(HOSFile* file, int block, char* buffer, int count);
// The retrying read: the first attempt asks for count × size bytes, every later
// one for count × 2048; an attempt succeeds when count × 2048 bytes came back.
int HOSReadTempFileBlockEx(HOSFile* file, int block, char* buffer, int count, int size);

// Byte-addressed transfers of bytes at a 64-bit offset, without the retry
// question: true when every byte moved; otherwise errno tells why.
bool HOSWriteTempFileAt(HOSFile* file, long long offset, char const* buffer, long long bytes);
bool HOSReadTempFileAt(HOSFile* file, long long offset, char* buffer, long long bytes);

// Transfer buffers: null when memory is short.
char* HOSAllocBufferTempFile(int size);
void HOSFreeBufferTempFile(char* buffer);

// The retry question for a failed operation, naming it and the system error
// (errno); true when the user asks to retry.
bool HOSError(char const* operation);
