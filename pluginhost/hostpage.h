// The page as plug-ins see it, read from the page record and the main screen.
#pragma once

#include <cstdint>

struct RGBABlock;
struct ToolContext;

struct cHostPage {
    RGBABlock* page = nullptr;      // the current image
    RGBABlock* undo = nullptr;
    RGBABlock* spare = nullptr;
    RGBABlock* pageBlock = nullptr; // the block made with the page at start-up
    RGBABlock* front = nullptr;     // composite of the layers above the current one
    RGBABlock* back = nullptr;      // composite of the layers below
    std::uint32_t displayFlags = 0; // bit 7 or 10: front valid; bit 8 or 10: back valid
    int width = 0, height = 0;
    int screenWidth = 0, screenHeight = 0;
    void* window = nullptr;
    ToolContext* context = nullptr; // the drawing context of the current tool
};

namespace nHost {
// Before start-up made the page: no blocks and the record's 1 x 1 size. The
// page record keeps no composites of the layers above and below the current
// one yet: front and back stay null and the flags 0.
cHostPage Page();
} // namespace nHost
