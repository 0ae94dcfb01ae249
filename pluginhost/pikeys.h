// The host's side of a plug-in's keyframe list (PIKeys of the plug-in
// interface): the record's forwarders to the list's table and the list
// callbacks that reach the plug-in.
#pragma once

#include "pluginhost/piinterface.h"

struct KeyList;

// The host's answer to kPIAllocKeys: a zeroed record whose list is made from
// args[0] (name) and args[1] (kind name), with every forwarder installed;
// null when memory is exhausted.
PIKeys* GereCB_Alloc_Keys(PIFilter* filter, intptr_t const* args);

// The forwarders of the record (each calls one slot of the list's table).
// addparam takes types 0 to 5 only (a null value counts as zero).
int cbkey_addparam(PIKeys* keys, int id, char const* name, int type, void const* value);
int cbkey_setval(PIKeys* keys, int id, void const* value);
int cbkey_getval(PIKeys* keys, int id, void* out);
int cbkey_getvalpos(PIKeys* keys, int id, double pos, void* out);
int cbkey_save(PIKeys* keys, void* store, char const* section);
int cbkey_load(PIKeys* keys, void* store, char const* section);
void cbkey_free(PIKeys* keys);
int cbkey_lock(PIKeys* keys);
int cbkey_unlock(PIKeys* keys);
int cbkey_removeparam(PIKeys* keys, int id);
// Copies one parameter's keys onto another (unless both are the same), then
// shifts them by offset; 1, 0 when the copy fails.
int cbkey_copyparam(PIKeys* from, int fromId, PIKeys* to, int toId, double offset);
int cbkey_renameparam(PIKeys* keys, int id, char const* name);

// The list's notices: refresh reaches word 2, the position notice word 16
// (else word 2 with id 0).
int key_refresh(KeyList* list, int id);
int key_posrefreshCB(KeyList* list);
