// MaskBlock: 16-bit coverage samples, 0 none to 65535 full.
// The buffer holds the image, one spare row and 32 spare samples; the block
// always owns it.
#pragma once

#include <cstdint>

struct MaskBlock {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t* samples = nullptr;  // row y at samples + y * width
    std::uint16_t** rows = nullptr;    // rows[y] == samples + y * width
    void (*free)(MaskBlock*) = nullptr;
    void (*clear)(MaskBlock*, unsigned short) = nullptr;

    // Image samples set to 0 when clearSamples. samples is null when out of memory.
    MaskBlock(int w, int h, bool clearSamples);
    MaskBlock(const MaskBlock&) = delete;
    MaskBlock& operator=(const MaskBlock&) = delete;
    ~MaskBlock();
};

// A heap block with cleared samples; null when out of memory.
MaskBlock* AllocMaskBlock(int w, int h);
// Destroy and delete a heap block; nothing for null. The record holds the
// lower-case one; callers use the other.
void maskblock_free(MaskBlock* block);
void FreeMaskBlock(MaskBlock* block);
// Sets every image sample to value.
void maskblock_clear(MaskBlock* block, unsigned short value);
