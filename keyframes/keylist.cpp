/*
 * Keeps the registry of live lists, makes and destroys them, and supplies the lookup, notice,
 * locking and query routines that the editing code builds on. A list is filled in and given its
 * operation table before it enters the registry, and leaves the registry before its parameters are
 * freed. An edit calls Change before it touches keys and RefreshStep after; under the refresh lock
 * RefreshStep only counts, and the last unlock turns the count into a single notice. Lookups by id
 * share one cached parameter per list, so even a query may write to the list.
 */
#include "keyframes/keylist.h"

#include "core/array.h"
#include "core/pixel.h"
#include "core/processlock.h"
#include "keyframes/autokey.h"
#include "keyframes/filter16.h"
#include "keyframes/keyedit.h"
#include "keyframes/keyframehooks.h"
#include "keyframes/keyinterp.h"
#include "keyframes/keymove.h"
#include "keyframes/keynotice.h"
#include "keyframes/keysettings.h"
#include "platform/quitflag.h"
#include "project/layerfind.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace {

// Every live list, guarded by sgLock while lists are made and destroyed.
nOS::cProcessLock sgLock;
// Null until the first NewKeyList and again after the exit clean-up, so every use tests it first.
cVoidArrayPtr* sgKeyList = nullptr;

void DestroyList(KeyList* l);

// At exit: every list still registered.
struct cAutoDelete {
    // sgAutoDelete is declared after sgLock and therefore destroyed before it, so the lock still
    // exists here.
    ~cAutoDelete()
    {
        nOS::cLockGuard guard(sgLock);
        // DestroyList takes the list out of the array, so the count falls at each pass and the
        // loop ends.
        while (sgKeyList && sgKeyList->Count() > 0)
            DestroyList(static_cast<KeyList*>((*sgKeyList)[sgKeyList->Count() - 1]));
        delete sgKeyList;
        sgKeyList = nullptr;
    }
} sgAutoDelete;

// Filled by position: each entry must stand at the slot number KeyListOps gives it. Neighbours of
// the same signature, such as kl_getlastkeypos and kl_getfirstkeypos in slots 31 and 32, could be
// swapped without a compile error.
KeyListOps const kOps = {
    kl_addparams,    kl_removeparams,  kl_renameparams, kl_clearparams,   kl_changepos,      kl_addkey,
    kl_psetval,      kl_setval,        kl_setvalxyz,    kl_setvalxyzsel,  kl_getval,         kl_getvalpos,
    kl_moveparams,   kl_movekey,       kl_moveselection, kl_save,         kl_load,           kl_remove,
    kl_copy,         kl_paste,         kl_lockrefresh,  kl_unlockrefresh, kl_addselection,   kl_removekey,
    kl_removekeynum, kl_settension,    kl_gettension,   kl_tension,       kl_duplicate,      kl_getnumkeys,
    kl_getkeypos,    kl_getlastkeypos, kl_getfirstkeypos, kl_getkeyparam, kl_setsel,         kl_setselkey,
    kl_getselkey,    kl_isselkeys,     kl_getselkeyspos, kl_enumparams,   kl_getname,        kl_isempty,
    kl_iskey,        kl_setmode,       kl_setmodekey,   kl_getmode,       kl_getmodekey,     kl_stretchparam,
    kl_invertparam,  kl_copyline,      kl_enumkeys,     CalcInterpolation,
};

// The caller holds sgLock; it is not taken here.
void DestroyList(KeyList* l)
{
    if (sgKeyList)
        sgKeyList->RemoveFirst(l);
    // Each record is unlinked before it is freed, because its links lie inside it; First() then
    // gives the next one until the chain is empty.
    while (KeyParams* p = l->First()) {
        VLListRemoveEntry(&l->params, &p->link);
        p->ops.free(p);
    }
    l->cacheParam = nullptr;
    std::free(l->name);
    std::free(l->nameID);
    delete l;
}

} // namespace

int kl_change(KeyList*, int)
{
    return 0;
}

int kl_refresh(KeyList*, int)
{
    return 0;
}

