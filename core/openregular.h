// Opening a file by name without waiting on what is not a file: the open itself
// never blocks (a FIFO without a writer, a device), and only a regular file is
// kept. A folder, FIFO, device or socket fails as a missing name does (errno
// ENOENT), so that callers give the message a missing file gets.
#pragma once

#include <cstdio>

// open(2) of path with flags (O_RDONLY, O_RDWR, O_WRONLY | O_CREAT ...) and bits
// for a file it creates, close-on-exec; the descriptor, which blocks as usual, or
// -1 with errno set (ENOENT also for a name this process may not open).
int OpenRegularFile(char const* path, int flags, int bits = 0666);

// The same as a stdio stream; mode as fopen's ("r", "rb", "r+", "w", "a" ...).
std::FILE* FOpenRegularFile(char const* path, char const* mode);

// Whether path names a regular file (following symbolic links); never opens it.
bool IsRegularFile(char const* path);

// Whether path names a regular file this process can open for reading; the
// test never waits.
bool ReadableFile(char const* path);

// Whether something stands at path that cannot be read as a file: a folder,
// FIFO, device, socket, or a file this process may not read (a missing name is
// not). A loader that reads a missing file as an empty one refuses these before
// touching what it holds, so that what was loaded before stays.
bool NotAReadableFile(char const* path);
