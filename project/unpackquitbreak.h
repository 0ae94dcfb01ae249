// Whole-page reads that a pending quit may cut short. Only where the page read is
// thrown away when the quit stops it (a project being opened); elsewhere a page is
// read whole, so that an operation a quit stopped still brings back its undo step.
#pragma once

// While one lives, a pending quit stops reading a packed image into a block
// between two groups of tiles: the rest of the block is cleared and the read
// answers that not every tile was read.
class cUnpackQuitBreak {
public:
    cUnpackQuitBreak();
    ~cUnpackQuitBreak();
    cUnpackQuitBreak(cUnpackQuitBreak const&) = delete;
    cUnpackQuitBreak& operator=(cUnpackQuitBreak const&) = delete;
};

// Whether a pending quit may cut whole-page reads short now.
bool UnpackQuitBreaks();
