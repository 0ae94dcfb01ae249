// The preserve clip: after a rectangle of the page image has been painted,
// takes back what the preserve mode protects by comparing the page with the
// undo image.
#pragma once

struct ToolContext;

// Preserve-mode bits.
namespace nPreserve {
constexpr int kTransparency = 1; // each pixel keeps the undo image's alpha
constexpr int kRed = 2;          // red may change
constexpr int kGreen = 4;        // green may change
constexpr int kBlue = 8;         // blue may change (none of the three: all may change)
constexpr int kEvenRows = 16;    // even rows are restored from the undo image
constexpr int kOddRows = 32;     // odd rows are restored (only without kEvenRows)
} // namespace nPreserve

// Applies mode to the rectangle of ctx's page image, clipped to the context.
void ClipBlend16PreserveTrans(ToolContext* ctx, int x, int y, int w, int h, int mode);
