/*
 * Edits the parameters of a key list and their keys: adding, removing, setting values and
 * selecting. The kl_ calls take a list and an id, find the parameter and work through its ops
 * table, whose kp_ functions handle one parameter. Key and value edits call Change first and
 * RefreshStep once done. A parameter has a current value val at pos; when a key lies there, curKey
 * points at it and a new value has to reach both. Keys stay in rising order of pos, and the kp_
 * functions rely on that order.
 */
#include "keyframes/keyedit.h"

#include "core/pixel.h"
#include "keyframes/autokey.h"
#include "keyframes/keyinterp.h"
#include "keyframes/keynotice.h"
#include "platform/quitflag.h"

#include <cstdlib>
#include <cstring>
#include <new>

using namespace nKeyList;

namespace {

KeyParamsOps const kParamOps = {
    kp_setpos,   kp_addkey,  kp_addselection, kp_removekey,  kp_removekeynum, kp_vsetval,
    kp_psetval,  kp_getval,  kp_settension,   kp_getvalpos,  kp_free,
};

KeyParams* AllocParam(int id, char const* name, int type)
{
    KeyParams* p = new (std::nothrow) KeyParams();
    if (!p)
        return nullptr;
    p->name = CopyText(name);
    // A null name is allowed; only a failed copy of a given name gives the parameter up.
    if (name && !p->name) {
        delete p;
        return nullptr;
    }
    p->id = id;
    p->type = type;
    p->ops = kParamOps;
    return p;
}

// The change notice that follows a removal or a renaming.
void ChangeAfter(KeyList* l)
{
    if (Final == 0 && l->lockCount == 0 && l->change)
        l->change(l, 0);
}

void SetPixel(KeyVal& v, Pixel pixel)
{
    v.rgba[0] = nPixel::Red(pixel);
    v.rgba[1] = nPixel::Green(pixel);
    v.rgba[2] = nPixel::Blue(pixel);
    v.rgba[3] = nPixel::Alpha(pixel);
}

// The masked components of v into xyz.
void SetMasked(double* xyz, int mask, KeyXYZ const& v)
{
    // Bits 1, 2 and 4 stand for x, y and z: mask 5 sets x and z and leaves y alone.
    if (mask & 1)
        xyz[0] = v.x;
    if (mask & 2)
        xyz[1] = v.y;
    if (mask & 4)
        xyz[2] = v.z;
}

// The z tangents of a key of a mode other than 0 from its neighbours.
void ResetZTangents(KeyEntry* k)
{
    if (k->val.mode == ePathLinear)
        return;
    // A missing neighbour is replaced by the key itself. With z values 0, 5 and 12 the middle key
    // gets tout 4 and tin -4; the first gets tout 5/3.
    double const before = k->Prev() ? k->Prev()->val.xyz[2] : k->val.xyz[2];
    double const after = k->Next() ? k->Next()->val.xyz[2] : k->val.xyz[2];
    k->val.tout[2] = (after - before) / 3.0;
    k->val.tin[2] = -k->val.tout[2];
}

int CountKeys(KeyParams* p)
{
    int n = 0;
    for (KeyEntry* k = p->First(); k; k = k->Next())
        ++n;
    return n;
}

} // namespace

// --- parameters ----------------------------------------------------------------------

int kl_addparams(KeyList* l, int id, char const* name, int type, ...)
{
    // A known id is only renamed: its value stays, the variable arguments are not read and the
    // answer is 0.
    if (KeyParams* p = Find(l, id)) {
        std::free(p->name);
        p->name = CopyText(name);
        return 0;
    }
    // In many calls id 0 means all parameters, so no parameter may carry it.
    if (id == 0)
        return 0;
    KeyParams* p = AllocParam(id, name, type);
    if (!p)
        return 0;
    p->pos = l->pos;
    va_list args;
    va_start(args, type);
    // Type decides how many arguments are read and as what, so the caller must pass exactly those.
    // There is no key yet, so only val is written.
    p->ops.vsetval(p, args);
    va_end(args);
    VLListInsertFin(&l->params, &p->link);
    return 1;
}

