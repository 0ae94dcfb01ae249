// Keyframe lists: the one animation store of the program. A list holds named
// parameters, each with one value type and a chain of keys along a time axis of
// frame positions, and one current position.
//
// Everything outside keyframes/ reaches a list through its table of 52
// operations, whose slot order is fixed (plug-ins and the plug-in host address
// slots by number). A list tells its owner of a modification twice: `change`
// before it and `refresh` after it. A caller that makes many changes holds the
// refresh lock and gets one refresh at the final unlock. Nothing is sent while
// the program quits (Final). Every refresh and position notice runs with
// AutoCreateKey at 0, so a callback that writes values back makes no key.
//
// Lists may be created and destroyed on any thread (a registry lock guards
// that); each list is used by one thread at a time.
#pragma once

#include "keyframes/keyrecords.h"

#include <cstdint>

class cConfigPrefs;
class cFileConfig;
class cWString;
struct KeyList;

// Visitor of kl_enumkeys: 0 stops the walk.
typedef int (*tKeyVisit)(KeyParams* p, KeyEntry* key, void* data);

// The table of operations, slot by slot. Every operation takes the list first;
// an id of 0 means every parameter where the operation says so. Values passed as
// variable arguments follow the parameter's type: type 1 one double, 2 four
// doubles, 3 one Pixel, 5 three doubles, 7 four doubles, every other type an int.
struct KeyListOps {
    int (*addparams)(KeyList* l, int id, char const* name, int type, ...);          // 0
    int (*removeparams)(KeyList* l, int id);                                         // 1
    int (*renameparams)(KeyList* l, int id, char const* name);                       // 2
    int (*clearparams)(KeyList* l, int id);                                          // 3
    double (*changepos)(KeyList* l, double pos, int evaluate);                       // 4
    int (*addkey)(KeyList* l, int id);                                               // 5
    int (*psetval)(KeyList* l, int id, void const* value);                           // 6
    int (*setval)(KeyList* l, int id, ...);                                          // 7
    int (*setvalxyz)(KeyList* l, int id, int mask, KeyXYZ v);                        // 8
    int (*setvalxyzsel)(KeyList* l, int id, int mask, KeyXYZ v);                     // 9
    int (*getval)(KeyList* l, int id, void* out);                                    // 10
    int (*getvalpos)(KeyList* l, int id, double pos, void* out);                     // 11
    int (*moveparams)(KeyList* l, int id, double delta);                             // 12
    int (*movekey)(KeyList* l, int id, int n, double pos);                           // 13
    int (*moveselection)(KeyList* l, int id, double delta);                          // 14
    int (*save)(KeyList* l, cConfigPrefs* store, char const* section);               // 15
    int (*load)(KeyList* l, cConfigPrefs* store, char const* section);               // 16
    int (*remove)(KeyList* l, cConfigPrefs* store, char const* section);             // 17
    KeyList* (*copy)(KeyList* l);                                                    // 18
    int (*paste)(KeyList* l, KeyList* source);                                       // 19
    int (*lockrefresh)(KeyList* l);                                                  // 20
    int (*unlockrefresh)(KeyList* l);                                                // 21
    int (*addselection)(KeyList* l, int id, void const* delta);                      // 22
    int (*removekey)(KeyList* l, int id);                                            // 23
    int (*removekeynum)(KeyList* l, int id, int n);                                  // 24
    int (*settension)(KeyList* l, int id, int n, int which, KeyXYZ t);               // 25
    KeyXYZ (*gettension)(KeyList* l, int id, int n, int which);                      // 26
    int (*tension)(KeyList* l, int id, int which, KeyXYZ t);                         // 27
    KeyList* (*duplicate)(KeyList* l);                                               // 28
    int (*getnumkeys)(KeyList* l, int id);                                           // 29
    double (*getkeypos)(KeyList* l, int id, int n);                                  // 30
    double (*getlastkeypos)(KeyList* l, int id);                                     // 31
    double (*getfirstkeypos)(KeyList* l, int id);                                    // 32
    KeyParams* (*getkeyparam)(KeyList* l, int id);                                   // 33
    int (*setsel)(KeyList* l, int id, int sel);                                      // 34
    int (*setselkey)(KeyList* l, int id, int n, int sel);                            // 35
    int (*getselkey)(KeyList* l, int id, int n);                                     // 36
    int (*isselkeys)(KeyList* l, int id);                                            // 37
    int (*getselkeyspos)(KeyList* l, int id, double pos);                            // 38
    int (*enumparams)(KeyList* l, int n);                                            // 39
    char const* (*getname)(KeyList* l, int id);                                      // 40
    int (*isempty)(KeyList* l, int id);                                              // 41
    int (*iskey)(KeyList* l, int id);                                                // 42
    int (*setmode)(KeyList* l, int id, int mode);                                    // 43
    int (*setmodekey)(KeyList* l, int id, int n, int mode);                          // 44
    int (*getmode)(KeyList* l, int id);                                              // 45
    int (*getmodekey)(KeyList* l, int id, int n);                                    // 46
    int (*stretchparam)(KeyList* l, int id, double origin, double factor);           // 47
    int (*invertparam)(KeyList* l, int id);                                          // 48
    int (*copyline)(KeyList const* source, KeyList* dest, int sourceId, int destId); // 49
    int (*enumkeys)(KeyList* l, int id, tKeyVisit visit, void* data, int reverse);   // 50
    void (*CalcInterpolation)(KeyParams* p, KeyEntry* k1, KeyEntry* k2, KeyVal* out, double pos); // 51
};
static_assert(sizeof(KeyListOps) == 52 * sizeof(void*), "52 slots");

