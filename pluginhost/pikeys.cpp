/*
 * Links a plug-in's PIKeys record to the host's KeyList, in both directions. Calls from the
 * plug-in go through the function pointers in the record to the cbkey_ forwarders, which find the
 * list in keys->list and call its ops table. Notices from the list go through key_refresh and
 * key_posrefreshCB, which find the record in list->userData and call the plug-in's own callbacks.
 * GereCB_Alloc_Keys sets up both links and cbkey_free ends them, so the record can't be used after
 * that.
 */
#include "pluginhost/pikeys.h"

#include "keyframes/keylist.h"

#include <cstdlib>
#include <cstring>

namespace {

// The record holds the list as void* because the shared interface header doesn't know KeyList.
// Neither the record nor the list is tested for null here.
KeyList* List(PIKeys* keys)
{
    return static_cast<KeyList*>(keys->list);
}

PIKeys* Record(KeyList* list)
{
    return list ? static_cast<PIKeys*>(list->userData) : nullptr;
}

} // namespace

PIKeys* GereCB_Alloc_Keys(PIFilter*, intptr_t const* args)
{
    // The zeroed memory leaves refresh and posrefresh null until the plug-in sets them; the
    // notices test for that.
    auto* keys = static_cast<PIKeys*>(std::calloc(1, sizeof(PIKeys)));
    if (!keys)
        return nullptr;
    char const* name = reinterpret_cast<char const*>(args[0]);
    char const* kind = reinterpret_cast<char const*>(args[1]);
    KeyList* list = NewKeyList(name, kind);
    if (!list) {
        std::free(keys);
        return nullptr;
    }
    // The record keeps its own copy of the name, released in cbkey_free. With a null name the
    // field stays null, which free accepts.
    if (name) {
        keys->name = static_cast<char*>(std::malloc(std::strlen(name) + 1));
        if (!keys->name) {
            FreeKeyList(list);
            std::free(keys);
            return nullptr;
        }
        std::strcpy(keys->name, name);
    }
    keys->list = list;
    keys->addparam = cbkey_addparam;
    keys->setval = cbkey_setval;
    keys->getval = cbkey_getval;
    keys->getvalpos = cbkey_getvalpos;
    keys->save = cbkey_save;
    keys->load = cbkey_load;
    keys->release = cbkey_free;
    keys->lock = cbkey_lock;
    keys->unlock = cbkey_unlock;
    keys->removeparam = cbkey_removeparam;
    keys->copyparam = cbkey_copyparam;
    keys->renameparam = cbkey_renameparam;
    // The list learns of the record only after the last step that can fail, so the failure paths
    // above never leave it pointing at freed memory.
    list->refresh = key_refresh;
    list->posRefresh = key_posrefreshCB;
    list->userData = keys;
    return keys;
}

// The list's addparams takes the value as trailing arguments whose number and type depend on the
// parameter type, so each case must read and pass exactly its own set. Type 2, for example, reads
// four doubles and passes four; type 5 reads and passes three. memcpy lets the plug-in's pointer
// be unaligned.
int cbkey_addparam(PIKeys* keys, int id, char const* name, int type, void const* value)
{
    KeyList* l = List(keys);
    double d[4] = {0.0, 0.0, 0.0, 0.0};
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
    case 2:
        if (value)
            std::memcpy(d, value, 4 * sizeof(double));
        return l->ops.addparams(l, id, name, type, d[0], d[1], d[2], d[3]);
    case 3:
        if (value)
            std::memcpy(&word, value, sizeof word);
        return l->ops.addparams(l, id, name, type, static_cast<unsigned int>(word));
    case 5:
        if (value)
            std::memcpy(d, value, 3 * sizeof(double));
        return l->ops.addparams(l, id, name, type, d[0], d[1], d[2]);
    // Type 7, which the interface lists for values, also ends here and is refused.
    default:
        return 0;
    }
}

// psetval takes the pointer itself, so no unpacking by type is needed as in cbkey_addparam.
int cbkey_setval(PIKeys* keys, int id, void const* value)
{
    return List(keys)->ops.psetval(List(keys), id, value);
}

int cbkey_getval(PIKeys* keys, int id, void* out)
{
    return List(keys)->ops.getval(List(keys), id, out);
}

int cbkey_getvalpos(PIKeys* keys, int id, double pos, void* out)
{
    return List(keys)->ops.getvalpos(List(keys), id, pos, out);
}

int cbkey_save(PIKeys* keys, void* store, char const* section)
{
    return List(keys)->ops.save(List(keys), static_cast<cConfigPrefs*>(store), section);
}

int cbkey_load(PIKeys* keys, void* store, char const* section)
{
    return List(keys)->ops.load(List(keys), static_cast<cConfigPrefs*>(store), section);
}

// The list goes first, while the record its userData points to still exists.
void cbkey_free(PIKeys* keys)
{
    if (!keys)
        return;
    FreeKeyList(List(keys));
    std::free(keys->name);
    std::free(keys);
}

int cbkey_lock(PIKeys* keys)
{
    return List(keys)->ops.lockrefresh(List(keys));
}

int cbkey_unlock(PIKeys* keys)
{
    return List(keys)->ops.unlockrefresh(List(keys));
}

int cbkey_removeparam(PIKeys* keys, int id)
{
    return List(keys)->ops.removeparams(List(keys), id);
}

// With the same record and id on both sides the copy is skipped and the keys are just shifted:
// offset 2.5 moves that line in place. Between two records, the table of the destination does the
// work.
int cbkey_copyparam(PIKeys* from, int fromId, PIKeys* to, int toId, double offset)
{
    KeyList* dest = List(to);
    if ((from != to || fromId != toId) && dest->ops.copyline(List(from), dest, fromId, toId) == 0)
        return 0;
    if (offset != 0.0)
        dest->ops.moveparams(dest, toId, offset);
    return 1;
}

int cbkey_renameparam(PIKeys* keys, int id, char const* name)
{
    return List(keys)->ops.renameparams(List(keys), id, name);
}

// The plug-in's answer is dropped; the list gets 0 in any case.
int key_refresh(KeyList* list, int id)
{
    PIKeys* keys = Record(list);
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
