// Mirroring the page, and reporting the whole page as changed.
#pragma once

struct RGBABlock;

void GereFlipScreenX();
// Turns the page upside down; on an interlaced project each field is turned
// within itself, so that the field order survives.
void GereFlipScreenY();
// Reports the whole page as changed and dries the tool.
void ResetUndo();

// The upside-down turn of the page for a field order (0 none, 1 lower first,
// 2 upper first) and the field position being edited (0 whole frames, else one
// field). False, with the page unchanged, when no temporary image can be made.
bool FlipPageY(RGBABlock* page, int fieldOrder, int fieldPosition);
