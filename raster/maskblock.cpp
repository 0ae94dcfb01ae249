/*
 * Builds, clears and deletes 16-bit coverage blocks by forwarding to the nSampleBlock templates,
 * and stores the free and clear functions in the record so that holders can call them through it.
 */
#include "raster/maskblock.h"

#include "raster/sampleblock.h"

MaskBlock::MaskBlock(int w, int h, bool clearSamples)
    : free(maskblock_free), clear(maskblock_clear)
{
    nSampleBlock::Construct(*this, w, h, clearSamples);
}

MaskBlock::~MaskBlock()
{
    nSampleBlock::Destroy(*this);
}

MaskBlock* AllocMaskBlock(int w, int h)
{
    return nSampleBlock::Alloc<MaskBlock>(w, h);
}

void maskblock_free(MaskBlock* block)
{
    delete block;
}

void FreeMaskBlock(MaskBlock* block)
{
    delete block;
}

void maskblock_clear(MaskBlock* block, unsigned short value)
{
    nSampleBlock::Clear(block, value);
}