KeyParams* kl_createparams(KeyList* l, int id, char const* name, int type)
{
    if (id == 0 || Find(l, id))
        return nullptr;
    KeyParams* p = AllocParam(id, name, type);
    if (!p)
        return nullptr;
    // Goes to the front, whereas kl_addparams appends.
    VLListInsertDebut(&l->params, &p->link);
    // Every index after the front moved by one.
    l->cacheParam = nullptr;
    l->cacheIndex = 0;
    return p;
}

int kl_removeparams(KeyList* l, int id)
{
    if (!Find(l, id))
        return 0;
    // Called while the parameter is still in the list, so its id can still be found during the
    // notice.
    RefreshStep(l, id);
    // The notice may have removed it already.
    KeyParams* p = Find(l, id);
    if (!p)
        return 0;
    // The cache may point at the parameter that is freed below.
    l->cacheParam = nullptr;
    VLListRemoveEntry(&l->params, &p->link);
    p->ops.free(p);
    ChangeAfter(l);
    return 0;
}

int kl_renameparams(KeyList* l, int id, char const* name)
{
    if (!Find(l, id))
        return 0;
    RefreshStep(l, id);
    KeyParams* p = Find(l, id);
    if (!p)
        return 0;
    // Copied before the old text is freed, so name may be the parameter's own current name.
    char* copy = CopyText(name);
    std::free(p->name);
    p->name = copy;
    ChangeAfter(l);
    return 0;
}

int kl_clearparams(KeyList* l, int id)
{
    if (id != 0 && !Find(l, id))
        return 0;
    Change(l, id);
    kl_lockrefresh(l);
    auto clear = [](KeyParams* p) {
        // Takes key 0 until none is left. Removal by number reaches unselected keys too and leaves
        // the current value alone.
        while (p->ops.removekeynum(p, 0) != 0) {
        }
    };
    if (id == 0) {
        for (KeyParams* p = l->First(); p; p = p->Next())
            clear(p);
    } else if (KeyParams* p = Find(l, id)) {
        clear(p);
    }
    RefreshStep(l, id);
    kl_unlockrefresh(l);
    return 0;
}

// --- keys ------------------------------------------------------------------------------

int kp_addkeyEx(KeyParams* p, int)
{
    // A key already lies at the current position, so there is nothing to add and this counts as
    // success.
    if (p->curKey)
        return 1;
    double const pos = p->pos;
    // A key needs a place in the order.
    if (!ValidPos(pos))
        return 0;
    KeyEntry* key = NewKey(pos, p->val);
    if (!key)
        return 0;
    // Past the last key the walk below would end at the end of the chain.
    if (KeyEntry* last = p->Last(); last && pos > last->pos) {
        VLListInsertFin(&p->keys, &key->link);
        p->curKey = p->searchKey = key;
        TouchKey(key);
        return 1;
    }
    KeyEntry* start = p->First();
    // Starts the walk near the last place used. With keys at 0, 10, 20 and 30 and searchKey at 20,
    // position 25 starts at 20, 15 starts at 10 and 5 starts at the first key. The start must not
    // lie past the insertion place, as the walk only goes forward.
    if (KeyEntry* s = p->searchKey) {
        if (pos >= s->pos)
            start = s;
        else if (s->Prev() && pos >= s->Prev()->pos)
            start = s->Prev();
    }
    KeyEntry* e = start;
    while (e && e->pos < pos)
        e = e->Next();
    KeyEntry* used = key;
    // Only an empty chain ends here, since a position past the last key was handled above.
    if (!e) {
        VLListInsertFin(&p->keys, &key->link);
    } else if (e->pos > pos) {
        VLListInsertEntry(&p->keys, e->Prev() ? &e->Prev()->link : nullptr, &key->link);
        p->searchKey = key;
    } else {
        // A position holds one key: the new one is dropped and the one found keeps its value and
        // becomes the current key.
        delete key;
        used = e;
        p->searchKey = e;
    }
    p->curKey = used;
    TouchKey(used);
    return 1;
}

int kp_addkey(KeyParams* p)
{
    return kp_addkeyEx(p, 0);
}

