/*
 * Derives new motion paths from the positions of existing ones, or scales a path in place.
 * Averaging and smoothing check their sources before creating anything, then move the new list's
 * current position to a time and add or set the key there, so the position change must come first.
 * They only read the sources, and hold the new list's refresh locked until its keys are complete.
 */
#include "keyframes/pathops.h"

#include "keyframes/keyedit.h"
#include "keyframes/keyinterp.h"
#include "keyframes/keylist.h"
#include "keyframes/motionpaths.h"

namespace {

// The zeros stand when the lookup writes nothing, so such a source counts as the origin.
void Position(KeyFrame* path, double t, double out[3])
{
    out[0] = out[1] = out[2] = 0.0;
    kl_getvalpos(path->list, kPathPosition, t, out);
}

} // namespace

KeyFrame* AveragePaths(KeyFrame* const* sources, int count, char const* name)
{
    if (count < 2 || count > 4)
        return nullptr;
    for (int s = 0; s < count; ++s) {
        if (!sources[s] || !sources[s]->list)
            return nullptr;
    }
    KeyFrame* path = kfCreateKeyFrame(name);
    if (!path)
        return nullptr;
    KeyList* list = path->list;
    kl_lockrefresh(list);
    for (int s = 0; s < count; ++s) {
        KeyList* src = sources[s]->list;
        int const n = kl_getnumkeys(src, kPathPosition);
        for (int i = 0; i < n; ++i) {
            kl_changepos(list, kl_getkeypos(src, kPathPosition, i), 0);
            kl_addkey(list, kPathPosition);
        }
    }
    // The count is taken from the merged list: sources with keys at 0 and 10 and at 5 give the
    // times 0, 5 and 10, and each source is evaluated at all three.
    int const n = kl_getnumkeys(list, kPathPosition);
    for (int i = 0; i < n; ++i) {
        double const t = kl_getkeypos(list, kPathPosition, i);
        double sum[3] = {0, 0, 0};
        for (int s = 0; s < count; ++s) {
            double p[3];
            Position(sources[s], t, p);
            for (int k = 0; k < 3; ++k)
                sum[k] += p[k];
        }
        // One half and one quarter are exact in binary; a third is not, so three sources are
        // divided instead.
        double const f = count == 2 ? 0.5 : count == 4 ? 0.25 : 0.0;
        for (int k = 0; k < 3; ++k)
            sum[k] = count == 3 ? sum[k] / 3.0 : sum[k] * f;
        kl_changepos(list, t, 0);
        kl_setval(list, kPathPosition, sum[0], sum[1], sum[2]);
    }
    kl_unlockrefresh(list);
    return path;
}

KeyFrame* SmoothPath(KeyFrame* source, int half, char const* name)
{
    if (!source || !source->list || half < 1)
        return nullptr;
    KeyFrame* path = kfCreateKeyFrame(name);
    if (!path)
        return nullptr;
    KeyList* list = path->list;
    KeyList* src = source->list;
    kl_lockrefresh(list);
    int const n = kl_getnumkeys(src, kPathPosition);
    for (int i = 0; i < n; ++i) {
        double const t = kl_getkeypos(src, kPathPosition, i);
        int pen = 0;
        kl_getvalpos(src, kPathPen, t, &pen);
        double sum[3] = {0, 0, 0};
        // With half = 2 and t = 10 the samples lie at 8, 9, 11 and 12 and the sum is divided by 4;
        // the value at t itself is left out.
        for (int j = 1; j <= half; ++j) {
            double a[3], b[3];
            Position(source, t + j, a);
            Position(source, t - j, b);
            for (int k = 0; k < 3; ++k)
                sum[k] += a[k] + b[k];
        }
        double const d = 2.0 * half;
        kl_changepos(list, t, 0);
        kl_addkey(list, kPathPosition);
        kl_setval(list, kPathPosition, sum[0] / d, sum[1] / d, sum[2] / d);
        kl_addkey(list, kPathPen);
        kl_setval(list, kPathPen, pen);
    }
    kl_unlockrefresh(list);
    return path;
}

void SizePath(KeyFrame* path, double sx, double sy, double sz)
{
    if (!path || !path->list)
        return;
    KeyParams* p = kl_getkeyparam(path->list, kPathPosition);
    if (!p)
        return;
    double const f[3] = {sx, sy, sz};
    kl_change(path->list, kPathPosition);
    for (KeyEntry* k = p->First(); k; k = k->Next()) {
        // The tangents take the same factors as the value, so the whole curve is scaled. A
        // negative factor mirrors an axis; zero flattens it, and no later scaling brings it back.
        for (int c = 0; c < 3; ++c) {
            k->val.xyz[c] *= f[c];
            k->val.tin[c] *= f[c];
            k->val.tout[c] *= f[c];
        }
        TouchKey(k);
    }
    kp_setpos(p, p->pos, 1);
    kl_refresh(path->list, kPathPosition);
}