KeyList* NewKeyList(char const* name, char const* nameID)
{
    using nKeyList::CopyText;
    nOS::cLockGuard guard(sgLock);
    if (!sgKeyList) {
        sgKeyList = new (std::nothrow) cVoidArrayPtr;
        if (!sgKeyList)
            return nullptr;
    }
    // The parentheses zero the whole structure: the lock depth, pending counts, cache and
    // callbacks not set below rely on starting at 0 or null.
    KeyList* l = new (std::nothrow) KeyList();
    if (!l)
        return nullptr;
    l->name = CopyText(name);
    l->nameID = CopyText(nameID);
    // CopyText answers null both for a null text and for exhausted memory, so the argument
    // decides: a null name is accepted, a name that could not be copied is a failure.
    if ((name && !l->name) || (nameID && !l->nameID)) {
        std::free(l->name);
        std::free(l->nameID);
        delete l;
        return nullptr;
    }
    l->change = kl_change;
    l->refresh = kl_refresh;
    l->ops = kOps;
    l->pos = PUGetCurrentImageNum(nullptr);
    sgKeyList->Append(l);
    return l;
}

void FreeKeyList(KeyList* list)
{
    nOS::cLockGuard guard(sgLock);
    if (list)
        DestroyList(list);
}

// A snapshot: another thread may make or free a list as soon as the lock is released.
int KeyListCount()
{
    nOS::cLockGuard guard(sgLock);
    return sgKeyList ? sgKeyList->Count() : 0;
}

// Does not unlink the record from its list; the caller has to do that first, as DestroyList does.
void kp_free(KeyParams* p)
{
    while (KeyEntry* k = p->First()) {
        VLListRemoveEntry(&p->keys, &k->link);
        delete k;
    }
    std::free(p->name);
    delete p;
}

// --- shared helpers ----------------------------------------------------------

namespace nKeyList {

// The copy comes from malloc and must be released with std::free, not delete.
char* CopyText(char const* text)
{
    if (!text)
        return nullptr;
    std::size_t const n = std::strlen(text) + 1;
    char* copy = static_cast<char*>(std::malloc(n));
    if (copy)
        std::memcpy(copy, text, n);
    return copy;
}

// Tries the cached parameter and its two neighbours before walking the chain, so asking for ids in
// chain order costs one step each. cacheIndex must move with cacheParam, because kl_enumparams
// counts from it. A failed search leaves the cache alone. Code that frees a parameter must not
// leave cacheParam pointing at it, since it is dereferenced here.
KeyParams* Find(KeyList* l, int id)
{
    if (KeyParams* c = l->cacheParam) {
        if (c->id == id)
            return c;
        if (KeyParams* n = c->Next(); n && n->id == id) {
            l->cacheParam = n;
            ++l->cacheIndex;
            return n;
        }
        if (KeyParams* p = c->Prev(); p && p->id == id) {
            l->cacheParam = p;
            --l->cacheIndex;
            return p;
        }
    }
    int i = 0;
    for (KeyParams* p = l->First(); p; p = p->Next(), ++i) {
        if (p->id == id) {
            l->cacheParam = p;
            l->cacheIndex = i;
            return p;
        }
    }
    return nullptr;
}

// Dropped rather than counted under the refresh lock: kl_lockrefresh has already sent change(l, 0)
// for everything that follows.
void Change(KeyList* l, int id)
{
    if (Final == 0 && l->lockCount == 0 && l->change)
        l->change(l, id);
}

namespace {

// Runs a notice with automatic keys off, then redraws the key rows when the list
// is the current filter key list.
template <class F>
void Notify(KeyList* l, F const& notice)
{
    {
        // Lives only for this block, so the redraw below runs outside its effect.
        cNoAutoKey off;
        notice();
    }
    if (l == Filter16_GetKeyList())
        nKeyframeHooks::LPRedrawKeysChanged();
}

} // namespace

void RefreshStep(KeyList* l, int id)
{
    if (Final != 0)
        return;
    // The id is lost while locked; the final unlock refreshes with id 0, which covers whatever was
    // changed.
    if (l->lockCount != 0) {
        ++l->pendingChange;
        return;
    }
    Notify(l, [&] {
        if (l->refresh)
            l->refresh(l, id);
    });
}

void PosNotice(KeyList* l)
{
    if (Final != 0)
        return;
    if (l->lockCount != 0) {
        ++l->pendingPosRefresh;
        return;
    }
    Notify(l, [&] {
        if (l->posRefresh)
            l->posRefresh(l);
        else if (l->refresh)
            l->refresh(l, 0);
    });
}

// Run after keys have moved and before the refresh, so that a callback finds every parameter set
// for l->pos.
void Reposition(KeyList* l)
{
    for (KeyParams* p = l->First(); p; p = p->Next())
        p->ops.setpos(p, l->pos, 1);
}

// Counts from 0: with three keys, 2 gives the last one and 3 gives null.
KeyEntry* KeyAt(KeyParams* p, int n)
{
    if (n < 0)
        return nullptr;
    KeyEntry* k = p->First();
    while (k && n-- > 0)
        k = k->Next();
    return k;
}

// The key is not yet in a chain; the caller links it. Null when memory is exhausted.
KeyEntry* NewKey(double pos, KeyVal const& val)
{
    KeyEntry* k = new (std::nothrow) KeyEntry();
    if (!k)
        return nullptr;
    k->pos = pos;
    k->val = val;
    return k;
}

// curKey and searchKey may both point at the key, and would be left pointing at freed memory if
// they were not cleared.
void DropKey(KeyParams* p, KeyEntry* key)
{
    VLListRemoveEntry(&p->keys, &key->link);
    if (p->curKey == key)
        p->curKey = nullptr;
    if (p->searchKey == key)
        p->searchKey = nullptr;
    delete key;
}

// Refuses NaN and the infinities: NaN compares false with every number, which would break the
// ascending order of keys.
bool ValidPos(double pos)
{
    return std::isfinite(pos);
}

// The 8-bit text of a stored value: characters past ASCII cannot be part of a
// number and stop the parse.
std::string Narrow(cWString const& text)
{
    std::string s;
    s.resize(static_cast<std::size_t>(text.Length()));
    for (int i = 0; i < text.Length(); ++i) {
        wchar_t const c = text.Chars()[i];
        // The test c > 0 also replaces embedded zero characters, so the text cannot end early when
        // read as a C string.
        s[static_cast<std::size_t>(i)] = c > 0 && c < 128 ? static_cast<char>(c) : '\x01';
    }
    return s;
}

namespace {

// Truncated toward zero, low eight bits.
unsigned Byte(double v)
{
    // Written as a negation so that NaN fails too. The bounds keep the cast inside long long,
    // beyond which it would be undefined.
    if (!(v > -9.2e18 && v < 9.2e18))
        return 0;
    // Wraps instead of clamping: 300.7 becomes 300 and then 44, and -1.5 becomes -1 and then 255.
    return static_cast<unsigned>(static_cast<long long>(v)) & 0xffu;
}

} // namespace

// The size written depends on the type, from one int up to the whole quat array, so out must have
// room for the parameter's type. It need not be aligned, as the bytes are copied.
int WriteValue(KeyVal const& v, int type, void* out)
{
    switch (type) {
    case kKeyInt:
    case kKeyStepped:
        std::memcpy(out, &v.ival, sizeof(int));
        return 1;
    case kKeyScalar:
        std::memcpy(out, &v.dval, sizeof(double));
        return 1;
    case kKeyColour:
    case kKeyPixel: {
        Pixel const pixel = nPixel::Make(Byte(v.rgba[3]), Byte(v.rgba[0]), Byte(v.rgba[1]), Byte(v.rgba[2]));
        std::memcpy(out, &pixel, sizeof pixel);
        return 1;
    }
    case kKeyPoint:
        std::memcpy(out, v.xyz, sizeof v.xyz);
        return 1;
    case kKeyRotation:
        std::memcpy(out, v.quat, sizeof v.quat);
        return 1;
    default:
        return 0;
    }
}

} // namespace nKeyList

