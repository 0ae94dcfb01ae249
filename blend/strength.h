// Strength tables: 256 bytes handed to every mask kernel, indexed by the high
// byte of a 16-bit coverage value; entry = the strength 0 ... 255 applied.
// A null table means strength = index.
#pragma once

extern const unsigned char kIdentityStrength[256];

// The table a kernel reads for a possibly null argument.
inline const unsigned char* StrengthOrIdentity(const unsigned char* table)
{
    return table ? table : kIdentityStrength;
}

// entry i = i.
void FillStrengthIdentity(unsigned char* table);

// The airbrush's linear table: entry i = (i * opacity) / 100, opacity in percent
// (100 gives the identity); entries are kept within 0 ... 255.
void FillStrengthOpacity(unsigned char* table, int opacity);
