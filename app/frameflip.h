// The page flips of the current image (or the selected range) and the view shake.
#pragma once

#include <cstdint>

struct RGBABlock;

// Mirrors the current image, or each image of the selected range, with undo:
// left to right, top to bottom, or both. The driver's result.
int FrameFlipX();
int FrameFlipY();
int FrameFlipXY();

// The flips' caller data: 1 mirror left to right, 2 top to bottom.
struct cMirrorFlipArg {
    std::int32_t flags = 0;
    // The per-image callback on the page the driver prepared: 1, or 0 (the run
    // stopped) after the refusal of the blocks of the turn is said.
    static int ExecApply(int, int, void* flags);
};

// Mirrors page by flags (1 left to right, 2 top to bottom); with a field order
// (not 0) each field is turned within itself. False when it cannot be done.
bool MirrorPage(RGBABlock* page, int fieldOrder, int flags);

// Shakes the page on the displays for half a second, then puts it back exactly.
void ShakeBabyShake();
// The shake for the given time; false (nothing done) without a page copy.
bool ShakePage(double seconds);
// One shake offset: the draw r (0 to RAND_MAX) mapped to -amplitude ... amplitude.
int ShakeOffset(std::int64_t r, int amplitude);
