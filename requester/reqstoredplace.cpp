#include "requester/reqstoredplace.h"

#include "platform/headless.h"
#include "platform/screen.h"
#include "platform/storedplace.h"
#include "project/himage.h"
#include "requester/aiopenreq.h"
#include "requester/hreq.h"
#include "requester/reqdock.h"
#include "requester/reqlist.h"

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

namespace {

// The inner rectangle with the frame around it, through the one rule; with
// keepCorner, first no larger than reaches from its top-left corner (on the
// screen) to the screen's right and lower edges, along each where that leaves
// it its minimum.
void FitInFrame(cReqFrame const& f, int* x, int* y, int* w, int* h, int minW, int minH, bool keepCorner)
{
    HScreen const* s = HImage.screen;
    cPlaceRect const screen{0, 0, s ? s->width : kHeadlessWidth, s ? s->height : kHeadlessHeight};
    cPlaceRect stored{Near(*x) - f.left, Near(*y) - f.top, std::clamp(*w, 0, kFar) + f.left + f.right,
                      std::clamp(*h, 0, kFar) + f.top + f.bottom};
    int const leastW = std::clamp(minW, 0, kFar) + f.left + f.right;
    int const leastH = std::clamp(minH, 0, kFar) + f.top + f.bottom;
    if (keepCorner) {
        int const across = screen.x + screen.w - std::max(stored.x, screen.x);
        int const down = screen.y + screen.h - std::max(stored.y, screen.y);
        if (across >= leastW)
            stored.w = std::min(stored.w, across);
        if (down >= leastH)
            stored.h = std::min(stored.h, down);
    }
    cPlaceRect const fit = FitStoredPlace(stored, leastW, leastH, screen);
    *x = fit.x + f.left;
    *y = fit.y + f.top;
    *w = fit.w - f.left - f.right;
    *h = fit.h - f.top - f.bottom;
}

} // namespace

void AIFitStoredPlace(int* x, int* y, int* w, int* h, int minW, int minH, unsigned long flags)
{
    FitInFrame(AIReqFrame(flags), x, y, w, h, minW, minH, false);
}

void AIFitStoredPlaceAlongBottom(int* x, int* y, int* w, int* h, int minW, int minH, unsigned long flags)
{
    FitInFrame(AIReqFrame(flags), x, y, w, h, minW, minH, true);
}

void AIFitStoredRect(HReq const* req, int* x, int* y, int* w, int* h)
{
    cReqFrame f;
    f.left = req->innerLeft;
    f.top = req->innerTop;
    f.right = std::max(0, req->width - req->innerWidth - req->innerLeft);
    f.bottom = std::max(0, req->height - req->innerHeight - req->innerTop);
    FitInFrame(f, x, y, w, h, 1, 1, false);
}

bool AIReqRunsOffScreen(HReq const* req)
{
    HScreen const* s = HImage.screen;
    int const w = s ? s->width : kHeadlessWidth, h = s ? s->height : kHeadlessHeight;
    return req->left < 0 || req->top < 0 || req->left + req->width > w || req->top + req->height > h;
}

void AIFitStoredPos(int* x, int* y, int w, int h, unsigned long flags)
{
    int fw = w, fh = h;
    AIFitStoredPlace(x, y, &fw, &fh, w, h, flags);
}

void AIFitStoredPosClear(int* x, int* y, int w, int h, int minH, int* shownH, unsigned long flags, HReq const* self)
{
    cReqFrame const f = AIReqFrame(flags);
    int const ow = std::clamp(w, 0, kFar) + f.left + f.right, oh = std::clamp(h, 0, kFar) + f.top + f.bottom;
    cPlaceRect const stored{Near(*x) - f.left, Near(*y) - f.top, ow, oh};
    int fx = *x, fy = *y;
    AIFitStoredPos(&fx, &fy, w, h, flags);
    *x = fx;
    *y = fy;
    *shownH = h;
    cPlaceRect const fit{fx - f.left, fy - f.top, ow, oh};
    if (fit.y >= stored.y)
        return;
    auto meets = [](cPlaceRect const& a, HReq const* p) {
        return p->left < a.x + a.w && a.x < p->left + p->width && p->top < a.y + a.h && a.y < p->top + p->height;
    };
    int top = fit.y;
    for (int i = 0; i < sgReqList.Count(); ++i) {
        HReq const* p = static_cast<HReq const*>(sgReqList[i]);
        if (p && p != self && p->shown && !IsDockedReq(p) && !p->hostMenu && p->top < stored.y && meets(fit, p) &&
            !meets(stored, p))
            top = std::max(top, int(p->top + p->height));
    }
    HScreen const* s = HImage.screen;
    int const room = (s ? s->height : kHeadlessHeight) - top - f.top - f.bottom;
    if (top == fit.y || room < std::clamp(minH, 0, h))
        return;
    *y = top + f.top;
    *shownH = std::min(h, room);
}
