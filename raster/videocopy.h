// Copy of a video device's frame into an image, converting its pixel format.
#pragma once

struct RGBABlock;
struct VideoBlock;

// Converts the frame's rows into the block, limited to both sizes. Rows whose
// field is absent, and frames of unknown pixel format, leave the block's rows as they were.
void CopyVideoBlock(RGBABlock* block, const VideoBlock* frame);