int kl_addkey(KeyList* l, int id)
{
    Change(l, id);
    int result = 0;
    if (id == 0) {
        for (KeyParams* p = l->First(); p; p = p->Next()) {
            p->ops.addkey(p);
            // Adding for all parameters also selects the keys at the position; the call for a
            // single id leaves the selection alone.
            if (p->curKey)
                p->curKey->sel = 1;
            // Counts the parameters gone through, including those that already had a key here.
            ++result;
        }
    } else {
        KeyParams* p = Find(l, id);
        if (!p)
            return 0;
        p->ops.addkey(p);
        result = 1;
    }
    RefreshStep(l, id);
    return result;
}

namespace {

// After the key at the current position went with the selection (the user's
// delete), the current value is the one the remaining keys give there. Removal
// by number (the clearing of whole channels) leaves the value as it was.
void ReevaluateWhenCurrentWent(KeyParams* p, bool wentCurrent)
{
    if (wentCurrent)
        p->ops.setpos(p, p->pos, 1);
}

} // namespace

int kp_removekey(KeyParams* p)
{
    // It may point at a key that is about to be dropped; a null searchKey makes the next insertion
    // start from the first key.
    p->searchKey = nullptr;
    int n = 0;
    bool wentCurrent = false;
    for (KeyEntry* k = p->First(); k;) {
        // Read before the drop, after which k can no longer be followed.
        KeyEntry* next = k->Next();
        if (k->sel) {
            TouchKey(k);
            wentCurrent |= k == p->curKey;
            DropKey(p, k);
            ++n;
        }
        k = next;
    }
    // Runs after the loop, so the value is worked out from the remaining keys only.
    ReevaluateWhenCurrentWent(p, wentCurrent);
    return n;
}

int kl_removekey(KeyList* l, int id)
{
    Change(l, id);
    int n = 0;
    if (id == 0) {
        for (KeyParams* p = l->First(); p; p = p->Next())
            n += p->ops.removekey(p);
    } else if (KeyParams* p = Find(l, id)) {
        n = p->ops.removekey(p);
    }
    RefreshStep(l, id);
    return n;
}

int kp_removekeynum(KeyParams* p, int n)
{
    p->searchKey = nullptr;
    KeyEntry* k = KeyAt(p, n);
    if (!k)
        return 0;
    TouchKey(k);
    DropKey(p, k);
    return 1;
}

int kl_removekeynum(KeyList* l, int id, int n)
{
    KeyParams* p = nullptr;
    if (id != 0) {
        p = Find(l, id);
    } else {
        // With id 0, n counts through the keys of all parameters in list order. If the first has 3
        // keys and the second 4, n = 5 becomes 2 and means the third key of the second.
        for (p = l->First(); p; p = p->Next()) {
            int const count = CountKeys(p);
            if (n < count)
                break;
            n -= count;
        }
    }
    // An unknown id or a number past the last key ends here, before Change is called.
    if (!p)
        return 0;
    Change(l, id);
    int const r = p->ops.removekeynum(p, n);
    RefreshStep(l, id);
    return r;
}

// --- values ----------------------------------------------------------------------------

int kp_vsetval(KeyParams* p, va_list args)
{
    // Starts from the key's whole value, so that the parts not set here, such as the mode and the
    // tangents of a point, survive when val is written back below.
    if (p->curKey)
        p->val = p->curKey->val;
    KeyVal& v = p->val;
    switch (p->type) {
    case kKeyScalar:
        // Variable arguments are not converted to the type read: a caller must write 1.0 and not 1
        // for a scalar.
        v.dval = va_arg(args, double);
        break;
    case kKeyColour:
        for (double& c : v.rgba)
            c = va_arg(args, double);
        break;
    case kKeyPixel:
        SetPixel(v, static_cast<Pixel>(va_arg(args, unsigned int)));
        break;
    case kKeyPoint:
        for (double& c : v.xyz)
            c = va_arg(args, double);
        break;
    case kKeyRotation:
        for (double& c : v.quat)
            c = va_arg(args, double);
        break;
    default:
        v.ival = va_arg(args, int);
        break;
    }
    if (p->curKey) {
        p->curKey->val = p->val;
        TouchKey(p->curKey);
    }
    return 0;
}

