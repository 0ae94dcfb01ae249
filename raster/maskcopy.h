// Rectangle copies into byte and mask blocks. Not clipped: the w x h
// rectangle must lie inside both blocks. An 8-bit value b becomes b * 257.
#pragma once

struct RGBABlock;
struct ByteBlock;
struct MaskBlock;

void HCopyByteBlockToByteBlock(const ByteBlock* source, int sx, int sy, ByteBlock* destination, int dx, int dy, int w,
                               int h);
void HCopyByteBlockToMaskBlock(const ByteBlock* source, int sx, int sy, MaskBlock* destination, int dx, int dy, int w,
                               int h);
// Each pixel's alpha.
void HCopyRGBABlockToMaskBlock(const RGBABlock* source, int sx, int sy, MaskBlock* destination, int dx, int dy, int w,
                               int h);
