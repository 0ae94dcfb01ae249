// A plug-in's view of a keyframe list: the PIKeys record that the plug-in host
// builds (pluginhost GereCB_Alloc_Keys) and the plug-in calls through its
// words. Every word is pointer-sized; the words are in their fixed order.
#pragma once

#include <cstdint>

class cConfigPrefs;
struct KeyList;

struct PIKeys {
    char* name;                                                   // 1: malloc'd, or null
    int (*refresh)(PIKeys* keys, int id);                         // 2: set by the plug-in
    intptr_t user;                                                // 3: the plug-in's
    int (*addparam)(PIKeys* keys, int id, char const* name, int type, void const* value); // 4
    int (*setval)(PIKeys* keys, int id, void const* value);       // 5
    int (*getval)(PIKeys* keys, int id, void* out);               // 6
    int (*getvalpos)(PIKeys* keys, int id, double pos, void* out); // 7
    int (*save)(PIKeys* keys, cConfigPrefs* store, char const* section); // 8
    int (*load)(PIKeys* keys, cConfigPrefs* store, char const* section); // 9
    void (*release)(PIKeys* keys);                                // 10: frees list, name and record
    int (*lock)(PIKeys* keys);                                    // 11
    int (*unlock)(PIKeys* keys);                                  // 12
    int (*removeparam)(PIKeys* keys, int id);                     // 13
    int (*copyparam)(PIKeys* from, int fromId, PIKeys* to, int toId, double offset); // 14
    int (*renameparam)(PIKeys* keys, int id, char const* name);   // 15
    int (*posrefresh)(PIKeys* keys);                              // 16: set by the plug-in
    KeyList* list;                                                // 17
};
static_assert(sizeof(PIKeys) == 17 * sizeof(intptr_t), "PIKeys is 17 pointer-sized words");

// The forwarders to the list's table (slot numbers in keyframes/keylist.h).
// addparam takes types 0 to 5 only, the value through the pointer (type 3 one
// Pixel word); other types give 0.
int cbkey_addparam(PIKeys* keys, int id, char const* name, int type, void const* value);
int cbkey_setval(PIKeys* keys, int id, void const* value);
int cbkey_getval(PIKeys* keys, int id, void* out);
int cbkey_getvalpos(PIKeys* keys, int id, double pos, void* out);
int cbkey_save(PIKeys* keys, cConfigPrefs* store, char const* section);
int cbkey_load(PIKeys* keys, cConfigPrefs* store, char const* section);
void cbkey_free(PIKeys* keys);
int cbkey_lock(PIKeys* keys);
int cbkey_unlock(PIKeys* keys);
int cbkey_removeparam(PIKeys* keys, int id);
// Copies one parameter's keys onto another (unless both are the same), then
// shifts them by offset; 1, 0 when the copy fails.
int cbkey_copyparam(PIKeys* from, int fromId, PIKeys* to, int toId, double offset);
int cbkey_renameparam(PIKeys* keys, int id, char const* name);

// The list callbacks of a plug-in list: refresh reaches word 2, the position
// notice word 16 (else word 2 with id 0).
int key_refresh(KeyList* list, int id);
int key_posrefreshCB(KeyList* list);
