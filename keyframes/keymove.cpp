/*
 * Moves, stretches, mirrors and scales keys, and copies them between parameters and lists. An edit
 * sends Change, alters the keys, and ends with RefreshStep; where keys were moved along the axis
 * or pasted, Reposition usually comes in between. Keys must stay in ascending order, which is kept
 * by shifting all alike, by clamping against neighbours, by allowing positive factors only, or by
 * rebuilding the chain in reverse. Paste and line copy hold the refresh lock, so that their many
 * inner steps end in one refresh.
 */
#include "keyframes/keymove.h"

#include "keyframes/keyedit.h"
#include "keyframes/keyinterp.h"
#include "keyframes/keynotice.h"

#include <algorithm>
#include <cmath>
#include <strings.h>

using namespace nKeyList;

namespace {

// The distance ClampedMove leaves between a moved key and its neighbour, so that two keys do not
// share a position.
constexpr double kGap = 0.0001;

// Moves a key toward w, kept short of its neighbours (the lower bound wins when
// they are too close).
void ClampedMove(KeyEntry* k, double w)
{
    TouchKey(k);
    // With neighbours at 10 and 20, a target of 25 gives 19.9999 and a target of 3 gives 10.0001.
    double const upper = k->Next() ? k->Next()->pos - kGap : 2147483647.0;
    // Without a previous key the lower bound yields to the upper one, so the first key stays below
    // the next even if that lies under -2147483648.
    double const lower = k->Prev() ? k->Prev()->pos + kGap : std::min(-2147483648.0, upper);
    k->pos = std::max(lower, std::min(upper, w));
}

// Case is ignored and null counts as empty text, so two lists without a nameID are of the same
// kind.
bool SameKind(KeyList const* a, KeyList const* b)
{
    return strcasecmp(a->nameID ? a->nameID : "", b->nameID ? b->nameID : "") == 0;
}

// The parameters an id names: one, or every one for 0.
template <class F>
void ForParams(KeyList* l, int id, F const& f)
{
    // An unknown id runs nothing. The function must not free the parameter it is given, because
    // the walk goes on from it.
    if (id == 0) {
        for (KeyParams* p = l->First(); p; p = p->Next())
            f(p);
    } else if (KeyParams* p = Find(l, id)) {
        f(p);
    }
}

// Inserts a new key by position: before the first key of greater position, onto
// a key of equal position (whose value it takes), else at the end.
void InsertCopy(KeyParams* p, KeyEntry const* from)
{
    KeyEntry* e = p->First();
    while (e && e->pos < from->pos)
        e = e->Next();
    if (e && e->pos == from->pos) {
        e->val = from->val;
        TouchKey(e);
        p->searchKey = e;
        return;
    }
    KeyEntry* key = NewKey(from->pos, from->val);
    if (!key)
        return;
    if (e) {
        // The new key goes in behind the entry given; null puts it at the head, when e is the
        // first key.
        VLListInsertEntry(&p->keys, e->Prev() ? &e->Prev()->link : nullptr, &key->link);
        p->searchKey = key;
    } else {
        VLListInsertFin(&p->keys, &key->link);
    }
    TouchKey(key);
}

// Adds copies of a parameter's keys (the selected ones only, or all) to a new
// parameter, unselected.
void CopyKeys(KeyParams* from, KeyParams* to, bool selectedOnly)
{
    for (KeyEntry* k = from->First(); k; k = k->Next()) {
        if (selectedOnly && !k->sel)
            continue;
        // The value and position are laid on the parameter for addkey to take up, and curKey is
        // cleared so that the key of the previous round is not taken for the current one. The
        // parameter is left holding the last copied value.
        to->val = k->val;
        to->pos = k->pos;
        to->curKey = nullptr;
        to->ops.addkey(to);
    }
}

} // namespace

int kl_moveparams(KeyList* l, int id, double delta)
{
    // Left before Change, so a shift by nothing sends no notice.
    if (delta == 0.0 || !std::isfinite(delta))
        return 0;
    Change(l, id);
    int count = 0;
    ForParams(l, id, [&](KeyParams* p) {
        for (KeyEntry* k = p->First(); k; k = k->Next()) {
            TouchKey(k);
            k->pos += delta;
            ++count;
        }
    });
    // Reposition sets every parameter, not just the one moved, hence the refresh with id 0.
    Reposition(l);
    RefreshStep(l, 0);
    return count;
}

