// The artwork of the interface icon sheet, drawn once into its tables.
#pragma once

// Fills the sheet's index and alpha tables (155 x 441 bytes each) and its
// palette (256 x 3 bytes).
void DrawIconSheet(unsigned char* index, unsigned char* alpha, unsigned char* palette);
