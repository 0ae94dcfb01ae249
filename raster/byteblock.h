// ByteBlock: 8-bit samples: stencils, paper grain, selection and brush masks.
// The buffer holds the image, one spare row and 32 spare samples; the block
// always owns it.
#pragma once

#include <cstdint>

struct ByteBlock {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint8_t* samples = nullptr;  // row y at samples + y * width
    std::uint8_t** rows = nullptr;    // rows[y] == samples + y * width
    void (*free)(ByteBlock*) = nullptr;
    void (*clear)(ByteBlock*, unsigned char) = nullptr;

    // Image samples set to 0 when clearSamples. samples is null when out of memory.
    ByteBlock(int w, int h, bool clearSamples);
    ByteBlock(const ByteBlock&) = delete;
    ByteBlock& operator=(const ByteBlock&) = delete;
    ~ByteBlock();
};

// A heap block with cleared samples; null when out of memory.
ByteBlock* AllocByteBlock(int w, int h);
// Destroy and delete a heap block; nothing for null. The record holds the
// lower-case one; callers use the other.
void byteblock_free(ByteBlock* block);
void FreeByteBlock(ByteBlock* block);
// Sets every image sample to value.
void byteblock_clear(ByteBlock* block, unsigned char value);
