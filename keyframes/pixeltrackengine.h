// The pixel tracking engine: follows a reference pattern through a frame range
// and writes its centre, frame by frame, as position keys into a motion path.
#pragma once

#include <cstdint>

struct KeyFrame;
struct RGBABlock;

// The settings of one run. Sizes are used truncated; a run keeps the search
// window at least 1 x 1 and the reference at least 2 x 2 and within the image.
struct Tracker {
    double RefX = 100.0;
    double RefY = 100.0;
    double RefW = 20.0;
    double RefH = 20.0;
    double TrackW = 40.0;
    double TrackH = 40.0;
    double Tolerance = 100.0; // below 100: a match is accepted when 100 x difference <= tolerance
    std::int32_t SubPixel = 1; // steps per axis, 1 to 64; other values count as 1
    std::int32_t Channel = 0;  // difference measure 0 to 6
    std::int32_t Reference = 0; // 1: the reference follows each accepted match
};

// The state of one run: the centre and the reference pattern.
class cMotionParam {
public:
    // Sizes bounded for an image of imageW x imageH.
    cMotionParam(Tracker const& settings, int imageW, int imageH);
    ~cMotionParam();
    cMotionParam(cMotionParam const&) = delete;
    cMotionParam& operator=(cMotionParam const&) = delete;

    // One search step on image: 1 when the match is accepted (the centre moved),
    // 0 when it is rejected. update 1 blends the matched area into the reference.
    int MotionDo(RGBABlock const* image, int subPixel, int channel, int tolerance, int update);
    // The best difference of the last MotionDo.
    double LastDifference() const { return mLastDifference; }

    double x = 0.0;
    double y = 0.0;
    int refW = 2;
    int refH = 2;
    int trackW = 1;
    int trackH = 1;
    RGBABlock* reference = nullptr; // refW x refH, null when memory ran out

private:
    double mLastDifference = 0.0;
};

// Moves every reference pixel toward the source pixel of the area whose top-left
// corner is (x, y), by rate (1 copies, 0.5 gives the mean rounded down).
void CopyRef(RGBABlock const* source, RGBABlock* reference, double x, double y, double rate);

// The image a run reads for a frame: source 1 the current layer, 2 the composed
// display, else the layer of that id (the current layer when none has it). The
// current project's work block; null without a project.
RGBABlock* MakeTrackerData(int source, int frame);

// Tracks from first to last (last down to first when reverse) and writes position
// keys into the path. Nothing is tracked when last < first.
void ApplyPixelTrackerEx(KeyFrame* path, Tracker settings, int reverse, int source, int first, int last);

// The preview hook of a run: called with the centre, the reference size and the
// image after each tracked frame (the tracker panel installs it).
void SetTrackerPreviewHook(void (*preview)(double x, double y, int w, int h, RGBABlock const* image));
