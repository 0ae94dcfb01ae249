// Creating, renaming and removing parameters; adding and removing keys; setting
// values (with automatic keys); selecting keys. Keys stay in ascending position
// with at most one key per position.
#pragma once

#include "keyframes/keylist.h"

// A new parameter at the list's position with an initial value (variable
// arguments by type): 1; 0 when the id exists (it is only renamed) or memory
// runs out. No notice.
int kl_addparams(KeyList* l, int id, char const* name, int type, ...);
// A parameter at the front of the chain with a zero value; null when the id
// exists or memory runs out.
KeyParams* kl_createparams(KeyList* l, int id, char const* name, int type);
int kl_removeparams(KeyList* l, int id);
int kl_renameparams(KeyList* l, int id, char const* name);
int kl_clearparams(KeyList* l, int id);

int kp_addkeyEx(KeyParams* p, int unused);
int kp_addkey(KeyParams* p);
int kl_addkey(KeyList* l, int id);
int kp_removekey(KeyParams* p);
int kl_removekey(KeyList* l, int id);
int kp_removekeynum(KeyParams* p, int n);
int kl_removekeynum(KeyList* l, int id, int n);

int kp_vsetval(KeyParams* p, va_list args);
int kp_psetval(KeyParams* p, void const* value);
int kl_setval(KeyList* l, int id, ...);
int kl_psetval(KeyList* l, int id, void const* value);
// Mask bit 1 sets x, 2 y, 4 z.
int kl_setvalxyz(KeyList* l, int id, int mask, KeyXYZ v);
int kl_setvalxyzsel(KeyList* l, int id, int mask, KeyXYZ v);
int kp_addselection(KeyParams* p, void const* delta);
int kl_addselection(KeyList* l, int id, void const* delta);

int kl_setsel(KeyList* l, int id, int sel);
int kl_setselkey(KeyList* l, int id, int n, int sel);
int kl_getselkey(KeyList* l, int id, int n);
int kl_isselkeys(KeyList* l, int id);
// Bit 1: the key at pos is selected; 2: the nearest key before; 4: the nearest after.
int kl_getselkeyspos(KeyList* l, int id, double pos);
