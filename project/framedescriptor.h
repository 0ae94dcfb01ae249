// What makes up one displayed frame: the preview proxy keeps a frame as long as
// its descriptor stays the same.
#pragma once

#include "core/array.h"
#include "core/auid.h"
#include "core/pixel.h"

struct cProxyFrameEntry {
    cAuid mDataID;          // the pixels of one layer's image
    float mOpacity = 0.0f;  // 0 to 1
    unsigned char mSwap = 0; // fields exchanged
};

class cProxyFrameDescriptor {
public:
    cArray<cProxyFrameEntry> mEntries;
    Pixel mBackground1 = 0;
    Pixel mBackground2 = 0;
};
