// Moving keys (shift, one key, the selection), stretching and reversing them in
// time, and copying keys between lists: the selection copy, paste, one
// parameter onto another, the whole list. Moved keys never pass their
// neighbours.
#pragma once

#include "keyframes/keylist.h"

int kl_moveparams(KeyList* l, int id, double delta);
int kl_movekey(KeyList* l, int id, int n, double pos);
int kl_moveselection(KeyList* l, int id, double delta);
// Key positions scaled about origin; a factor that is not finite and positive is refused.
int kl_stretchparam(KeyList* l, int id, double origin, double factor);
void kp_invertparam(KeyParams* p);
int kl_invertparam(KeyList* l, int id);

// The selected keys in a new list (the caller frees it); null when none is selected.
KeyList* kl_copy(KeyList* l);
// A copy of source's keys at the list's position: answers the keys pasted.
int kl_paste(KeyList* l, KeyList* source);
// Replaces the keys of destId by those of sourceId: 1, 0 when either is missing.
int kl_copyline(KeyList const* source, KeyList* dest, int sourceId, int destId);
// A copy of the whole list (the caller frees it and positions it).
KeyList* kl_duplicate(KeyList* l);
