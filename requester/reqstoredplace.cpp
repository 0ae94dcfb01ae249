#include "requester/reqstoredplace.h"

#include "platform/headless.h"
#include "platform/screen.h"
#include "platform/storedplace.h"
#include "project/himage.h"
#include "requester/aiopenreq.h"

#include <algorithm>

namespace {

// Far past any screen: stored values beyond it are held here first, so that
// adding the frame cannot overflow.
constexpr int kFar = 1 << 24;

int Near(int v)
{
    return std::clamp(v, -kFar, kFar);
}

} // namespace

cReqFrame AIReqFrame(unsigned long flags)
{
    bool const banded = !((flags & kOpenNoTitle) && (flags & kOpenNoClose) && (flags & kOpenNoDepth)) &&
                        !(flags & kOpenBorderless);
    cReqFrame f;
    if (banded)
        f.top = 18;
    return f;
}

void AIFitStoredPlace(int* x, int* y, int* w, int* h, int minW, int minH, unsigned long flags)
{
    cReqFrame const f = AIReqFrame(flags);
    HScreen const* s = HImage.screen;
    cPlaceRect const screen{0, 0, s ? s->width : kHeadlessWidth, s ? s->height : kHeadlessHeight};
    cPlaceRect stored{Near(*x) - f.left, Near(*y) - f.top, std::clamp(*w, 0, kFar) + f.left + f.right,
                      std::clamp(*h, 0, kFar) + f.top + f.bottom};
    cPlaceRect const fit = FitStoredPlace(stored, std::clamp(minW, 0, kFar) + f.left + f.right,
                                          std::clamp(minH, 0, kFar) + f.top + f.bottom, screen);
    *x = fit.x + f.left;
    *y = fit.y + f.top;
    *w = fit.w - f.left - f.right;
    *h = fit.h - f.top - f.bottom;
}

void AIFitStoredPos(int* x, int* y, int w, int h, unsigned long flags)
{
    int fw = w, fh = h;
    AIFitStoredPlace(x, y, &fw, &fh, w, h, flags);
}
