// The parameters the position and wrap shape modes share with the position and
// wrap brushes, and the brushes' side of the exchange: the modes read the
// record at activation, write it back on every drag step and turn the brush's
// preview off before they apply.
#pragma once

#include <cstdint>

struct ToolContext;

struct PositionParams {
    double x = 0;            // horizontal offset, page pixels
    double y = 0;            // vertical offset
    double angle = 0;        // degrees
    double scale = 100;      // percent
    double scale2 = 100;     // percent; carried unchanged
    std::int32_t preview = 0; // the mode shows, edits and previews only while not 0
    std::uint8_t image = 1;  // the image is transformed
    std::uint8_t mask = 1;   // the selection is transformed
};

struct WrapParams {
    // Corners receiving the image's top-left, top-right, bottom-right and
    // bottom-left corners, page pixels.
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
    // Derived from the corners: bit 0 the first vanishing point (top and
    // bottom edges meet), bit 1 the second (right and left edges meet).
    std::int32_t vanishing = 0;
    double vx1 = 0, vy1 = 0, vx2 = 0, vy2 = 0;
    // The horizon clipped to the extended page, when valid.
    std::int32_t horizon = 0;
    double hx1 = 0, hy1 = 0, hx2 = 0, hy2 = 0;
    std::int32_t preview = 0;
    std::uint8_t image = 1;
    std::uint8_t mask = 1;
};

// The context's tool's record copied out / in (the panel's fields follow).
void PosBrushGetParam(ToolContext* ctx, PositionParams* params);
void PosBrushSetParam(ToolContext* ctx, PositionParams* params);
void WrapBrushGetParam(ToolContext* ctx, WrapParams* params);
void WrapBrushSetParam(ToolContext* ctx, WrapParams const* params);
// Preview off in the brush (and its panel), then the record pushed to the mode.
void StopPositionPreview(ToolContext* ctx);
void StopWrapperPreview(ToolContext* ctx);
