/*
 * Unpacks a run-length table into a new block, which passes to the caller, then reverses each
 * pixel's four bytes in place.
 */
#include "projectfile/packedicon.h"

#include "formats/deeppack.h"
#include "raster/rgbablock.h"

RGBABlock* UnpackIcon(unsigned char const* table, std::size_t size, int w, int h)
{
    RGBABlock* block = AllocBlock(w, h);
    if (!block)
        return nullptr;
    if (!DeepUnpack(block->pixels, table, size, w * h)) {
        rgbablock_free(block);
        return nullptr;
    }
    auto* bytes = reinterpret_cast<unsigned char*>(block->pixels);
    for (int i = 0; i < w * h; ++i, bytes += 4) {
        // Both are kept because the next two lines overwrite them.
        unsigned char const b0 = bytes[0], b1 = bytes[1];
        bytes[0] = bytes[3];
        bytes[1] = bytes[2];
        bytes[2] = b1;
        bytes[3] = b0;
    }
    return block;
}
