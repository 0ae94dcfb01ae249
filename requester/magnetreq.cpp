#include "requester/magnetreq.h"

#include "project/himage.h"
#include "requester/hreq.h"
#include "requester/reqdock.h"

#include <cstdlib>

int Magnet = 0;

namespace {

constexpr int kReach = 2; // display edges snap within this distance
constexpr int kSlack = 5; // overlap slack between requesters

// Moves *pos when the distance from edge to target is within *best.
void Try(int edge, int target, int shift, int* pos, int* best, int* flags, int flag)
{
    int d = std::abs(edge - target);
    if (d <= *best) {
        *best = d;
        *pos = target - shift;
        *flags |= flag;
    }
}

} // namespace

int MagnetReq(HReq* req, int* px, int* py)
{
    if (!Magnet || HImage.lockReq || !req)
        return 0;
    const int x0 = *px, y0 = *py, w = req->width, h = req->height;
    const int r = x0 + w, b = y0 + h;
    int x = x0, y = y0, flags = 0;
    int L, T, width, height;
    GetDisplayLimits(&L, &T, &width, &height);
    int bestH = 3, bestV = 3;
    if (std::abs(x0 - L) <= kReach) {
        x = L;
        flags |= 1;
        bestH = std::abs(x0 - L);
    }
    if (std::abs(y0 - T) <= kReach) {
        y = T;
        flags |= 2;
        bestV = std::abs(y0 - T);
    }
    if (std::abs(r - (L + width)) < bestH) {
        bestH = std::abs(r - (L + width));
        x = L + width - w;
        flags |= 4;
    }
    if (std::abs(b - (T + height)) < bestV) {
        bestV = std::abs(b - (T + height));
        y = T + height - h;
        flags |= 8;
    }
    for (HReq* o = HImage.firstReq; o; o = o->next) {
        if (o == req)
            continue;
        if (y0 < o->bottom + kSlack && o->top - kSlack < b) {
            Try(x0, o->right, 0, &x, &bestH, &flags, 1);
            Try(x0, o->left, 0, &x, &bestH, &flags, 1);
            Try(r, o->left, w, &x, &bestH, &flags, 4);
            Try(r, o->right, w, &x, &bestH, &flags, 4);
        }
        if (x0 < o->right + kSlack && o->left - kSlack < r) {
            Try(y0, o->bottom, 0, &y, &bestV, &flags, 2);
            Try(y0, o->top, 0, &y, &bestV, &flags, 2);
            Try(b, o->top, h, &y, &bestV, &flags, 8);
            Try(b, o->bottom, h, &y, &bestV, &flags, 8);
        }
    }
    *px = x;
    *py = y;
    return flags;
}

int MagnetEdge(HReq* req, int p, bool verticalEdge, int bandStart, int bandLength)
{
    if (!Magnet || HImage.lockReq)
        return p;
    int L, T, width, height;
    GetDisplayLimits(&L, &T, &width, &height);
    const int nearLimit = verticalEdge ? L : T;
    const int farLimit = verticalEdge ? L + width : T + height;
    int best = 3, snapped = p;
    if (std::abs(p - nearLimit) <= 2) {
        snapped = nearLimit;
        best = std::abs(p - nearLimit);
    }
    if (std::abs(p - farLimit) < best) {
        snapped = farLimit;
        best = std::abs(p - farLimit);
    }
    const int bandEnd = bandStart + bandLength;
    for (HReq* o = HImage.firstReq; o; o = o->next) {
        if (o == req)
            continue;
        const int acrossStart = verticalEdge ? o->top : o->left;
        const int acrossEnd = verticalEdge ? o->bottom : o->right;
        if (!(bandStart < acrossEnd + kSlack && acrossStart - kSlack < bandEnd))
            continue;
        const int farSide = verticalEdge ? o->right : o->bottom;
        const int nearSide = verticalEdge ? o->left : o->top;
        for (int c : {farSide, nearSide}) {
            if (std::abs(p - c) <= best) {
                best = std::abs(p - c);
                snapped = c;
            }
        }
    }
    return snapped;
}