int kl_movekey(KeyList* l, int id, int n, double pos)
{
    if (!std::isfinite(pos))
        return 0;
    int count = 0;
    if (id == 0) {
        double r = 0.0;
        for (KeyParams* p = l->First(); p; p = p->Next())
            r = kl_getkeypos(l, p->id, n);
        if (pos == r)
            return 0;
        Change(l, 0);
        for (KeyParams* p = l->First(); p; p = p->Next()) {
            for (KeyEntry* k = p->First(); k; k = k->Next()) {
                if (k->pos == r) {
                    ClampedMove(k, pos);
                    ++count;
                    break;
                }
            }
        }
    } else {
        KeyParams* p = Find(l, id);
        if (!p)
            return 0;
        Change(l, id);
        // An n out of range moves nothing and answers 0, yet both notices are sent.
        if (KeyEntry* k = KeyAt(p, n)) {
            ClampedMove(k, pos);
            count = 1;
        }
    }
    Reposition(l);
    RefreshStep(l, 0);
    return count;
}

int kl_moveselection(KeyList* l, int id, double delta)
{
    if ((id != 0 && !Find(l, id)) || !std::isfinite(delta))
        return 0;
    Change(l, id);
    int count = 0;
    ForParams(l, id, [&](KeyParams* p) {
        // The far end first, so a moved key bounds the next one treated.
        if (delta > 0.0) {
            // With selected keys at 10 and 11 and a delta of 5, 11 goes to 16 first and 10 then
            // reaches 15. In the other order 10 would be stopped at 10.9999. Unselected neighbours
            // still block.
            for (KeyEntry* k = p->Last(); k; k = k->Prev())
                if (k->sel) {
                    ClampedMove(k, k->pos + delta);
                    ++count;
                }
        } else {
            for (KeyEntry* k = p->First(); k; k = k->Next())
                if (k->sel) {
                    ClampedMove(k, k->pos + delta);
                    ++count;
                }
        }
    });
    Reposition(l);
    RefreshStep(l, 0);
    return count;
}

int kl_stretchparam(KeyList* l, int id, double origin, double factor)
{
    // A factor of 0 or below would merge or reverse the keys.
    if (!(factor > 0.0) || !std::isfinite(factor) || !std::isfinite(origin))
        return 0;
    Change(l, id);
    ForParams(l, id, [&](KeyParams* p) {
        for (KeyEntry* k = p->First(); k; k = k->Next()) {
            TouchKey(k);
            // The origin stays in place: with origin 10 and factor 2, keys at 10 and 30 end at 10
            // and 50.
            k->pos = (k->pos - origin) * factor + origin;
        }
    });
    RefreshStep(l, id);
    // The same answer as for refused arguments, so callers cannot tell from it whether keys moved.
    return 0;
}

void kp_invertparam(KeyParams* p)
{
    p->searchKey = nullptr;
    KeyEntry* first = p->First();
    if (!first || !first->Next())
        return;
    // Mirrors within the same span: keys at 0, 10 and 30 have the sum 30 and become 30, 20 and 0,
    // so the first and last positions stay occupied.
    double const sum = p->Last()->pos + first->pos;
    VLListHeader reversed{nullptr, nullptr};
    while (KeyEntry* k = p->First()) {
        TouchKey(k);
        k->pos = sum - k->pos;
        // What led into a key leads out of it once time runs the other way.
        for (int i = 0; i < 3; ++i)
            std::swap(k->val.tin[i], k->val.tout[i]);
        VLListRemoveEntry(&p->keys, &k->link);
        // Putting each key at the head turns the falling positions back into an ascending chain,
        // here 0, 20, 30.
        VLListInsertDebut(&reversed, &k->link);
    }
    p->keys = reversed;
    // A separate pass, made once all keys have their final neighbours.
    for (KeyEntry* k = p->First(); k; k = k->Next())
        k->tangentsDone = 0;
}

int kl_invertparam(KeyList* l, int id)
{
    Change(l, id);
    ForParams(l, id, [](KeyParams* p) { kp_invertparam(p); });
    RefreshStep(l, id);
    return 0;
}

