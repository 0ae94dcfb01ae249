// The pixel block of the plug-in interface (pluginhost/piinterface.h), which
// the device records (raster/pivideo.h) carry too. It depends on nothing of the
// program, so plug-ins and every folder may include it.
#pragma once

#include <stdint.h>

// A host RGBABlock starts the same way. Pixels are premultiplied; channels[]
// gives the byte index inside a pixel of red, green, blue and alpha.
struct PIBlock {
    int32_t width;
    int32_t height;
    uint8_t channels[4];
    uint32_t* pixels; // row y at pixels + y * width
};
