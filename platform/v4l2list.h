// The V4L2 devices of the system (/dev/video*, sorted by name) that can
// capture or that can output pictures.
#pragma once

#include <string>
#include <vector>

struct cV4L2Entry {
    std::string path; // "/dev/videoN"
    std::string name; // the card's name
};

std::vector<cV4L2Entry> ListV4L2Devices(bool output);