int kp_psetval(KeyParams* p, void const* value)
{
    if (!value)
        return 0;
    KeyVal& v = p->val;
    // The value must point at as much data as the type takes: one double for a scalar, the whole
    // component array for a colour, point or rotation, a Pixel or an int otherwise. Copying by
    // bytes asks no alignment of it.
    switch (p->type) {
    case kKeyScalar:
        std::memcpy(&v.dval, value, sizeof v.dval);
        break;
    case kKeyColour:
        std::memcpy(v.rgba, value, sizeof v.rgba);
        break;
    case kKeyPixel: {
        Pixel pixel;
        std::memcpy(&pixel, value, sizeof pixel);
        SetPixel(v, pixel);
        break;
    }
    case kKeyPoint:
        std::memcpy(v.xyz, value, sizeof v.xyz);
        break;
    case kKeyRotation:
        std::memcpy(v.quat, value, sizeof v.quat);
        break;
    default:
        std::memcpy(&v.ival, value, sizeof v.ival);
        break;
    }
    if (p->curKey) {
        p->curKey->val = p->val;
        TouchKey(p->curKey);
    }
    return 0;
}

int kl_setval(KeyList* l, int id, ...)
{
    KeyParams* p = Find(l, id);
    if (!p)
        return 0;
    Change(l, id);
    va_list args;
    va_start(args, id);
    p->ops.vsetval(p, args);
    va_end(args);
    // Must follow the setting of the value, because a new key takes its value from val. If a key
    // already lies here, it has just been given the value and addkey returns at once.
    if (AutoCreateKey)
        p->ops.addkey(p);
    RefreshStep(l, id);
    return 0;
}

int kl_psetval(KeyList* l, int id, void const* value)
{
    KeyParams* p = Find(l, id);
    if (!p)
        return 0;
    Change(l, id);
    p->ops.psetval(p, value);
    if (AutoCreateKey)
        p->ops.addkey(p);
    RefreshStep(l, id);
    return 0;
}

int kl_setvalxyz(KeyList* l, int id, int mask, KeyXYZ v)
{
    KeyParams* p = Find(l, id);
    if (!p)
        return 0;
    Change(l, id);
    // On a key the masked components go into the key and val is copied from it; between keys only
    // val changes, and a key made below picks it up.
    if (KeyEntry* k = p->curKey) {
        SetMasked(k->val.xyz, mask, v);
        p->val = k->val;
        ResetZTangents(k);
        TouchKey(k);
    } else {
        SetMasked(p->val.xyz, mask, v);
    }
    if (AutoCreateKey)
        p->ops.addkey(p);
    RefreshStep(l, id);
    return 0;
}

int kl_setvalxyzsel(KeyList* l, int id, int mask, KeyXYZ v)
{
    KeyParams* p = Find(l, id);
    if (!p)
        return 0;
    Change(l, id);
    int count = 0;
    if (kl_isselkeys(l, id)) {
        for (KeyEntry* k = p->First(); k; k = k->Next()) {
            if (!k->sel)
                continue;
            SetMasked(k->val.xyz, mask, v);
            TouchKey(k);
            ResetZTangents(k);
            ++count;
        }
    }
    // The current value follows its key when that key was among those changed.
    if (p->curKey && p->curKey->sel)
        p->val = p->curKey->val;
    RefreshStep(l, id);
    return count;
}

int kp_addselection(KeyParams* p, void const* delta)
{
    if (!delta)
        return 0;
    int count = 0;
    for (KeyEntry* k = p->First(); k; k = k->Next()) {
        if (!k->sel)
            continue;
        // Delta must point at an int, a double or three doubles, according to the type. The count
        // returned is that of the selected keys, also for types without a case here.
        switch (p->type) {
        case kKeyInt: {
            int d;
            std::memcpy(&d, delta, sizeof d);
            // Wraps rather than overflows.
            k->val.ival = static_cast<int>(static_cast<unsigned>(k->val.ival) + static_cast<unsigned>(d));
            break;
        }
        case kKeyScalar: {
            double d;
            std::memcpy(&d, delta, sizeof d);
            k->val.dval += d;
            break;
        }
        case kKeyPoint: {
            double d[3];
            std::memcpy(d, delta, sizeof d);
            for (int i = 0; i < 3; ++i)
                k->val.xyz[i] += d[i];
            break;
        }
        default:
            break;
        }
        ++count;
        TouchKey(k);
    }
    if (p->curKey && p->curKey->sel)
        p->val = p->curKey->val;
    return count;
}

