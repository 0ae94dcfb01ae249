/*
 * Provides the identity strength table and fills caller-owned tables, which must have room for 256
 * bytes.
 */
#include "blend/strength.h"

const unsigned char kIdentityStrength[256] = {
#define R16(b) b, b + 1, b + 2, b + 3, b + 4, b + 5, b + 6, b + 7, b + 8, b + 9, b + 10, b + 11, b + 12, b + 13, b + 14, b + 15
    R16(0), R16(16), R16(32), R16(48), R16(64), R16(80), R16(96), R16(112),
    R16(128), R16(144), R16(160), R16(176), R16(192), R16(208), R16(224), R16(240)
#undef R16
};

void FillStrengthIdentity(unsigned char* table)
{
    for (int i = 0; i < 256; ++i)
        table[i] = kIdentityStrength[i];
}

void FillStrengthOpacity(unsigned char* table, int opacity)
{
    for (int i = 0; i < 256; ++i) {
        // The division truncates: at opacity 50, entry 255 is 127. At 200, entry 128 would be 256
        // and is held at 255.
        const int v = (i * opacity) / 100;
        table[i] = static_cast<unsigned char>(v < 0 ? 0 : v > 255 ? 255 : v);
    }
}
