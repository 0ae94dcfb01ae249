/*
 * Finds the keys around a position, blends their values by type, and edits the tangents and modes
 * that shape the blend. kp_setpos and kp_getvalpos ask Locate for the neighbouring keys and call
 * CalcInterpolation when the position falls between two; the list calls reach them through each
 * parameter's ops. Two pieces of state are shared: searchKey, a starting hint for the walk, and
 * tangentsDone, which says that the point tangents of the segment leaving a key are already
 * stored. Edits here call TouchKey so that point curves do not keep old tangents.
 */
#include "keyframes/keyinterp.h"

#include "core/interpolationquaternion.h"
#include "core/truncint.h"
#include "keyframes/keynotice.h"

#include <cmath>

using namespace nKeyList;

namespace {

double Distance3(double const* a, double const* b)
{
    double const dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double Bezier(double p0, double p1, double p2, double p3, double t)
{
    // Control values at the thirds give a straight, even run: 0, 1, 2, 3 at t = 0.5 give 0.375 +
    // 0.75 + 0.375 = 1.5.
    double const u = 1.0 - t;
    return u * u * u * p0 + 3.0 * u * u * t * p1 + 3.0 * u * t * t * p2 + t * t * t * p3;
}

enum eWhere { kNoKey, kBefore, kExact, kBetween, kAfter };

// Where pos lies among p's keys. The walk starts at searchKey when pos is not
// before it (retry: else at the key before it under the same test), else at
// the first key. Exact: k1; between: k1 < pos < k2; after: k1 the last key.
eWhere Locate(KeyParams* p, double pos, bool retry, KeyEntry** k1, KeyEntry** k2)
{
    KeyEntry* start = p->First();
    if (!start)
        return kNoKey;
    // searchKey must be null or a key still in this chain, as it is dereferenced here. It shortens
    // the walk without changing the answer, because a hint lying after pos is not used as the
    // start.
    if (KeyEntry* s = p->searchKey) {
        if (pos >= s->pos)
            start = s;
        else if (retry && s->Prev() && pos >= s->Prev()->pos)
            start = s->Prev();
    }
    // Only the first key can lie after pos at this point, since a hint is taken only at or before
    // pos. k1 and k2 stay unset, so callers read First() for this case.
    if (start->pos > pos)
        return kBefore;
    KeyEntry* last = start;
    for (KeyEntry* k = start; k; k = k->Next()) {
        if (pos == k->pos) {
            *k1 = k;
            return kExact;
        }
        if (k->pos > pos) {
            *k1 = k->Prev() ? k->Prev() : k;
            *k2 = k;
            return k->Prev() ? kBetween : kBefore;
        }
        last = k;
    }
    *k1 = last;
    return kAfter;
}

void SetTangent(KeyVal& v, int which, KeyXYZ const& t)
{
    double* d = which == 0 ? v.tin : v.tout;
    d[0] = t.x;
    d[1] = t.y;
    d[2] = t.z;
}

KeyXYZ GetTangent(KeyVal const& v, int which)
{
    double const* d = which == 0 ? v.tin : v.tout;
    return KeyXYZ{d[0], d[1], d[2]};
}

} // namespace

// A segment's smooth tangents read one key beyond each of its ends, so one edit reaches several
// segments. With keys 0 to 4 and an edit at 2, the segment 0-1 is stale too, because the incoming
// tangent of key 1 reads key 2; its flag sits on key 0, two keys back. Null is accepted.
void TouchKey(KeyEntry* k)
{
    if (!k)
        return;
    k->tangentsDone = 0;
    KeyEntry* e = k->Prev();
    for (int i = 0; i < 2 && e; ++i, e = e->Prev())
        e->tangentsDone = 0;
    e = k->Next();
    for (int i = 0; i < 2 && e; ++i, e = e->Next())
        e->tangentsDone = 0;
}

// Fills the outgoing tangent of a and the incoming one of b, each by its own key's mode. The other
// side of a key belongs to the neighbouring segment and is written here only at the ends of the
// chain.
void lk_initxyztensions(KeyEntry* a, KeyEntry* b)
{
    if (a->tangentsDone)
        return;
    double const* A = a->val.xyz;
    double const* B = b->val.xyz;
    switch (a->val.mode) {
    case ePathLinear:
        // A third of the way to the other key: from 0 to 12 the offset is 4, which keeps the
        // segment straight.
        for (int i = 0; i < 3; ++i)
            a->val.tout[i] = (B[i] - A[i]) / 3.0;
        // No segment arrives at the first key, so its incoming tangent is set here as the mirror
        // of the outgoing one.
        if (!a->Prev())
            for (int i = 0; i < 3; ++i)
                a->val.tin[i] = -a->val.tout[i];
        break;
    case ePathSmooth:
        if (KeyEntry* p = a->Prev()) {
            double const* P = p->val.xyz;
            double const d1 = Distance3(A, P), d2 = Distance3(B, A);
            // The tangent follows the line from the previous key to the next, scaled by the
            // segment lengths. Keys at 0, 10 and 20 on one axis give 20 * 10 / (30 + 10) = 5 for
            // the middle key. When all three points coincide the divisor would be zero, so the
            // tangent is zero.
            for (int i = 0; i < 3; ++i)
                a->val.tout[i] = d1 + d2 != 0.0 ? (B[i] - P[i]) * d2 / (3.0 * d2 + d1) : 0.0;
        } else {
            for (int i = 0; i < 3; ++i) {
                a->val.tout[i] = (B[i] - A[i]) / 6.0;
                a->val.tin[i] = -(B[i] - A[i]) / 6.0;
            }
        }
        break;
    // Other modes keep the tangents stored in the key, which is how tangents set by hand survive.
    default:
        break;
    }
    switch (b->val.mode) {
    case ePathLinear:
        for (int i = 0; i < 3; ++i)
            b->val.tin[i] = (A[i] - B[i]) / 3.0;
        if (!b->Next())
            for (int i = 0; i < 3; ++i)
                b->val.tout[i] = -b->val.tin[i];
        break;
    case ePathSmooth:
        if (KeyEntry* n = b->Next()) {
            double const* N = n->val.xyz;
            double const d1 = Distance3(B, A), d2 = Distance3(N, B);
            for (int i = 0; i < 3; ++i)
                b->val.tin[i] = d1 + d2 != 0.0 ? -(N[i] - A[i]) * d1 / (3.0 * d2 + d1) : 0.0;
        } else {
            for (int i = 0; i < 3; ++i) {
                b->val.tin[i] = -(B[i] - A[i]) / 6.0;
                b->val.tout[i] = (B[i] - A[i]) / 6.0;
            }
        }
        break;
    default:
        break;
    }
    // Only a is marked: the flag of b stands for the segment that starts at b.
    a->tangentsDone = 1;
}

void CalcInterpolation(KeyParams* p, KeyEntry* k1, KeyEntry* k2, KeyVal* out, double pos)
{
    // The keys must have different positions, or this divides by zero. Keys at 12 and 20 with pos
    // 14 give t = 0.25.
    double const t = (pos - k1->pos) / (k2->pos - k1->pos);
    for (int i = 0; i < 3; ++i)
        out->tin[i] = out->tout[i] = 0.0;
    switch (p->type) {
    case kKeyPoint:
        if (t == 0.0) {
            for (int i = 0; i < 3; ++i)
                out->xyz[i] = k1->val.xyz[i];
        } else if (t == 1.0) {
            for (int i = 0; i < 3; ++i)
                out->xyz[i] = k2->val.xyz[i];
        } else {
            // Brings the stored tangents up to date before they are read; this is cheap when the
            // flag is already set.
            lk_initxyztensions(k1, k2);
            for (int i = 0; i < 3; ++i) {
                double const a = k1->val.xyz[i], b = k2->val.xyz[i];
                out->xyz[i] = Bezier(a, a + k1->val.tout[i], b + k2->val.tin[i], b, t);
            }
        }
        return;
    case kKeyScalar: {
        double const A = k1->val.dval, B = k2->val.dval;
        if (t == 0.0) {
            out->dval = A;
            return;
        }
        if (t == 1.0) {
            out->dval = B;
            return;
        }
        if (k1->val.mode == ePathLinear && k2->val.mode == ePathLinear) {
            out->dval = A + t * (B - A);
            return;
        }
        // c1 and c2 are the inner control values. Unlike points, scalars work them out at each
        // call and do not consult tangentsDone.
        double c1, c2;
        if (k1->val.mode == ePathLinear) {
            c1 = A + (B - A) / 3.0;
        } else if (k1->val.mode == ePathSmooth) {
            if (KeyEntry* prev = k1->Prev()) {
                // A third of the step from the previous value to the next, whatever the key
                // spacing: values 0, 3 and 9 give 3, so c1 is 6. Without a previous key the linear
                // third is used.
                double const d = (B - prev->val.dval) / 3.0;
                k1->val.tout[0] = d;
                c1 = A + d;
            } else {
                c1 = A + (B - A) / 3.0;
            }
        } else {
            c1 = A + k1->val.tout[0];
        }
        if (k2->val.mode == ePathLinear) {
            c2 = A + 2.0 * (B - A) / 3.0;
        } else if (k2->val.mode == ePathSmooth) {
            if (KeyEntry* next = k2->Next()) {
                // The mirror of the case above, with a negative offset: values 3, 9 and 12 give
                // -3, so c2 is 6.
                double const d = (next->val.dval - A) / -3.0;
                k2->val.tin[0] = d;
                c2 = B + d;
            } else {
                c2 = A + 2.0 * (B - A) / 3.0;
            }
        } else {
            c2 = B + k2->val.tin[0];
        }
        out->dval = Bezier(A, c1, c2, B, t);
        return;
    }
    default:
        break;
    }
    // The remaining types clamp to the end keys, and copy the whole key value, including its
    // tangents and mode.
    if (t <= 0.0) {
        *out = k1->val;
        return;
    }
    if (t >= 1.0) {
        *out = k2->val;
        return;
    }
    switch (p->type) {
    // From here on the key modes play no part: colours run linearly in each of the four
    // components.
    case kKeyColour:
    case kKeyPixel:
        for (int i = 0; i < 4; ++i)
            out->rgba[i] = k1->val.rgba[i] + t * (k2->val.rgba[i] - k1->val.rgba[i]);
        break;
    case kKeyStepped:
        // Holds the earlier key's value until the later key is reached.
        out->ival = k1->val.ival;
        break;
    case kKeyRotation: {
        // A curve of just two points at 0 and 1, so t can be passed on unchanged.
        cInterpolationQuaternion q(eSlerp);
        double const* a = k1->val.quat;
        double const* b = k2->val.quat;
        q.AddPoint(0.0, cQuaternion(a[0], a[1], a[2], a[3]), 0);
        q.AddPoint(1.0, cQuaternion(b[0], b[1], b[2], b[3]), 0);
        cQuaternion const r = q.Interpolation(t);
        out->quat[0] = r.x;
        out->quat[1] = r.y;
        out->quat[2] = r.z;
        out->quat[3] = r.w;
        break;
    }
    default:
        // The difference is taken in double so that two values far apart cannot overflow in the
        // subtraction.
        out->ival = k1->val.ival +
                    TruncInt(t * (static_cast<double>(k2->val.ival) - static_cast<double>(k1->val.ival)));
        break;
    }
}

// Works on a local value, so a query elsewhere on the time line does not disturb the parameter;
// only the search hint may move.
int kp_getvalpos(KeyParams* p, double pos, void* out)
{
    KeyVal v{};
    KeyEntry *k1 = nullptr, *k2 = nullptr;
    switch (Locate(p, pos, true, &k1, &k2)) {
    case kNoKey:
        v = p->val;
        p->searchKey = nullptr;
        break;
    case kBefore:
        v = p->First()->val;
        break;
    case kExact:
        v = k1->val;
        p->searchKey = k1;
        break;
    case kBetween:
        CalcInterpolation(p, k1, k2, &v, pos);
        p->searchKey = k1;
        break;
    case kAfter:
        v = k1->val;
        p->searchKey = k1;
        break;
    }
    return WriteValue(v, p->type, out);
}

void kp_setpos(KeyParams* p, double pos, int evaluate)
{
    p->pos = pos;
    p->curKey = nullptr;
    // Without evaluation only curKey and the hint are updated, and p->val keeps what it held
    // before the move.
    if (!evaluate) {
        KeyEntry* k = p->First();
        if (p->searchKey && pos >= p->searchKey->pos)
            k = p->searchKey;
        for (; k && k->pos <= pos; k = k->Next()) {
            // The hint follows the walk: the next position at or after this
            // one starts here (recording moves it one key at a time).
            p->searchKey = k;
            if (k->pos == pos) {
                p->curKey = k;
                break;
            }
        }
        return;
    }
    KeyEntry *k1 = nullptr, *k2 = nullptr;
    switch (Locate(p, pos, false, &k1, &k2)) {
    // With no keys the current value is the parameter's own, so it is left as it is.
    case kNoKey:
        break;
    case kBefore:
        p->val = p->First()->val;
        break;
    case kExact:
        p->curKey = p->searchKey = k1;
        p->val = k1->val;
        break;
    case kBetween:
        CalcInterpolation(p, k1, k2, &p->val, pos);
        p->searchKey = k1;
        break;
    case kAfter:
        p->val = k1->val;
        break;
    }
}

int kl_getvalpos(KeyList* l, int id, double pos, void* out)
{
    KeyParams* p = Find(l, id);
    return p ? p->ops.getvalpos(p, pos, out) : 0;
}

double kl_changepos(KeyList* l, double pos, int evaluate)
{
    l->pos = pos;
    for (KeyParams* p = l->First(); p; p = p->Next())
        p->ops.setpos(p, pos, evaluate);
    // Sent once, after the last parameter has moved, so a listener finds them all at the new
    // position.
    PosNotice(l);
    return pos;
}

// --- tangents ----------------------------------------------------------------------

int kp_settension(KeyParams* p, int n, int which, KeyXYZ t)
{
    KeyEntry* k = KeyAt(p, n);
    if (!k)
        return 0;
    // The edited tangent lasts only in a key that is neither linear nor smooth. For a point in
    // those modes, the cleared flags let lk_initxyztensions overwrite it at the next evaluation.
    TouchKey(k);
    p->searchKey = k;
    SetTangent(k->val, which, t);
    // Keeps the current value in step when the parameter stands on the edited key.
    if (p->pos == k->pos)
        p->val = k->val;
    return 1;
}

int kl_settension(KeyList* l, int id, int n, int which, KeyXYZ t)
{
    Change(l, id);
    KeyParams* p = Find(l, id);
    if (!p)
        return 0;
    int const r = p->ops.settension(p, n, which, t);
    RefreshStep(l, id);
    return r;
}

KeyXYZ kl_gettension(KeyList* l, int id, int n, int which)
{
    KeyParams* p = Find(l, id);
    KeyEntry* k = p ? KeyAt(p, n) : nullptr;
    if (!k)
        return KeyXYZ{0.0, 0.0, 0.0};
    // Each segment fills one side of k, so both are brought up to date before either tangent is
    // read.
    if (k->Prev())
        lk_initxyztensions(k->Prev(), k);
    if (k->Next())
        lk_initxyztensions(k, k->Next());
    return GetTangent(k->val, which);
}

// An id of 0 addresses every parameter. The tangent also goes into the current value, but the
// answer counts only keys, so it can be 0 although values changed.
int kl_tension(KeyList* l, int id, int which, KeyXYZ t)
{
    Change(l, id);
    int count = 0;
    auto one = [&](KeyParams* p) {
        if (p->curKey) {
            TouchKey(p->curKey);
            SetTangent(p->curKey->val, which, t);
            ++count;
        }
        SetTangent(p->val, which, t);
    };
    if (id == 0) {
        for (KeyParams* p = l->First(); p; p = p->Next())
            one(p);
    } else if (KeyParams* p = Find(l, id)) {
        one(p);
    }
    RefreshStep(l, id);
    return count;
}

// --- modes ---------------------------------------------------------------------------

int kl_getmode(KeyList* l, int id)
{
    // For id 0 the first parameter in the chain that stands on a key decides.
    if (id == 0) {
        for (KeyParams* p = l->First(); p; p = p->Next())
            if (p->curKey)
                return p->curKey->val.mode;
        return 0;
    }
    KeyParams* p = Find(l, id);
    if (!p)
        return 0;
    return p->curKey ? p->curKey->val.mode : p->val.mode;
}

int kl_getmodekey(KeyList* l, int id, int n)
{
    if (id == 0)
        return 0;
    KeyParams* p = Find(l, id);
    KeyEntry* k = p ? KeyAt(p, n) : nullptr;
    return k ? k->val.mode : -1;
}

int kl_setmode(KeyList* l, int id, int mode)
{
    Change(l, id);
    int count = 0;
    auto one = [&](KeyParams* p) {
        // A parameter whose current value is already in tension mode is skipped and not counted.
        if (mode == ePathTension && p->val.mode == ePathTension)
            return;
        if (p->curKey) {
            TouchKey(p->curKey);
            // Only the mode changes, so a key switched to tension starts from the tangents last
            // stored in it.
            p->curKey->val.mode = mode;
            ++count;
        }
        p->val.mode = mode;
    };
    if (id == 0) {
        for (KeyParams* p = l->First(); p; p = p->Next())
            one(p);
    } else if (KeyParams* p = Find(l, id)) {
        one(p);
    }
    RefreshStep(l, id);
    return count;
}

int kl_setmodekey(KeyList* l, int id, int n, int mode)
{
    if (id == 0)
        return 0;
    Change(l, id);
    if (KeyParams* p = Find(l, id)) {
        if (KeyEntry* k = KeyAt(p, n)) {
            k->val.mode = mode;
            // The mode selects the tangent formula, so stored tangents around the key are out of
            // date after the change.
            TouchKey(k);
        }
    }
    RefreshStep(l, id);
    return -1;
}
