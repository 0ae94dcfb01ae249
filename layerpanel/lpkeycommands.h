// The layer panel's commands on the keys of the current filter key list.
// Without a current list they answer 0.
#pragma once

struct KeyList;

int LPChangeCurrentKey(double position, int qualifiers, int parameter);
// Gives the keys of a parameter (0: all) in [start, start + length] (with a
// thousandth of slack) the selection value; all 0: the first such key of each
// parameter only. The number of keys set.
int lp__SelectKeysPos(KeyList* list, double start, int parameter, double length, int all, int select);
int LPPrevKey(int qualifiers);
int LPNextKey(int qualifiers);
int LPCreateKey();
int LPRemoveKey();
int LPCopyKeys();
void clFreeCopyKeys(void* data);
int LPPasteKeys();
