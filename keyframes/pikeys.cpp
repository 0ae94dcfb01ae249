/*
 * Links a plug-in's key record and the host's key list in both directions. Calls from the plug-in
 * go through the record's list to that list's table; notices from the list find the record again
 * through userData and reach the callbacks the plug-in set. The forwarders need a non-null record
 * with a list, while cbkey_free also accepts a null record.
 */
#include "keyframes/pikeys.h"

#include "keyframes/keylist.h"

#include <cstdlib>
#include <cstring>

namespace {

PIKeys* Record(KeyList* list)
{
    return list ? static_cast<PIKeys*>(list->userData) : nullptr;
}

} // namespace

// The type fixes how many bytes are read from value: 4 for types 0, 3 and 4, 8 for type 1, 32 for
// type 2 and 24 for type 5. They are copied into locals first, so value needs no alignment.
int cbkey_addparam(PIKeys* keys, int id, char const* name, int type, void const* value)
{
    KeyList* l = keys->list;
    // A missing value counts as zero.
    double d[3] = {0.0, 0.0, 0.0};
    std::uint32_t word = 0;
    switch (type) {
    case 0:
    case 4:
        if (value)
            std::memcpy(&word, value, sizeof word);
        return l->ops.addparams(l, id, name, type, static_cast<int>(word));
    case 1:
        if (value)
            std::memcpy(d, value, sizeof(double));
        return l->ops.addparams(l, id, name, type, d[0]);
    case 2: {
        double c[4] = {0.0, 0.0, 0.0, 0.0};
        if (value)
            std::memcpy(c, value, sizeof c);
        return l->ops.addparams(l, id, name, type, c[0], c[1], c[2], c[3]);
    }
    // The word goes on unsigned here: with all bits set it is 4294967295, where types 0 and 4 pass
    // -1.
    case 3:
        if (value)
            std::memcpy(&word, value, sizeof word);
        return l->ops.addparams(l, id, name, type, static_cast<unsigned int>(word));
    case 5:
        if (value)
            std::memcpy(d, value, sizeof d);
        return l->ops.addparams(l, id, name, type, d[0], d[1], d[2]);
    default:
        return 0;
    }
}

int cbkey_setval(PIKeys* keys, int id, void const* value)
{
    return keys->list->ops.psetval(keys->list, id, value);
}

int cbkey_getval(PIKeys* keys, int id, void* out)
{
    return keys->list->ops.getval(keys->list, id, out);
}

int cbkey_getvalpos(PIKeys* keys, int id, double pos, void* out)
{
    return keys->list->ops.getvalpos(keys->list, id, pos, out);
}

int cbkey_save(PIKeys* keys, cConfigPrefs* store, char const* section)
{
    return keys->list->ops.save(keys->list, store, section);
}

int cbkey_load(PIKeys* keys, cConfigPrefs* store, char const* section)
{
    return keys->list->ops.load(keys->list, store, section);
}

void cbkey_free(PIKeys* keys)
{
    if (!keys)
        return;
    // The record goes last, since the list and name pointers are read from it.
    FreeKeyList(keys->list);
    std::free(keys->name);
    std::free(keys);
}

int cbkey_lock(PIKeys* keys)
{
    return keys->list->ops.lockrefresh(keys->list);
}

int cbkey_unlock(PIKeys* keys)
{
    return keys->list->ops.unlockrefresh(keys->list);
}

int cbkey_removeparam(PIKeys* keys, int id)
{
    return keys->list->ops.removeparams(keys->list, id);
}

int cbkey_copyparam(PIKeys* from, int fromId, PIKeys* to, int toId, double offset)
{
    // For the same record and id nothing is copied and only the shift is done. A failed copy
    // returns before the shift.
    if ((from != to || fromId != toId) && to->list->ops.copyline(from->list, to->list, fromId, toId) == 0)
        return 0;
    if (offset != 0.0)
        to->list->ops.moveparams(to->list, toId, offset);
    return 1;
}

int cbkey_renameparam(PIKeys* keys, int id, char const* name)
{
    return keys->list->ops.renameparams(keys->list, id, name);
}

int key_refresh(KeyList* list, int id)
{
    PIKeys* keys = Record(list);
    // A list without a record, or a record whose callback is not set, is passed over.
    if (keys && keys->refresh)
        keys->refresh(keys, id);
    return 0;
}

int key_posrefreshCB(KeyList* list)
{
    PIKeys* keys = Record(list);
    if (!keys)
        return 0;
    if (keys->posrefresh)
        keys->posrefresh(keys);
    else if (keys->refresh)
        keys->refresh(keys, 0);
    return 0;
}
