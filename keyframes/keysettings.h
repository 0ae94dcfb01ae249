// Keyframe lists as entries of a configuration section. The whole-list form:
//   KeyListNameID   the kind of list
//   KP<i>_ID, KP<i>_Name, KP<i>_Type, KP<i>_Val   parameter i (0 = the last in chain)
//   KE<i>_<j>       key j of parameter i: "position value-text"
// The one-parameter form: <prefix>KP_Val and <prefix>KE_<j>.
// Numbers are "%g" (six significant digits) and "%d" in the C locale. Reading
// never fails on bad text: each field that reads is stored; a key without a
// finite position is left out.
#pragma once

#include "keyframes/keylist.h"

#include <string>

class cConfigPrefs;
class cFileConfig;

// Through a handle (null: the current configuration file).
int kl_save(KeyList* l, cConfigPrefs* store, char const* section);
int kl_load(KeyList* l, cConfigPrefs* store, char const* section);
int kl_remove(KeyList* l, cConfigPrefs* store, char const* section);

// The same on a store (null does nothing and answers 0). Through the current
// configuration file (current set) an empty value is not added.
int KeyListSave(KeyList* l, cFileConfig* store, char const* section, bool current = false);
int KeyListLoad(KeyList* l, cFileConfig* store, char const* section);
void KeyListRemove(cFileConfig* store, char const* section);

// Appends the value text of a value of type.
void ke_printval(std::string& text, KeyVal const* value, int type);
// The key text: position and value text.
std::string KeyText(KeyEntry const* key, int type);
// Parses a value text (key: a key text, its position into *pos) into value; the
// fields that read are stored. Answers the number of fields read.
int ParseValueText(char const* text, KeyVal* value, int type, double* pos);
