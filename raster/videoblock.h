// One video frame as a video device delivers it. Rows are addressed through
// raw byte pointers owned by the device.
#pragma once

#include <cstdint>

struct VideoBlock {
    std::int32_t width = 0;          // pixels per row
    std::int32_t height = 0;         // rows, or rows of one field when fieldMode is 1 or 2
    std::int32_t fieldMode = 0;      // 0 whole frame, 1 or 2 a single field (frame twice as high)
    std::int32_t bytesPerPixel = 4;
    std::int32_t rowBytes = 0;       // from one row of the frame or of a field to the next
    std::int32_t pixelFormat = 0;    // 0 and 3 Pixel rows, 1 YUV with a chroma row, 2 YUYV
    std::uint8_t* frameStart = nullptr;   // row 0 of a progressive frame
    std::int32_t chromaRowBytes = 0;
    std::uint8_t* chromaStart = nullptr;  // chroma row 0 of a progressive frame and of the first field
    std::uint8_t* chromaStart2 = nullptr; // chroma row 0 of the second field
    std::uint8_t* field1Start = nullptr;
    std::uint8_t* field2Start = nullptr;
    std::int32_t interlace = 0;      // 0 progressive; 1 odd rows from the first field; else the opposite
    std::int32_t fieldOrder = 0;     // the project's field order
};
