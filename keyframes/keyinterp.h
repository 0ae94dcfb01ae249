// The time behaviour of a keyframe list: a parameter's value at any position
// from its keys, by value type and key mode; the list's position; the tangents
// and modes of keys.
//
// Between keys k1 and k2 the curve is the cubic Bezier with control points
// k1.val, k1.val + k1.tout, k2.val + k2.tin, k2.val (tangents are offsets).
// Scalars use the x components only.
#pragma once

#include "keyframes/keylist.h"

// The value of p's type between two keys at pos (k1.pos < pos < k2.pos): the
// value fields of out; tin and tout are zeroed, every other field is kept.
// Smooth scalar keys store the tangent they use.
void CalcInterpolation(KeyParams* p, KeyEntry* k1, KeyEntry* k2, KeyVal* out, double pos);
// The point tangents of the segment a -> b, unless a's tangentsDone says they are.
void lk_initxyztensions(KeyEntry* a, KeyEntry* b);
// Marks the tangents around k (two keys each way) to be computed again.
void TouchKey(KeyEntry* k);

// The value at pos by the transfer encoding; 0 and nothing written for type 6
// and unknown types. The parameter's position, current key and value stay.
int kp_getvalpos(KeyParams* p, double pos, void* out);
// Moves the parameter to pos and finds the key lying there; with evaluate also
// computes its current value there.
void kp_setpos(KeyParams* p, double pos, int evaluate);
int kl_getvalpos(KeyList* l, int id, double pos, void* out);
// Moves the list and every parameter; then the position notice. Answers pos.
double kl_changepos(KeyList* l, double pos, int evaluate);

// which 0: the incoming tangent, else the outgoing one. Keys count from 0.
int kp_settension(KeyParams* p, int n, int which, KeyXYZ t);
int kl_settension(KeyList* l, int id, int n, int which, KeyXYZ t);
KeyXYZ kl_gettension(KeyList* l, int id, int n, int which);
int kl_tension(KeyList* l, int id, int which, KeyXYZ t);

int kl_getmode(KeyList* l, int id);
int kl_getmodekey(KeyList* l, int id, int n);
int kl_setmode(KeyList* l, int id, int mode);
int kl_setmodekey(KeyList* l, int id, int n, int mode);

// The localised name of a mode; "" for other values.
char const* GetPathInterpolationName(ePathInterpolation mode);
// A popup of the three modes with current checked; the chosen one, or current
// when dismissed.
ePathInterpolation OpenPathInterpolationMenu(ePathInterpolation current);
