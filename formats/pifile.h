// The record of a file-format module: a reader and writer of one image format
// that the host starts, asks and stops through its entry points.
#pragma once

#include <cstdint>

// An image crossing the module interface: rows of 32-bit pixels following each
// other; the byte offsets of each channel are the module record's.
struct EMPILayer {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint32_t* pixels = nullptr;
};

// What a module's Check reports of a file.
struct EMPIFile_Info_t {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t depth = 0;
    std::int32_t frameCount = 0;
    char format[32] = {};
};

// The host's layer procedures: a new layer of the size (null when it cannot be
// made), freed by the host's free procedure.
struct EMPILayerProcs {
    EMPILayer* (*newLayer)(int width, int height) = nullptr;
    void (*freeLayer)(EMPILayer* layer) = nullptr;
};

struct EMPIFile {
    // The module's own: its name (found by a case-insensitive prefix), file
    // extension, popup title, whether Save wants an icon, and its entry points.
    char const* name;
    char const* ext;
    char const* title;
    int wantsIcon;
    int (*About)(EMPIFile*);
    int (*Open)(EMPIFile*);
    int (*Close)(EMPIFile*);
    int (*Check)(EMPIFile*, char const* path, EMPIFile_Info_t* info);
    int (*GetIcon)(EMPIFile*, char const* path, EMPILayer** icon, int* width, int* height);
    int (*Parameters)(EMPIFile*);
    int (*Load)(EMPIFile*, char const* path, EMPILayer* layer);
    int (*Save)(EMPIFile*, char const* path, EMPILayer* image, EMPILayer* icon);

    // Set by the module's Open, cleared by its Close.
    void* data;
    std::int32_t dataSize;
    // Set by the host: the byte of each channel in a layer pixel, and its layer procedures.
    std::int32_t redOffset, greenOffset, blueOffset, alphaOffset;
    EMPILayerProcs const* layerProcs;
};
