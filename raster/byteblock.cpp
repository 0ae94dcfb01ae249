/*
 * Binds ByteBlock to the shared nSampleBlock templates and stores its release and clear functions
 * in the record, so code holding a block can release or refill it through those pointers.
 */
#include "raster/byteblock.h"

#include "raster/sampleblock.h"

ByteBlock::ByteBlock(int w, int h, bool clearSamples)
    : free(byteblock_free), clear(byteblock_clear)
{
    nSampleBlock::Construct(*this, w, h, clearSamples);
}

ByteBlock::~ByteBlock()
{
    nSampleBlock::Destroy(*this);
}

ByteBlock* AllocByteBlock(int w, int h)
{
    return nSampleBlock::Alloc<ByteBlock>(w, h);
}

void byteblock_free(ByteBlock* block)
{
    delete block;
}

void FreeByteBlock(ByteBlock* block)
{
    delete block;
}

void byteblock_clear(ByteBlock* block, unsigned char value)
{
    nSampleBlock::Clear(block, value);
}
