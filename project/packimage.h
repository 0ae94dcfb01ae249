// One image of a packed sequence: packed pixels, a link to a source-clip frame, or
// neither (an empty image reads as transparent), never both.
#pragma once

#include "core/auid.h"

class cImageLink;
class cPackAnimParent;

struct cPackImage {
    cPackImage* mPrev = nullptr;
    cPackImage* mNext = nullptr;
    cImageLink* mLink = nullptr;          // one reference held
    cPackAnimParent** mParent = nullptr;  // one clip reference held
    int mId = 0;
    cAuid mAuid;                          // fixed at creation (exchanged by a swap)
    cAuid mDataAuid;                      // renewed whenever the pixels change
};
