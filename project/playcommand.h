// The records playback sends to a project's display windows.
#pragma once

#include <cstdint>

class cOSPixelBlock;

enum : int {
    kDisplayCmdPlay = 0x8000,       // with a cPlayDisplayCmd
    kDisplayCmdPlayPress = 0x20000, // with the play requester's pointer press
};

enum : std::int32_t {
    kPlayStart = 0, // playback starts
    kPlayShow = 1,  // show the block
    kPlayEnd = 3,   // playback ends
};

struct cPlayDisplayCmd {
    std::int32_t sub = 0;
    std::int32_t zero1 = 0, zero2 = 0;
    std::int32_t width = 0, height = 0;
    cOSPixelBlock* block = nullptr;
};
