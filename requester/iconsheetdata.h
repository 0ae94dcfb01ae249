// The icon sheet's tables as drawn by DrawIconSheet when the program was built
// (requester/iconsheetgen writes them), so that a start does not draw them.
#pragma once

#include "requester/iconsheet.h"

extern unsigned char const kBuiltIconSheetIndex[kIconSheetWidth * kIconSheetHeight];
extern unsigned char const kBuiltIconSheetAlpha[kIconSheetWidth * kIconSheetHeight];
extern unsigned char const kBuiltIconSheetPalette[256 * 3];