struct KeyList {
    char* name;                       // owned, may be null: the display name
    char* nameID;                     // owned, may be null: the kind of list
    double pos;                       // the current position
    std::int32_t lockCount;           // depth of the refresh lock
    std::int32_t pendingChange;       // refresh notices withheld while locked
    std::int32_t pendingPosRefresh;   // position notices withheld while locked
    VLListHeader params;
    void* userData;                   // the owner's (a plug-in list: its PIKeys record)
    KeyParams* cacheParam;            // the parameter found last
    std::int32_t cacheIndex;          // its index in the chain
    int (*change)(KeyList* l, int id);  // before a modification
    int (*refresh)(KeyList* l, int id); // after it
    int (*posRefresh)(KeyList* l);      // after a change of position; null: refresh(l, 0)
    void* owner;                      // written by the owner, never read by the list
    void (*fileLoad)(KeyList* l, char const* file);  // motion paths only
    int (*fileSave)(KeyList* l, char const* file);
    KeyListOps ops;

    KeyParams* First() const { return reinterpret_cast<KeyParams*>(params.mFirst); }
    KeyParams* Last() const { return reinterpret_cast<KeyParams*>(params.mLast); }

    // Reads the whole-list form from a store (keyframes/keysettings.h).
    [[nodiscard]] int Load(cFileConfig* store, cWString const& section);
    // One parameter under a key prefix.
    void SaveParam(cFileConfig* store, cWString const& section, cWString const& prefix, int id);
    [[nodiscard]] int LoadParam(cFileConfig* store, cWString const& section, cWString const& prefix, int id);
    // Multiplies the scalar values of one parameter's keys (keyframes/keymove.h).
    void ScaleParam(int id, double factor);
};

// A new list at the current image number of the current project, registered;
// null when memory is exhausted. Either text may be null.
KeyList* NewKeyList(char const* name, char const* nameID);
// Unregisters and frees a list and everything it owns; null is ignored.
void FreeKeyList(KeyList* list);
// Number of live lists.
int KeyListCount();

// The default notices: they do nothing.
int kl_change(KeyList* l, int id);
int kl_refresh(KeyList* l, int id);

// Refresh lock: the first lock sends change(l, 0); the last unlock sends the one
// withheld refresh (or position) notice. Both answer the new depth; an unlock of
// an unlocked list does nothing and answers 0.
int kl_lockrefresh(KeyList* l);
int kl_unlockrefresh(KeyList* l);

// Queries: no notice; they change nothing but the lookup cache.
int kl_getnumkeys(KeyList* l, int id);
double kl_getkeypos(KeyList* l, int id, int n);
double kl_getlastkeypos(KeyList* l, int id);
double kl_getfirstkeypos(KeyList* l, int id);
KeyParams* kl_getkeyparam(KeyList* l, int id);
char const* kl_getname(KeyList* l, int id);
int kl_isempty(KeyList* l, int id);
int kl_iskey(KeyList* l, int id);
int kl_getval(KeyList* l, int id, void* out);
int kl_enumparams(KeyList* l, int n);
int kl_enumkeys(KeyList* l, int id, tKeyVisit visit, void* data, int reverse);
int kp_enumkeys(KeyParams* p, tKeyVisit visit, void* data, int reverse);
// Writes the current value by the parameter's type (Pixel for colours); 0 and
// nothing written for type 6 and unknown types.
int kp_getval(KeyParams* p, void* out);
// Frees the keys, the name and the record.
void kp_free(KeyParams* p);