using namespace nKeyList;

// --- refresh lock --------------------------------------------------------------

int kl_lockrefresh(KeyList* l)
{
    if (l->lockCount == 0 && Final == 0 && l->change)
        l->change(l, 0);
    return ++l->lockCount;
}

int kl_unlockrefresh(KeyList* l)
{
    if (l->lockCount == 0)
        return 0;
    if (--l->lockCount > 0)
        return l->lockCount;
    if (l->pendingChange != 0) {
        // Both counts are cleared before the notice goes out, so a callback that locks and edits
        // starts from zero. The full refresh also stands in for a withheld position notice.
        l->pendingChange = 0;
        l->pendingPosRefresh = 0;
        if (Final == 0)
            RefreshStep(l, 0);
    } else if (l->pendingPosRefresh != 0) {
        l->pendingPosRefresh = 0;
        // Counted again, not sent, when a callback has taken the lock meanwhile.
        if (Final == 0)
            PosNotice(l);
    }
    return l->lockCount;
}

// --- queries -------------------------------------------------------------------

int kl_getnumkeys(KeyList* l, int id)
{
    if (id == 0) {
        int sum = 0;
        // A parameter whose own id is 0 is skipped: asking for it by id would mean the whole list
        // again and recurse without end.
        for (KeyParams* p = l->First(); p; p = p->Next())
            sum += p->id != 0 ? kl_getnumkeys(l, p->id) : 0;
        return sum;
    }
    KeyParams* p = Find(l, id);
    if (!p)
        return 0;
    int n = 0;
    for (KeyEntry* k = p->First(); k; k = k->Next())
        ++n;
    return n;
}

