// RGBABlock: an image of premultiplied pixels. Rows follow each other with no
// gap; an owning block has two spare rows below the image so that readers
// may take the row below the last one. The record layout is what plug-ins
// read: keep the fields and their order.
#pragma once

#include <cstdint>

#include "core/pixel.h"

struct RGBABlock {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint8_t channels[4] = {1, 2, 3, 0}; // byte index of red, green, blue, alpha
    Pixel* pixels = nullptr;                 // row y at pixels + y * width
    std::int32_t reserved[2] = {0, 0};
    Pixel** rows = nullptr;                  // rows[y] == pixels + y * width
    void (*free)(RGBABlock*) = nullptr;
    void (*clear)(RGBABlock*, unsigned long) = nullptr;
    std::uint8_t owner = 0;                  // 1 when the block frees its pixels
    std::int32_t link = 0;

    // An owning 1 x 1 block, cleared.
    RGBABlock();
    // An owning w x h block; image pixels set to 0 when clearPixels.
    RGBABlock(int w, int h, bool clearPixels);
    // A block over the caller's buffer; the buffer stays the caller's.
    RGBABlock(int w, int h, Pixel* buffer);
    // An owning block with a copy of other's image pixels.
    RGBABlock(const RGBABlock& other);
    RGBABlock& operator=(const RGBABlock&) = delete;
    ~RGBABlock();

    // A heap copy; null when the pixels could not be allocated.
    RGBABlock* Duplicate() const;

    void Clear();
    void Fill(Pixel value);

    // Gives the block a new owned, uncleared buffer of w x h; the old contents
    // are dropped. 1 at once when the size is unchanged; 0 when the new
    // buffer could not be allocated (the block is then left without pixels).
    int Resize(int w, int h);

private:
    // Pixels allocated when owning, all 0 when zeroed.
    void Build(int w, int h, bool owning, bool zeroed = false);
    void Release();
    std::int64_t CountedBytes() const;
};

// A heap block of w x h cleared pixels; null for sizes below 1 or when out of memory.
RGBABlock* AllocBlock(int w, int h);
// A heap block of w x h pixels left uncleared; null when out of memory.
RGBABlock* AllocBlockFast(int w, int h);

// The record's free operation: destroys and deletes a heap block; nothing for null.
void rgbablock_free(RGBABlock* block);
// The record's clear operation: sets every image pixel to the 32-bit value.
void rgbablock_clear(RGBABlock* block, unsigned long value);
