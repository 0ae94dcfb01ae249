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

// The host's layer procedures: version 1, then the project's layers (the host
// may answer 0), and a new layer of the size (null when it cannot be made), freed
// by the host's delete procedure.
struct EMPILayerProcs {
    std::int32_t version = 1;
    std::int32_t reserved = 0;
    int (*getLayer)(void* request) = nullptr;
    int (*selectLayer)(void* request) = nullptr;
    int (*getProp)(void* request) = nullptr;
    int (*setProp)(void* request) = nullptr;
    EMPILayer* (*newLayer)(int width, int height) = nullptr;
    void (*freeLayer)(EMPILayer* layer) = nullptr;
};

// The host's services to a module: version 1, then the work gauge (TraceWork
// answers non-zero when the user asks to stop), warnings and questions, number
// and text requests, a refresh of a rectangle of the display, and whether the
// user asked to stop.
struct EMPICallbackProcs {
    std::int32_t version = 1;
    std::int32_t reserved = 0;
    void (*workOn)(char const* title) = nullptr;
    int (*traceWork)(int position, int total) = nullptr;
    int (*workOff)() = nullptr;
    int (*warn)(char const* text) = nullptr;
    int (*demande)(char const* text, char const* yes, char const* no) = nullptr;
    int (*intRequest)(char const* title, int* value, int minimum, int maximum) = nullptr;
    int (*textRequest)(char const* title, char* text, int size) = nullptr;
    void (*updateDisplay)(int x0, int y0, int x1, int y1) = nullptr;
    int (*userStop)() = nullptr;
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
    // Set by the host: the byte of each channel in a layer pixel, its layer
    // procedures and its services.
    std::int32_t redOffset, greenOffset, blueOffset, alphaOffset;
    EMPILayerProcs const* layerProcs;
    EMPICallbackProcs const* callbackProcs;
};