// A negative n means the first key. The answer 0.0 may be a real position or a missing parameter
// or key, so callers that care must check the number of keys.
double kl_getkeypos(KeyList* l, int id, int n)
{
    KeyParams* p = Find(l, id);
    if (!p)
        return 0.0;
    KeyEntry* k = KeyAt(p, n < 0 ? 0 : n);
    return k ? k->pos : 0.0;
}

double kl_getlastkeypos(KeyList* l, int id)
{
    if (id == 0) {
        double last = -2147483648.0;
        bool any = false;
        for (KeyParams* p = l->First(); p; p = p->Next()) {
            // Keys are chained in ascending order, so the last key of each parameter is enough.
            // The flag keeps the start value from being returned when there are no keys.
            if (KeyEntry* k = p->Last()) {
                any = true;
                if (k->pos > last)
                    last = k->pos;
            }
        }
        return any ? last : 0.0;
    }
    KeyParams* p = Find(l, id);
    return p && p->Last() ? p->Last()->pos : 0.0;
}

double kl_getfirstkeypos(KeyList* l, int id)
{
    if (id == 0) {
        double first = 2147483647.0;
        bool any = false;
        for (KeyParams* p = l->First(); p; p = p->Next()) {
            if (KeyEntry* k = p->First()) {
                any = true;
                if (k->pos < first)
                    first = k->pos;
            }
        }
        return any ? first : 0.0;
    }
    KeyParams* p = Find(l, id);
    return p && p->First() ? p->First()->pos : 0.0;
}

KeyParams* kl_getkeyparam(KeyList* l, int id)
{
    return Find(l, id);
}

char const* kl_getname(KeyList* l, int id)
{
    KeyParams* p = Find(l, id);
    return p ? p->name : nullptr;
}

// An unknown id counts as empty.
int kl_isempty(KeyList* l, int id)
{
    if (id == 0) {
        for (KeyParams* p = l->First(); p; p = p->Next())
            if (p->First())
                return 0;
        return 1;
    }
    KeyParams* p = Find(l, id);
    return !p || !p->First() ? 1 : 0;
}

// For id 0 the answer is the number of parameters with a current key, not just 0 or 1.
int kl_iskey(KeyList* l, int id)
{
    if (id == 0) {
        int n = 0;
        for (KeyParams* p = l->First(); p; p = p->Next())
            n += p->curKey ? 1 : 0;
        return n;
    }
    KeyParams* p = Find(l, id);
    return p && p->curKey ? 1 : 0;
}

int kl_getval(KeyList* l, int id, void* out)
{
    KeyParams* p = Find(l, id);
    return p ? p->ops.getval(p, out) : 0;
}

int kl_enumparams(KeyList* l, int n)
{
    KeyParams* p;
    int i;
    // Resumes from the cached parameter when it lies at or before n, so a loop over 0, 1, 2 takes
    // one step a call. With cacheIndex 4, n = 5 takes one step, while n = 3 starts again at the
    // head.
    if (l->cacheParam && n >= l->cacheIndex) {
        p = l->cacheParam;
        i = l->cacheIndex;
    } else {
        p = l->First();
        i = 0;
    }
    for (; p && i < n; p = p->Next())
        ++i;
    // The second test catches a negative n, for which the walk above never starts.
    if (!p || i != n)
        return 0;
    l->cacheParam = p;
    l->cacheIndex = i;
    return p->id;
}

int kp_enumkeys(KeyParams* p, tKeyVisit visit, void* data, int reverse)
{
    for (KeyEntry* k = reverse ? p->Last() : p->First(); k;) {
        // The next key is taken first: the visitor may remove the key it is given.
        KeyEntry* next = reverse ? k->Prev() : k->Next();
        if (visit(p, k, data) == 0)
            return 0;
        k = next;
    }
    return 1;
}

int kl_enumkeys(KeyList* l, int id, tKeyVisit visit, void* data, int reverse)
{
    if (!visit)
        return 0;
    if (id == 0) {
        // The chain is followed through p after the visits, so a visitor must not free the
        // parameter itself.
        for (KeyParams* p = l->First(); p; p = p->Next())
            if (kp_enumkeys(p, visit, data, reverse) == 0)
                return 0;
        return 1;
    }
    KeyParams* p = Find(l, id);
    return p ? kp_enumkeys(p, visit, data, reverse) : 0;
}

// --- values by type ----------------------------------------------------------------

int kp_getval(KeyParams* p, void* out)
{
    return WriteValue(p->val, p->type, out);
}
