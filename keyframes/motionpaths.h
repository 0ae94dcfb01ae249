// Motion paths: named keyframe lists with a fixed set of channels describing a
// moving object (position, rotations, size factors, further factors, noise,
// motion blur, opacity, pen state), kept in one global list with a current path.
// A path is stored as a keyframe list in a section of a store (".akf" files:
// section "KeyFrames"); its flags, alignments and Size_Const go to the current
// configuration under the same section name. Interface thread only.
#pragma once

#include <cstdint>

class cConfigPrefs;
class cFileConfig;
struct KeyList;
namespace nFilterStack {
class cParameter;
}

// Channel ids: -(65536 + k).
enum : int {
    kPathPosition = -65557, // type 5: x, y, z in image pixels
    kPathRotationH = -65541,
    kPathRotationP = -65542,
    kPathRotationB = -65543,
    kPathWidth = -65545,
    kPathHeight = -65546,
    kPathPressure = -65547, // factors recorded from pointer-device channels
    kPathAltitude = -65548,
    kPathAzimuth = -65549,
    kPathFingerWheel = -65550,
    kPathSpeed = -65551,
    kPathNoise = -65554,
    kPathBlur = -65555,
    kPathOpacity = -65556,
    kPathPen = -65552,      // type 4: 1 down, 0 up
};

// The values of every channel at one time.
struct ValKeyFrame {
    double position[3];
    // Rotations H, P, B, width, height, pressure, altitude, azimuth, finger
    // wheel, speed, noise, blur, opacity.
    double values[13];
    std::int32_t pen;
};

struct KeyFrame {
    KeyList* list = nullptr;       // owned; its name is the path's name, its kind "KeyFrames"
    std::int32_t id = 0;           // unique in the process
    std::int32_t flags = 0;        // "LockBits"
    int (*getval)(KeyFrame* path, ValKeyFrame* out, double time) = nullptr;
    void (*clear)(KeyFrame* path) = nullptr;
    KeyFrame* (*copy)(KeyFrame* path) = nullptr;
    std::int32_t Align_H = 0;
    std::int32_t Align_P = 0;
    std::int32_t Align_B = 0;
    std::int32_t Size_Const = 0;

    KeyFrame() = default;
    KeyFrame(KeyFrame const&) = delete;
    KeyFrame& operator=(KeyFrame const&) = delete;
    // Leaves the global list (and the current path), frees the list.
    ~KeyFrame();
};

// Filters that can fill a motion path from one of their parameters.
class cPathCopyKey {
public:
    virtual ~cPathCopyKey() = default;
    virtual void CopyToKeyframe(nFilterStack::cParameter const* parameter, KeyFrame* path) = 0;
};

// A new path with every channel at its default (the position at the page's
// centre), not listed; null when memory is exhausted.
KeyFrame* kfAllocKeyFrame(char const* name);
// The same, appended to the global list.
KeyFrame* kfCreateKeyFrame(char const* name);
void kfAddKeyFrameToList(KeyFrame* path);
int kfGetNumKeyFrame();
// Null outside 0..count - 1.
KeyFrame* kfEnumKeyFrame(int index);
// The first path of that exact name.
KeyFrame* kfFindKeyFrameName(char const* name);
KeyFrame* kfGetCurrentPath();
void kfSetCurrentPath(KeyFrame* path);
// Destroys every path (program end).
void FreeKeyFrameList();

// Every channel's value at a time (frames).
int kf_getval(KeyFrame* path, ValKeyFrame* out, double time);
// Every key goes; the channels take their defaults again.
void kf_clear(KeyFrame* path);
// A new listed path with a copy of the source's keys; null on failure.
KeyFrame* kf_copy(KeyFrame* path);
// After the path was reversed in time: each pen change acts on its key again.
void kfInvertUpDown(KeyFrame* path);

// The file operations of a path's list: 1 when the file was written, 0 (after
// a warning) when it could not be.
int kf_save(KeyList* list, char const* file);
// Reads a keyframe file as a new path named after the file, made current.
void kf_load(KeyList* list, char const* file);
// A new listed path read from a section; null when the section holds no
// motion path. A null store is the current configuration.
KeyFrame* kfLoadKeyFrame(cConfigPrefs* store, char const* section, char const* name);
KeyFrame* kfNewKeyFrame(cConfigPrefs* store, char const* section, char const* name);
KeyFrame* kfLoadKeyFrameFrom(cFileConfig* store, char const* section, char const* name);
