// What the keyframe list operations share inside keyframes/: the parameter
// lookup, the change and refresh protocol and small key helpers.
#pragma once

#include "core/wstring.h"
#include "keyframes/keylist.h"

#include <string>

namespace nKeyList {

// A malloc'd copy of a text (null for null or when memory is exhausted).
char* CopyText(char const* text);

// The parameter of an id through the list's lookup cache; null when none.
KeyParams* Find(KeyList* l, int id);

// change(l, id), unless the program quits or the list is locked.
void Change(KeyList* l, int id);
// After a modification: counted while locked, else refresh(l, id) under the
// AutoCreateKey guard and a redraw of the key rows for the current filter list.
void RefreshStep(KeyList* l, int id);
// After a change of position: posRefresh(l), or refresh(l, 0) without one.
void PosNotice(KeyList* l);

// kp_setpos(p, l->pos, 1) on every parameter, without a notice.
void Reposition(KeyList* l);

// Key n from 0, or null.
KeyEntry* KeyAt(KeyParams* p, int n);
// A new unselected key at pos carrying a copy of val; null when memory is exhausted.
KeyEntry* NewKey(double pos, KeyVal const& val);
// Unlinks and frees a key.
void DropKey(KeyParams* p, KeyEntry* key);

// Whether a position can take a key (finite).
bool ValidPos(double pos);
// A stored text as 8-bit: characters past ASCII (never part of a number) become 1.
std::string Narrow(cWString const& text);

// Writes a value of type by the transfer encoding (a Pixel for colours); 0 and
// nothing written for type 6 and unknown types.
[[nodiscard]] int WriteValue(KeyVal const& v, int type, void* out);

} // namespace nKeyList