void KeyList::ScaleParam(int id, double factor)
{
    if (factor == 1.0 || id == 0)
        return;
    KeyParams* p = Find(this, id);
    if (!p)
        return;
    Change(this, id);
    for (KeyEntry* k = p->First(); k; k = k->Next()) {
        TouchKey(k);
        // The type is not tested: the caller must name a scalar parameter.
        k->val.dval *= factor;
    }
    RefreshStep(this, id);
}

// --- copies ----------------------------------------------------------------------------------

KeyList* kl_copy(KeyList* l)
{
    if (kl_isselkeys(l, 0) == 0)
        return nullptr;
    KeyList* copy = NewKeyList(l->name, l->nameID);
    if (!copy)
        return nullptr;
    for (KeyParams* p = l->First(); p; p = p->Next()) {
        KeyParams* np = kl_createparams(copy, p->id, p->name, p->type);
        if (!np)
            continue;
        CopyKeys(p, np, true);
        if (!np->First()) {
            // Unlinked first, because freeing the record does not take it out of the copy's chain.
            VLListRemoveEntry(&copy->params, &np->link);
            np->ops.free(np);
        }
    }
    // The cache may still point at a parameter just freed above.
    copy->cacheParam = nullptr;
    Reposition(l);
    RefreshStep(l, 0);
    return copy;
}

int kl_paste(KeyList* l, KeyList* source)
{
    Change(l, 0);
    kl_lockrefresh(l);
    bool any = false;
    double m = 0.0;
    for (KeyParams* p = source ? source->First() : nullptr; p; p = p->Next()) {
        if (KeyEntry* k = p->First()) {
            // Finds the earliest key of the whole source; the flag lets the first one found set m
            // whatever its value.
            if (!any || k->pos < m)
                m = k->pos;
            any = true;
        }
    }
    if (!any) {
        kl_unlockrefresh(l);
        return 0;
    }
    bool const sameKind = SameKind(l, source);
    int count = 0;
    for (KeyParams* sp = source->First(); sp; sp = sp->Next()) {
        KeyParams* dp = Find(l, sp->id);
        // Ids from 0 up are matched only between lists of the same kind; negative ids are matched
        // between any two lists that both have them.
        if (!dp || (!sameKind && sp->id >= 0))
            continue;
        for (KeyEntry* k = sp->First(); k; k = k->Next()) {
            // The earliest key lands on the current position and the spacing is kept: with m = 10
            // and l->pos = 100, keys at 10 and 25 go to 100 and 115. A key already there is
            // removed first, so the pasted one replaces it.
            dp->ops.setpos(dp, k->pos - m + l->pos, 1);
            if (dp->curKey)
                dp->ops.removekey(dp);
            dp->val = k->val;
            dp->ops.addkey(dp);
            ++count;
        }
    }
    // Pasting left the parameters at the positions of the new keys; this brings them back to
    // l->pos.
    Reposition(l);
    RefreshStep(l, 0);
    kl_unlockrefresh(l);
    return count;
}

int kl_copyline(KeyList const* source, KeyList* dest, int sourceId, int destId)
{
    // The destination is emptied before the source is read: a parameter onto
    // itself stays as it is.
    if (source == dest && sourceId == destId)
        return Find(dest, destId) ? 1 : 0;
    // The const is cast away because Find updates the lookup cache; the source's keys are only
    // read.
    KeyParams* sp = Find(const_cast<KeyList*>(source), sourceId);
    KeyParams* dp = Find(dest, destId);
    if (!sp || !dp)
        return 0;
    Change(dest, destId);
    kl_lockrefresh(dest);
    // Key 0 is removed until none is left, so a source without keys leaves the destination empty
    // and still answers 1.
    while (kl_removekeynum(dest, destId, 0) != 0) {
    }
    for (KeyEntry* k = sp->First(); k; k = k->Next())
        InsertCopy(dp, k);
    RefreshStep(dest, destId);
    kl_unlockrefresh(dest);
    return 1;
}

KeyList* kl_duplicate(KeyList* l)
{
    KeyList* copy = NewKeyList(l->name, l->nameID);
    if (!copy)
        return nullptr;
    for (KeyParams* p = l->First(); p; p = p->Next()) {
        KeyParams* np = kl_createparams(copy, p->id, p->name, p->type);
        if (!np)
            continue;
        CopyKeys(p, np, false);
        // CopyKeys left the last key's value here; this restores the current one, and is also how
        // a parameter without keys gets its value.
        np->val = p->val;
    }
    Reposition(l);
    RefreshStep(l, 0);
    return copy;
}
