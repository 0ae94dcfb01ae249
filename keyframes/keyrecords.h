// The records of a keyframe list: a value with its key attributes (KeyVal), one
// key (KeyEntry) and one animated parameter (KeyParams). The list itself is in
// keyframes/keylist.h.
#pragma once

#include "core/vllist.h"

#include <cstdarg>
#include <cstdint>

// Interpolation mode of a key: the shape of the curve at it. Any other value
// behaves like ePathTension.
enum ePathInterpolation : int {
    ePathLinear = 0,  // control points at a third and two thirds of the segment
    ePathTension = 1, // the stored tangents as they are
    ePathSmooth = 2,  // tangents computed from the neighbouring keys
};

// Value types of a parameter.
enum : int {
    kKeyInt = 0,      // int, linear, truncated toward zero
    kKeyScalar = 1,   // double, cubic Bezier by key mode
    kKeyColour = 2,   // set from four doubles, read as a Pixel
    kKeyPixel = 3,    // set from a Pixel, read as a Pixel
    kKeyStepped = 4,  // int that holds until the next key
    kKeyPoint = 5,    // three doubles, cubic Bezier in space
    kKeyIntQuiet = 6, // int that no getter writes
    kKeyRotation = 7, // four doubles, slerp
};

struct KeyXYZ {
    double x, y, z;
};

// One value with its key attributes; the value of a key and the current value
// of a parameter alike.
struct KeyVal {
    std::int32_t mode;   // ePathInterpolation
    double rgba[4];      // types 2 and 3: red, green, blue, alpha in 0..255
    std::int32_t ival;   // types 0, 4, 6 and unknown types
    double dval;         // type 1
    double xyz[3];       // type 5
    double tin[3];       // offset to the control point before the value
    double tout[3];      // offset to the control point after it
    double quat[4];      // type 7, stored in this order (x, y, z, w)
    double extra[2];     // carried, copied, saved and loaded unchanged
};

// One key of a parameter's chain, kept in ascending position.
struct KeyEntry {
    VLListEntry link;          // previous, next
    double pos;                // frames
    std::int32_t sel;          // selection flag
    KeyVal val;
    std::int32_t tangentsDone; // the point tangents toward the next key are computed

    KeyEntry* Prev() const { return reinterpret_cast<KeyEntry*>(link.mPrevious); }
    KeyEntry* Next() const { return reinterpret_cast<KeyEntry*>(link.mNext); }
};

struct KeyParams;

// The operations of a parameter, in their fixed order.
struct KeyParamsOps {
    void (*setpos)(KeyParams* p, double pos, int evaluate);
    int (*addkey)(KeyParams* p);
    int (*addselection)(KeyParams* p, void const* delta);
    int (*removekey)(KeyParams* p);
    int (*removekeynum)(KeyParams* p, int n);
    int (*vsetval)(KeyParams* p, va_list args);
    int (*psetval)(KeyParams* p, void const* value);
    int (*getval)(KeyParams* p, void* out);
    int (*settension)(KeyParams* p, int n, int which, KeyXYZ t);
    int (*getvalpos)(KeyParams* p, double pos, void* out);
    void (*free)(KeyParams* p);
};

// One animated parameter of a list.
struct KeyParams {
    VLListEntry link;     // previous, next in the list's chain
    char* name;           // owned
    std::int32_t id;      // not 0, unique in its list
    std::int32_t type;
    double pos;           // the position set last
    KeyEntry* curKey;     // the key lying exactly at pos, or null
    KeyEntry* searchKey;  // where the last interval search started; a hint only
    KeyVal val;           // the current value
    KeyParamsOps ops;
    VLListHeader keys;

    KeyParams* Prev() const { return reinterpret_cast<KeyParams*>(link.mPrevious); }
    KeyParams* Next() const { return reinterpret_cast<KeyParams*>(link.mNext); }
    KeyEntry* First() const { return reinterpret_cast<KeyEntry*>(keys.mFirst); }
    KeyEntry* Last() const { return reinterpret_cast<KeyEntry*>(keys.mLast); }
};