int kl_addselection(KeyList* l, int id, void const* delta)
{
    KeyParams* p = Find(l, id);
    if (!p)
        return 0;
    Change(l, id);
    int const n = p->ops.addselection(p, delta);
    RefreshStep(l, id);
    return n;
}

// --- selection ---------------------------------------------------------------------------

int kl_setsel(KeyList* l, int id, int sel)
{
    Change(l, id);
    int result = 0;
    if (id == 0) {
        kl_lockrefresh(l);
        // Both creating calls refuse id 0, so each inner call handles a single parameter and the
        // recursion ends there. The lock around the loop spans the inner calls' notices.
        for (KeyParams* p = l->First(); p; p = p->Next())
            result += kl_setsel(l, p->id, sel);
        kl_unlockrefresh(l);
    } else if (KeyParams* p = Find(l, id); p && p->curKey) {
        // Only the key at the current position is meant; a parameter without one is skipped and
        // not counted.
        p->curKey->sel = sel;
        result = 1;
    }
    RefreshStep(l, id);
    return result;
}

int kl_setselkey(KeyList* l, int id, int n, int sel)
{
    Change(l, id);
    int result = 0;
    if (id == 0) {
        kl_lockrefresh(l);
        for (KeyParams* p = l->First(); p; p = p->Next())
            kl_setselkey(l, p->id, n, sel);
        kl_unlockrefresh(l);
    } else if (KeyParams* p = Find(l, id)) {
        if (n == -1) {
            for (KeyEntry* k = p->First(); k; k = k->Next()) {
                // Adds up the old selection values before they are overwritten: with flags of 0
                // and 1, clearing five keys of which two were selected answers 2.
                result += k->sel;
                k->sel = sel;
            }
        } else if (KeyEntry* k = KeyAt(p, n)) {
            k->sel = sel;
            result = 1;
        }
    }
    RefreshStep(l, id);
    return result;
}

int kl_getselkey(KeyList* l, int id, int n)
{
    if (id == 0)
        return 0;
    KeyParams* p = Find(l, id);
    KeyEntry* k = p ? KeyAt(p, n) : nullptr;
    return k ? k->sel : 0;
}

int kl_isselkeys(KeyList* l, int id)
{
    auto any = [](KeyParams* p) {
        for (KeyEntry* k = p->First(); k; k = k->Next())
            if (k->sel)
                return true;
        return false;
    };
    // For id 0 the answer is the id of the first parameter with a selected key, which cannot be 0
    // and may be negative, so callers should test it against 0.
    if (id == 0) {
        for (KeyParams* p = l->First(); p; p = p->Next())
            if (any(p))
                return p->id;
        return 0;
    }
    KeyParams* p = Find(l, id);
    return p && any(p) ? 1 : 0;
}

int kl_getselkeyspos(KeyList* l, int id, double pos)
{
    KeyParams* p = Find(l, id);
    if (!p || !p->First())
        return 0;
    KeyEntry* exact = nullptr;
    KeyEntry* before = nullptr;
    KeyEntry* after = nullptr;
    // Finds the key at pos and its neighbours, or the two keys around pos. With keys at 0, 10 and
    // 20, of which 0 and 20 are selected, pos 10 gives 2 + 4 = 6, while pos 5 gives 2, as the key
    // after it is the unselected one at 10.
    for (KeyEntry* k = p->First(); k; k = k->Next()) {
        if (k->pos == pos) {
            exact = k;
            before = k->Prev();
            after = k->Next();
            break;
        }
        // Keys are in rising order, so the first one past pos is the nearest after it and the walk
        // can stop.
        if (k->pos > pos) {
            after = k;
            break;
        }
        before = k;
    }
    int bits = 0;
    if (exact && exact->sel)
        bits |= 1;
    if (before && before->sel)
        bits |= 2;
    if (after && after->sel)
        bits |= 4;
    return bits;
}
