// The two words a tool command is read into, one pair for each thread.
#pragma once

constexpr int kCommandWordSize = 4096;

struct cCommandWords {
    char* first;
    char* second;
};

// This thread's pair, made on first use (as thread-local arrays they would be laid out
// and cleared in every thread the program starts); both null when it cannot be made.
cCommandWords ThreadCommandWords();
