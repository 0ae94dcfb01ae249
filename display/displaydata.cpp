#include "display/displaydata.h"

// The layer compositor of the canvas display does not exist yet: the composite
// keeps what the work block holds.
void HGetDisplayData(int, int, Pixel*, int, int, int) {}

void DUMakeDisplayImageToBlock(RGBABlock*, cMultiProject*, int, int) {}
