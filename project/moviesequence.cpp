/*
 * Reads frames through the function pointer a source supplies, and turns a refusal that comes back
 * into at most one warning.
 */
#include "project/moviesequence.h"

#include "core/savebreak.h"

cFrameRead ReadFrameOf(MovieSequence* sequence, int n, RGBABlock* block)
{
    return sequence && sequence->mRead ? sequence->mRead(sequence, n, block) : cFrameRead::Failed();
}

bool ReadMovieFrame(MovieSequence* sequence, int n, RGBABlock* block)
{
    cFrameRead const frame = ReadFrameOf(sequence, n, block);
    if (frame.refusal && !LoadBreakPending())
        WarnLoadRefusal(frame.refusal);
    return frame.read;
}
