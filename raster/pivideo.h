// The records that cross between the program and display or video devices,
// whether a plug-in or the program itself provides the device: display devices
// (PIDisplay), video frames (VideoBlock), video modes (VideoInfo) and video
// input devices (VideoDevice). Words are pointer-sized (intptr_t); word numbers
// stay those of the interface table.
//
// It depends on nothing of the program but the interface's pixel block
// (raster/piblock.h): the raster copy of video frames, the platform's devices,
// the project's video input, the display-device registry and the plug-in host
// all include it from here.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "raster/piblock.h"

struct PIDisplay;
struct VideoBlock;
struct VideoInfo;
struct VideoDevice;

// One video frame or field. Rows of every buffer are rowBytes apart.
struct VideoBlock {
    intptr_t width;          // 0: pixels
    intptr_t height;         // 1: lines held (one field's lines in field modes 1 and 2)
    intptr_t fieldMode;      // 2: 0 frame; 1 field 1 only; 2 field 2 only; 3 both, each in its buffer
    intptr_t bytesPerPixel;  // 3
    intptr_t rowBytes;       // 4
    intptr_t pixelFormat;    // 5: 0 program pixels; 1 YUV 4:2:2; 2 YUYV swapped; 3 device's 32-bit order
    uint8_t* frame;          // 6: frame buffer
    intptr_t alphaRowBytes;  // 7
    uint8_t* alpha;          // 8: alpha of the frame or of field 2, or null
    uint8_t* alpha1;         // 9: alpha of field 1, or null
    uint8_t* field2;         // 10
    uint8_t* field1;         // 11
    intptr_t dominance;      // 12: 0 progressive; 1 field 2 on the odd lines; 2 field 1 on the odd lines
    double aspect;           // 13: pixel aspect ratio (1.0 square)
};

enum { kVideoInfoNameSize = 1024 };

// One mode of a video input or output.
struct VideoInfo {
    char name[kVideoInfoNameSize];
    intptr_t width;
    intptr_t height;
    intptr_t bytesPerPixel;
    intptr_t pixelFormat;    // as VideoBlock::pixelFormat
    double aspect;
    double frameRate;
    intptr_t deviceWord;     // the device's own; the host does not read it
};

// An external picture output. Every operation takes the record first; a null
// operation is one the device lacks, except OpenDisplay, CloseDisplay,
// WritePIBlock and Clear, which every device has.
struct PIDisplay {
    intptr_t version;        // 0
    char* name;              // 1: the registry's key, compared without regard to case
    intptr_t width;          // 2: output width, from which all geometry is computed
    intptr_t height;         // 3
    intptr_t width2;         // 4
    intptr_t height2;        // 5
    intptr_t openWidth;      // 6: handed to OpenDisplay
    intptr_t openHeight;     // 7
    double aspect;           // 8: a device pixel is this many times as tall as wide
    intptr_t reserved;       // 9
    int (*OpenDisplay)(PIDisplay*, int width, int height);
    int (*CloseDisplay)(PIDisplay*);
    int (*WritePIBlock)(PIDisplay*, PIBlock const*, int srcX, int srcY, int dstX, int dstY, int width, int height,
                        unsigned long flags);
    int (*WritePixel)(PIDisplay*, int x, int y, unsigned long, unsigned long);
    int (*Clear)(PIDisplay*, unsigned long value);
    int (*RectFill)(PIDisplay*, int x, int y, int width, int height, unsigned long, unsigned long);
    int (*Cmd)(PIDisplay*, char const* command, char* reply);
    int (*WriteVideoBlock)(PIDisplay*, VideoBlock const*, int srcX, int srcY, int dstX, int dstY, int width,
                           int height);
    int (*StretchVideoBlock)(PIDisplay*, VideoBlock const*, double srcX, double srcY, int dstX, int dstY, int width,
                             int height, double stepX, double stepY);
    int (*OpenOutput)(PIDisplay*);
    double (*OutputVideoBlock)(PIDisplay*, VideoBlock const*, int width, int height);
    int (*CloseOutput)(PIDisplay*);
    int (*BestVideoMode)(PIDisplay*, VideoInfo*);
    int (*EnumVideoMode)(PIDisplay*, int index, VideoInfo*);
    int (*GetCurrentVideoMode)(PIDisplay*);
    int (*SetCurrentVideoMode)(PIDisplay*, int index);
};

// The size of the reply buffer handed to Cmd.
enum { kPIDisplayReplySize = 1024 };

// A frame callback: (block, user) -> 1. The block is valid during the call only.
typedef int (*VideoCallback)(VideoBlock* block, void* user);

// A video input device.
struct VideoDevice {
    intptr_t version;                                    // 0: 2 when the grab entry may be used
    char* name;                                          // 1
    char const* (*EnumInputs)(VideoDevice*, int index);  // 2: null past the last
    int (*EnumModes)(VideoDevice*, int input, int index, VideoInfo* info); // 3: 0 past the last
    void* (*Start)(VideoDevice*, int input, int mode, VideoCallback callback, void* user); // 4
    void (*Stop)(VideoDevice*, void* handle);            // 5
    void (*Configure)(VideoDevice*);                     // 6: may be null
    intptr_t reserved7;                                  // 7
    PIBlock* (*Grab)(VideoDevice*, int);                 // 8: a host block, owned by the caller
    intptr_t reserved[1022];                             // 9-1030
    intptr_t owner;                                      // 1031: the device's own
};

#define PI_VIDEO_WORD(record, field) (offsetof(record, field) / sizeof(intptr_t))
static_assert(PI_VIDEO_WORD(VideoBlock, aspect) == 13, "VideoBlock layout");
static_assert(PI_VIDEO_WORD(PIDisplay, OpenDisplay) == 10, "PIDisplay layout");
static_assert(sizeof(PIDisplay) == 26 * sizeof(intptr_t), "PIDisplay layout");
static_assert(PI_VIDEO_WORD(VideoDevice, Grab) == 8, "VideoDevice layout");
static_assert(PI_VIDEO_WORD(VideoDevice, owner) == 1031, "VideoDevice layout");
