// Values a filter takes from the current project for its defaults, and the
// pixel aspect of a render context made safe to divide by. Without a project
// the defaults are those of a 720 x 576 project at 25 frames a second.
#pragma once

#include "filterstack/parameterpoint.h"
#include "project/multiproject.h"

#include <cmath>

namespace nFilterStack {

struct cProjectDefaults {
    int width = 720;
    int height = 576;
    double frameRate = 25.0;
    int firstFrame = 0;
};

inline cProjectDefaults CurrentProjectDefaults()
{
    cProjectDefaults d;
    if (cMultiProject const* p = cMultiProject::Current()) {
        if (p->mWidth > 0 && p->mHeight > 0) {
            d.width = p->mWidth;
            d.height = p->mHeight;
        }
        if (std::isfinite(p->mFrameRate) && p->mFrameRate > 0)
            d.frameRate = p->mFrameRate;
        d.firstFrame = p->FirstFrame();
    }
    return d;
}

// The middle of the current project.
inline cPathPoint2D CurrentProjectCentre()
{
    cProjectDefaults const d = CurrentProjectDefaults();
    return cPathPoint2D{d.width * 0.5, d.height * 0.5, 0};
}

// A pixel aspect that is 0, negative or not finite (a damaged project) reads as 1.
inline double SafeAspect(double aspect)
{
    return std::isfinite(aspect) && aspect > 0 ? aspect : 1.0;
}

} // namespace nFilterStack
